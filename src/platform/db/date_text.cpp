/*
 * Converts database dates between fixed-position text and Qt values without asking for a locale or
 * a zone. Reading checks the length first, then separators, digits and calendar ranges; writing
 * fills a buffer sized beforehand. The wall-clock functions label a date and time as UTC without
 * shifting them.
 */
#include "platform/db/date_text.h"

namespace talmo::db {

namespace {

// The number in text[from, from + digits), or -1 when one is no digit.
int number(QStringView text, qsizetype from, int digits)
{
    // Does no bounds check: the caller has already fixed the text's length.
    int n = 0;
    for (qsizetype i = from; i < from + digits; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

void putDigits(QChar*& out, int value, int digits)
{
    // value % 10 yields the lowest digit first, so the places fill from the right and short
    // numbers get leading zeros: 7 in two places gives 07.
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
    out += digits;
}

} // namespace

bool readDateText(QStringView text, QDate& date, QTime& time)
{
    const qsizetype n = text.size();
    if (n != 10 && n != 16 && n != 19)
        return false;
    if (text[4] != u'-' || text[7] != u'-')
        return false;
    const int y = number(text, 0, 4), m = number(text, 5, 2), d = number(text, 8, 2);
    if (y < 0 || m < 0 || d < 0 || !QDate::isValid(y, m, d))
        return false;
    int h = 0, mi = 0, s = 0;
    if (n > 10) {
        if (text[10] != u' ' || text[13] != u':')
            return false;
        h = number(text, 11, 2);
        mi = number(text, 14, 2);
        if (n == 19) {
            if (text[16] != u':')
                return false;
            s = number(text, 17, 2);
        }
        if (h < 0 || mi < 0 || s < 0 || !QTime::isValid(h, mi, s))
            return false;
    }
    // Assigned after the last check, so a refused text leaves the caller's values untouched.
    date = QDate(y, m, d);
    time = QTime(h, mi, s);
    return true;
}

QString dateTimeText(const QDate& date, const QTime& time)
{
    const int year = date.year();
    if (!date.isValid() || year < 0 || year > 9999)
        return date.isValid() ? date.toString(Qt::ISODate) + u' ' + time.toString(QStringLiteral("HH:mm:ss")) : QString();
    const QTime t = time.isValid() ? time : QTime(0, 0);
    // The writes below must fill all 19 places, since the buffer starts uninitialized.
    QString s(19, Qt::Uninitialized);
    QChar* out = s.data();
    putDigits(out, year, 4);
    *out++ = u'-';
    putDigits(out, date.month(), 2);
    *out++ = u'-';
    putDigits(out, date.day(), 2);
    *out++ = u' ';
    putDigits(out, t.hour(), 2);
    *out++ = u':';
    putDigits(out, t.minute(), 2);
    *out++ = u':';
    putDigits(out, t.second(), 2);
    return s;
}

QDateTime wallClock(const QDate& date, const QTime& time)
{
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

QDateTime wallClock(const QDateTime& any)
{
    // Local values keep their reading: 14:30 in a local zone becomes 14:30 UTC, not the same
    // instant.
    if (!any.isValid() || any.timeSpec() == Qt::UTC)
        return any;
    return wallClock(any.date(), any.time());
}

} // namespace talmo::db
