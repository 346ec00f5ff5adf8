/*
 * Rewrites chains of || so that a null part counts as empty text instead of making the result
 * null. The entry point passes the tokens to Concatenator::range, which finds the parts of each
 * chain with operandEnd and termEnd and writes them with put; put calls range again inside
 * parentheses and CASE, so nested chains are converted too. An outer NULLIF turns an entirely
 * empty result back into null. Tokens outside a chain are copied in their order.
 */
#include "platform/db/oracle_concatenation.h"

#include "platform/db/oracle_statements.h"

namespace talmo::db::oracle {

namespace {

// Reads the chains of "||" and writes each in the chosen form.
class Concatenator {
public:
    Concatenator(const Tokens& tokens, Concatenation style) : t(tokens), style(style) {}
    Tokens range(qsizetype begin, qsizetype end, int depth = 0) const;

private:
    bool isOperator(qsizetype i) const
    {
        return isSymbol(t, i, "+") || isSymbol(t, i, "-") || isSymbol(t, i, "*") || isSymbol(t, i, "/");
    }
    // Index of the next code token from this position, or -1 when it lies at or past `end`.
    // Callers hand the -1 straight to isSymbol, which must answer false for it.
    qsizetype code(qsizetype from, qsizetype end) const
    {
        const qsizetype i = nextCode(t, from);
        return i >= 0 && i < end ? i : -1;
    }
    // A parenthesis that closes beyond `end` counts as unclosed, which keeps a value inside the
    // range being read.
    qsizetype closing(qsizetype open, qsizetype end) const
    {
        const qsizetype c = closingParenthesis(t, open);
        return c >= 0 && c < end ? c : -1;
    }
    qsizetype caseEnd(qsizetype start, qsizetype end) const;
    qsizetype termEnd(qsizetype i, qsizetype end) const;
    qsizetype operandEnd(qsizetype i, qsizetype end) const;
    void put(Tokens& out, qsizetype first, qsizetype last, int depth) const;

    // Held by reference: the token list must outlive this object.
    const Tokens& t;
    Concatenation style;
};

// Nesting past this is left as written rather than risk the stack.
constexpr int kMaxConcatenationDepth = 200;

// Keywords that cannot begin a value. Without this test SELECT (a) || b would read as a call named
// SELECT, and the wrapper would enclose the keyword. Quoted identifiers are not tested, since
// quoting makes any word a name.
bool startsNoValue(const SqlToken& tok)
{
    static const char* const words[] = {"SELECT", "FROM",  "WHERE", "AND",  "OR",     "NOT",   "AS",    "ON",
                                        "JOIN",   "GROUP", "ORDER", "BY",   "HAVING", "UNION", "WHEN",  "THEN",
                                        "ELSE",   "END",   "IS",    "IN",   "LIKE",   "BETWEEN", "EXISTS", "DISTINCT",
                                        "ALL",    "ASC",   "DESC",  "NULLS", "OVER",  "PARTITION", "INTO", "VALUES",
                                        "SET",    "MINUS", "INTERSECT", "EXCEPT", "WITH", "ESCAPE"};
    if (tok.kind != SqlToken::Identifier)
        return false;
    for (const char* w : words)
        if (tok.isWord(w))
            return true;
    return false;
}

// Expects `start` to be on the CASE itself. Nested CASEs raise the depth, so the END returned is
// the one that belongs to `start`; -1 when it is not found before `end`.
qsizetype Concatenator::caseEnd(qsizetype start, qsizetype end) const
{
    int depth = 0;
    for (qsizetype i = start; i < end; ++i) {
        if (t[i].isWord("CASE"))
            ++depth;
        else if (t[i].isWord("END") && --depth == 0)
            return i;
    }
    return -1;
}

// Last token of one value: signs, then a literal, a parameter, a name or a
// call (with its window), a parenthesised expression or a CASE; -1 when none.
qsizetype Concatenator::termEnd(qsizetype i, qsizetype end) const
{
    while (isSymbol(t, i, "-") || isSymbol(t, i, "+"))
        i = code(i + 1, end);
    if (i < 0)
        return -1;
    const SqlToken& tok = t[i];
    switch (tok.kind) {
    case SqlToken::Number:
    case SqlToken::String:
    case SqlToken::Parameter:
        return i;
    case SqlToken::Symbol:
        if (tok.text == QLatin1String("("))
            return closing(i, end);
        return tok.text == QLatin1String("?") ? i : -1;
    case SqlToken::Identifier:
        if (tok.isWord("CASE"))
            return caseEnd(i, end);
        if (startsNoValue(tok))
            return -1;
        [[fallthrough]];
    case SqlToken::QuotedIdentifier: {
        // A qualified name is taken whole: for owner.pkg.fn(x), `last` reaches fn before the
        // opening parenthesis is looked for. A dot with no name after it ends the loop at the name
        // before.
        qsizetype last = i;
        for (;;) {
            const qsizetype dot = code(last + 1, end);
            const qsizetype name = dot < 0 ? -1 : code(dot + 1, end);
            if (!isSymbol(t, dot, ".") || name < 0
                || (t[name].kind != SqlToken::Identifier && t[name].kind != SqlToken::QuotedIdentifier))
                break;
            last = name;
        }
        const qsizetype call = code(last + 1, end);
        if (!isSymbol(t, call, "("))
            return last;
        const qsizetype close = closing(call, end);
        const qsizetype over = close < 0 ? -1 : code(close + 1, end);
        // A windowed call runs to the end of its window. Stopping at the call would leave the
        // window's parenthesis to start a chain of its own.
        if (over >= 0 && t[over].isWord("OVER")) {
            const qsizetype window = code(over + 1, end);
            return isSymbol(t, window, "(") ? closing(window, end) : -1;
        }
        return close;
    }
    default:
        return -1;
    }
}

// Last token of an arithmetic expression of values (the parts of a chain).
qsizetype Concatenator::operandEnd(qsizetype i, qsizetype end) const
{
    // Precedence does not matter here, as only the end of the expression is wanted: in a || b * 2
    // || c the middle part is b * 2. An operator with no value after it stays outside the operand.
    qsizetype last = termEnd(i, end);
    while (last >= 0) {
        const qsizetype op = code(last + 1, end);
        const qsizetype next = op < 0 ? -1 : code(op + 1, end);
        const qsizetype further = next < 0 || !isOperator(op) ? -1 : termEnd(next, end);
        if (further < 0)
            break;
        last = further;
    }
    return last;
}

// Copies the tokens from `first` to `last`, both included, and sends only the inside of a CASE or
// parenthesis back to range. Sending the whole operand back would find the same operand again and
// never end.
void Concatenator::put(Tokens& out, qsizetype first, qsizetype last, int depth) const
{
    for (qsizetype i = first; i <= last; ++i) {
        if (t[i].isWord("CASE")) {
            const qsizetype e = caseEnd(i, last + 1);
            if (e > i) {
                out.append(t[i]);
                out.append(range(i + 1, e, depth + 1));
                out.append(t[e]);
                i = e;
                continue;
            }
        }
        if (isSymbol(t, i, "(")) {
            const qsizetype close = closing(i, last + 1);
            if (close > i) {
                out.append(t[i]);
                out.append(range(i + 1, close, depth + 1));
                out.append(t[close]);
                i = close;
                continue;
            }
        }
        out.append(t[i]);
    }
}

Tokens Concatenator::range(qsizetype begin, qsizetype end, int depth) const
{
    if (depth > kMaxConcatenationDepth)
        return Tokens(t.begin() + begin, t.begin() + end);
    Tokens out;
    qsizetype i = begin;
    while (i < end) {
        if (!t[i].isCode()) {
            out.append(t[i++]);
            continue;
        }
        // Each pair holds the first and last token of a part, both included. Spaces and comments
        // around a || belong to no pair, so they are not written when the chain is rewritten.
        QVector<std::pair<qsizetype, qsizetype>> parts;
        qsizetype at = i;
        for (;;) {
            const qsizetype last = operandEnd(at, end);
            if (last < 0)
                break;
            parts.append({at, last});
            const qsizetype op = code(last + 1, end);
            const qsizetype next = op < 0 ? -1 : code(op + 1, end);
            if (!isSymbol(t, op, "||") || next < 0)
                break;
            at = next;
        }
        // One operand alone is no chain, but it still goes through put for the chains nested in
        // it. A token that starts no value is copied by itself, so each pass moves `i` forward.
        if (parts.size() < 2) {
            if (parts.isEmpty()) {
                out.append(t[i++]);
            } else {
                put(out, parts[0].first, parts[0].second, depth);
                i = parts[0].second + 1;
            }
            continue;
        }
        // The call must not run into what is written just before it (a name,
        // a parameter, a number, a colon that would make it a parameter).
        const qsizetype before = parts[0].first - 1;
        if (before >= 0 && t[before].kind != SqlToken::Space) {
            // The tokenizer decides: an opening parenthesis followed by NULLIF stays two tokens
            // and needs no space, while a name would merge with it into one. A number gets the
            // space in either case.
            const QVector<SqlToken> probe = tokenizeSql(t[before].text + QLatin1String("NULLIF"));
            if (t[before].kind == SqlToken::Number || probe.size() != 2 || probe[0].text != t[before].text)
                out.append({SqlToken::Space, QStringLiteral(" ")});
        }
        // The parts go in bare, so this form relies on the engine's CONCAT taking null as empty
        // text.
        if (style == Concatenation::Concat) {
            // Some tokens written here hold several symbols, so a pass that matches parentheses on
            // this output would have to tokenize the joined text again.
            out.append({SqlToken::Identifier, QStringLiteral("NULLIF(CONCAT")});
            out.append({SqlToken::Symbol, QStringLiteral("(")});
            for (qsizetype k = 0; k < parts.size(); ++k) {
                if (k > 0)
                    out.append({SqlToken::Symbol, QStringLiteral(", ")});
                put(out, parts[k].first, parts[k].second, depth);
            }
            out.append({SqlToken::Symbol, QStringLiteral("), '')")});
        } else {
            // With a null and b 'x' this gives NULLIF('' || 'x', ''), which is 'x'; with both null
            // the joined text is '' and the result is null.
            out.append({SqlToken::Identifier, QStringLiteral("NULLIF(")});
            for (qsizetype k = 0; k < parts.size(); ++k) {
                if (k > 0)
                    out.append({SqlToken::Symbol, QStringLiteral(" || ")});
                out.append({SqlToken::Identifier, QStringLiteral("COALESCE(")});
                put(out, parts[k].first, parts[k].second, depth);
                out.append({SqlToken::Symbol, QStringLiteral(", '')")});
            }
            out.append({SqlToken::Symbol, QStringLiteral(", '')")});
        }
        i = parts.back().second + 1;
    }
    return out;
}

} // namespace

QVector<SqlToken> nullSafeConcatenation(const QVector<SqlToken>& tokens, Concatenation style)
{
    // A literal or comment left open runs to the end of the text and would
    // take in whatever the rewrite writes after it; the engine refuses such
    // a statement as written.
    if (!tokens.isEmpty()) {
        const SqlToken& last = tokens.back();
        const bool quoted = last.kind == SqlToken::String || last.kind == SqlToken::QuotedIdentifier
            || (last.kind == SqlToken::Comment && last.text.startsWith(QLatin1String("/*")));
        // An added space tells open from closed: a closed 'abc' and the space make two tokens,
        // while an unclosed 'abc takes the space in and stays one.
        if (quoted && tokenizeSql(last.text + u' ').size() == 1)
            return tokens;
    }
    return Concatenator(tokens, style).range(0, tokens.size());
}

} // namespace talmo::db::oracle
