/*
 * Turns Oracle SQL into PostgreSQL with the help of the orafce extension, and adapts bound values,
 * results and error texts to match. A text is split into statements; concatenations are rewritten
 * first, then a Translator walks the tokens once, setting marks for places further on and applying
 * them when it gets there. prepareConnection reads the server's routine names and keeps them on
 * the driver, so a connection must be prepared before its routine calls can be recognized inside
 * expressions. Dates travel as text: parameterValue writes it and placeholder adds the cast, so
 * the two must change together.
 */
#include "platform/db/dialect_postgres.h"

#include "platform/db/date_text.h"
#include "platform/db/errors.h"
#include "platform/db/oracle_concatenation.h"
#include "platform/db/oracle_statements.h"
#include "platform/db/sql_tokenizer.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace talmo::db {

namespace {

using oracle::closingParenthesis;
using oracle::isSymbol;
using oracle::nextCode;
using oracle::prevCode;
using oracle::readChain;
using oracle::Tokens;

// The routine names live as a property of the driver object, so they are found through any
// QSqlDatabase that shares that driver.
constexpr char kRoutinesProperty[] = "talmo.postgres.routines";

SqlToken word(const char* text)
{
    return {SqlToken::Identifier, QString::fromLatin1(text)};
}

SqlToken symbol(const char* text)
{
    return {SqlToken::Symbol, QString::fromLatin1(text)};
}

SqlToken space()
{
    return {SqlToken::Space, QStringLiteral(" ")};
}

bool isEmptyLiteral(const SqlToken& t)
{
    return t.kind == SqlToken::String && t.text == QLatin1String("''");
}

// Words after a derived table that show it has no alias.
bool endsDerivedTable(const SqlToken& t)
{
    // A word missing from this list is taken for an alias, and the derived table then gets none.
    // AS is absent because an alias follows it. A symbol such as a closing parenthesis or a comma
    // also shows that no alias was given.
    static const char* const words[] = {"WHERE",   "GROUP",  "ORDER", "HAVING", "UNION", "MINUS",  "INTERSECT",
                                        "EXCEPT",  "JOIN",   "LEFT",  "RIGHT",  "INNER", "FULL",   "CROSS",
                                        "NATURAL", "ON",     "CONNECT", "START", "FETCH", "FOR",   "WINDOW",
                                        "LIMIT",   "OFFSET", "USING"};
    if (t.kind == SqlToken::Symbol)
        return true;
    for (const char* w : words)
        if (t.isWord(w))
            return true;
    return false;
}

// The top-level commas of the argument list opened at `open`.
QVector<qsizetype> argumentCommas(const Tokens& t, qsizetype open, qsizetype close)
{
    // Commas inside nested calls are skipped by depth: REPLACE(F(a, b), c) has one top-level
    // comma.
    QVector<qsizetype> commas;
    int depth = 0;
    for (qsizetype i = open + 1; i < close; ++i) {
        if (isSymbol(t, i, "("))
            ++depth;
        else if (isSymbol(t, i, ")"))
            --depth;
        else if (depth == 0 && isSymbol(t, i, ","))
            commas.append(i);
    }
    return commas;
}

// Walks one statement's tokens and writes the translated ones. It holds references, so the token
// list and the routine set must outlive it, and one object serves a single run because output and
// marks build up in it. The helpers that return bool either write their output and return true, or
// return false having written nothing, so that the next rule can try the same token.
class Translator {
public:
    Translator(const Tokens& tokens, const QSet<QString>& routines) : in(tokens), routines(routines) {}
    QString run();

private:
    void markReplace(qsizetype name);
    void markDerivedTable(qsizetype open);
    // On success, next is the index of the first input token not yet consumed, and run continues
    // there.
    bool routine(qsizetype i, qsizetype& next);
    bool sequence(qsizetype i, qsizetype& next);
    bool untypedParameter(qsizetype i, qsizetype& next);
    bool castType(qsizetype i);
    void rowId(qsizetype i);

    const Tokens& in;
    const QSet<QString>& routines;
    Tokens out;
    // Literals that stay '' (REPLACE's replacement), text to add before a token.
    QSet<qsizetype> keepEmpty;
    // Keys are input indices ahead of the walk, possibly one past the last token. Texts for the
    // same place are appended to each other.
    QHash<qsizetype, QString> insertBefore;
    int aliases = 0;
};

// REPLACE(a, b) and REPLACE(a, b, '') remove b on Oracle; PostgreSQL's
// REPLACE needs the third argument and gives no value for a null one.
void Translator::markReplace(qsizetype name)
{
    const qsizetype open = nextCode(in, name + 1);
    const qsizetype close = closingParenthesis(in, open);
    if (close < 0)
        return;
    const QVector<qsizetype> commas = argumentCommas(in, open, close);
    // One comma means two arguments, so the missing third goes in before the closing parenthesis.
    // It is inserted as ready text, which run does not turn into NULL.
    if (commas.size() == 1) {
        insertBefore[close] += QStringLiteral(", ''");
    } else if (commas.size() == 2) {
        // The literal is exempt from becoming NULL when it is the whole third argument, that is,
        // when the closing parenthesis follows it directly.
        const qsizetype arg = nextCode(in, commas[1] + 1);
        if (arg >= 0 && isEmptyLiteral(in[arg]) && nextCode(in, arg + 1) == close)
            keepEmpty.insert(arg);
    }
}

// "FROM (SELECT ...)" without a name: PostgreSQL wants one.
void Translator::markDerivedTable(qsizetype open)
{
    const qsizetype inner = nextCode(in, open + 1);
    // A parenthesis after FROM may also group joins, and such a group needs no alias.
    if (inner < 0 || !(in[inner].isWord("SELECT") || in[inner].isWord("WITH")))
        return;
    const qsizetype close = closingParenthesis(in, open);
    if (close < 0)
        return;
    const qsizetype after = nextCode(in, close + 1);
    if (after >= 0 && !endsDerivedTable(in[after]))
        return;
    // An outer table is met before the one inside it and takes the lower number, so the names
    // within one statement differ. When the derived table ends the text, close + 1 lies past the
    // last token and run adds the alias after its loop.
    insertBefore[close + 1] += QStringLiteral(" ORA_DERIVED_%1").arg(++aliases);
}

// A server routine: "OWNER.PACKAGE.NAME" is the function OWNER.PACKAGE_NAME,
// and one called without arguments gets its parentheses.
bool Translator::routine(qsizetype i, qsizetype& next)
{
    QStringList parts;
    const qsizetype end = readChain(in, i, parts);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    // TALMO.PKG_X.F becomes TALMO.PKG_X_F, as PostgreSQL has schemas but no packages; a name of
    // two parts keeps its dot. The look-up is in upper case, while the written name keeps the case
    // of its parts.
    const QString name = parts.size() == 3 ? parts[0] + u'.' + parts[1] + u'_' + parts[2] : parts.join(u'.');
    if (!routines.contains(name.toUpper()))
        return false;
    out.append({SqlToken::Identifier, name});
    if (!isSymbol(in, nextCode(in, end), "("))
        out.append(symbol("()"));
    next = end;
    return true;
}

// "[OWNER.]SEQ.NEXTVAL" and CURRVAL.
bool Translator::sequence(qsizetype i, qsizetype& next)
{
    QStringList parts;
    const qsizetype end = readChain(in, i, parts);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    // TALMO.SEQ.NEXTVAL becomes nextval('talmo.seq'), since PostgreSQL's functions take the
    // sequence's name as text. Lower case matches how the server stores unquoted names.
    const QString op = parts.last().toUpper();
    if (op != QLatin1String("NEXTVAL") && op != QLatin1String("CURRVAL"))
        return false;
    parts.removeLast();
    out.append({SqlToken::Identifier, op.toLower()});
    out.append(symbol("("));
    out.append({SqlToken::String, oracle::quoteText(parts.join(u'.').toLower())});
    out.append(symbol(")"));
    next = end;
    return true;
}

// ROWID is the row's address; a column of that name keeps it.
void Translator::rowId(qsizetype i)
{
    out.append(word("ctid"));
    const qsizetype before = prevCode(in, i - 1);
    // Steps over an owner such as "T." to see what comes before the whole item. "SELECT T.ROWID
    // FROM T" gives "T.ctid AS ROWID", while "WHERE ROWID = ?" gives ctid alone, since an alias
    // cannot stand in a condition.
    const qsizetype owner = isSymbol(in, before, ".") ? prevCode(in, before - 1) : -1;
    const qsizetype listed = owner >= 0 ? prevCode(in, owner - 1) : before;
    const qsizetype after = nextCode(in, i + 1);
    const bool inList = listed >= 0 && (in[listed].isWord("SELECT") || in[listed].isWord("DISTINCT") || isSymbol(in, listed, ","));
    if (inList && (after < 0 || isSymbol(in, after, ",") || in[after].isWord("FROM")))
        out.append({SqlToken::Identifier, QStringLiteral(" AS ROWID")});
}

// A parameter whose place tells the server no type: TO_CHAR of it alone (the
// text a string already is) and a test for no value.
bool Translator::untypedParameter(qsizetype i, qsizetype& next)
{
    const qsizetype before = prevCode(in, i - 1);
    const qsizetype after = nextCode(in, i + 1);
    const qsizetype call = prevCode(in, before - 1);
    // TO_CHAR(?) becomes CAST(? AS TEXT). The name and its opening parenthesis are already in the
    // output, so they are removed from the back, with the spaces between them, and next skips the
    // closing one.
    if (isSymbol(in, before, "(") && call >= 0 && in[call].isWord("TO_CHAR") && isSymbol(in, after, ")")) {
        // Takes back "TO_CHAR (" as written so far.
        while (!out.isEmpty() && !(out.back().kind == SqlToken::Symbol && out.back().text == QLatin1String("(")))
            out.removeLast();
        out.removeLast();
        while (!out.isEmpty() && !out.back().isCode())
            out.removeLast();
        out.removeLast();
        out.append({SqlToken::Identifier, QStringLiteral("CAST(%1 AS TEXT)").arg(in[i].text)});
        next = after + 1;
        return true;
    }
    // "? IS NULL" becomes "CAST(? AS TEXT) IS NULL"; the word IS is left for the walk to copy.
    if (after >= 0 && in[after].isWord("IS")) {
        out.append({SqlToken::Identifier, QStringLiteral("CAST(%1 AS TEXT)").arg(in[i].text)});
        next = i + 1;
        return true;
    }
    return false;
}

// Oracle's type names in CAST(x AS type): NUMBER, VARCHAR2, DATE (with its time).
bool Translator::castType(qsizetype i)
{
    const SqlToken& tok = in[i];
    const char* type = tok.isWord("NUMBER") ? "NUMERIC" : tok.isWord("VARCHAR2") ? "VARCHAR" : tok.isWord("DATE") ? "oracle.date" : nullptr;
    // AS before the word is not enough, because a column alias can be called DATE too. The loop
    // below therefore looks for the CAST that opens the enclosing parenthesis.
    if (!type || !in[prevCode(in, i - 1) < 0 ? 0 : prevCode(in, i - 1)].isWord("AS"))
        return false;
    int depth = 0;
    for (qsizetype j = i - 1; j >= 0; --j) {
        // The test depth-- == 0 holds at the parenthesis enclosing the type. In CAST(F(a) AS
        // NUMBER) the walk first passes the pair of F, depth going to 1 and back to 0, and then
        // stops at the one after CAST.
        if (isSymbol(in, j, ")"))
            ++depth;
        else if (isSymbol(in, j, "(") && depth-- == 0) {
            const qsizetype call = prevCode(in, j - 1);
            if (call < 0 || !in[call].isWord("CAST"))
                return false;
            out.append(word(type));
            return true;
        }
    }
    return false;
}

QString Translator::run()
{
    for (qsizetype i = 0; i < in.size(); ++i) {
        // Done before any rule looks at the token, so the text lands even when the token is
        // replaced. take removes the entry, which leaves in the table just what has not been
        // placed yet.
        if (insertBefore.contains(i))
            out.append({SqlToken::Space, insertBefore.take(i)});
        const SqlToken& tok = in[i];
        if (tok.kind == SqlToken::Parameter) {
            qsizetype next = i + 1;
            if (untypedParameter(i, next)) {
                i = next - 1;
                continue;
            }
        }
        if (isEmptyLiteral(tok) && !keepEmpty.contains(i)) {
            out.append(oracle::wordInPlaceOf(in, i, QStringLiteral("NULL"))); // '' is no value on Oracle
            continue;
        }
        if (tok.kind == SqlToken::Symbol) {
            // Oracle divides integers without truncating.
            if (tok.text == QLatin1String("/")) {
                // 7 / 2 becomes 7 * 1.0 / 2, which is 3.5 and not 3. The factor has the same
                // precedence as the division, so a + b / c still divides b alone.
                out.append({SqlToken::Symbol, QStringLiteral(" * 1.0 /")});
                continue;
            }
            if (tok.text == QLatin1String("(")) {
                const qsizetype before = prevCode(in, i - 1);
                if (before >= 0 && (in[before].isWord("FROM") || in[before].isWord("JOIN")))
                    markDerivedTable(i);
            }
            out.append(tok);
            continue;
        }
        if (tok.kind == SqlToken::Comment) {
            // The driver reads a quote in a comment as the start of a literal
            // and leaves the placeholders after it unbound; the server needs
            // no comment.
            out.append(space());
            continue;
        }
        if (tok.kind != SqlToken::Identifier) {
            out.append(tok);
            continue;
        }
        const qsizetype before = prevCode(in, i - 1);
        // After a dot the word is part of a qualified name, so SYSDATE, USER and the other words
        // below lose their special meaning; ROWID keeps it.
        if (isSymbol(in, before, ".")) {
            if (tok.isWord("ROWID"))
                rowId(i);
            else
                out.append(tok);
            continue;
        }
        qsizetype next = i + 1;
        // Whole chains are tried before single words, and routines first: a routine known to the
        // database wins over reading the same chain as a sequence.
        if (routine(i, next) || sequence(i, next)) {
            i = next - 1;
            continue;
        }
        const qsizetype after = nextCode(in, i + 1);
        const bool call = isSymbol(in, after, "(");
        const bool dotted = isSymbol(in, after, ".");
        if (call && tok.isWord("NVL")) {
            out.append(word("COALESCE")); // PostgreSQL's takes mixed number types
            continue;
        }
        // Sets marks on tokens further on; the word REPLACE itself is still copied at the end of
        // the loop body.
        if (call && tok.isWord("REPLACE"))
            markReplace(i);
        // These words have their Oracle meaning when they stand alone; before a parenthesis or a
        // dot they are ordinary names.
        if (!call && !dotted) {
            if (tok.isWord("SYSDATE")) {
                out.append(word("oracle.sysdate()"));
                continue;
            }
            if (tok.isWord("USER")) {
                // The login's name is of the catalogue's type, with a
                // collation of its own: as text it compares with any column.
                out.append(word("UPPER(SESSION_USER::TEXT COLLATE \"default\")"));
                continue;
            }
            if (tok.isWord("ROWID")) {
                rowId(i);
                continue;
            }
            if (tok.isWord("MINUS")) {
                out.append(word("EXCEPT"));
                continue;
            }
        }
        if (castType(i))
            continue;
        if (tok.isWord("DELETE")) {
            out.append(tok);
            if (after >= 0 && !in[after].isWord("FROM"))
                out.append({SqlToken::Space, QStringLiteral(" FROM")});
            continue;
        }
        out.append(tok);
    }
    // What is left belongs after the last token, such as the alias of a derived table that ends
    // the statement.
    for (const QString& rest : std::as_const(insertBefore))
        out.append({SqlToken::Space, rest});
    return joinTokens(out).trimmed();
}

QString translateStatement(const Tokens& tokens, const QSet<QString>& routines)
{
    oracle::RoleChange role;
    if (oracle::readSetRole(tokens, role))
        return QStringLiteral("SELECT ORA_SET_ROLE(%1, %2)")
            .arg(oracle::quoteText(role.role), role.identified ? oracle::quoteText(role.password) : QStringLiteral("NULL"));
    // Translator keeps a reference to its tokens, so the rewritten list needs a named variable
    // that lives through run.
    const Tokens joined = oracle::nullSafeConcatenation(tokens, oracle::Concatenation::Concat);
    return Translator(joined, routines).run();
}

// A procedure called in a block: a SELECT of its function.
QString translateCall(const oracle::Statement& call, const QSet<QString>& routines)
{
    const QStringList& parts = call.routine;
    // Forms the name as Translator::routine does but without the look-up, since the statement has
    // already been read as a call.
    const QString name = parts.size() == 3 ? parts[0] + u'.' + parts[1] + u'_' + parts[2] : parts.join(u'.');
    const Tokens joined = oracle::nullSafeConcatenation(call.arguments, oracle::Concatenation::Concat);
    QString args = Translator(joined, routines).run();
    if (args.isEmpty())
        args = QStringLiteral("()");
    return QStringLiteral("SELECT %1%2").arg(name, args);
}

QString describe(const QSqlDatabase& connection)
{
    // Fills in defaults for an unset host and port, and leaves the user name and password out of
    // the message.
    const QString host = connection.hostName().isEmpty() ? QStringLiteral("localhost") : connection.hostName();
    const QString port = connection.port() > 0 ? QString::number(connection.port()) : QStringLiteral("5432");
    return QStringLiteral("'%1' at %2 port %3").arg(connection.databaseName(), host, port);
}

} // namespace

QStringList OracleOnPostgres::translateWith(const QString& sql, const QSet<QString>& routines)
{
    QStringList out;
    for (const oracle::Statement& statement : oracle::statements(tokenizeSql(sql)))
        out.append(statement.call ? translateCall(statement, routines) : translateStatement(statement.tokens, routines));
    return out;
}

QStringList OracleOnPostgres::translate(const QString& sql, const QSqlDatabase& connection) const
{
    return translateWith(sql, routines(connection));
}

QSet<QString> OracleOnPostgres::routines(const QSqlDatabase& connection)
{
    // An invalid connection, or one not prepared, gives an empty set; routine names in expressions
    // then pass as ordinary names.
    const QSqlDriver* driver = connection.isValid() ? connection.driver() : nullptr;
    return driver ? driver->property(kRoutinesProperty).value<QSet<QString>>() : QSet<QString>();
}

void OracleOnPostgres::prepareConnection(const QSqlDatabase& db) const
{
    // The order matters: the extension is checked before its schema enters the search path, and
    // the routine list is read last. A failing step throws, so the routine names are stored only
    // after the steps before have succeeded.
    if (!db.isValid() || !db.driver() || db.driverName() != QLatin1String("QPSQL"))
        throw DatabaseError(QStringLiteral("Not a PostgreSQL connection"));
    QSqlQuery q(db);
    auto run = [&](const QString& sql) {
        if (!q.exec(sql))
            throw DatabaseError(errorText(q.lastError(), db, QStringLiteral("The database refused to prepare the session")));
    };
    run(QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = 'orafce'"));
    if (!q.next())
        throw DatabaseError(QStringLiteral("The PostgreSQL database %1 lacks the orafce extension (CREATE EXTENSION orafce)")
                                .arg(describe(db)));
    // orafce's names come before PostgreSQL's own (its DATE operators,
    // TO_DATE, SUBSTR); SYSDATE reads the clock in the server's zone, as
    // Oracle's does, not in orafce's default of UTC.
    run(QStringLiteral("SELECT set_config('search_path', 'oracle, pg_catalog, \"$user\", public', false), "
                       "set_config('orafce.timezone', current_setting('TimeZone'), false)"));
    // Lists functions as SCHEMA.NAME in upper case, the form Translator::routine looks up. System
    // schemas and functions that belong to an extension (deptype 'e') are left out, so orafce's
    // own are not taken for routines. A function created later is unknown until the connection is
    // prepared again.
    run(QStringLiteral("SELECT upper(n.nspname || '.' || p.proname) FROM pg_proc p "
                       "JOIN pg_namespace n ON n.oid = p.pronamespace "
                       "WHERE n.nspname NOT IN ('pg_catalog', 'information_schema') AND n.nspname NOT LIKE 'pg\\_%' "
                       "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass "
                       "AND d.objid = p.oid AND d.deptype = 'e')"));
    QSet<QString> names;
    while (q.next())
        names.insert(q.value(0).toString());
    db.driver()->setProperty(kRoutinesProperty, QVariant::fromValue(names));
}

QVariant OracleOnPostgres::parameterValue(const QVariant& value) const
{
    // Null dates and empty texts go out as null strings. Other dates become text, a plain date at
    // midnight, which placeholder casts back to a date.
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        if (value.isNull())
            return QVariant(QMetaType(QMetaType::QString));
        const QDateTime dt = value.toDateTime();
        return dateTimeText(dt.date(), dt.time());
    }
    case QMetaType::QDate:
        return value.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(dateTimeText(value.toDate(), QTime(0, 0)));
    case QMetaType::QString:
        // '' is no value, as on Oracle.
        return value.toString().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : value;
    case QMetaType::Bool:
        // Sent as 1 or 0 to match the BIGINT cast that placeholder gives a Bool.
        return value.isNull() ? value : QVariant(value.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole numbers below 9e15 lie under 2^53, where a double holds them exactly, so the
        // conversion loses nothing: 3.0 goes out as 3, while 2.5 stays a double.
        if (!value.isNull() && std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9e15)
            return QVariant(qint64(d));
        return value;
    }
    default:
        return value;
    }
}

QString OracleOnPostgres::placeholder(const QVariant& value) const
{
    // Needs the value as it was before parameterValue converts it: a date already turned into text
    // would get a bare ? and lose its cast.
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return QStringLiteral("CAST(? AS oracle.date)");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return QStringLiteral("CAST(? AS BIGINT)");
    case QMetaType::Double:
    case QMetaType::Float:
        // A whole number binds as an integer, so a key column keeps its index.
        return parameterValue(value).typeId() == QMetaType::LongLong ? QStringLiteral("CAST(? AS BIGINT)")
                                                                     : QStringLiteral("CAST(? AS NUMERIC)");
    default:
        // Texts take the type of the place they stand in, as Oracle converts them.
        return QStringLiteral("?");
    }
}

QVariant OracleOnPostgres::resultValue(QVariant value) const
{
    switch (value.typeId()) {
    case QMetaType::QString:
        if (!value.isNull() && static_cast<const QString*>(value.constData())->isEmpty())
            return QVariant(QMetaType(QMetaType::QString));
        return value;
    case QMetaType::QDateTime:
        // Relabels the driver's reading as UTC with the same date and time of day, so no zone
        // shift changes what the database holds.
        return value.isNull() ? value : QVariant(wallClock(value.toDateTime()));
    default:
        return value;
    }
}

QString OracleOnPostgres::serverMessage(const QString& driverText)
{
    QString s = driverText.trimmed();
    // Of "ERROR:  no such table" followed by a line with the position, "no such table" remains:
    // one severity prefix goes, then everything from the first line break on.
    for (const char* severity : {"ERROR:", "FATAL:", "PANIC:"})
        if (s.startsWith(QLatin1String(severity))) {
            s = s.mid(qstrlen(severity)).trimmed();
            break;
        }
    const qsizetype line = s.indexOf(u'\n');
    if (line >= 0)
        s.truncate(line);
    return s.trimmed();
}

bool OracleOnPostgres::isConnectionLost(const QSqlError& error)
{
    // Three signs are tried in turn: the server's state code, where class 08 is SQL's class for
    // connection exceptions; Qt's own error type; and last the wording of the message.
    const QString state = error.nativeErrorCode();
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") || state == QLatin1String("57P02")
        || state == QLatin1String("57P03"))
        return true;
    if (error.type() == QSqlError::ConnectionError)
        return true;
    static const char* const signs[] = {"server closed the connection", "no connection to the server",
                                        "terminating connection", "could not send data to server",
                                        "could not receive data from server", "connection to server",
                                        "SSL SYSCALL error", "the database system is shutting down"};
    // The line break keeps a phrase from matching across the end of one text and the start of the
    // other.
    const QString text = error.databaseText() + u'\n' + error.driverText();
    for (const char* sign : signs)
        if (text.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    return false;
}

QString OracleOnPostgres::errorText(const QSqlError& error, const QSqlDatabase& connection, const QString& fallback) const
{
    // The server's text comes first, then the driver's, then the caller's fallback, each used when
    // the one before is empty after trimming. For a lost connection the message also names the
    // database, host and port.
    QString message = serverMessage(error.databaseText());
    if (message.isEmpty())
        message = serverMessage(error.driverText());
    if (message.isEmpty())
        message = fallback;
    if (isConnectionLost(error))
        return QStringLiteral("Lost the connection to the PostgreSQL database %1: %2").arg(describe(connection), message);
    return message;
}

} // namespace talmo::db
