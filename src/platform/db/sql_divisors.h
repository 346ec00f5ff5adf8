#pragma once

#include "platform/db/sql_tokenizer.h"

namespace talmo::db {

// Oracle divides in decimal and fails on a zero divisor; SQLite divides two
// integers as integers (7 / 2 is 3) and gives null for a zero divisor, which
// would silently drop a row. Every divisor is wrapped in ORA_DIVISOR(...),
// and a whole-number literal divisor other than zero becomes a real one.
QVector<SqlToken> guardDivisors(const QVector<SqlToken>& tokens);

} // namespace talmo::db
