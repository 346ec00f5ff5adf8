// Oracle built-in functions the library's SQL calls, as SQLite functions.
#include "platform/app/clock.h"
#include "platform/db/date_text.h"
#include "platform/db/decimal.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/sqlite_decimal.h"
#include "platform/db/sqlite_session.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include "platform/db/sqlite_values.h"

#include <sqlite3.h>

namespace talmo::db {

namespace {

// A date as stored ("yyyy-mm-dd[ hh:nn[:ss]]", or a longer text that starts
// with a date), read without the local zone: Oracle's DATE has none.
bool parseDateTime(const QString& s, QDate& date, QTime& time)
{
    // The whole text is tried first so that a time part is kept. When that fails, the first ten
    // characters alone may still hold a date, and whatever follows them is ignored.
    return readDateText(s, date, time) || (s.size() > 10 && readDateText(QStringView(s).left(10), date, time));
}

// SQLite has no date type, so TRUNC, TO_CHAR, LAST_DAY and ADD_MONTHS recognise a date by its
// shape through this test. Values not stored as text are turned down at once, and the dashes at
// positions 4 and 7 reject "2024/03/15" before the parser runs. Use date and time after a true
// result alone.
bool looksLikeDate(sqlite3_value* v, QDate& date, QTime& time)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    const QString s = sqliteText(v);
    return s.size() >= 10 && s[4] == u'-' && s[7] == u'-' && parseDateTime(s, date, time);
}

// The production server keeps no empty text: '' is NULL there.
bool isNullValue(sqlite3_value* v)
{
    // The type is read first because asking a number for its byte length would make SQLite convert
    // it to text. An empty blob does not count as null here.
    const int type = sqlite3_value_type(v);
    return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

void nvl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Both arguments pass through isNullValue, so an empty second argument comes out as a real
    // NULL and not as an empty text.
    if (!isNullValue(argv[0]))
        sqlite3_result_value(ctx, argv[0]);
    else if (!isNullValue(argv[1]))
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_null(ctx);
}

void nvl2(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The chosen argument is tested again below, so an empty text picked as the result also leaves
    // as NULL.
    sqlite3_value* v = isNullValue(argv[0]) ? argv[2] : argv[1];
    if (isNullValue(v))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_value(ctx, v);
}

bool sameValue(sqlite3_value* a, sqlite3_value* b)
{
    const bool na = sqlite3_value_type(a) == SQLITE_NULL, nb = sqlite3_value_type(b) == SQLITE_NULL;
    if (na || nb)
        return na && nb; // DECODE treats two nulls as equal
    // The numeric type also covers text that reads as a number, so 1 matches '1' and '1.0'. If
    // either side is not a number, both are compared as text, with case respected.
    const int ta = sqlite3_value_numeric_type(a), tb = sqlite3_value_numeric_type(b);
    if ((ta == SQLITE_INTEGER || ta == SQLITE_FLOAT) && (tb == SQLITE_INTEGER || tb == SQLITE_FLOAT))
        return sqlite3_value_double(a) == sqlite3_value_double(b);
    return sqliteText(a) == sqliteText(b);
}

void decode(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // DECODE is registered for any number of arguments, so SQLite does not check the count and it
    // has to be done here, before argv[1] and argv[2] are touched.
    if (argc < 3) {
        sqlite3_result_error(ctx, "ORA-00938: not enough arguments for function", -1);
        return;
    }
    // After the expression come search and result pairs, then perhaps a default. With six
    // arguments i goes 1, 3, 5 and stops at 5, which is the default; with five it also stops at 5,
    // but that equals argc, so there is no default and the result is NULL.
    int i = 1;
    for (; i + 1 < argc; i += 2)
        if (sameValue(argv[0], argv[i])) {
            sqlite3_result_value(ctx, argv[i + 1]);
            return;
        }
    if (i < argc)
        sqlite3_result_value(ctx, argv[i]);
    else
        sqlite3_result_null(ctx);
}

double roundTo(double x, int digits, bool truncate)
{
    return truncate ? decimalTrunc(x, digits) : decimalRound(x, digits);
}

void trunc(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QDate date;
    QTime time;
    // Dates must be caught before the numeric path, where sqlite3_value_double would read
    // '2024-03-15' as 2024. A date keeps its day and has its time set to midnight.
    if (looksLikeDate(argv[0], date, time)) {
        sqliteResultText(ctx, dateTimeText(date, QTime(0, 0)));
        return;
    }
    const int digits = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    const double r = roundTo(sqlite3_value_double(argv[0]), digits, true);
    // The result type follows the requested places, not the value: with none, or a negative count,
    // the number is whole and returns as an integer, while TRUNC(5, 2) returns a real. ROUND
    // follows the same rule.
    if (digits <= 0)
        sqlite3_result_int64(ctx, sqlite3_int64(r));
    else
        sqlite3_result_double(ctx, r);
}

void round(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const int digits = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    const double r = roundTo(sqlite3_value_double(argv[0]), digits, false);
    if (digits <= 0)
        sqlite3_result_int64(ctx, sqlite3_int64(r));
    else
        sqlite3_result_double(ctx, r);
}

// Oracle date format model to Qt's.
QString qtDateFormat(QString fmt)
{
    struct Map {
        const char* ora;
        const char* qt;
    };
    // The first match wins, so a longer key must stand before its own prefix: YYYY before YY and
    // HH24 before HH. Otherwise "YYYY" would be read as two two-digit years.
    static const Map maps[] = {{"YYYY", "yyyy"}, {"HH24", "HH"}, {"MI", "mm"}, {"SS", "ss"}, {"DD", "dd"},
                               {"MM", "MM"},     {"YY", "yy"},   {"HH", "hh"}};
    QString out;
    for (qsizetype i = 0; i < fmt.size();) {
        bool matched = false;
        for (const Map& m : maps) {
            const QLatin1String key(m.ora);
            if (fmt.mid(i, key.size()).compare(key, Qt::CaseInsensitive) == 0) {
                out += QLatin1String(m.qt);
                i += key.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            const QChar c = fmt[i++];
            // A letter outside the table is quoted so that Qt prints it as it stands instead of
            // taking it for a format code: T becomes 'T'. Separators pass unchanged, so
            // "DD/MM/YYYY" becomes "dd/MM/yyyy".
            out += c.isLetter() ? QStringLiteral("'%1'").arg(c) : QString(c);
        }
    }
    return out;
}

void toChar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QDate date;
    QTime time;
    // A date given without a format skips this branch and comes back unchanged from the last one
    // below, since it is stored as text.
    if (argc > 1 && looksLikeDate(argv[0], date, time)) {
        sqliteResultText(ctx, wallClock(date, time).toString(qtDateFormat(sqliteText(argv[1]))));
        return;
    }
    // Integers print in full. Reals get 15 significant digits, which hides binary noise:
    // 0.30000000000000004 prints as "0.3".
    const int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_INTEGER)
        sqliteResultText(ctx, QString::number(sqlite3_value_int64(argv[0])));
    else if (t == SQLITE_FLOAT)
        sqliteResultText(ctx, QString::number(sqlite3_value_double(argv[0]), 'g', 15));
    else
        sqlite3_result_value(ctx, argv[0]);
}

void toNumber(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNullValue(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    bool ok = false;
    const QString s = sqliteText(argv[0]).trimmed();
    const double d = s.toDouble(&ok);
    if (!ok) {
        sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
        return;
    }
    // Whole values return as integers, so '12.0' gives 12. The limit lies just under 2^53 (about
    // 9.007e15), up to which a double holds each integer exactly; larger values stay real.
    if (d == std::trunc(d) && std::abs(d) < 9e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

void toDate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = sqliteText(argv[0]);
    QDate date;
    QTime time;
    bool ok = false;
    if (argc > 1) {
        // With a format the text must fit it as a whole and name a real day: '31/02/2024' with
        // 'DD/MM/YYYY' is invalid and raises the error below.
        const QDateTime dt = QDateTime::fromString(s, qtDateFormat(sqliteText(argv[1])));
        ok = dt.isValid();
        date = dt.date();
        time = dt.time();
    } else {
        ok = parseDateTime(s, date, time);
    }
    if (!ok) {
        sqlite3_result_error(ctx, "ORA-01858: a non-numeric character was found where a numeric was expected", -1);
        return;
    }
    // The date leaves through dateTimeText whatever format it was read with, so the caller's
    // format does not reach the result.
    sqliteResultText(ctx, dateTimeText(date, time));
}

void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = sqliteText(argv[0]);
    const int width = sqlite3_value_int(argv[1]);
    const QString fill = argc > 2 ? sqliteText(argv[2]) : QStringLiteral(" ");
    // Besides giving NULL as the result, the test for an empty fill protects the loop below, which
    // would never end if each pass added nothing.
    if (width <= 0 || fill.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    // A text that is already long enough is cut from the right for both functions: LPAD('abcdef',
    // 4) gives 'abcd'.
    if (s.size() >= width) {
        sqliteResultText(ctx, s.left(width));
        return;
    }
    QString padding;
    // Whole copies of the fill are added until there is enough, then the excess is cut. For
    // LPAD('x', 6, 'ab') five characters are needed: 'ababab' is built, cut to 'ababa', and the
    // result is 'ababax'.
    while (padding.size() < width - s.size())
        padding += fill;
    padding.truncate(width - s.size());
    sqliteResultText(ctx, left ? padding + s : s + padding);
}

void lpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) { pad(ctx, argc, argv, true); }
void rpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) { pad(ctx, argc, argv, false); }

void instr3(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const int from = std::max(1, sqlite3_value_int(argv[2]));
    // SQL positions start at 1 and Qt's at 0, hence the shift both ways. INSTR('banana', 'a', 3)
    // searches from index 2, finds index 3 and returns 4; a miss is -1 in Qt and so becomes 0.
    sqlite3_result_int(ctx, int(sqliteText(argv[0]).indexOf(sqliteText(argv[1]), from - 1) + 1));
}

void sysdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    const SqliteSession& s = sqliteSession(sqlite3_context_db_handle(ctx));
    // The session's offset is read at each call, so a change to clockOffsetSeconds shows in the
    // next ORA_SYSDATE. The seconds are added to the zone-free clock, where no daylight saving
    // change can shift the result.
    const QDateTime now = wallClock(app::localNow()).addSecs(s.clockOffsetSeconds);
    sqliteResultText(ctx, dateTimeText(now.date(), now.time()));
}

void user(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqliteResultText(ctx, sqliteSession(sqlite3_context_db_handle(ctx)).user.toUpper());
}

void lastDay(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QDate date;
    QTime time;
    // NULL and anything else that is not a date text fail this test, so LAST_DAY and ADD_MONTHS
    // answer them with NULL and raise no error.
    if (!looksLikeDate(argv[0], date, time)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The time of day is kept: '2024-02-10 08:30:00' moves to the 29th, still at 08:30.
    sqliteResultText(ctx, dateTimeText(QDate(date.year(), date.month(), date.daysInMonth()), time));
}

void addMonths(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QDate date;
    QTime time;
    if (!looksLikeDate(argv[0], date, time)) {
        sqlite3_result_null(ctx);
        return;
    }
    // QDate::addMonths falls back to the last day of a shorter month: 2024-01-31 plus 1 gives
    // 2024-02-29. A negative count goes back in time.
    sqliteResultText(ctx, dateTimeText(date.addMonths(sqlite3_value_int(argv[1])), time));
}

void extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool greatest)
{
    // This points at one of the arguments, so the winner is returned with its own type. The
    // comparisons below are strict, which leaves the earlier of two equal arguments in place.
    sqlite3_value* best = nullptr;
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx); // Oracle: any null argument gives null
            return;
        }
        if (!best)
            best = argv[i];
        else {
            const double a = sqlite3_value_double(argv[i]), b = sqlite3_value_double(best);
            const bool numeric = sqlite3_value_numeric_type(argv[i]) != SQLITE_TEXT;
            const bool better = numeric ? (greatest ? a > b : a < b)
                                        : (greatest ? sqliteText(argv[i]) > sqliteText(best) : sqliteText(argv[i]) < sqliteText(best));
            if (better)
                best = argv[i];
        }
    }
    if (best)
        sqlite3_result_value(ctx, best);
    else
        sqlite3_result_null(ctx);
}

void greatest(sqlite3_context* ctx, int argc, sqlite3_value** argv) { extreme(ctx, argc, argv, true); }
void least(sqlite3_context* ctx, int argc, sqlite3_value** argv) { extreme(ctx, argc, argv, false); }

void mod(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const double b = sqlite3_value_double(argv[1]);
    const double a = sqlite3_value_double(argv[0]);
    // A zero divisor gives the dividend back, as Oracle does, instead of the NaN of fmod. The
    // remainder takes the sign of the dividend: MOD(-11, 4) is -3.
    sqlite3_result_double(ctx, b == 0 ? a : std::fmod(a, b));
}

// The character of a code point (Oracle's CHR on a Unicode database).
void chr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const sqlite3_int64 code = sqlite3_value_int64(argv[0]);
    // The range is checked on the 64-bit value, before the cast to char32_t could wrap it.
    // Surrogates D800 to DFFF are refused because they are halves of a UTF-16 pair and have no
    // UTF-8 form.
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        sqlite3_result_error(ctx, "CHR: invalid character code", -1);
        return;
    }
    const char32_t c = char32_t(code);
    const QByteArray utf8 = QString::fromUcs4(&c, 1).toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Oracle's UPPER and LOWER change the case of every letter, accented ones
// too; SQLite's own change a to z only, so "são" would never meet "SÃO".
void changeCase(sqlite3_context* ctx, sqlite3_value* v, bool upper)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text must be fetched before its length: this call may convert the value, and the byte
    // count then belongs to the converted text. That is also how a number passes through, as its
    // digits.
    const auto* text = sqlite3_value_text(v);
    const int bytes = sqlite3_value_bytes(v);
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    // Pure ASCII is handled byte by byte, without a round trip through UTF-16; upper and lower
    // case lie 32 apart there ('a' is 97, 'A' is 65). One byte of 0x80 or more sends the whole
    // text to Qt below.
    if (std::all_of(text, text + bytes, [](unsigned char c) { return c < 0x80; })) {
        QByteArray ascii(reinterpret_cast<const char*>(text), bytes);
        for (char& c : ascii)
            c = upper ? (c >= 'a' && c <= 'z' ? char(c - 32) : c) : (c >= 'A' && c <= 'Z' ? char(c + 32) : c);
        sqlite3_result_text(ctx, ascii.constData(), bytes, SQLITE_TRANSIENT);
        return;
    }
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(text), bytes);
    sqliteResultText(ctx, upper ? s.toUpper() : s.toLower());
}

void upperCase(sqlite3_context* ctx, int, sqlite3_value** argv) { changeCase(ctx, argv[0], true); }
void lowerCase(sqlite3_context* ctx, int, sqlite3_value** argv) { changeCase(ctx, argv[0], false); }

} // namespace

void OracleOnSqlite::prepareConnection(const QSqlDatabase& db) const
{
    sqlite3* h = sqliteHandle(db);
    if (!h)
        throw DatabaseError(QStringLiteral("Not a SQLite connection"));
    // Called for its effect: it creates the session state that ORA_SYSDATE and ORA_USER read, and
    // ties its lifetime to this connection.
    sqliteSession(h);
    // Oracle compares LIKE patterns with case respected.
    if (sqlite3_exec(h, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(h)));
    // Oracle fails on a double-quoted name that is no column; SQLite would
    // take it for a text and, say, order by a constant without a word.
    if (sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int*>(nullptr)) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(h)));
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    // An argument count of -1 accepts any number. SQLite tells functions apart by name and count,
    // so optional arguments need one row per count. ROUND, UPPER and LOWER replace SQLite's own,
    // while INSTR with three arguments stands beside the built-in one with two.
    static const Fn fns[] = {
        {"NVL", 2, nvl, true},          {"NVL2", 3, nvl2, true},       {"DECODE", -1, decode, true},
        {"TRUNC", 1, trunc, true},      {"TRUNC", 2, trunc, true},     {"ROUND", 1, round, true},
        {"ROUND", 2, round, true},      {"TO_CHAR", 1, toChar, true},  {"TO_CHAR", 2, toChar, true},
        {"TO_NUMBER", 1, toNumber, true}, {"TO_DATE", 1, toDate, true}, {"TO_DATE", 2, toDate, true},
        {"LPAD", 2, lpad, true},        {"LPAD", 3, lpad, true},       {"RPAD", 2, rpad, true},
        {"RPAD", 3, rpad, true},        {"INSTR", 3, instr3, true},    {"ORA_SYSDATE", 0, sysdate, false},
        {"ORA_USER", 0, user, false},   {"LAST_DAY", 1, lastDay, true}, {"ADD_MONTHS", 2, addMonths, true},
        {"GREATEST", -1, greatest, true}, {"LEAST", -1, least, true},  {"MOD", 2, mod, true},
        {"CHR", 1, chr, true},
        {"UPPER", 1, upperCase, true},  {"LOWER", 1, lowerCase, true},
    };
    for (const Fn& f : fns) {
        // The deterministic flag lets SQLite reuse a result for equal arguments. ORA_SYSDATE and
        // ORA_USER depend on the clock and the session, so they must not carry it.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        if (sqlite3_create_function_v2(h, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(h)));
    }
    registerDecimalArithmetic(h);
}

} // namespace talmo::db
