#include "platform/db/sqlite_decimal.h"

#include "platform/db/decimal.h"
#include "platform/db/errors.h"

#include <QString>
#include <cmath>
#include <sqlite3.h>

namespace talmo::db {

namespace {

// Integers add exactly until a real value comes; reals add with Neumaier's
// compensation, so the total of many cents stays the decimal total.
struct SumState {
    bool any;
    bool real;
    bool overflow;
    sqlite3_int64 integer;
    double sum;
    double compensation;
};

void addReal(SumState& s, double x)
{
    const double t = s.sum + x;
    if (std::fabs(s.sum) >= std::fabs(x))
        s.compensation += (s.sum - t) + x;
    else
        s.compensation += (x - t) + s.sum;
    s.sum = t;
}

void add(SumState& s, sqlite3_value* v, bool subtract)
{
    const int type = sqlite3_value_numeric_type(v);
    if (type == SQLITE_NULL)
        return;
    s.any = true;
    if (type == SQLITE_INTEGER && !s.real) {
        const sqlite3_int64 x = sqlite3_value_int64(v);
        if (subtract ? __builtin_sub_overflow(s.integer, x, &s.integer)
                     : __builtin_add_overflow(s.integer, x, &s.integer))
            s.overflow = true;
        return;
    }
    if (!s.real) {
        s.real = true;
        s.sum = double(s.integer);
        s.compensation = 0;
    }
    const double x = sqlite3_value_double(v);
    addReal(s, subtract ? -x : x);
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState))))
        add(*s, argv[0], false);
}

void sumInverse(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState))))
        add(*s, argv[0], true);
}

void sumValue(sqlite3_context* ctx)
{
    const auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->any)
        sqlite3_result_null(ctx);
    else if (s->overflow && !s->real)
        sqlite3_result_error(ctx, "integer overflow", -1);
    else if (s->real)
        sqlite3_result_double(ctx, decimalValue(s->sum + s->compensation));
    else
        sqlite3_result_int64(ctx, s->integer);
}

void divisor(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_numeric_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const double d = sqlite3_value_double(argv[0]);
    if (d == 0) {
        sqlite3_result_error(ctx, "ORA-01476: divisor is equal to zero", -1);
        return;
    }
    // A real divisor makes SQLite divide two integers as numbers, not as integers.
    sqlite3_result_double(ctx, d);
}

} // namespace

void registerDecimalArithmetic(sqlite3* h)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_window_function(h, "SUM", 1, flags, nullptr, sumStep, sumValue, sumValue, sumInverse, nullptr)
            != SQLITE_OK
        || sqlite3_create_function_v2(h, "ORA_DIVISOR", 1, flags, nullptr, divisor, nullptr, nullptr, nullptr)
               != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(h)));
}

} // namespace talmo::db
