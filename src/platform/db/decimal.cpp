/*
 * Does arithmetic, rounding and truncation on doubles as if they were decimals. A double is
 * printed to 15 significant digits and taken apart into an integer mantissa and a power of ten;
 * arithmetic then runs on 128-bit integers, and the result goes back through text parsing, which
 * yields the nearest double. Rounding and truncation share one routine that cuts digits off the
 * mantissa.
 */
#include "platform/db/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace talmo::db {

namespace {

__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UWide;

constexpr int kSignificant = 15;

// Holds 10^0 to 10^38. The last entry is still below 2^127, so each entry also fits the signed
// Wide it is cast to elsewhere.
constexpr std::array<UWide, 39> powersOf10()
{
    std::array<UWide, 39> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<UWide, 39> kPow10 = powersOf10();

UWide magnitudeOf(Wide m)
{
    return m < 0 ? UWide(-m) : UWide(m);
}

int digitCount(Wide m)
{
    const UWide u = magnitudeOf(m);
    int n = 1;
    while (n < 39 && u >= kPow10[std::size_t(n)])
        ++n;
    return n;
}

// A positive, finite double read as the decimal of 15 significant digits it
// stands for: mantissa * 10^exponent.
struct Reading {
    std::uint64_t mantissa;
    int exponent;
};

// One digit stands before the point, so the exponent moves down by 14 once all 15 digits form an
// integer: 2.675 prints as 2.67500000000000e+00 and becomes 267500000000000 * 10^-14.
Reading read15(double magnitude)
{
    char buffer[40];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                    kSignificant - 1)
                          .ptr;
    Reading r{0, 0};
    const char* p = buffer;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            r.mantissa = r.mantissa * 10 + std::uint64_t(*p - '0');
    int exponent = 0;
    // from_chars accepts a minus sign but no plus, so a plus is stepped over.
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    r.exponent = exponent + 1 - kSignificant;
    return r;
}

// The double nearest to ±mantissa * 10^exponent.
double nearest(bool negative, UWide mantissa, int exponent)
{
    if (mantissa == 0)
        return 0.0;
    // Room for a sign, 39 digits, "e" and an exponent.
    char buffer[64];
    char* const limit = buffer + 48;
    char* p = buffer;
    if (negative)
        *p++ = '-';
    const std::uint64_t e18 = 1000000000000000000ULL;
    // A wider mantissa is written in two 64-bit parts split at 10^18. The low part is padded with
    // zeros to 18 digits, or its leading zeros would vanish from the number.
    if (mantissa > std::numeric_limits<std::uint64_t>::max()) {
        p = std::to_chars(p, limit, std::uint64_t(mantissa / e18)).ptr;
        const std::uint64_t low = std::uint64_t(mantissa % e18);
        char digits[20];
        const char* digitsEnd = std::to_chars(digits, digits + sizeof digits, low).ptr;
        for (auto n = digitsEnd - digits; n < 18; ++n)
            *p++ = '0';
        p = std::copy(static_cast<const char*>(digits), digitsEnd, p);
    } else {
        p = std::to_chars(p, limit, std::uint64_t(mantissa)).ptr;
    }
    *p++ = 'e';
    p = std::to_chars(p, buffer + sizeof buffer, exponent).ptr;
    double value = 0;
    std::from_chars(buffer, p, value);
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
    const Reading r = read15(magnitude);
    // 2.675 at 2 decimals has exponent -14, so 12 digits drop: 267 is kept, the rest is exactly
    // half a unit, and Round gives 268 * 10^-2.
    const int drop = -decimals - r.exponent; // digits below 10^-decimals
    if (drop <= 0)
        return nearest(negative, r.mantissa, r.exponent);
    // With more than 15 digits to drop, the value is below a tenth of the last kept place. Exactly
    // 15 still matters: 0.6 at 0 decimals rounds to 1.
    if (drop > kSignificant)
        return 0.0;
    const std::uint64_t unit = std::uint64_t(kPow10[std::size_t(drop)]);
    std::uint64_t kept = r.mantissa / unit;
    if (mode == Mode::Round && 2 * (r.mantissa % unit) >= unit)
        ++kept;
    return kept == 0 ? 0.0 : nearest(negative, kept, -decimals); // never a negative zero
}

// mantissa * 10^exponent, exactly.
struct Exact {
    Wide mantissa = 0;
    int exponent = 0;
};

// m / 10^n rounded half away from zero.
Wide dropDigits(Wide m, int n)
{
    if (n <= 0)
        return m;
    if (n > 38)
        return 0;
    const Wide p = Wide(kPow10[std::size_t(n)]);
    // Division truncates toward zero and the remainder takes the sign of m, so the half test needs
    // its magnitude: -25 / 10 gives -2 rest -5, which rounds to -3.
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
    Reading r = read15(std::fabs(o.real));
    // Zero has returned above, so this loop ends. Short mantissas leave room for exact products:
    // 0.29 becomes 29 * 10^-2.
    while (r.mantissa % 10 == 0) {
        r.mantissa /= 10;
        ++r.exponent;
    }
    return {o.real < 0 ? -Wide(r.mantissa) : Wide(r.mantissa), r.exponent};
}

// Both to one exponent, keeping at most 36 digits: what falls below lies
// far past a double's precision.
Exact add(Exact a, Exact b)
{
    if (a.mantissa == 0)
        return b;
    if (b.mantissa == 0)
        return a;
    // 1 + 0.05 aligns at exponent -2 as 100 + 5. When the exponents lie far apart, the 36-digit
    // limit of the larger operand raises the target, and the smaller one is rounded to it.
    int target = std::min(a.exponent, b.exponent);
    for (const Exact* x : {&a, &b})
        target = std::max(target, x->exponent - (36 - digitCount(x->mantissa)));
    for (Exact* x : {&a, &b}) {
        if (x->exponent < target)
            x->mantissa = dropDigits(x->mantissa, target - x->exponent);
        else
            x->mantissa *= Wide(kPow10[std::size_t(x->exponent - target)]);
        x->exponent = target;
    }
    return {a.mantissa + b.mantissa, target};
}

Exact multiply(Exact x, Exact y)
{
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
    // Stretches the dividend to 36 digits. A divisor has at most 19, so the quotient keeps at
    // least 17; 1 / 3 becomes 10^35 / 3 with exponent -35.
    const int scale = 36 - digitCount(a.mantissa);
    const Wide n = a.mantissa * Wide(kPow10[std::size_t(scale)]);
    Wide q = n / b.mantissa;
    const Wide r = n % b.mantissa;
    if (2 * magnitudeOf(r) >= magnitudeOf(b.mantissa))
        q += (n < 0) != (b.mantissa < 0) ? -1 : 1;
    return {q, a.exponent - scale - b.exponent};
}

double toDouble(const Exact& e)
{
    return nearest(e.mantissa < 0, magnitudeOf(e.mantissa), e.exponent);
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
        // A zero divisor yields NaN here, because divide must not be reached with one.
        return y.mantissa == 0 ? std::numeric_limits<double>::quiet_NaN() : toDouble(divide(x, y));
    }
    return 0;
}

double decimalValue(double value)
{
    if (!std::isfinite(value) || value == 0 || std::fabs(value) >= 1e15)
        return value;
    const Reading r = read15(std::fabs(value));
    return nearest(value < 0, r.mantissa, r.exponent);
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
