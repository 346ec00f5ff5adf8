#pragma once

#include <QString>

namespace talmo::format {

// Picture-mask number formatting with Brazilian separators (decimal ",",
// thousands "."). Mask syntax: "0" digit always shown, "#" digit shown when
// significant, "," anywhere in a section turns on grouping by three, the first
// "." is the decimal point, text in double or single quotes is literal, and up
// to three sections "positive;negative;zero". With one section a negative value
// gets a leading "-"; the negative section prints no sign of its own. A value
// that rounds to zero under its own section counts as zero: it takes the zero
// section (or the first) as zero, and never a minus.
// Halves round away from zero on the shortest decimal form of the value, so
// 1.005 with two decimals gives "1,01". An empty mask gives the plain number.
// NaN and infinities give "NAN", "INF" and "-INF". Never throws.
QString formatFloat(const QString& mask, double value);

// The separators of every number formatFloat writes, for code that reads them back.
QChar decimalSeparator();
QChar thousandSeparator();

} // namespace talmo::format
