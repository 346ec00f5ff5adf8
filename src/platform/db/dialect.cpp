/*
 * Picks the dialect for a driver and turns Oracle SQL into what SQLite runs. A text is tokenized
 * and split into statements; their tokens go through passes that replace names, empty texts and
 * sort keys, and are then joined back into text. The routine names registered in a connection's
 * session decide which dotted names become SQLite function calls. The rest converts bound dates to
 * stored text and asks the native SQLite statement about result columns.
 */
#include "platform/db/dialect.h"

#include "platform/db/date_text.h"
#include "platform/db/dialect_postgres.h"
#include "platform/db/errors.h"
#include "platform/db/oracle_concatenation.h"
#include "platform/db/oracle_statements.h"
#include "platform/db/sql_arithmetic.h"
#include "platform/db/sql_tokenizer.h"
#include "platform/db/sqlite_session.h"

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>
#include <QSqlResult>
#include <sqlite3.h>

namespace talmo::db {

// SQLite matches by prefix, PostgreSQL by its full name, and a driver of another name gets its SQL
// unchanged. The dialects are function statics, so callers may keep the reference.
const Dialect& Dialect::forDriver(const QString& qtDriverName)
{
    static const OraclePassThrough passThrough;
    static const OracleOnSqlite sqlite;
    static const OracleOnPostgres postgres;
    if (qtDriverName.startsWith(QLatin1String("QSQLITE")))
        return sqlite;
    if (qtDriverName == QLatin1String("QPSQL"))
        return postgres;
    return passThrough;
}

QString Dialect::errorText(const QSqlError& error, const QSqlDatabase&, const QString& fallback) const
{
    return sqlErrorText(error, fallback);
}

namespace {

using oracle::isSymbol;
using oracle::nextCode;
using oracle::prevCode;
using oracle::readChain;
using oracle::Tokens;

// Expression-level rewriting shared by every statement.
Tokens translateExpressions(const Tokens& statement, const QSet<QString>& routines)
{
    const Tokens in = oracle::nullSafeConcatenation(decimalArithmetic(statement), oracle::Concatenation::Coalesce);
    Tokens out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const SqlToken& tok = in[i];
        if (tok.kind != SqlToken::Identifier) {
            out.append(tok);
            continue;
        }
        const qsizetype before = prevCode(in, i - 1);
        // A name after a dot belongs to what stands before it, so T.USER passes as written. An
        // unqualified name is read as a whole dotted chain, since a routine is registered by its
        // full name.
        const bool qualified = isSymbol(in, before, ".");
        QStringList parts;
        const qsizetype end = qualified ? i + 1 : readChain(in, i, parts);
        if (!qualified) {
            const QString chain = parts.join(u'.');
            const qsizetype after = nextCode(in, end);
            const bool call = isSymbol(in, after, "(");
            // TALMO.PKG_X.F becomes TALMO_PKG_X_F. A SQLite function call needs parentheses, which
            // Oracle lets a call without arguments omit. The loop's own increment then moves past
            // the chain, hence end - 1.
            if (routines.contains(chain.toUpper())) {
                out.append({SqlToken::Identifier, OracleOnSqlite::routineFunctionName(chain)});
                if (!call)
                    out.append({SqlToken::Symbol, QStringLiteral("()")});
                i = end - 1;
                continue;
            }
            // The bare word is the built-in; with a parenthesis or a dot after it, it is some
            // other name.
            if (parts.size() == 1 && !call && !isSymbol(in, after, ".")) {
                if (tok.isWord("SYSDATE")) {
                    out.append({SqlToken::Identifier, QStringLiteral("ORA_SYSDATE()")});
                    continue;
                }
                if (tok.isWord("USER")) {
                    out.append({SqlToken::Identifier, QStringLiteral("ORA_USER()")});
                    continue;
                }
            }
            // "FROM DUAL": SQLite selects without a table.
            if (tok.isWord("FROM")) {
                const qsizetype next = nextCode(in, i + 1);
                if (next >= 0 && in[next].isWord("DUAL") && !isSymbol(in, nextCode(in, next + 1), ".")) {
                    // Keep its neighbours apart: "'a'FROM DUAL'b'" must not become one literal.
                    if (!out.isEmpty() && out.back().kind != SqlToken::Space && next + 1 < in.size() &&
                        in[next + 1].kind != SqlToken::Space)
                        out.append({SqlToken::Space, QStringLiteral(" ")});
                    i = next;
                    continue;
                }
            }
            // "DELETE table" without FROM.
            if (tok.isWord("DELETE")) {
                out.append(tok);
                const qsizetype next = nextCode(in, i + 1);
                if (next >= 0 && !in[next].isWord("FROM"))
                    out.append({SqlToken::Space, QStringLiteral(" FROM")});
                continue;
            }
        }
        out.append(tok);
    }
    return out;
}

bool isComparison(const Tokens& t, qsizetype i)
{
    static const char* ops[] = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
    for (const char* op : ops)
        if (isSymbol(t, i, op))
            return true;
    return false;
}

bool isValueOperator(const Tokens& t, qsizetype i)
{
    return isSymbol(t, i, "||") || isSymbol(t, i, "+") || isSymbol(t, i, "-") || isSymbol(t, i, "*")
        || isSymbol(t, i, "/");
}

// The production server keeps no empty text: the literal '' is NULL there,
// so comparing with it is never true. Only a whole operand of a comparison
// changes: in "a || ''" the text is joined, as the server joins a null.
Tokens emptyTextIsNull(const Tokens& in)
{
    Tokens out = in;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i].kind != SqlToken::String || out[i].text != QLatin1String("''"))
            continue;
        // In "a = ''" a comparison stands on one side and no operator on the other, so the literal
        // becomes NULL. In "a = '' || b" the || makes it part of a larger operand, and it stays.
        const qsizetype before = prevCode(out, i - 1), after = nextCode(out, i + 1);
        if ((isComparison(out, before) && !isValueOperator(out, after))
            || (isComparison(out, after) && !isValueOperator(out, before)))
            out[i] = oracle::wordInPlaceOf(out, i, QStringLiteral("NULL"));
    }
    return out;
}

// "key NULLS LAST" (and FIRST): an empty text sorts with the nulls, as on the
// production server. The key runs back to the "," or "BY" that opens it.
Tokens emptyTextSortsAsNull(const Tokens& in)
{
    // "b DESC NULLS LAST" comes out as "NULLIF((b), '') DESC NULLS LAST". The search for the key
    // runs over the tokens already written, so it can be wrapped there, with ASC or DESC left
    // outside.
    Tokens out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const SqlToken& tok = in[i];
        const qsizetype next = nextCode(in, i + 1);
        if (!(tok.isWord("NULLS") && next >= 0 && (in[next].isWord("LAST") || in[next].isWord("FIRST")))) {
            out.append(tok);
            continue;
        }
        // Back over ASC/DESC to the key's last token, then to its first.
        qsizetype end = prevCode(out, out.size() - 1);
        if (end >= 0 && (out[end].isWord("ASC") || out[end].isWord("DESC")))
            end = prevCode(out, end - 1);
        qsizetype start = end;
        int depth = 0;
        // Walks back over code tokens while counting parentheses, so a comma inside F(a, b) does
        // not end the key. A depth below zero means the parenthesis around the whole clause was
        // reached.
        for (qsizetype j = end; j >= 0; --j) {
            if (!out[j].isCode())
                continue;
            if (isSymbol(out, j, ")"))
                ++depth;
            else if (isSymbol(out, j, "("))
                --depth;
            if (depth < 0 || (depth == 0 && (isSymbol(out, j, ",") || out[j].isWord("BY"))))
                break;
            start = j;
        }
        // Without a complete key the words are copied as they stand.
        if (end < 0 || start < 0 || depth > 0) {
            out.append(tok);
            continue;
        }
        // The closing part goes in first: inserting at start would shift the index of the end.
        out.insert(end + 1, {SqlToken::Symbol, QStringLiteral("), '')")});
        out.insert(start, {SqlToken::Identifier, QStringLiteral("NULLIF((")});
        out.append(tok);
    }
    return out;
}

// One statement outside a block: "SET ROLE r IDENTIFIED BY p" or plain SQL.
QString translateStatement(const Tokens& tokens, const QSet<QString>& routines)
{
    // A role without a password passes NULL, which keeps it apart from one given an empty
    // password.
    oracle::RoleChange role;
    if (oracle::readSetRole(tokens, role))
        return QStringLiteral("SELECT ORA_SET_ROLE(%1, %2)")
            .arg(oracle::quoteText(role.role), role.identified ? oracle::quoteText(role.password) : QStringLiteral("NULL"));
    return joinTokens(emptyTextSortsAsNull(emptyTextIsNull(translateExpressions(tokens, routines)))).trimmed();
}

// A procedure call inside a block becomes a SELECT of its function.
QString translateCall(const oracle::Statement& call, const QSet<QString>& routines)
{
    QString args = joinTokens(translateExpressions(call.arguments, routines)).trimmed();
    // The argument tokens bring their own parentheses; a call written without them gets an empty
    // pair.
    if (args.isEmpty())
        args = QStringLiteral("()");
    return QStringLiteral("SELECT %1%2").arg(OracleOnSqlite::routineFunctionName(call.routine.join(u'.')), args);
}

} // namespace

QStringList OracleOnSqlite::translate(const QString& sql, const QSqlDatabase& connection) const
{
    // A connection without a session has no routines, so dotted routine names then pass unchanged.
    const SqliteSession* session = findSqliteSession(sqliteHandle(connection));
    return translateWith(sql, session ? session->routines : QSet<QString>());
}

QStringList OracleOnSqlite::translateWith(const QString& sql, const QSet<QString>& routines)
{
    QStringList out;
    for (const oracle::Statement& statement : oracle::statements(tokenizeSql(sql)))
        out.append(statement.call ? translateCall(statement, routines) : translateStatement(statement.tokens, routines));
    return out;
}

QVariant OracleOnSqlite::parameterValue(const QVariant& value) const
{
    // Dates are bound as text in the 19-character stored form, a plain date at midnight, so that
    // comparing texts orders them by time. A null date becomes an untyped null.
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        if (value.isNull())
            return QVariant();
        const QDateTime dt = value.toDateTime();
        return QVariant(dateTimeText(dt.date(), dt.time()));
    }
    case QMetaType::QDate:
        return value.isNull() ? QVariant() : QVariant(dateTimeText(value.toDate(), QTime(0, 0)));
    default:
        return value;
    }
}

void OracleOnSqlite::registerRoutine(const QSqlDatabase& connection, const QString& qualifiedName)
{
    // Kept in upper case because translateExpressions and isRoutine look names up that way.
    sqliteSession(connection).routines.insert(qualifiedName.toUpper());
}

bool OracleOnSqlite::isRoutine(const QSqlDatabase& connection, const QString& qualifiedName)
{
    const SqliteSession* session = findSqliteSession(sqliteHandle(connection));
    return session && session->routines.contains(qualifiedName.toUpper());
}

namespace {

sqlite3_stmt* nativeStatement(const QSqlQuery& statement)
{
    const QSqlResult* result = statement.result();
    const QVariant v = result ? result->handle() : QVariant();
    // The type name is checked before the cast, since the handle's type depends on the driver. The
    // variant holds the pointer itself, so its data is a pointer to that pointer.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(v.constData());
}

} // namespace

bool OracleOnSqlite::declaresDate(const QSqlQuery& statement, int column) const
{
    sqlite3_stmt* stmt = nativeStatement(statement);
    // SQLite reports a declared type only for a result column taken straight from a table column.
    // An expression such as MAX(D) has none and counts as no date.
    const char* declared = stmt ? sqlite3_column_decltype(stmt, column) : nullptr;
    if (!declared)
        return false;
    const QByteArray type = QByteArray(declared).toUpper();
    return type.contains("DATE") || type.contains("TIMESTAMP");
}

QString OracleOnSqlite::columnName(const QSqlQuery& statement, int column, const QString& driverName) const
{
    sqlite3_stmt* stmt = nativeStatement(statement);
    const char* name = stmt ? sqlite3_column_name(stmt, column) : nullptr;
    return name ? QString::fromUtf8(name) : driverName;
}

// The function must be created in SQLite under this same name, as the translated calls use it.
QString OracleOnSqlite::routineFunctionName(const QString& qualifiedName)
{
    return qualifiedName.toUpper().replace(u'.', u'_');
}

} // namespace talmo::db
