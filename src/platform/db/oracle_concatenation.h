#pragma once

#include "platform/db/sql_tokenizer.h"

namespace talmo::db::oracle {

// Oracle's "a || b" skips a part that has no value (a text with no value is
// '' there, and joins as such); PostgreSQL's and SQLite's give no value. Each
// chain becomes the parts' values joined, and no value when they are all
// none: NULLIF(CONCAT(a, b), '') where CONCAT skips a null part,
// NULLIF(COALESCE(a, '') || COALESCE(b, ''), '') where there is no CONCAT.
// A part runs from a value to the next "||", arithmetic included.
enum class Concatenation { Concat, Coalesce };
QVector<SqlToken> nullSafeConcatenation(const QVector<SqlToken>& tokens, Concatenation style);

} // namespace talmo::db::oracle
