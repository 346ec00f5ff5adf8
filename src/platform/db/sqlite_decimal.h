#pragma once

struct sqlite3;

namespace talmo::db {

// Arithmetic that SQLite would do in binary where Oracle does it in decimal:
// SUM adds with compensation and gives the decimal total, and ORA_DIVISOR,
// which the dialect wraps around every divisor, divides as a decimal number
// and fails on zero as Oracle does (SQLite divides integers as integers and
// gives null for a zero divisor). Throws DatabaseError when SQLite refuses.
void registerDecimalArithmetic(sqlite3* handle);

} // namespace talmo::db
