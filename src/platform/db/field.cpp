/*
 * Reads the current row's value through the owning query on each call and converts it to text, a
 * number, a date or bytes. The text, number and date readers go through static converters, so a
 * value kept from an earlier row follows the same rules. Null gives an empty string, zero or an
 * invalid QDateTime. Text that cannot be read as a number or date throws DatabaseError, except in
 * textOf, which returns it unchanged.
 */
#include "platform/db/field.h"

#include "platform/db/date_text.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

#include <QRegularExpression>
#include <cmath>

namespace talmo::db {

QVariant Field::value() const
{
    return m_owner->currentValue(m_index);
}

bool Field::isNull() const
{
    return value().isNull();
}

namespace {

QString floatText(double d)
{
    // Shortest text that reads back as the same number, with the decimal comma.
    QString s = QString::number(d, 'g', 15);
    // The 'g' format turns to an exponent for very small or large numbers: 0.00001 comes as
    // "1e-05", is written again with 15 decimals and loses its trailing zeros. The second removal
    // drops a dot left with no decimals.
    if (s.contains(u'e') || s.contains(u'E'))
        s = QString::number(d, 'f', 15).remove(QRegularExpression(QStringLiteral("0+$"))).remove(QRegularExpression(QStringLiteral("\\.$")));
    return s.replace(u'.', u',');
}

} // namespace

QString Field::asString() const
{
    return textOf(value(), m_type);
}

QString Field::textOf(const QVariant& v, FieldType type)
{
    if (v.isNull())
        return QString();
    if (type == FieldType::DateTime) {
        QDate date;
        QTime time;
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
            const QDateTime dt = v.toDateTime();
            date = dt.date();
            time = dt.time();
        } else {
            const QString text = v.toString();
            // Longer text that is refused as a whole gets a second try on its first ten
            // characters, the length of a full date.
            if (!readDateText(text, date, time)
                && !(text.size() > 10 && readDateText(QStringView(text).left(10), date, time)))
                return text;
        }
        if (!date.isValid())
            return v.toString();
        const QString day = date.toString(QStringLiteral("dd/MM/yyyy"));
        // Midnight counts as a date without a time, so 5 March 2024 00:00 gives "05/03/2024" and
        // 14:30 gives "05/03/2024 14:30:00".
        return time == QTime(0, 0) ? day : day + time.toString(QStringLiteral(" HH:mm:ss"));
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return floatText(v.toDouble());
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray());
    default:
        return v.toString();
    }
}

double Field::asFloat() const
{
    return floatOf(value());
}

double Field::floatOf(const QVariant& v)
{
    if (v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        bool ok = false;
        double d = s.toDouble(&ok);
        // The comma is tried only after the plain reading fails: "3,5" gives 3.5, but "1.234,5"
        // turns into "1.234.5" and throws, as empty text does.
        if (!ok)
            d = s.replace(u',', u'.').toDouble(&ok);
        if (!ok)
            throw DatabaseError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return d;
    }
    return v.toDouble();
}

qint64 Field::asLargeInt() const
{
    return largeIntOf(value());
}

qint64 Field::largeIntOf(const QVariant& v)
{
    if (v.isNull())
        return 0;
    // Whole numbers in text skip the double, which would lose digits beyond 2^53. Other text is
    // rounded, halves away from zero: "2,5" gives 3.
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 i = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return i;
        return qint64(std::llround(floatOf(v)));
    }
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    return v.toLongLong();
}

int Field::asInteger() const
{
    return int(asLargeInt());
}

QDateTime Field::asDateTime() const
{
    return dateTimeOf(value());
}

QDateTime Field::dateTimeOf(const QVariant& v)
{
    if (v.isNull())
        return QDateTime();
    if (v.typeId() == QMetaType::QDateTime)
        return wallClock(v.toDateTime());
    if (v.typeId() == QMetaType::QDate)
        return wallClock(v.toDate(), QTime(0, 0));
    const QString s = v.toString();
    QDate date;
    QTime time;
    if (readDateText(s, date, time))
        return wallClock(date, time);
    const QDateTime iso = QDateTime::fromString(s, Qt::ISODate);
    if (!iso.isValid())
        throw DatabaseError(QStringLiteral("'%1' is not a valid date").arg(s));
    return wallClock(iso);
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

void Field::setValue(const QVariant& value)
{
    m_owner->setCurrentValue(m_index, value);
}

} // namespace talmo::db
