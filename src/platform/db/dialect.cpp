#include "platform/db/dialect.h"

#include "platform/db/sql_arithmetic.h"
#include "platform/db/sql_tokenizer.h"
#include "platform/db/sqlite_session.h"

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>
#include <QSqlResult>
#include <sqlite3.h>

namespace talmo::db {

const Dialect& Dialect::forDriver(const QString& qtDriverName)
{
    static const OraclePassThrough oracle;
    static const OracleOnSqlite sqlite;
    if (qtDriverName.startsWith(QLatin1String("QSQLITE")))
        return sqlite;
    return oracle;
}

namespace {

using Tokens = QVector<SqlToken>;

qsizetype nextCode(const Tokens& t, qsizetype from)
{
    for (qsizetype i = from; i < t.size(); ++i)
        if (t[i].isCode())
            return i;
    return -1;
}

qsizetype prevCode(const Tokens& t, qsizetype from)
{
    for (qsizetype i = from; i >= 0; --i)
        if (t[i].isCode())
            return i;
    return -1;
}

bool isSymbol(const Tokens& t, qsizetype i, const char* s)
{
    return i >= 0 && i < t.size() && t[i].kind == SqlToken::Symbol && t[i].text == QLatin1String(s);
}

// Reads "A.B.C" starting at i; returns the index past its last name.
qsizetype readChain(const Tokens& t, qsizetype i, QStringList& parts)
{
    parts = {t[i].text};
    qsizetype end = i + 1;
    while (end + 1 < t.size() && isSymbol(t, end, ".") && t[end + 1].kind == SqlToken::Identifier) {
        parts.append(t[end + 1].text);
        end += 2;
    }
    return end;
}

Tokens makeTokens(const QString& text)
{
    return tokenizeSql(text);
}

bool startsStatement(const SqlToken& tok)
{
    static const char* keywords[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "CREATE", "DROP",
                                     "ALTER", "SET", "COMMIT", "ROLLBACK", "NULL", "PRAGMA", "REPLACE"};
    for (const char* k : keywords)
        if (tok.isWord(k))
            return true;
    return false;
}

// Expression-level rewriting shared by every statement.
Tokens translateExpressions(const Tokens& statement, const QSet<QString>& routines)
{
    const Tokens in = decimalArithmetic(statement);
    Tokens out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const SqlToken& tok = in[i];
        if (tok.kind != SqlToken::Identifier) {
            out.append(tok);
            continue;
        }
        const qsizetype before = prevCode(in, i - 1);
        const bool qualified = isSymbol(in, before, ".");
        QStringList parts;
        const qsizetype end = qualified ? i + 1 : readChain(in, i, parts);
        if (!qualified) {
            const QString chain = parts.join(u'.');
            const qsizetype after = nextCode(in, end);
            const bool call = isSymbol(in, after, "(");
            if (routines.contains(chain.toUpper())) {
                out.append({SqlToken::Identifier, OracleOnSqlite::routineFunctionName(chain)});
                if (!call)
                    out.append({SqlToken::Symbol, QStringLiteral("()")});
                i = end - 1;
                continue;
            }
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

QString quoteText(const QString& s)
{
    QString q = s;
    q.replace(u'\'', QLatin1String("''"));
    return u'\'' + q + u'\'';
}

QString unquoteIdentifier(const SqlToken& t)
{
    if (t.kind == SqlToken::QuotedIdentifier)
        return t.text.mid(1, t.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return t.text.toUpper();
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
        const qsizetype before = prevCode(out, i - 1), after = nextCode(out, i + 1);
        if ((isComparison(out, before) && !isValueOperator(out, after))
            || (isComparison(out, after) && !isValueOperator(out, before)))
            out[i] = {SqlToken::Identifier, QStringLiteral("NULL")};
    }
    return out;
}

// "key NULLS LAST" (and FIRST): an empty text sorts with the nulls, as on the
// production server. The key runs back to the "," or "BY" that opens it.
Tokens emptyTextSortsAsNull(const Tokens& in)
{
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
        if (end < 0 || start < 0 || depth > 0) {
            out.append(tok);
            continue;
        }
        out.insert(end + 1, {SqlToken::Symbol, QStringLiteral("), '')")});
        out.insert(start, {SqlToken::Identifier, QStringLiteral("NULLIF((")});
        out.append(tok);
    }
    return out;
}

// One statement outside a block: "SET ROLE r IDENTIFIED BY p" or plain SQL.
QString translateStatement(const Tokens& tokens, const QSet<QString>& routines)
{
    const qsizetype first = nextCode(tokens, 0);
    if (first < 0)
        return joinTokens(tokens);
    if (tokens[first].isWord("SET")) {
        const qsizetype role = nextCode(tokens, first + 1);
        if (role >= 0 && tokens[role].isWord("ROLE")) {
            QVector<qsizetype> code;
            for (qsizetype i = role + 1; i < tokens.size(); ++i)
                if (tokens[i].isCode())
                    code.append(i);
            if (code.size() == 4 && tokens[code[1]].isWord("IDENTIFIED") && tokens[code[2]].isWord("BY"))
                return QStringLiteral("SELECT ORA_SET_ROLE(%1, %2)")
                    .arg(quoteText(unquoteIdentifier(tokens[code[0]])), quoteText(unquoteIdentifier(tokens[code[3]])));
            if (code.size() == 1)
                return QStringLiteral("SELECT ORA_SET_ROLE(%1, NULL)").arg(quoteText(unquoteIdentifier(tokens[code[0]])));
        }
    }
    return joinTokens(emptyTextSortsAsNull(emptyTextIsNull(translateExpressions(tokens, routines)))).trimmed();
}

// A statement inside a block: a procedure call becomes a SELECT of its function.
QString translateBlockStatement(const Tokens& tokens, const QSet<QString>& routines)
{
    const qsizetype first = nextCode(tokens, 0);
    if (first < 0)
        return QString();
    if (tokens[first].kind == SqlToken::Identifier && !startsStatement(tokens[first])) {
        QStringList parts;
        const qsizetype end = readChain(tokens, first, parts);
        Tokens rest(tokens.begin() + end, tokens.end());
        QString args = joinTokens(translateExpressions(rest, routines)).trimmed();
        if (args.isEmpty())
            args = QStringLiteral("()");
        return QStringLiteral("SELECT %1%2").arg(OracleOnSqlite::routineFunctionName(parts.join(u'.')), args);
    }
    return translateStatement(tokens, routines);
}

} // namespace

QStringList OracleOnSqlite::translate(const QString& sql, const QSqlDatabase& connection) const
{
    const SqliteSession* session = findSqliteSession(sqliteHandle(connection));
    return translateWith(sql, session ? session->routines : QSet<QString>());
}

QStringList OracleOnSqlite::translateWith(const QString& sql, const QSet<QString>& routines)
{
    const Tokens tokens = makeTokens(sql);
    const qsizetype first = nextCode(tokens, 0);
    if (first < 0)
        return {};
    if (!tokens[first].isWord("BEGIN")) {
        // A trailing ";" ends the statement; SQLite would see an empty one after it.
        Tokens body = tokens;
        const qsizetype last = prevCode(body, body.size() - 1);
        if (isSymbol(body, last, ";"))
            body.remove(last);
        return {translateStatement(body, routines)};
    }
    // Anonymous block: the statements between BEGIN and END, one by one.
    qsizetype endWord = -1;
    for (qsizetype i = tokens.size() - 1; i > first; --i)
        if (tokens[i].isWord("END")) {
            endWord = i;
            break;
        }
    if (endWord < 0)
        endWord = tokens.size();
    QStringList statements;
    Tokens current;
    int depth = 0;
    for (qsizetype i = first + 1; i < endWord; ++i) {
        const SqlToken& t = tokens[i];
        if (isSymbol(tokens, i, "("))
            ++depth;
        else if (isSymbol(tokens, i, ")"))
            --depth;
        if (depth == 0 && isSymbol(tokens, i, ";")) {
            const QString s = translateBlockStatement(current, routines);
            if (!s.isEmpty())
                statements.append(s);
            current.clear();
            continue;
        }
        current.append(t);
    }
    const QString s = translateBlockStatement(current, routines);
    if (!s.isEmpty())
        statements.append(s);
    return statements;
}

QVariant OracleOnSqlite::parameterValue(const QVariant& value) const
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.isNull() ? QVariant() : QVariant(value.toDateTime().toString(QLatin1String(kSqliteDateTimeFormat)));
    case QMetaType::QDate:
        return value.isNull() ? QVariant()
                              : QVariant(value.toDate().startOfDay().toString(QLatin1String(kSqliteDateTimeFormat)));
    default:
        return value;
    }
}

void OracleOnSqlite::registerRoutine(const QSqlDatabase& connection, const QString& qualifiedName)
{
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
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(v.constData());
}

} // namespace

bool OracleOnSqlite::declaresDate(const QSqlQuery& statement, int column) const
{
    sqlite3_stmt* stmt = nativeStatement(statement);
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

QString OracleOnSqlite::routineFunctionName(const QString& qualifiedName)
{
    return qualifiedName.toUpper().replace(u'.', u'_');
}

} // namespace talmo::db
