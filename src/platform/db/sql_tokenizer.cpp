/*
 * Splits SQL text into tokens in one pass from left to right and offers helpers on top of that.
 * Every character lands in exactly one token, spaces and comments included, so joinTokens gives
 * back the text that tokenizeSql was given. Malformed input raises no error: an open quote or
 * block comment runs to the end, and an unknown character becomes a Symbol. A separate helper
 * repairs broken UTF-16.
 */
#include "platform/db/sql_tokenizer.h"

namespace talmo::db {

bool SqlToken::isWord(const char* word) const
{
    return kind == Identifier && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
// The characters $ and # may continue a name but not start one, so "v$session" is one token.
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

} // namespace

QVector<SqlToken> tokenizeSql(const QString& sql)
{
    QVector<SqlToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto push = [&](SqlToken::Kind kind, qsizetype from, qsizetype to) {
        tokens.append(SqlToken{kind, sql.mid(from, to - from)});
    };
    // The order of the tests matters: comments come before the symbol fallback, which would
    // otherwise split "--" into two minus signs.
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            push(SqlToken::Space, start, i);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            push(SqlToken::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            push(SqlToken::Comment, start, i);
        } else if (c == u'\'' || c == u'"') {
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    // A doubled quote is an escaped one and does not close the literal, so 'it''s'
                    // stays one token.
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == u'\'' ? SqlToken::String : SqlToken::QuotedIdentifier, start, i);
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetterOrNumber() || sql[i + 1] == u'_')
                   && !(i > 0 && sql[i - 1] == u':')) {
            // A colon right after another is excluded above, so in "x::date" the word is an
            // identifier and not a parameter.
            ++i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'_'))
                ++i;
            push(SqlToken::Parameter, start, i);
        } else if (isIdentStart(c)) {
            while (i < n && isIdentPart(sql[i]))
                ++i;
            push(SqlToken::Identifier, start, i);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            // Dots are not counted, so "1.2.3" is one Number token.
            while (i < n && (sql[i].isDigit() || sql[i] == u'.'))
                ++i;
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
                    ++j;
                // The exponent is taken only when a digit follows: "2e-3" is one token, but "1em"
                // gives "1" and then "em".
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            push(SqlToken::Number, start, i);
        } else {
            ++i;
            // Keep two-character operators together so ":=" is never a parameter.
            if (i < n) {
                const QString two = sql.mid(start, 2);
                if (two == u":=" || two == u"||" || two == u"<>" || two == u"!=" || two == u">=" || two == u"<=")
                    ++i;
            }
            push(SqlToken::Symbol, start, i);
        }
    }
    return tokens;
}

QString joinTokens(const QVector<SqlToken>& tokens)
{
    QString out;
    for (const SqlToken& t : tokens)
        out += t.text;
    return out;
}

QStringList sqlParameterNames(const QString& sql)
{
    QStringList names;
    // Names come in order of appearance with repeats kept, so ":a + :b + :a" gives three. Colons
    // inside literals and comments do not count.
    for (const SqlToken& t : tokenizeSql(sql))
        if (t.kind == SqlToken::Parameter)
            names.append(t.parameterName());
    return names;
}

QString wellFormedText(const QString& text)
{
    QString out = text;
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = out.at(i);
        // A proper pair is stepped over as a whole; without the extra step its second half would
        // be taken for a lone surrogate and replaced. The length of the text does not change.
        if (c.isHighSurrogate() && i + 1 < n && out.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

} // namespace talmo::db
