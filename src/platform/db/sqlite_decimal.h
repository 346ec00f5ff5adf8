#pragma once

struct sqlite3;

namespace talmo::db {

// Arithmetic that SQLite would do in binary where Oracle does it in decimal:
// ORA_ADD, ORA_SUB, ORA_MUL and ORA_DIV, which the dialect calls for every
// + - * /, work on the decimals their operands stand for (a date and a
// number of days add as Oracle adds them; a zero divisor fails as on
// Oracle), and SUM adds with compensation and gives the decimal total.
// Throws DatabaseError when SQLite refuses them.
void registerDecimalArithmetic(sqlite3* handle);

} // namespace talmo::db
