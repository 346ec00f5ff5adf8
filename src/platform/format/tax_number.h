#pragma once

#include <QString>

namespace talmo::format {

// Brazilian tax numbers. The formatters slice by character position as the
// printed layouts always have: a short input just misses characters (the
// separators are still placed), characters past the last group are dropped.
// "12345678000195" -> "12.345.678/0001-95"
QString formatCnpj(const QString& digits);
// "12345678909" -> "123.456.789-09"
QString formatCpf(const QString& digits);

// True for exactly 14 (11) digits, bare or in the formatted layout above, with
// correct check digits; a number of one repeated digit is not valid.
bool isValidCnpj(const QString& number);
bool isValidCpf(const QString& number);

// The two check digits that complete the first 12 (9) digits of a number.
// Throws std::invalid_argument unless given exactly that many digits.
QString cnpjCheckDigits(const QString& first12);
QString cpfCheckDigits(const QString& first9);

} // namespace talmo::format
