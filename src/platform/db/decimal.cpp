#include "platform/db/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace talmo::db {

namespace {

constexpr int kSignificant = 15;

// |value| as kSignificant digits d1..d15 and the exponent of d1.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits decimalDigits(double magnitude)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                   kSignificant - 1)
                         .ptr;
    Digits d;
    const char* p = buffer;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            d.digits.push_back(*p);
    std::from_chars(p + 1 + (p[1] == '+'), end, d.exponent);
    return d;
}

double fromDigits(bool negative, const std::string& digits, int exponentOfLast)
{
    std::string text = negative ? "-" : "";
    text += digits.empty() ? "0" : digits;
    text += 'e';
    text += std::to_string(exponentOfLast);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

enum class Mode { Round, Trunc };

double toDecimals(double value, int decimals, Mode mode)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    // Past 15 digits a double holds no decimal of its own to recover.
    if (magnitude >= 1e15) {
        const double scale = std::pow(10.0, decimals);
        const double scaled = magnitude * scale;
        const double r = mode == Mode::Round ? std::round(scaled) : std::trunc(scaled);
        return (negative ? -r : r) / scale;
    }
    Digits d = decimalDigits(magnitude);
    // Digits that stay: those down to the 10^-decimals place.
    const int keep = d.exponent + 1 + decimals;
    if (keep >= kSignificant)
        return fromDigits(negative, d.digits, d.exponent + 1 - kSignificant);
    if (keep < 0)
        return 0.0;
    std::string kept = d.digits.substr(0, std::size_t(keep));
    if (mode == Mode::Round && d.digits[std::size_t(keep)] >= '5') {
        int i = keep - 1;
        for (; i >= 0 && kept[std::size_t(i)] == '9'; --i)
            kept[std::size_t(i)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[std::size_t(i)];
    }
    if (kept.find_first_not_of('0') == std::string::npos)
        return 0.0; // never a negative zero
    return fromDigits(negative, kept, -decimals);
}

__extension__ typedef __int128 Wide;

// mantissa * 10^exponent, exactly.
struct Exact {
    Wide mantissa = 0;
    int exponent = 0;
};

Wide powerOf10(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

int digitCount(Wide m)
{
    if (m < 0)
        m = -m;
    int n = 1;
    while (m >= 10) {
        m /= 10;
        ++n;
    }
    return n;
}

// m / 10^n rounded half away from zero.
Wide dropDigits(Wide m, int n)
{
    if (n <= 0)
        return m;
    if (n > 38)
        return 0;
    const Wide p = powerOf10(n);
    const Wide q = m / p, r = m % p;
    if (2 * (r < 0 ? -r : r) >= p)
        return m < 0 ? q - 1 : q + 1;
    return q;
}

Exact exactOf(const DecimalOperand& o)
{
    if (o.isInteger)
        return {o.integer, 0};
    if (!std::isfinite(o.real) || o.real == 0)
        return {};
    const Digits d = decimalDigits(std::fabs(o.real));
    Exact e;
    for (char c : d.digits)
        e.mantissa = e.mantissa * 10 + (c - '0');
    e.exponent = d.exponent + 1 - kSignificant;
    while (e.mantissa % 10 == 0) {
        e.mantissa /= 10;
        ++e.exponent;
    }
    if (o.real < 0)
        e.mantissa = -e.mantissa;
    return e;
}

// Both to one exponent, keeping at most 36 digits: what falls below lies
// far past a double's precision.
Exact add(Exact a, Exact b)
{
    if (a.mantissa == 0)
        return b;
    if (b.mantissa == 0)
        return a;
    int target = std::min(a.exponent, b.exponent);
    for (const Exact* x : {&a, &b})
        target = std::max(target, x->exponent - (36 - digitCount(x->mantissa)));
    for (Exact* x : {&a, &b}) {
        if (x->exponent < target)
            x->mantissa = dropDigits(x->mantissa, target - x->exponent);
        else
            x->mantissa *= powerOf10(x->exponent - target);
        x->exponent = target;
    }
    return {a.mantissa + b.mantissa, target};
}

Exact multiply(const Exact& a, const Exact& b)
{
    Exact x = a, y = b;
    // A product of two 19-digit integers still fits; beyond, drop digits past use.
    while (digitCount(x.mantissa) + digitCount(y.mantissa) > 37) {
        Exact& bigger = digitCount(x.mantissa) >= digitCount(y.mantissa) ? x : y;
        bigger.mantissa = dropDigits(bigger.mantissa, 1);
        ++bigger.exponent;
    }
    return {x.mantissa * y.mantissa, x.exponent + y.exponent};
}

Exact divide(const Exact& a, const Exact& b)
{
    const int scale = 36 - digitCount(a.mantissa);
    const Wide n = a.mantissa * powerOf10(scale);
    Wide q = n / b.mantissa;
    const Wide r = n % b.mantissa;
    if (2 * (r < 0 ? -r : r) >= (b.mantissa < 0 ? -b.mantissa : b.mantissa))
        q += (n < 0) != (b.mantissa < 0) ? -1 : 1;
    return {q, a.exponent - scale - b.exponent};
}

double toDouble(const Exact& e)
{
    if (e.mantissa == 0)
        return 0.0;
    Wide m = e.mantissa < 0 ? -e.mantissa : e.mantissa;
    std::string text;
    while (m > 0) {
        text.insert(text.begin(), char('0' + int(m % 10)));
        m /= 10;
    }
    if (e.mantissa < 0)
        text.insert(text.begin(), '-');
    text += 'e';
    text += std::to_string(e.exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

double decimalArithmetic(const DecimalOperand& a, const DecimalOperand& b, DecimalOp op)
{
    const Exact x = exactOf(a);
    Exact y = exactOf(b);
    if (op == DecimalOp::Subtract)
        y.mantissa = -y.mantissa;
    switch (op) {
    case DecimalOp::Add:
    case DecimalOp::Subtract:
        return toDouble(add(x, y));
    case DecimalOp::Multiply:
        return toDouble(multiply(x, y));
    case DecimalOp::Divide:
        return y.mantissa == 0 ? std::numeric_limits<double>::quiet_NaN() : toDouble(divide(x, y));
    }
    return 0;
}

double decimalValue(double value)
{
    if (!std::isfinite(value) || value == 0 || std::fabs(value) >= 1e15)
        return value;
    const Digits d = decimalDigits(std::fabs(value));
    return fromDigits(value < 0, d.digits, d.exponent + 1 - kSignificant);
}

double decimalRound(double value, int digits)
{
    return toDecimals(value, digits, Mode::Round);
}

double decimalTrunc(double value, int digits)
{
    return toDecimals(value, digits, Mode::Trunc);
}

} // namespace talmo::db
