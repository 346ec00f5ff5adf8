#include "platform/format/formatter.h"

#include <QList>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <system_error>

namespace talmo::format {

namespace {

constexpr QChar kDecimalSeparator = u',';
constexpr QChar kThousandSeparator = u'.';

struct Token {
    enum Kind { Digit, Point, Literal };
    Kind kind;
    QString literal;
};

struct Section {
    QList<Token> tokens;
    bool grouping = false;
    int integerPlaces = 0;   // placeholders before the decimal point
    int decimals = 0;        // placeholders after it
    int forcedIntegers = 0;  // integer digits always shown
    int forcedDecimals = 0;  // decimals kept even when zero
};

// Splits at ";" outside quotes; a quote left open runs to the end.
QList<QString> splitSections(const QString& mask)
{
    QList<QString> sections;
    QString current;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    sections.append(current);
    return sections;
}

Section parseSection(const QString& text)
{
    Section s;
    int digitCount = 0;
    int decimalIndex = -1;
    int firstZero = INT_MAX;
    int lastZero = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype close = text.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? text.size() : close;
            s.tokens.append(Token{Token::Literal, text.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == u'0' || c == u'#') {
            if (c == u'0') {
                firstZero = std::min(firstZero, digitCount);
                lastZero = digitCount + 1;
            }
            ++digitCount;
            s.tokens.append(Token{Token::Digit, {}});
        } else if (c == u'.') {
            // Only the first point is the decimal point; later ones vanish.
            if (decimalIndex < 0) {
                decimalIndex = digitCount;
                s.tokens.append(Token{Token::Point, {}});
            }
        } else if (c == u',') {
            s.grouping = true;
        } else {
            s.tokens.append(Token{Token::Literal, QString(c)});
        }
    }
    if (decimalIndex < 0)
        decimalIndex = digitCount;
    s.integerPlaces = decimalIndex;
    s.decimals = digitCount - decimalIndex;
    // Every placeholder from the first "0" up to the point is shown, and every
    // decimal up to the last "0".
    s.forcedIntegers = decimalIndex - std::min(firstZero, decimalIndex);
    s.forcedDecimals = std::max(lastZero, decimalIndex) - decimalIndex;
    return s;
}

struct Rounded {
    std::string integer;   // no leading zeros; empty for 0
    std::string fraction;  // exactly the requested number of decimals
    bool isZero() const
    {
        return integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
    }
};

// Rounds |value| half away from zero on its shortest round-trip decimal form,
// which is the number a person typed or the database gave, not the binary
// neighbour below it (1.005 is stored as 1.00499999...).
Rounded roundDecimal(double magnitude, int decimals)
{
    Rounded r;
    r.fraction.assign(static_cast<size_t>(decimals), '0');
    if (magnitude == 0.0)
        return r;

    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    if (result.ec != std::errc())
        return r;
    const std::string text(buffer, result.ptr);
    const size_t ePos = text.find('e');
    std::string digits;
    for (size_t i = 0; i < ePos; ++i) {
        if (text[i] != '.')
            digits.push_back(text[i]);
    }
    const long long exponent = std::stoll(text.substr(ePos + 1));

    // value * 10^decimals as an integer has `wanted` digits.
    const long long wanted = exponent + 1 + decimals;
    std::string scaled;
    if (wanted < 0)
        return r;
    if (wanted == 0) {
        if (digits[0] < '5')
            return r;
        scaled = "1";
    } else {
        const auto n = static_cast<long long>(digits.size());
        scaled = digits.substr(0, static_cast<size_t>(std::min(wanted, n)));
        if (wanted > n)
            scaled.append(static_cast<size_t>(wanted - n), '0');
        if (wanted < n && digits[static_cast<size_t>(wanted)] >= '5') {
            long long i = static_cast<long long>(scaled.size()) - 1;
            for (; i >= 0 && scaled[static_cast<size_t>(i)] == '9'; --i)
                scaled[static_cast<size_t>(i)] = '0';
            if (i < 0)
                scaled.insert(scaled.begin(), '1');
            else
                ++scaled[static_cast<size_t>(i)];
        }
    }

    if (static_cast<long long>(scaled.size()) < decimals)
        scaled.insert(0, static_cast<size_t>(decimals) - scaled.size(), '0');
    const size_t split = scaled.size() - static_cast<size_t>(decimals);
    r.fraction = scaled.substr(split);
    r.integer = scaled.substr(0, split);
    const size_t firstNonZero = r.integer.find_first_not_of('0');
    r.integer.erase(0, firstNonZero == std::string::npos ? r.integer.size() : firstNonZero);
    return r;
}

QString render(const Section& s, const Rounded& number, bool minus)
{
    QString integer = QString::fromLatin1(number.integer);
    if (integer.size() < s.forcedIntegers)
        integer.prepend(QString(s.forcedIntegers - integer.size(), u'0'));
    QString fraction = QString::fromLatin1(number.fraction);
    while (fraction.size() > s.forcedDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);

    QString out;
    if (minus)
        out.append(u'-');

    const auto len = integer.size();
    // Digit of `integer` whose position counted from the right is q.
    auto putIntegerDigit = [&](qsizetype q) {
        out.append(integer.at(len - 1 - q));
        if (s.grouping && q > 0 && q % 3 == 0)
            out.append(kThousandSeparator);
    };

    int integerSeen = 0;
    int decimalSeen = 0;
    bool afterPoint = false;
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Token::Literal:
            out.append(t.literal);
            break;
        case Token::Point:
            if (s.integerPlaces == 0) {
                for (qsizetype q = len - 1; q >= 0; --q)
                    putIntegerDigit(q);
            }
            if (!fraction.isEmpty())
                out.append(kDecimalSeparator);
            afterPoint = true;
            break;
        case Token::Digit:
            if (afterPoint) {
                if (decimalSeen < fraction.size())
                    out.append(fraction.at(decimalSeen));
                ++decimalSeen;
            } else {
                const qsizetype place = s.integerPlaces - 1 - integerSeen;
                // The leftmost placeholder takes every digit the mask has no room for.
                const qsizetype from = integerSeen == 0 ? len - 1 : place;
                for (qsizetype q = from; q >= place; --q) {
                    if (q < len)
                        putIntegerDigit(q);
                }
                ++integerSeen;
            }
            break;
        }
    }
    return out;
}

QString plainNumber(double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', kDecimalSeparator);
    return text;
}

} // namespace

QString formatFloat(const QString& mask, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    const QList<QString> sections = splitSections(mask);
    // A missing or empty section falls back to the first.
    auto pick = [&](int index) {
        return index < sections.size() && !sections.at(index).isEmpty() ? index : 0;
    };

    if (value == 0.0)
        value = 0.0;  // no "-0"
    int index = pick(value > 0 ? 0 : value < 0 ? 1 : 2);
    if (sections.at(index).isEmpty())
        return plainNumber(value);

    Section section = parseSection(sections.at(index));
    Rounded number = roundDecimal(std::fabs(value), section.decimals);
    if (number.isZero() && value != 0.0) {
        // The value counts as zero: the zero section prints zero, not the
        // value rounded again to that section's decimals.
        index = pick(2);
        section = parseSection(sections.at(index));
        number = roundDecimal(0.0, section.decimals);
    }
    const bool minus = value < 0 && index == 0 && !number.isZero();
    return render(section, number, minus);
}

QChar decimalSeparator()
{
    return kDecimalSeparator;
}

QChar thousandSeparator()
{
    return kThousandSeparator;
}

} // namespace talmo::format
