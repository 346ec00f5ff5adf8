/*
 * Gives SQLite decimal versions of SUM and the four arithmetic operators, with Oracle's date
 * arithmetic among them. Each operator enters through a thin wrapper into one routine that settles
 * nulls first, then dates, then exact integers, and leaves the rest to the decimal code. SUM keeps
 * its state in memory that SQLite holds per aggregate, fed by a step, undone by an inverse for
 * moving window frames, and read without being changed. Everything takes effect on a connection
 * once it has been registered there.
 */
#include "platform/db/sqlite_decimal.h"

#include "platform/db/date_text.h"
#include "platform/db/decimal.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/sqlite_values.h"

#include <QDateTime>
#include <QString>
#include <cmath>
#include <sqlite3.h>

namespace talmo::db {

namespace {

// Integers add exactly until a real value comes; reals add with Neumaier's
// compensation, so the total of many cents stays the decimal total.
struct SumState {
    // SQLite hands out the aggregate memory zeroed and runs no constructor, so all fields at zero
    // must mean an empty sum. This one separates a sum of nulls, which is NULL, from a sum of 0.
    bool any;
    bool real;
    bool overflow;
    sqlite3_int64 integer;
    double sum;
    // Collects the low-order part that each addition to sum loses; the total is the two together.
    double compensation;
};

void addReal(SumState& s, double x)
{
    // The lost part is recovered from whichever operand is larger. Adding 1 to 1e16 leaves t at
    // 1e16, and (1e16 - 1e16) + 1 puts the 1 into compensation; adding -1e16 then leaves sum 0,
    // and the total is still 1.
    const double t = s.sum + x;
    if (std::fabs(s.sum) >= std::fabs(x))
        s.compensation += (s.sum - t) + x;
    else
        s.compensation += (x - t) + s.sum;
    // This must come last, because both branches above need the old sum.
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
    // The first value that is not an integer moves the running total over: after 3 and 4, a 0.5
    // turns integer 7 into sum 7.0 and then 7.5. From then on integers are added as reals too.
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

// SQLite calls this when a row leaves a moving window frame, so it has to take out just what
// sumStep put in for that row.
void sumInverse(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState))))
        add(*s, argv[0], true);
}

void sumValue(sqlite3_context* ctx)
{
    // A size of 0 asks for the existing state without allocating any; it is null if no row was
    // ever added. The function serves both as the running and the final value, so it must leave
    // the state alone.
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

// A stored date as a wall clock: Oracle's DATE has no zone, so a day is
// always 24 hours and nothing asks the C library for the local zone.
QDateTime dateOf(sqlite3_value* v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return {};
    QDate date;
    QTime time;
    if (!readDateText(sqliteText(v), date, time))
        return {};
    return wallClock(date, time);
}

constexpr double kMsecsPerDay = 86400000.0;

// Oracle's date arithmetic: a date plus or minus days, and the days between two dates.
bool dateArithmetic(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b, DecimalOp op)
{
    // A false result means that no date rule fits and nothing was set on ctx; the caller then
    // reports the error.
    const QDateTime da = dateOf(a), db = dateOf(b);
    if (!da.isValid() && !db.isValid())
        return false;
    if (da.isValid() && db.isValid() && op == DecimalOp::Subtract) {
        // msecsTo counts from da to db, the reverse of a - b, hence the negative divisor. Noon on
        // 2 March minus midnight on 1 March gives -129600000 / -86400000 = 1.5 days.
        sqlite3_result_double(ctx, decimalValue(da.msecsTo(db) / -kMsecsPerDay));
        return true;
    }
    const QDateTime& date = da.isValid() ? da : db;
    sqlite3_value* days = da.isValid() ? b : a;
    const int type = sqlite3_value_numeric_type(days);
    const bool numeric = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    // Days may stand on either side of a plus, but a number minus a date has no meaning and is
    // refused, as are products and quotients.
    if (!numeric || (op != DecimalOp::Add && !(op == DecimalOp::Subtract && da.isValid())))
        return false;
    const double n = sqlite3_value_double(days) * (op == DecimalOp::Subtract ? -1 : 1);
    // Rounding to whole milliseconds matters for fractions such as 1/24, whose product can fall
    // just short of 3600000 and would lose a millisecond if cut.
    const QDateTime sum = date.addMSecs(qint64(std::llround(n * kMsecsPerDay)));
    sqliteResultText(ctx, dateTimeText(sum.date(), sum.time()));
    return true;
}

void arithmetic(sqlite3_context* ctx, sqlite3_value** argv, DecimalOp op)
{
    const int ta = sqlite3_value_numeric_type(argv[0]);
    const int tb = sqlite3_value_numeric_type(argv[1]);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool na = ta == SQLITE_INTEGER || ta == SQLITE_FLOAT;
    const bool nb = tb == SQLITE_INTEGER || tb == SQLITE_FLOAT;
    if (!na || !nb) {
        if (!dateArithmetic(ctx, argv[0], argv[1], op))
            sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
        return;
    }
    // Integers stay exact here. Division is left out because 7 / 2 must give 3.5, and an
    // overflowing result falls through to the decimal path below.
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER && op != DecimalOp::Divide) {
        const sqlite3_int64 x = sqlite3_value_int64(argv[0]), y = sqlite3_value_int64(argv[1]);
        sqlite3_int64 r = 0;
        const bool overflow = op == DecimalOp::Add        ? __builtin_add_overflow(x, y, &r)
                              : op == DecimalOp::Subtract ? __builtin_sub_overflow(x, y, &r)
                                                          : __builtin_mul_overflow(x, y, &r);
        if (!overflow) {
            sqlite3_result_int64(ctx, r);
            return;
        }
    }
    auto operand = [](sqlite3_value* v, int type) {
        DecimalOperand o;
        o.isInteger = type == SQLITE_INTEGER;
        if (o.isInteger)
            o.integer = sqlite3_value_int64(v);
        else
            o.real = sqlite3_value_double(v);
        return o;
    };
    // Nulls have already returned, so NULL / 0 is NULL and not this error.
    if (op == DecimalOp::Divide && sqlite3_value_double(argv[1]) == 0) {
        sqlite3_result_error(ctx, "ORA-01476: divisor is equal to zero", -1);
        return;
    }
    sqlite3_result_double(ctx, decimalArithmetic(operand(argv[0], ta), operand(argv[1], tb), op));
}

void add(sqlite3_context* ctx, int, sqlite3_value** argv) { arithmetic(ctx, argv, DecimalOp::Add); }
void subtract(sqlite3_context* ctx, int, sqlite3_value** argv) { arithmetic(ctx, argv, DecimalOp::Subtract); }
void multiply(sqlite3_context* ctx, int, sqlite3_value** argv) { arithmetic(ctx, argv, DecimalOp::Multiply); }
void divide(sqlite3_context* ctx, int, sqlite3_value** argv) { arithmetic(ctx, argv, DecimalOp::Divide); }

} // namespace

void registerDecimalArithmetic(sqlite3* h)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_window_function(h, "SUM", 1, flags, nullptr, sumStep, sumValue, sumValue, sumInverse, nullptr)
        != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(h)));
    // The name add also belongs to the SUM helper; the pointer type declared here selects the SQL
    // function.
    const std::pair<const char*, void (*)(sqlite3_context*, int, sqlite3_value**)> operators[] = {
        {"ORA_ADD", add}, {"ORA_SUB", subtract}, {"ORA_MUL", multiply}, {"ORA_DIV", divide}};
    for (const auto& [name, fn] : operators)
        if (sqlite3_create_function_v2(h, name, 2, flags, nullptr, fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(h)));
}

} // namespace talmo::db
