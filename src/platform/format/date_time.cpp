/*
 * Converts dates and times to text and to day counts, and back. formatDateTime walks its pattern
 * once from left to right, copying literals and replacing each run of one letter with a part of
 * the value; a run of five or more "d" goes through shortDate. tryParseShortDate reads the same
 * day/month/year layout, and parseShortDate turns its empty result into an exception. toDayCount
 * and fromDayCount share one epoch and one sign rule, so a change to either must be matched in the
 * other.
 */
#include "platform/format/date_time.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace talmo::format {

namespace {

constexpr qint64 kMsecsPerDay = 86'400'000;

const QDate& epoch()
{
    static const QDate day(1899, 12, 30);
    return day;
}

// The width is a minimum: padded(7, 2) gives "07", while a longer number keeps all its digits.
QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// mid() stops at the end of the text, so a tail shorter than the word simply compares unequal.
bool startsWithCi(const QString& text, qsizetype at, QLatin1StringView word)
{
    return QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

bool hasHalfDayMarker(const QString& pattern)
{
    return pattern.contains(QLatin1StringView("am/pm"), Qt::CaseInsensitive)
        || pattern.contains(QLatin1StringView("a/p"), Qt::CaseInsensitive);
}

} // namespace

QString formatDateTime(const QString& pattern, const QDateTime& value)
{
    if (!value.isValid())
        return {};
    const QDate date = value.date();
    const QTime time = value.time();
    const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    // Settled before the loop because the marker can stand after the hour it changes, as in "h:nn
    // am/pm".
    const bool twelveHour = hasHalfDayMarker(pattern);

    QString out;
    QChar lastToken;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype close = pattern.indexOf(c, i + 1);
            // A quote left open takes the rest of the pattern; i then lands past the end and the
            // loop stops.
            const qsizetype end = close < 0 ? pattern.size() : close;
            out.append(QStringView(pattern).mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        // Tried before the letter runs, or the "m" in the marker would be read as a month or a
        // minute. The output is lower case whatever the case in the pattern.
        if (startsWithCi(pattern, i, QLatin1StringView("am/pm"))) {
            out.append(time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
            i += 5;
            continue;
        }
        if (startsWithCi(pattern, i, QLatin1StringView("a/p"))) {
            out.append(time.hour() < 12 ? u'a' : u'p');
            i += 3;
            continue;
        }

        QChar token = c.toUpper();
        if (token < u'A' || token > u'Z') {
            out.append(c);
            ++i;
            continue;
        }
        qsizetype count = 1;
        while (i + count < pattern.size() && pattern.at(i + count).toUpper() == token)
            ++count;
        i += count;
        // Literals and markers leave lastToken alone, so the ":" in "hh:mm" does not hide the
        // hour. Storing N afterwards makes a second "mm" a month again: "hh:mm mm" at 09:05 in
        // March gives "09:05 03".
        if (token == u'M' && lastToken == u'H')
            token = u'N';
        lastToken = token;

        switch (token.unicode()) {
        case u'D':
            if (count == 1)
                out.append(QString::number(date.day()));
            else if (count == 2)
                out.append(padded(date.day(), 2));
            else if (count == 3)
                out.append(locale.dayName(date.dayOfWeek(), QLocale::ShortFormat));
            else if (count == 4)
                out.append(locale.dayName(date.dayOfWeek(), QLocale::LongFormat));
            else
                out.append(shortDate(date));
            break;
        case u'M':
            if (count == 1)
                out.append(QString::number(date.month()));
            else if (count == 2)
                out.append(padded(date.month(), 2));
            else if (count == 3)
                out.append(locale.monthName(date.month(), QLocale::ShortFormat));
            else
                out.append(locale.monthName(date.month(), QLocale::LongFormat));
            break;
        case u'Y':
            out.append(count <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4));
            break;
        case u'H': {
            int hour = time.hour();
            if (twelveHour) {
                // Hours 0 and 12 both leave 0 here and show as 12; 13 becomes 1.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out.append(count == 1 ? QString::number(hour) : padded(hour, 2));
            break;
        }
        case u'N':
            out.append(count == 1 ? QString::number(time.minute()) : padded(time.minute(), 2));
            break;
        case u'S':
            out.append(count == 1 ? QString::number(time.second()) : padded(time.second(), 2));
            break;
        case u'Z':
            // 7 ms gives "7" for one or two letters and "007" from three on.
            out.append(count < 3 ? QString::number(time.msec()) : padded(time.msec(), 3));
            break;
        default:
            // i already stands past the run, so i - count is its start; the letters keep the case
            // they had.
            out.append(QStringView(pattern).mid(i - count, count));
            break;
        }
    }
    return out;
}

QString shortDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return padded(date.day(), 2) + u'/' + padded(date.month(), 2) + u'/' + padded(date.year(), 4);
}

std::optional<QDate> tryParseShortDate(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // The expression checks only the shape: "31/02/2024" matches it, and the QDate built here is
    // then invalid.
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QDate parseShortDate(const QString& text)
{
    if (const auto date = tryParseShortDate(text))
        return *date;
    throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(text).toStdString());
}

double toDayCount(const QDateTime& value)
{
    if (!value.isValid())
        throw ConversionError("data e hora inválida");
    const auto days = static_cast<double>(epoch().daysTo(value.date()));
    const double fraction = static_cast<double>(value.time().msecsSinceStartOfDay())
        / static_cast<double>(kMsecsPerDay);
    // The fraction moves the count away from zero on both sides: 1899-12-28 18:00 is day -2 with
    // fraction 0.75, so -2.75.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime fromDayCount(double days)
{
    // Past this the calendar arithmetic below would overflow.
    if (!std::isfinite(days) || std::fabs(days) > 1e9)
        return {};
    // trunc mirrors that sign rule: -2.75 splits into day -2 and 0.75 of a day. floor would give
    // day -3 and the wrong date.
    const double whole = std::trunc(days);
    // Rounding to whole milliseconds can reach a full 86,400,000, which QTime cannot hold; the
    // carry below keeps the later cast and time in range.
    auto msecs = static_cast<qint64>(std::llround(std::fabs(days - whole) * kMsecsPerDay));
    QDate date = epoch().addDays(static_cast<qint64>(whole));
    // A fraction a hair below one day is midnight of the following day.
    if (msecs >= kMsecsPerDay) {
        msecs = 0;
        date = date.addDays(1);
    }
    if (!date.isValid())
        return {};
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

} // namespace talmo::format
