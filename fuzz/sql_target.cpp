// The SQL tokenizer and the Oracle-on-SQLite and Oracle-on-PostgreSQL translators, on any text.

#include "fuzz_input.h"

#include "forms/query_text.h"
#include "platform/db/dialect.h"
#include "platform/db/dialect_postgres.h"
#include "platform/db/sql_tokenizer.h"

#include <QSet>

#include <algorithm>

namespace talmo::fuzz {

namespace {

using db::OracleOnSqlite;
using db::SqlToken;
using Tokens = QVector<SqlToken>;

// Routines the host database registers, so their calls get rewritten too.
const QSet<QString>& hostRoutines()
{
    static const QSet<QString> names{QStringLiteral("TALMO.PKG_TALMO.GET_EMPRESA"),
                                     QStringLiteral("TALMO.PKG_TALMO.SET_EMPRESA"),
                                     QStringLiteral("TALMO.SET_NLS_PARAMETERS"),
                                     QStringLiteral("TALMO.TRANSFORMA_VALOR"),
                                     QStringLiteral("TALMO.PKG_ERRO.MENSAGEM_ERRO"),
                                     QStringLiteral("TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA")};
    return names;
}

// Words that make the translator rewrite something (routine chains start
// with a schema name).
bool isRewriteWord(const SqlToken& t)
{
    for (const char* word : {"BEGIN", "SYSDATE", "USER", "DUAL", "DELETE", "SET", "TALMO", "TALMO_FIS"})
        if (t.isWord(word))
            return true;
    return false;
}

QString quoted(const QString& text)
{
    QString out;
    for (QChar c : text)
        out += c.unicode() < 32 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
    return u'«' + out + u'»';
}

qsizetype nextCode(const Tokens& tokens, qsizetype from)
{
    for (qsizetype i = from; i < tokens.size(); ++i)
        if (tokens[i].isCode())
            return i;
    return -1;
}

void checkTokens(const QString& sql, const Tokens& tokens)
{
    require(db::joinTokens(tokens) == sql, [&] { return QStringLiteral("tokens do not join back to %1").arg(quoted(sql)); });
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const SqlToken& t = tokens[i];
        const bool last = i == tokens.size() - 1;
        auto fail = [&](const char* what) {
            return QStringLiteral("token %1 %2 of %3: %4").arg(i).arg(quoted(t.text), quoted(sql), QLatin1String(what));
        };
        require(!t.text.isEmpty(), [&] { return fail("empty"); });
        const QChar first = t.text.front();
        switch (t.kind) {
        case SqlToken::Space:
            require(std::all_of(t.text.begin(), t.text.end(), [](QChar c) { return c.isSpace(); }),
                    [&] { return fail("space token holds other characters"); });
            require(i == 0 || tokens[i - 1].kind != SqlToken::Space, [&] { return fail("two space tokens in a row"); });
            break;
        case SqlToken::Comment:
            if (t.text.startsWith(QLatin1String("--"))) {
                require(!t.text.contains(u'\n'), [&] { return fail("line comment runs past its line"); });
            } else {
                require(t.text.startsWith(QLatin1String("/*")), [&] { return fail("comment without opener"); });
                // Only an unclosed comment may run to the end of the text.
                require(last || (t.text.size() >= 4 && t.text.endsWith(QLatin1String("*/"))),
                        [&] { return fail("block comment not closed"); });
            }
            break;
        case SqlToken::String:
        case SqlToken::QuotedIdentifier: {
            const QChar quote = t.kind == SqlToken::String ? u'\'' : u'"';
            require(first == quote, [&] { return fail("literal without its quote"); });
            if (!last) {
                require(t.text.size() >= 2 && t.text.back() == quote, [&] { return fail("literal not closed"); });
                const QString doubled(2, quote);
                require(!t.text.mid(1, t.text.size() - 2).remove(doubled).contains(quote),
                        [&] { return fail("literal holds a lone quote"); });
            }
            break;
        }
        case SqlToken::Parameter:
            require(first == u':' && t.text.size() > 1, [&] { return fail("parameter without a name"); });
            break;
        case SqlToken::Identifier:
            require(first.isLetter() || first == u'_', [&] { return fail("identifier starts badly"); });
            break;
        case SqlToken::Number:
            require(first.isDigit() || first == u'.', [&] { return fail("number starts badly"); });
            break;
        case SqlToken::Symbol:
            require(t.text.size() <= 2, [&] { return fail("symbol too long"); });
            break;
        }
    }

    QStringList parameters;
    for (const SqlToken& t : tokens)
        if (t.kind == SqlToken::Parameter)
            parameters.append(t.parameterName());
    require(db::sqlParameterNames(sql) == parameters,
            [&] { return QStringLiteral("parameter names of %1 differ from its tokens").arg(quoted(sql)); });
}

// The literals, quoted names and parameters of tokens [from, to), in order:
// what a translation must carry over untouched.
QStringList untouchable(const Tokens& tokens, qsizetype from, qsizetype to)
{
    QStringList out;
    bool lastCarried = false;
    for (qsizetype i = from; i < to; ++i) {
        const SqlToken& t = tokens[i];
        // '' is no value: translations turn it into NULL or add it where a
        // value is to be none.
        lastCarried = (t.kind == SqlToken::String && t.text != QLatin1String("''"))
            || t.kind == SqlToken::QuotedIdentifier || t.kind == SqlToken::Parameter;
        if (lastCarried)
            out.append(t.text);
    }
    // An unclosed literal runs to the end of the text, whose blanks the
    // translation trims: a statement broken anyway.
    const bool endsInLiteral = lastCarried && to > from && to == tokens.size()
        && (tokens.back().kind == SqlToken::String || tokens.back().kind == SqlToken::QuotedIdentifier);
    if (endsInLiteral)
        while (!out.back().isEmpty() && out.back().back().isSpace())
            out.back().chop(1);
    return out;
}

void checkTranslation(const QString& sql, const Tokens& tokens)
{
    const QStringList statements = OracleOnSqlite::translateWith(sql, hostRoutines());

    bool rewrites = false;
    bool setRole = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // Arithmetic runs through the decimal functions and a concatenation
        // skips a part with no value, so an operator is a rewrite too.
        if (tokens[i].kind == SqlToken::Symbol
            && (QStringLiteral("+-*/").contains(tokens[i].text) || tokens[i].text == QLatin1String("||"))) {
            rewrites = true;
            continue;
        }
        if (tokens[i].kind == SqlToken::String && tokens[i].text == QLatin1String("''")) {
            rewrites = true;
            continue;
        }
        if (tokens[i].kind != SqlToken::Identifier)
            continue;
        rewrites = rewrites || isRewriteWord(tokens[i]);
        const qsizetype next = nextCode(tokens, i + 1);
        setRole = setRole || (tokens[i].isWord("SET") && next >= 0 && tokens[next].isWord("ROLE"));
    }

    const qsizetype first = nextCode(tokens, 0);
    if (first < 0) {
        require(statements.isEmpty(), [&] { return QStringLiteral("statements out of %1").arg(quoted(sql)); });
        return;
    }

    // A role's name and password become string arguments; everything else
    // reaches the engine as written.
    if (!setRole) {
        qsizetype from = 0;
        qsizetype to = tokens.size();
        if (tokens[first].isWord("BEGIN")) {
            from = first + 1;
            for (qsizetype i = tokens.size() - 1; i > first; --i)
                if (tokens[i].isWord("END")) {
                    to = i;
                    break;
                }
        }
        QStringList carried;
        for (const QString& statement : statements) {
            const Tokens out = db::tokenizeSql(statement);
            carried += untouchable(out, 0, out.size());
        }
        QStringList expected = untouchable(tokens, from, to);
        // An empty text compared becomes NULL, as on the production server.
        carried.removeAll(QStringLiteral("''"));
        expected.removeAll(QStringLiteral("''"));
        require(carried == expected, [&] {
            return QStringLiteral("literals or parameters of %1 came out as %2 in %3")
                .arg(quoted(sql), quoted(carried.join(u'|')), quoted(statements.join(u'|')));
        });
    }

    // SQL without Oracle-only forms passes unchanged, less a final ";".
    if (!rewrites) {
        Tokens body = tokens;
        for (qsizetype i = body.size() - 1; i >= 0; --i)
            if (body[i].isCode()) {
                if (body[i].kind == SqlToken::Symbol && body[i].text == u";")
                    body.remove(i);
                break;
            }
        if (nextCode(body, 0) >= 0) {
            const QStringList expected{db::joinTokens(body).trimmed()};
            require(statements == expected, [&] {
                return QStringLiteral("plain SQL %1 came out as %2").arg(quoted(sql), quoted(statements.join(u'|')));
            });
        }
    }
}

// The parameters of tokens, and their string literals other than '' (which
// is no value on Oracle, and which translations add where it is meant).
QStringList valuesOf(const Tokens& tokens)
{
    QStringList out;
    for (const SqlToken& t : tokens)
        if (t.kind == SqlToken::Parameter || (t.kind == SqlToken::String && t.text != QLatin1String("''")))
            out.append(t.text);
    return out;
}

// Oracle on PostgreSQL: the statements carry the parameters and the literals
// in order, and no comment (the driver takes a quote in one for a literal).
void checkPostgresTranslation(const QString& sql, const Tokens& tokens)
{
    static const QSet<QString> routines{QStringLiteral("TALMO.PKG_TALMO_GET_EMPRESA"),
                                        QStringLiteral("TALMO.PKG_TALMO_SET_EMPRESA"),
                                        QStringLiteral("TALMO.TRANSFORMA_VALOR")};
    const QStringList statements = db::OracleOnPostgres::translateWith(sql, routines);
    // A sequence's name becomes a literal; a role's name and password too;
    // an unclosed literal or comment swallows the rest of the text.
    for (const SqlToken& t : tokens)
        if (t.isWord("NEXTVAL") || t.isWord("CURRVAL") || t.isWord("ROLE"))
            return;
    if (!tokens.isEmpty() && (tokens.back().kind == SqlToken::String || tokens.back().kind == SqlToken::QuotedIdentifier
                              || tokens.back().kind == SqlToken::Comment))
        return;
    QStringList carried;
    for (const QString& statement : statements) {
        const Tokens out = db::tokenizeSql(statement);
        for (const SqlToken& t : out)
            require(t.kind != SqlToken::Comment,
                    [&] { return QStringLiteral("a comment of %1 reached the server: %2").arg(quoted(sql), quoted(statement)); });
        carried += valuesOf(out);
    }
    // A block's statements lie between BEGIN and its last END.
    qsizetype from = 0;
    qsizetype to = tokens.size();
    const qsizetype first = nextCode(tokens, 0);
    if (first >= 0 && tokens[first].isWord("BEGIN")) {
        from = first + 1;
        for (qsizetype i = tokens.size() - 1; i > first; --i)
            if (tokens[i].isWord("END")) {
                to = i;
                break;
            }
    }
    const QStringList expected = valuesOf(Tokens(tokens.begin() + from, tokens.begin() + to));
    require(carried == expected, [&] {
        return QStringLiteral("values of %1 came out as %2 in %3")
            .arg(quoted(sql), quoted(carried.join(u'|')), quoted(statements.join(u'|')));
    });
}

// What a statement becomes on its way to the engine: a text the engine
// decodes exactly as it was written, split into tokens at the same places.
void checkEngineText(const QString& sql, const Tokens& tokens)
{
    const QString engine = db::wellFormedText(sql);
    require(QString::fromUtf8(engine.toUtf8()) == engine,
            [&] { return QStringLiteral("%1 does not reach the engine as written").arg(quoted(engine)); });
    const Tokens out = db::tokenizeSql(engine);
    bool same = out.size() == tokens.size();
    for (qsizetype i = 0; same && i < out.size(); ++i)
        same = out[i].kind == tokens[i].kind && out[i].text.size() == tokens[i].text.size();
    require(same, [&] { return QStringLiteral("%1 splits otherwise on its way to the engine").arg(quoted(sql)); });
}

// The text as a clerk's search value: every operator gives one string
// literal holding exactly the value, as the engine reads the statement.
void checkPredicates(const QString& typed)
{
    QString value = db::wellFormedText(typed);
    value.remove(QChar(0));
    value = value.trimmed();
    const struct {
        const char* op;
        QString literal;
    } operators[] = {
        {"Contendo", u'%' + value + u'%'}, {"Iniciado", value + u'%'}, {"Finalizado", u'%' + value},
        {"=", value},                      {"<>", value},
    };
    for (const auto& o : operators) {
        const QString predicate = db::wellFormedText(forms::predicado(QLatin1String(o.op), typed));
        const Tokens t = db::tokenizeSql(predicate);
        qsizetype literals = 0;
        for (const SqlToken& token : t)
            literals += token.kind == SqlToken::String;
        QString inside;
        if (literals == 1 && t.size() >= 3 && t[t.size() - 2].kind == SqlToken::String && t.back().text == u" ")
            inside = t[t.size() - 2].text.mid(1, t[t.size() - 2].text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        require(literals == 1 && inside == o.literal, [&] {
            return QStringLiteral("the value %1 with %2 makes %3").arg(quoted(typed), QLatin1String(o.op), quoted(predicate));
        });
    }
}

} // namespace

void sqlTarget(std::span<const std::uint8_t> input)
{
    const QString sql = FuzzInput(input).restWithSurrogates();
    const Tokens tokens = db::tokenizeSql(sql);
    checkTokens(sql, tokens);
    checkTranslation(sql, tokens);
    checkPostgresTranslation(sql, tokens);
    checkEngineText(sql, tokens);
    checkPredicates(sql);
}

} // namespace talmo::fuzz
