/*
 * Checks the formatting library for numbers, dates and Brazilian tax numbers, with a comma for
 * decimals and a dot between thousands. Number masks are tested first with tables of expected
 * texts, then with seeded random values compared against an integer calculation or read back and
 * measured against the rounding limit. Dates are checked as text and as day counts, converted in
 * both directions. Tax numbers are checked for layout, check digits and validity, ending with
 * generated numbers that pass through all three.
 */
#include "platform/format/date_time.h"
#include "platform/format/formatter.h"
#include "platform/format/tax_number.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>

using namespace talmo::format;

// Readable failures: gtest finds this through QString's namespace.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Mask and expected text are UTF-8 and are decoded in the test body; the value is the double
// nearest to the decimal written in the table.
struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

// Seventeen significant digits identify a double exactly, so a failing case can be repeated from
// its printed value.
void PrintTo(const MaskCase& c, std::ostream* os)
{
    *os << '"' << c.mask << "\" " << std::setprecision(17) << c.value;
}

class FormatFloatTest : public testing::TestWithParam<MaskCase> {};

// One body serves both tables below. Ties round away from zero on the decimal the value was
// written as: 1.005 gives "1,01" although its binary form lies slightly below the tie.
TEST_P(FormatFloatTest, FormatsAsPictureMask)
{
    const MaskCase& c = GetParam();
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected));
}

// clang-format off
const MaskCase kLayoutMasks[] = {
    {"000000", 123, "000123"},
    {"000000", 0, "000000"},
    {"000000", -5, "-000005"},
    {"000000", 1234567, "1234567"},
    {"000000", 2.5, "000003"},
    {"000000", -2.5, "-000003"},
    {"#######", 42, "42"},
    {"#######", 0, ""},
    {"#######", -42, "-42"},
    {"#######", 41.5, "42"},
    {"#####", 1234567890.12, "1234567890"},
    {"#####", 0.4, ""},
    {"00#.###", 5, "005"},
    {"00#.###", 12.5, "012,5"},
    {"00#.###", 0, "000"},
    {"00#.###", 1.2345, "001,235"},
    {"00#.###", -3.14159, "-003,142"},
    {"00#.###", 1234.0005, "1234,001"},
    {"00#.###", 0.0004, "000"},
    {"00#.###", -0.0004, "000"},
    {"#,###,###0.000", 1234567.8915, "1.234.567,892"},
    {"#,###,###0.000", 0, "0,000"},
    {"#,###,###0.000", -1.5, "-1,500"},
    {"#,###,###0.000", 1234567890.12, "1.234.567.890,120"},
    {"#,###,###0.000", 999.9995, "1.000,000"},
    {"##,###.000", 0.5, ",500"},
    {"##,###.000", 12345.6789, "12.345,679"},
    {"##,###.000", -0.0004, ",000"},
    {"##,###.000", -1234.0005, "-1.234,001"},
    {"###0.000", 1234.5678, "1234,568"},
    {"###0.000", 0.1, "0,100"},
    {"###0.000", 1000000, "1000000,000"},
    {"###0.000", -0.0005, "-0,001"},
    {"#####.00", 0.5, ",50"},
    {"#####.00", 12345.678, "12345,68"},
    {"#####.00", 0, ",00"},
    {"#####.00", -0.125, "-,13"},
    {"###.00", 1.005, "1,01"},
    {"###.00", 2.675, "2,68"},
    {"###.00", 1234.5, "1234,50"},
    {"###.00", -1.005, "-1,01"},
    {"###,###,##0.00", 1234567.125, "1.234.567,13"},
    {"###,###,##0.00", 0, "0,00"},
    {"###,###,##0.00", -1234.5, "-1.234,50"},
    {"###,###,##0.00", 1234567890.12, "1.234.567.890,12"},
    {"###,###,##0.00", 999.995, "1.000,00"},
    {"###,###,##0.00", 0.004, "0,00"},
    {"###,###,##0.00", -0.004, "0,00"},
    {"###,###,##0.00", 0.015, "0,02"},
    {"###,###,##0.00", 8.325, "8,33"},
    {"###,###,##0.00", 100, "100,00"},
    {"###,###,##0.00", 1000, "1.000,00"},
    {"#,###,##0.00", 1e12, "1.000.000.000.000,00"},
    {"#,###,##0.00", -999999.999, "-1.000.000,00"},
    {"##,###,##0.00", 12.345, "12,35"},
    {"##,###,##0.00", 1234567890.12, "1.234.567.890,12"},
    {"##,##0.00", 1000, "1.000,00"},
    {"##,##0.00", 999.99, "999,99"},
    {"##,##0.00", -10.005, "-10,01"},
    {"##0.00", 7.5, "7,50"},
    {"##0.00", 0.125, "0,13"},
    {"##0.00", -12.345, "-12,35"},
    {"##0.00", 1234567890.12, "1234567890,12"},
    {"#0.0", 0.05, "0,1"},
    {"#0.0", 0.04, "0,0"},
    {"#0.0", -0.04, "0,0"},
    {"#0.0", 18, "18,0"},
    {"#0.0", -17.25, "-17,3"},
    {"#0", 0, "0"},
    {"#0", 0.5, "1"},
    {"#0", -0.5, "-1"},
    {"#0", 17.49, "17"},
    {"#0", 1234567890.12, "1234567890"},
};
// The suite name becomes part of each test's name, which tells a failure here from one in the
// other table.
INSTANTIATE_TEST_SUITE_P(LayoutMasks, FormatFloatTest, testing::ValuesIn(kLayoutMasks));

// These masks add sections separated by semicolons, quoted literals and optional decimals. The
// section is picked by the value's sign, and a value that rounds to zero there is then treated as
// zero: -0.001 under the "C" and "D" mask prints "0,00 C", not "0,00 D".
const MaskCase kReportMasks[] = {
    // Two sections: the second is for negatives and prints no sign itself.
    {"#,0.00 \"C\";#,0.00 \"D\"", 1234.5, "1.234,50 C"},
    {"#,0.00 \"C\";#,0.00 \"D\"", -1234.5, "1.234,50 D"},
    {"#,0.00 \"C\";#,0.00 \"D\"", 0, "0,00 C"},
    {"#,0.00 \"C\";#,0.00 \"D\"", -0.001, "0,00 C"},
    {"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
    {"#,0.00;-#,0.00", 1234.5, "1.234,50"},
    {"#,0.000;-#,0.000", -0.0005, "-0,001"},
    {"#,0.000;-#,0.000", -0.0004, "0,000"},
    {"##0.00%", 12.5, "12,50%"},
    {"#,0.00 C", 5, "5,00 C"},
    {"#,0.00 C", -5, "-5,00 C"},
    {"#,0.00 D", 1234567.891, "1.234.567,89 D"},
    // Three sections and rounding into the zero section.
    {"0.00;(0.00);\"zero\"", 0, "zero"},
    {"0.00;(0.00);\"zero\"", -1.5, "(1,50)"},
    {"0.00;(0.00);\"zero\"", 0.001, "zero"},
    {"0.00;(0.00);\"zero\"", 2, "2,00"},
    // A value that rounds to zero under its own section is zero in the zero
    // section, not rounded again to that section's decimals.
    {"0.00;-0.00;0.0000", -0.004, "0,0000"},
    {"0.00;-0.00;0.0000", 0.004, "0,0000"},
    {"0.00;-0.00;0.0000", 0, "0,0000"},
    {"0.00;-0.00;0.0000", -0.005, "-0,01"},
    {"0.0000;-0.00", -0.001, "0,0000"},
    // An empty section falls back to the first, which then carries the sign.
    {"0.00;;\"zero\"", -1.5, "-1,50"},
    {"0.00;(0.00);", 0, "0,00"},
    // Literals: quoted either way, a quoted ";" is not a section break.
    {"'R$ '#,0.00", 1234.5, "R$ 1.234,50"},
    {"'R$ '#,0.00", -1, "-R$ 1,00"},
    {"0\";\"0", 12, "1;2"},
    {"00-00", 1234, "12-34"},
    {"00-00", 123456, "1234-56"},
    {"\"open", 5, "open"},
    // Decimals: trailing "#" dropped when zero, "#" before a "0" kept.
    {"0.##", 5, "5"},
    {"0.##", 5.1, "5,1"},
    {"0.##", 5.125, "5,13"},
    {"0.#0", 5, "5,00"},
    {".00", 12.5, "12,50"},
    {"0.00.0", 1.25, "1,250"},
    {"#", 0.5, "1"},
    {"#.00", 0.995, "1,00"},
    {"0.00", 9.995, "10,00"},
    {"0.00", -0.0, "0,00"},
    {"0.00", 5e-324, "0,00"},
    {"0.00", -5e-324, "0,00"},
    // No mask: the plain number.
    {"", 1.5, "1,5"},
    {"", -2, "-2"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(ReportMasks, FormatFloatTest, testing::ValuesIn(kReportMasks));

// There are no digits to lay out, so the mask plays no part, and only negative infinity carries a
// sign.
TEST(FormatFloat, NonFiniteValuesGiveAWord)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(formatFloat("#,0.00", nan), "NAN");
    EXPECT_EQ(formatFloat("#,0.00", inf), "INF");
    EXPECT_EQ(formatFloat("#,0.00", -inf), "-INF");
}

TEST(FormatFloat, HugeValuesKeepEveryIntegerDigit)
{
    // 1e300 has 301 integer digits: one leading digit and 100 groups of three, hence 100 dots. The
    // comma and two decimals add 3, which makes 404 characters.
    const QString text = formatFloat("#,0.00", 1e300);
    ASSERT_TRUE(text.startsWith("1.000.000.")) << text.toStdString();
    ASSERT_TRUE(text.endsWith(".000,00")) << text.toStdString();
    // 301 digits in groups of three, then the decimals.
    EXPECT_EQ(text.size(), 301 + 100 + 3);
    // The largest finite double has 309 integer digits, and the sign makes 310.
    EXPECT_EQ(formatFloat("0", -1.7976931348623157e308).size(), 310);
}

// Cents computed in integers: k thousandths rounded half away from zero.
QString referenceMoney(long long thousandths)
{
    const bool negative = thousandths < 0;
    // Rounding is done on the magnitude, so both signs move away from zero: 1235 and -1235
    // thousandths both give (1235 + 5) / 10 = 124 cents.
    const long long cents = (std::llabs(thousandths) + 5) / 10;
    QString integer = QString::number(cents / 100);
    // Works from the right so that the positions still to come are not shifted by the dots already
    // inserted. "1234567" gets dots at 4 and then at 1; "123" starts at 0 and gets none.
    for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
        integer.insert(at, u'.');
    // The cents are padded to two digits, so 5 cents print as "05".
    const QString text = integer + u',' + QStringLiteral("%1").arg(cents % 100, 2, 10, QChar(u'0'));
    // The sign is dropped when nothing is left after rounding: -4 thousandths become 0 cents and
    // print as "0,00".
    return negative && cents != 0 ? u'-' + text : text;
}

TEST(FormatFloat, ThreeDecimalValuesRoundToTheCentLikeADeskCalculator)
{
    // The fixed seed gives the same values on every run, so a reported k can be found again.
    std::mt19937_64 random(20240601);
    // The limit keeps k to 15 digits, below 2^53, so it converts to double without loss and the
    // value divided by 1000 still identifies its three decimals.
    std::uniform_int_distribution<long long> thousandths(-999'999'999'999'999LL, 999'999'999'999'999LL);
    std::uniform_int_distribution<long long> small(-100'000, 100'000);
    for (int i = 0; i < 20000; ++i) {
        // Every other value ends in 5 thousandths: the tie the binary form hides.
        long long k = (i % 2 == 0) ? thousandths(random) : small(random);
        // Replaces the last digit with 5 on the same side of zero: -1237 becomes -1230 - 5 =
        // -1235. The sign test is needed because integer division truncates towards zero. Taking i
        // modulo 4 spreads the ties over both ranges.
        if (i % 4 < 2)
            k = k / 10 * 10 + (k < 0 ? -5 : 5);
        const double value = static_cast<double>(k) / 1000.0;
        ASSERT_EQ(formatFloat("###,###,##0.00", value), referenceMoney(k)) << "k=" << k;
    }
}

// The result of reading a printed number back: whether it parsed, its value, and how many decimals
// were printed.
struct Parsed {
    bool ok = false;
    double value = 0;
    int decimals = 0;
};

// Reads back a number printed with a mask free of literals.
Parsed parseBack(const QString& text)
{
    Parsed p;
    QString plain = text;
    // The dots must go before the comma becomes a point, or the decimal point would be removed
    // with them. "-1.234,50" turns into "-1234,50" and then "-1234.50".
    plain.remove(u'.');
    const qsizetype comma = plain.indexOf(u',');
    // Counted while the comma is still there: "1234,50" has 7 characters with the comma at 4, so 7
    // - 4 - 1 = 2.
    p.decimals = comma < 0 ? 0 : static_cast<int>(plain.size() - comma - 1);
    plain.replace(u',', u'.');
    if (plain.isEmpty() || plain == u'-')
        plain = QStringLiteral("0");
    if (plain.startsWith(u'.'))
        plain.prepend(u'0');
    // Masks without a "0" before the point can print "-,13", by now "-.13"; the zero goes in after
    // the sign.
    if (plain.startsWith(QStringLiteral("-.")))
        plain.insert(1, u'0');
    p.value = plain.toDouble(&p.ok);
    return p;
}

TEST(FormatFloat, RandomValuesNeverThrowAndReadBackRounded)
{
    // These masks hold no literal text, so parseBack can read what they print.
    const QStringList masks{"000000", "#######", "#####", "00#.###", "#,###,###0.000", "##,###.000",
        "###0.000", "#####.00", "###.00", "###,###,##0.00", "#,###,##0.00", "##,###,##0.00", "##,##0.00",
        "##0.00", "#0.0", "#0", "#,0.00;-#,0.00", "#,0.000;-#,0.000"};
    // The letters and the percent sign cannot be parsed back, so these masks are checked only for
    // not throwing.
    const QStringList withLiterals{"#,0.00 \"C\";#,0.00 \"D\"", "##0.00%", "#,0.00 C", "#,0.00 D"};

    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // The low end goes past the smallest double, so some products underflow to zero. At the high
    // end the factor is at most 1 in size, which keeps the product finite.
    std::uniform_int_distribution<int> exponent(-330, 308);
    std::uniform_int_distribution<int> smallExponent(-6, 9);
    for (int i = 0; i < 6000; ++i) {
        double value = 0;
        switch (i % 3) {
        case 0: {  // any finite bit pattern, subnormals included
            // Copying random bits into the double reaches exponents and subnormals that an
            // ordinary distribution would hardly ever produce.
            std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            // Infinities and NaN print words that cannot be read back, so they are replaced by
            // zero; they have their own test.
            if (!std::isfinite(value))
                value = 0;
            break;
        }
        case 1:
            value = unit(random) * std::pow(10.0, exponent(random));
            break;
        default:
            // Keeps to everyday magnitudes, where the reading back below is actually carried out.
            value = unit(random) * std::pow(10.0, smallExponent(random));
            break;
        }

        for (const QString& mask : withLiterals)
            EXPECT_NO_THROW(formatFloat(mask, value)) << mask.toStdString() << ' ' << value;

        for (const QString& mask : masks) {
            QString text;
            ASSERT_NO_THROW(text = formatFloat(mask, value)) << mask.toStdString() << ' ' << value;
            // Neighbouring doubles are about 1e-7 apart near this size, too coarse for the
            // tolerance below, so larger values are checked only for not throwing.
            if (std::fabs(value) >= 1e9)
                continue;
            const qsizetype point = mask.indexOf(u'.');
            // Counts the mask characters between the point and the end of the first section. In
            // "#,0.000;-#,0.000" the point is at 3 and the semicolon at 7, so 7 - 3 - 1 = 3.
            const int maxDecimals = point < 0 ? 0 : static_cast<int>(mask.indexOf(u';') < 0
                    ? mask.size() - point - 1 : mask.indexOf(u';') - point - 1);
            const Parsed back = parseBack(text);
            ASSERT_TRUE(back.ok) << mask.toStdString() << ' ' << value << " -> " << text.toStdString();
            // Fewer decimals are allowed, because a trailing "#" drops its zero.
            EXPECT_LE(back.decimals, maxDecimals) << mask.toStdString() << " -> " << text.toStdString();
            const double halfUnit = 0.5 * std::pow(10.0, -maxDecimals);
            // Correct rounding is off by at most half of the last printed place, 0.0005 for three
            // decimals. The small extra terms absorb binary error in the parsed value and the
            // subtraction.
            EXPECT_LE(std::fabs(back.value - value), halfUnit * (1 + 1e-9) + 1e-9)
                << mask.toStdString() << ' ' << value << " -> " << text.toStdString();
            // A value that rounds to zero prints without its sign, so signs are compared only when
            // something is left.
            if (back.value != 0) {
                EXPECT_EQ(back.value < 0, value < 0) << mask.toStdString() << " -> " << text.toStdString();
            }
        }
    }
}

TEST(FormatFloat, GroupsEveryThreeIntegerDigitsWhateverTheCommaPositions)
{
    // A comma anywhere in the integer part turns grouping on. In "0,.000" it stands right before
    // the point and still only groups; it does not scale the value.
    for (const char* mask : {"#,###,###0.000", "##,###.000", "#,0.000", "0,.000"}) {
        EXPECT_EQ(formatFloat(mask, 1234567890.5), "1.234.567.890,500") << mask;
        // Three integer digits need no dot: "123,500" without its comma is "123500".
        EXPECT_EQ(formatFloat(mask, 123.5).remove(u','), "123500") << mask;
    }
}

// Dates -----------------------------------------------------------------

TEST(FormatDateTime, LibraryPatterns)
{
    // Day, month, hour, minute and second all differ and have one digit, so both a swapped field
    // and missing padding would show.
    const QDateTime moment(QDate(2024, 3, 5), QTime(7, 8, 9, 45));
    // "mm" stands for the month unless it follows an hour field, where it means minutes: "mm/yyyy
    // hh:mm" prints 03 first and 08 last.
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"dd/mm/yyyy hh:nn", "05/03/2024 07:08"},
        {"hh:nn:ss", "07:08:09"},
        {"HH:MM:SS", "07:08:09"},
        {"hh:mm", "07:08"},
        {"mm/yyyy hh:mm", "03/2024 07:08"},
        {"DD/MM/YYYY", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"hh:nn:ss.zzz", "07:08:09.045"},
        {"h am/pm", "7 am"},
        {"dd 'de' mmmm", "05 de março"},
        {"\"dia\" d", "dia 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.pattern), moment), QString::fromUtf8(c.expected))
            << c.pattern;
    // On the twelve-hour clock, half past midnight is 12:30 and not 0:30.
    EXPECT_EQ(formatDateTime("hh:nn a/p", QDateTime(QDate(2024, 3, 5), QTime(0, 30))), "12:30 a");
    EXPECT_EQ(formatDateTime("hh am/pm", QDateTime(QDate(2024, 3, 5), QTime(13, 0))), "01 pm");
    // An invalid moment gives empty text and does not throw.
    EXPECT_EQ(formatDateTime("dd/mm/yyyy", QDateTime()), "");
}

TEST(ShortDate, FormatsAndParsesDayMonthYear)
{
    EXPECT_EQ(shortDate(QDate(2024, 12, 31)), "31/12/2024");
    // The year is padded to four digits.
    EXPECT_EQ(shortDate(QDate(987, 1, 2)), "02/01/0987");
    EXPECT_EQ(shortDate(QDate()), "");

    EXPECT_EQ(parseShortDate("05/03/2024"), QDate(2024, 3, 5));
    // Parsing is looser than printing: single-digit days and months and surrounding spaces are
    // accepted.
    EXPECT_EQ(parseShortDate("5/3/2024"), QDate(2024, 3, 5));
    EXPECT_EQ(parseShortDate(" 29/02/2024 "), QDate(2024, 2, 29));
    // Refuses dates that do not exist, two-digit years, other layouts and a trailing time. The
    // throwing and the optional form must agree on each.
    for (const char* bad : {"", "31/02/2024", "29/02/2023", "2024-03-05", "05/03/24", "05/13/2024",
             "aa/bb/cccc", "05/03/2024 10:00", "005/03/2024"}) {
        EXPECT_THROW(parseShortDate(bad), ConversionError) << bad;
        EXPECT_FALSE(tryParseShortDate(bad).has_value()) << bad;
    }
}

TEST(DayCount, MatchesTheDatabaseEngine)
{
    // Day 0 is 1899-12-30 and the fraction is the time of day. Below zero, the whole part counts
    // days back while the fraction still runs forward: -1.25 is one day back, 1899-12-29, at
    // 06:00.
    const struct {
        QDateTime moment;
        double days;
    } cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1899, 12, 30), QTime(18, 0)), 0.75},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2024, 1, 1), QTime(12, 0)), 45292.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1899, 12, 1), QTime(0, 0)), -29.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(toDayCount(c.moment), c.days) << c.moment.toString().toStdString();
        // The way back must be exact, not merely close.
        EXPECT_EQ(fromDayCount(c.days), c.moment) << c.days;
    }
}

TEST(DayCount, FractionEdges)
{
    // Between -1 and 0 the day is still 1899-12-30; the sign does not take time back.
    EXPECT_EQ(fromDayCount(-0.25), QDateTime(QDate(1899, 12, 30), QTime(6, 0)));
    // A count a hair below a whole day is that day's midnight, not 23:59:59.999 plus rounding.
    EXPECT_EQ(fromDayCount(45292.9999999999), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    // The whole part -1 gives 1899-12-29, and its fraction rounds up to a full day, which carries
    // forward to midnight of the 30th.
    EXPECT_EQ(fromDayCount(-1.9999999999), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // 1.4 milliseconds past midnight round to 1.
    EXPECT_EQ(fromDayCount(45292.0 + 1.0 / 86400000.0 * 1.4),
        QDateTime(QDate(2024, 1, 1), QTime::fromMSecsSinceStartOfDay(1)));

    // A count that names no date gives an invalid moment, while the opposite direction throws for
    // an invalid moment.
    EXPECT_FALSE(fromDayCount(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_FALSE(fromDayCount(std::numeric_limits<double>::infinity()).isValid());
    EXPECT_FALSE(fromDayCount(1e300).isValid());
    EXPECT_THROW(toDayCount(QDateTime()), ConversionError);
}

TEST(DayCount, RoundTripsToTheMillisecond)
{
    std::mt19937 random(1899);
    // Covers days on both sides of day 0, so the rule for negative counts is exercised too.
    std::uniform_int_distribution<int> day(-80000, 120000);
    // The upper end is the last millisecond of a day, where a rounding error would tip into the
    // next date.
    std::uniform_int_distribution<int> msec(0, 86'399'999);
    for (int i = 0; i < 20000; ++i) {
        const QDateTime moment(QDate(1899, 12, 30).addDays(day(random)),
            QTime::fromMSecsSinceStartOfDay(msec(random)));
        ASSERT_EQ(fromDayCount(toDayCount(moment)), moment) << moment.toString(Qt::ISODateWithMs).toStdString();
    }
}

// Tax numbers ------------------------------------------------------------

TEST(TaxNumber, FormatsByCharacterPosition)
{
    // Digits are placed by position with no validation or padding. Short input leaves the
    // separators standing, as in "12.3./-" for "123", and surplus digits are dropped: 14 digits
    // laid out as a CPF keep the first 11.
    const struct {
        const char* digits;
        const char* cnpj;
        const char* cpf;
    } cases[] = {
        {"11222333000181", "11.222.333/0001-81", "112.223.330-00"},
        {"12345678909", "12.345.678/909-", "123.456.789-09"},
        {"123", "12.3./-", "123..-"},
        {"1234", "12.34./-", "123.4.-"},
        {"", "../-", "..-"},
        {"112223330001819", "11.222.333/0001-81", "112.223.330-00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatCnpj(c.digits), c.cnpj) << c.digits;
        EXPECT_EQ(formatCpf(c.digits), c.cpf) << c.digits;
    }
}

TEST(TaxNumber, CheckDigits)
{
    // The first digit comes from a weighted sum of 102, which leaves 3 when divided by 11, and 11
    // - 3 = 8. With the 8 appended the sum is 120, the remainder 10 and the second digit 1.
    EXPECT_EQ(cnpjCheckDigits("112223330001"), "81");
    EXPECT_EQ(cnpjCheckDigits("123456780001"), "95");
    EXPECT_EQ(cnpjCheckDigits("000000000001"), "91");
    EXPECT_EQ(cpfCheckDigits("123456789"), "09");
    EXPECT_EQ(cpfCheckDigits("529982247"), "25");
    // The two sums are 330 and 375, with remainders 0 and 1; a remainder below 2 gives the digit
    // 0.
    EXPECT_EQ(cpfCheckDigits("987654321"), "00");

    // The input must be exactly the twelve base digits: one too few, one too many or a letter
    // throws.
    for (const char* bad : {"", "11222333000", "1122233300011", "11222333000a"})
        EXPECT_THROW(cnpjCheckDigits(bad), std::invalid_argument) << bad;
    for (const char* bad : {"", "12345678", "1234567890", "12345678x"})
        EXPECT_THROW(cpfCheckDigits(bad), std::invalid_argument) << bad;
}

TEST(TaxNumber, Validity)
{
    // Accepted either as bare digits or with the full punctuation in its proper places.
    for (const char* good : {"11222333000181", "11.222.333/0001-81", "60548399000171"})
        EXPECT_TRUE(isValidCnpj(good)) << good;
    // Includes swapped check digits and a wrong separator. Fourteen zeros satisfy the check-digit
    // arithmetic and are refused all the same.
    for (const char* bad : {"11222333000182", "11222333000118", "1122233300018", "112223330001810",
             "11.222.333/0001.81", "11-222.333/0001-81", "00000000000000", "1122233300018a", ""})
        EXPECT_FALSE(isValidCnpj(bad)) << bad;

    for (const char* good : {"12345678909", "123.456.789-09", "52998224725"})
        EXPECT_TRUE(isValidCpf(good)) << good;
    // Eleven ones also satisfy the arithmetic, so numbers made of one repeated digit need a rule
    // of their own.
    for (const char* bad : {"12345678900", "12345678990", "1234567890", "123.456.789.09", "11111111111",
             "1234567890a", ""})
        EXPECT_FALSE(isValidCpf(bad)) << bad;
}

TEST(TaxNumber, GeneratedNumbersAreValidAndPrintable)
{
    std::mt19937 random(14);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < 2000; ++i) {
        QString cnpj;
        for (int k = 0; k < 12; ++k)
            cnpj.append(QChar(u'0' + digit(random)));
        // The CPF base is taken before the CNPJ check digits are appended, and each base must be
        // complete when its check digits are computed.
        QString cpf = cnpj.left(9);
        cnpj += cnpjCheckDigits(cnpj);
        cpf += cpfCheckDigits(cpf);
        // A number made of one repeated digit counts as invalid even with correct check digits, so
        // such a draw is skipped.
        if (cnpj.count(cnpj.at(0)) != cnpj.size()) {
            ASSERT_TRUE(isValidCnpj(cnpj)) << cnpj.toStdString();
            ASSERT_TRUE(isValidCnpj(formatCnpj(cnpj))) << cnpj.toStdString();
        }
        if (cpf.count(cpf.at(0)) != cpf.size()) {
            ASSERT_TRUE(isValidCpf(cpf)) << cpf.toStdString();
            // The formatted text must be accepted too, which ties the layout to the punctuation
            // the validity check expects.
            ASSERT_TRUE(isValidCpf(formatCpf(cpf))) << cpf.toStdString();
        }
    }
}

} // namespace
