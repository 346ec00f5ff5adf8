/*
 * Cuts a tokenized Oracle text into single statements and reads the forms that need handling of
 * their own. statements() walks the tokens of a BEGIN block, cuts at each ";" outside parentheses
 * and hands the piece to blockStatement(), which parts a routine's name from its arguments. The
 * token helpers answer with an index, or -1 for none, and keep no state between calls.
 */
#include "platform/db/oracle_statements.h"

namespace talmo::db::oracle {

// A negative `from` starts at 0, so check a -1 from an earlier search before passing it on, or the
// search begins again at the front.
qsizetype nextCode(const Tokens& t, qsizetype from)
{
    for (qsizetype i = std::max<qsizetype>(from, 0); i < t.size(); ++i)
        if (t[i].isCode())
            return i;
    return -1;
}

qsizetype prevCode(const Tokens& t, qsizetype from)
{
    for (qsizetype i = std::min(from, t.size() - 1); i >= 0; --i)
        if (t[i].isCode())
            return i;
    return -1;
}

// The range is checked before the token is read, so -1 and an index past the end simply give
// false.
bool isSymbol(const Tokens& t, qsizetype i, const char* s)
{
    return i >= 0 && i < t.size() && t[i].kind == SqlToken::Symbol && t[i].text == QLatin1String(s);
}

// i must be a valid index. Stops at a space, a comment or a quoted name: "A.B(" gives {A, B} and
// index 3, while in "A. B" the dot stays unread.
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

qsizetype closingParenthesis(const Tokens& t, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (isSymbol(t, i, "("))
            ++depth;
        else if (isSymbol(t, i, ")") && --depth == 0)
            return i;
    }
    return -1;
}

namespace {

bool startsStatement(const SqlToken& tok)
{
    static const char* keywords[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH", "CREATE", "DROP",
                                     "ALTER", "SET", "COMMIT", "ROLLBACK", "NULL", "PRAGMA", "REPLACE"};
    for (const char* k : keywords)
        if (tok.isWord(k))
            return true;
    return false;
}

// A statement between BEGIN and END: a procedure call comes apart.
Statement blockStatement(const Tokens& tokens)
{
    Statement s;
    s.tokens = tokens;
    const qsizetype first = nextCode(tokens, 0);
    // Without the keyword test, COMMIT or UPDATE would pass for the name of a procedure.
    if (tokens[first].kind == SqlToken::Identifier && !startsStatement(tokens[first])) {
        const qsizetype end = readChain(tokens, first, s.routine);
        s.call = true;
        s.arguments = Tokens(tokens.begin() + end, tokens.end());
    }
    return s;
}

// "a""b" in double quotes becomes a"b; a plain name goes to capitals, as Oracle itself reads it.
QString unquoteIdentifier(const SqlToken& t)
{
    if (t.kind == SqlToken::QuotedIdentifier)
        return t.text.mid(1, t.text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return t.text.toUpper();
}

} // namespace

QList<Statement> statements(const Tokens& tokens)
{
    const qsizetype first = nextCode(tokens, 0);
    if (first < 0)
        return {};
    if (!tokens[first].isWord("BEGIN")) {
        // A trailing ";" ends the statement; the engine would see an empty one after it.
        Statement s;
        s.tokens = tokens;
        const qsizetype last = prevCode(s.tokens, s.tokens.size() - 1);
        if (isSymbol(s.tokens, last, ";"))
            s.tokens.remove(last);
        return {s};
    }
    // Anonymous block: the statements between BEGIN and END, one by one.
    qsizetype endWord = -1;
    // Searched from the back, so the END of a CASE inside a statement does not cut the block
    // short.
    for (qsizetype i = tokens.size() - 1; i > first; --i)
        if (tokens[i].isWord("END")) {
            endWord = i;
            break;
        }
    if (endWord < 0)
        endWord = tokens.size();
    QList<Statement> out;
    Tokens current;
    int depth = 0;
    auto flush = [&] {
        if (nextCode(current, 0) >= 0)
            out.append(blockStatement(current));
        current.clear();
    };
    for (qsizetype i = first + 1; i < endWord; ++i) {
        if (isSymbol(tokens, i, "("))
            ++depth;
        else if (isSymbol(tokens, i, ")"))
            --depth;
        if (depth == 0 && isSymbol(tokens, i, ";")) {
            flush();
            continue;
        }
        current.append(tokens[i]);
    }
    flush();
    return out;
}

bool readSetRole(const Tokens& tokens, RoleChange& change)
{
    const qsizetype first = nextCode(tokens, 0);
    if (first < 0 || !tokens[first].isWord("SET"))
        return false;
    const qsizetype role = nextCode(tokens, first + 1);
    if (role < 0 || !tokens[role].isWord("ROLE"))
        return false;
    QVector<qsizetype> code;
    for (qsizetype i = role + 1; i < tokens.size(); ++i)
        if (tokens[i].isCode())
            code.append(i);
    // A ";" counts as code and would fit neither length, so it must be gone by now, as it is after
    // statements(). `change` is written only on success.
    if (code.size() == 4 && tokens[code[1]].isWord("IDENTIFIED") && tokens[code[2]].isWord("BY")) {
        change = {unquoteIdentifier(tokens[code[0]]), unquoteIdentifier(tokens[code[3]]), true};
        return true;
    }
    if (code.size() == 1) {
        change = {unquoteIdentifier(tokens[code[0]]), QString(), false};
        return true;
    }
    return false;
}

// O'Brien becomes 'O''Brien': the inner quotes are doubled before the outer pair goes on.
QString quoteText(const QString& s)
{
    QString q = s;
    q.replace(u'\'', QLatin1String("''"));
    return u'\'' + q + u'\'';
}

// The blanks become part of the word's own text, so one token replaces one and indexes into the
// list stay valid.
SqlToken wordInPlaceOf(const Tokens& t, qsizetype i, const QString& word)
{
    QString spaced = word;
    if (i > 0 && t[i - 1].kind != SqlToken::Space)
        spaced.prepend(u' ');
    if (i + 1 < t.size() && t[i + 1].kind != SqlToken::Space)
        spaced.append(u' ');
    return {SqlToken::Identifier, spaced};
}

} // namespace talmo::db::oracle
