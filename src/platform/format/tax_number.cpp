/*
 * Formats Brazilian tax numbers and verifies their check digits. The formatters only cut by
 * position through slice and validate nothing. The validators first reduce the input to bare
 * digits with bareNumber, then recompute the last two digits from the others and compare. Both
 * number kinds share the same arithmetic and differ only in lengths, layouts and weights.
 */
#include "platform/format/tax_number.h"

#include <QList>

#include <algorithm>
#include <stdexcept>

namespace talmo::format {

namespace {

struct Group {
    qsizetype from;    // 1-based first character
    qsizetype length;
    const char* separatorBefore;
};

// The separator is written even when its group lies past the end: formatCpf("12345") gives
// "123.45.-".
QString slice(const QString& digits, std::initializer_list<Group> groups)
{
    QString out;
    for (const Group& g : groups) {
        out.append(QLatin1StringView(g.separatorBefore));
        if (g.from <= digits.size())
            out.append(digits.mid(g.from - 1, g.length));
    }
    return out;
}

// Accepts ASCII digits only, since checkDigit subtracts '0' from the code unit. Empty text passes,
// so callers check the length as well.
bool allDigits(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Mod-11 check digit over the weights; a remainder below 2 gives 0.
QChar checkDigit(const QString& digits, const QList<int>& weights)
{
    // Needs at least as many digits as weights. For the CPF start 123456789 the sum is 210,
    // remainder 1, digit 0; with that 0 appended the sum is 255, remainder 2, digit 9.
    int sum = 0;
    for (qsizetype i = 0; i < weights.size(); ++i)
        sum += (digits.at(i).unicode() - u'0') * weights.at(i);
    const int remainder = sum % 11;
    return QChar(u'0' + (remainder < 2 ? 0 : 11 - remainder));
}

// Bare digits, or the formatted form made bare; anything else gives "".
QString bareNumber(const QString& number, qsizetype length, const QString& formatted)
{
    if (number.size() == length)
        return allDigits(number) ? number : QString();
    if (number.size() != formatted.size())
        return {};
    QString bare;
    for (qsizetype i = 0; i < number.size(); ++i) {
        // A "0" in the layout stands for any digit; every other character must match exactly.
        const bool digitPlace = formatted.at(i) == u'0';
        const QChar c = number.at(i);
        if (digitPlace ? !(c >= u'0' && c <= u'9') : c != formatted.at(i))
            return {};
        if (digitPlace)
            bare.append(c);
    }
    return bare;
}

// Needed because such numbers can pass the arithmetic: 11111111111 has the correct CPF check
// digits 11. The text must not be empty.
bool oneRepeatedDigit(const QString& digits)
{
    return digits.count(digits.at(0)) == digits.size();
}

const QList<int> kCnpjWeights1{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
// One weight longer than the first list, because the second digit also covers the first.
const QList<int> kCnpjWeights2{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
const QList<int> kCpfWeights1{10, 9, 8, 7, 6, 5, 4, 3, 2};
const QList<int> kCpfWeights2{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};

} // namespace

QString formatCnpj(const QString& digits)
{
    return slice(digits, {{1, 2, ""}, {3, 3, "."}, {6, 3, "."}, {9, 4, "/"}, {13, 2, "-"}});
}

QString formatCpf(const QString& digits)
{
    return slice(digits, {{1, 3, ""}, {4, 3, "."}, {7, 3, "."}, {10, 2, "-"}});
}

QString cnpjCheckDigits(const QString& first12)
{
    if (first12.size() != 12 || !allDigits(first12))
        throw std::invalid_argument("CNPJ check digits need exactly 12 digits");
    const QChar d1 = checkDigit(first12, kCnpjWeights1);
    const QChar d2 = checkDigit(first12 + d1, kCnpjWeights2);
    return QString(d1) + d2;
}

QString cpfCheckDigits(const QString& first9)
{
    if (first9.size() != 9 || !allDigits(first9))
        throw std::invalid_argument("CPF check digits need exactly 9 digits");
    const QChar d1 = checkDigit(first9, kCpfWeights1);
    const QChar d2 = checkDigit(first9 + d1, kCpfWeights2);
    return QString(d1) + d2;
}

bool isValidCnpj(const QString& number)
{
    const QString digits = bareNumber(number, 14, QStringLiteral("00.000.000/0000-00"));
    // The empty test comes first: it guards at(0) in oneRepeatedDigit and ensures cnpjCheckDigits
    // gets its 12 digits and does not throw.
    return !digits.isEmpty() && !oneRepeatedDigit(digits)
        && digits.right(2) == cnpjCheckDigits(digits.left(12));
}

bool isValidCpf(const QString& number)
{
    const QString digits = bareNumber(number, 11, QStringLiteral("000.000.000-00"));
    return !digits.isEmpty() && !oneRepeatedDigit(digits)
        && digits.right(2) == cpfCheckDigits(digits.left(9));
}

} // namespace talmo::format
