#pragma once

#include "platform/db/sql_tokenizer.h"

namespace talmo::db {

// Oracle computes + - * / in decimal and fails on a zero divisor; SQLite
// computes in binary doubles, divides two integers as integers (7 / 2 is 3)
// and gives null for a zero divisor. Every arithmetic expression becomes
// calls of the dialect's decimal functions, with the precedence the
// operators had: "a * b - c / 100" gives
// "ORA_SUB(ORA_MUL(a, b), ORA_DIV(c, 100))".
QVector<SqlToken> decimalArithmetic(const QVector<SqlToken>& tokens);

} // namespace talmo::db
