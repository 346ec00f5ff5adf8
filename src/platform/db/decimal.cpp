#include "platform/db/decimal.h"

#include <charconv>
#include <cmath>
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

} // namespace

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
