#pragma once

#include <QtGlobal>

// Oracle computes in decimal, SQLite in binary doubles. A double that came
// from decimal data stands for the decimal of at most 15 significant digits
// nearest to it (every such decimal survives the trip through a double), so
// these functions read a double as that decimal: 2.675, stored as
// 2.67499999999999982..., rounds to 2.68; 0.29 * 100, computed as
// 28.999999999999996, truncates to 29.
namespace talmo::db {

// The double nearest to the decimal `value` stands for.
double decimalValue(double value);

// Rounds half away from zero (Oracle's ROUND) or truncates toward zero
// (Oracle's TRUNC) the decimal `value` stands for, at `digits` decimals
// (negative: tens, hundreds, ...), and returns the double nearest to the result.
double decimalRound(double value, int digits);
double decimalTrunc(double value, int digits);

// a op b worked out exactly on the decimals a and b stand for (an integer
// stands for itself), returned as the double nearest to the result. A
// quotient is exact to 17 significant digits or more. Division by zero is
// the caller's to refuse.
enum class DecimalOp { Add, Subtract, Multiply, Divide };
struct DecimalOperand {
    bool isInteger = false;
    qint64 integer = 0;
    double real = 0;
};
double decimalArithmetic(const DecimalOperand& a, const DecimalOperand& b, DecimalOp op);

} // namespace talmo::db
