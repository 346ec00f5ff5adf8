#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>

namespace talmo::format {

// A text that does not hold the date it should.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Date-time patterns of the classic kind, letters case-insensitive: d dd ddd
// dddd, m mm mmm mmmm, yy yyyy, h hh, n nn, s ss, z zzz, am/pm and a/p, quoted
// literals. "m" right after an hour means minutes ("hh:mm", "HH:MM:SS"). Names
// of days and months are Brazilian Portuguese. An invalid value gives "".
QString formatDateTime(const QString& pattern, const QDateTime& value);

// "dd/mm/yyyy", the library's short date format; an invalid date gives "".
QString shortDate(const QDate& date);

// Reads "dd/mm/yyyy" (day and month may have one digit, blanks around are
// ignored). Throws ConversionError when the text is no such date.
QDate parseShortDate(const QString& text);
std::optional<QDate> tryParseShortDate(const QString& text);

// The database engine's date-time: days since 1899-12-30, the time of day as
// the fraction. Before that day the count is negative and the fraction still
// adds time: -1.25 is 1899-12-29 06:00. Milliseconds are the finest unit.
// An invalid QDateTime has no day count: ConversionError.
double toDayCount(const QDateTime& value);
// NaN, infinities and counts beyond the calendar give an invalid QDateTime.
QDateTime fromDayCount(double days);

} // namespace talmo::format
