// Picture-mask number formatting, on any mask and any double.
// Input: 8 bytes of a double, then the mask in UTF-8.

#include "fuzz_input.h"

#include "platform/format/formatter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace talmo::fuzz {

namespace {

// What a mask of placeholders, "," and "." alone asks for.
struct PlainMask {
    int integerPlaces = 0;
    int decimals = 0;
    // Placeholders from the first 0 up to the point: 1 for "#,##0", 3 for "0##".
    int forcedIntegers = 0;
    // Place of the last 0 after the point: 1 for "0.0#".
    int forcedDecimals = 0;
    bool grouping = false;
};

// Gives nothing for a mask with any other character or without a placeholder, and checkPlain is
// then skipped. "#,##0.00" gives 4 integer places with 1 forced, 2 decimals both forced, and
// grouping.
std::optional<PlainMask> plainMask(const QString& mask)
{
    PlainMask m;
    bool point = false;
    int firstIntegerZero = -1;
    for (QChar c : mask) {
        if (c == u'0' || c == u'#') {
            if (point) {
                ++m.decimals;
                if (c == u'0')
                    m.forcedDecimals = m.decimals;
            } else {
                if (c == u'0' && firstIntegerZero < 0)
                    firstIntegerZero = m.integerPlaces;
                ++m.integerPlaces;
            }
        } else if (c == u'.') {
            // A further point changes nothing: "#.#.#" has two decimals.
            point = true;
        } else if (c == u',') {
            // Only the presence of a comma counts, not its place.
            m.grouping = true;
        } else {
            return std::nullopt;
        }
    }
    if (m.integerPlaces + m.decimals == 0)
        return std::nullopt;
    m.forcedIntegers = firstIntegerZero < 0 ? 0 : m.integerPlaces - firstIntegerZero;
    return m;
}

// True for an empty text, which either part of a number may be. Only ASCII digits pass, unlike
// QChar::isDigit.
bool allDigits(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Takes the output apart into sign, integer part and decimals, checks each against the mask, then
// puts the digits together again to compare with the value. The output swaps the mask's marks: the
// comma is decimal and the point groups thousands.
void checkPlain(const QString& mask, const PlainMask& m, double value, const QString& out)
{
    auto fail = [&](const char* what) {
        // 17 significant digits identify a double exactly. One arg call fills all places at once,
        // so a "%2" inside the mask is left alone.
        return QStringLiteral("mask «%1», value %2: «%3» %4")
            .arg(mask, QString::number(value, 'g', 17), out, QLatin1String(what));
    };
    const bool minus = out.startsWith(u'-');
    const QString body = out.mid(minus ? 1 : 0);
    const QStringList halves = body.split(u',');
    require(halves.size() <= 2, [&] { return fail("has more than one decimal comma"); });
    const QString integerPart = halves.front();
    const QString fraction = halves.size() == 2 ? halves.back() : QString();
    require(halves.size() == 1 || !fraction.isEmpty(), [&] { return fail("has a comma and no decimals"); });
    require(allDigits(fraction), [&] { return fail("has a non-digit among its decimals"); });
    require(fraction.size() <= m.decimals, [&] { return fail("has more decimals than the mask"); });
    require(fraction.size() >= m.forcedDecimals, [&] { return fail("drops a decimal the mask forces"); });

    QString integer = integerPart;
    // "1.234.567" passes with groups of 1, 3 and 3. An empty integer part would split into one
    // empty group and fail, so it is skipped. Without grouping the points stay in and fail the
    // digit check below.
    if (m.grouping && !integerPart.isEmpty()) {
        const QStringList groups = integerPart.split(u'.');
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const auto n = groups[i].size();
            require(i == 0 ? n >= 1 && n <= 3 : n == 3, [&] { return fail("groups its thousands wrongly"); });
        }
        integer.remove(u'.');
    }
    require(allDigits(integer), [&] { return fail("has a non-digit in its integer part"); });
    require(integer.size() >= m.forcedIntegers, [&] { return fail("drops an integer digit the mask forces"); });
    // Past the first test the text is longer than the forced count, hence not empty, and front()
    // is valid. With one forced digit "0" passes and "01" fails; with none, "0" fails too.
    require(integer.size() <= m.forcedIntegers || integer.front() != u'0',
            [&] { return fail("has a leading zero the mask does not ask for"); });

    const QString all = integer + fraction;
    const bool nonZero = std::any_of(all.begin(), all.end(), [](QChar c) { return c != u'0'; });
    // A negative value that rounds to zero carries no minus: -0.004 with two decimals must give no
    // sign.
    require(minus == (value < 0 && nonZero), [&] { return fail("has the wrong sign"); });

    // The printed number is the value rounded to the mask's decimals; it
    // rounds the shortest decimal that reads back as the value, which may be
    // off by up to half the gap to the next double.
    const std::string digits = (integer.isEmpty() ? QStringLiteral("0") : integer).toStdString() + '.' +
                               (fraction.isEmpty() ? QStringLiteral("0") : fraction).toStdString();
    const long double printed = std::strtold(digits.c_str(), nullptr);
    const double absolute = std::fabs(value);
    const long double magnitude = absolute;
    // The gap below is enough even at a power of two, where the gap above is twice as wide and
    // half of it equals this one. Zero gives a gap of 0.
    const long double gap = absolute - std::nextafter(absolute, 0.0);
    // Half a unit of the last decimal, plus slack for ties and long double error. A tie may go
    // either way: 0.125 with two decimals accepts 0.12 and 0.13.
    const long double tolerance = 0.5L * std::pow(10.0L, -m.decimals) * (1 + 1e-12L) + gap + magnitude * 1e-18L;
    require(std::fabs(printed - magnitude) <= tolerance, [&] { return fail("is not the value rounded"); });
}

} // namespace

void maskFormatTarget(std::span<const std::uint8_t> input)
{
    FuzzInput in(input);
    // Taken as raw bytes, so NaN, infinities and negative zero all occur.
    const double value = in.take<double>();
    const QString mask = in.rest();
    const QString out = format::formatFloat(mask, value);

    if (std::isnan(value) || std::isinf(value)) {
        // Expected whatever the mask says, and whatever the sign of a NaN.
        const QString expected = std::isnan(value) ? QStringLiteral("NAN") : value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
        require(out == expected, [&] { return QStringLiteral("%1 for a NaN or infinity").arg(out); });
        return;
    }
    // For any other mask the call to formatFloat is itself the test, and its result is not
    // compared.
    if (const auto m = plainMask(mask))
        checkPlain(mask, *m, value, out);
}

} // namespace talmo::fuzz
