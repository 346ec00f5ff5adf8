/*
 * Prepares the divisors in a token list so that division gives a real result and a zero divisor
 * can be caught by ORA_DIVISOR. A first pass finds the operand after each slash and either edits a
 * literal in place or marks where a call opens and closes. A second pass copies the tokens and
 * adds the calls at the marks. The operators stay infix, and an operand that cannot be delimited
 * is left as written.
 */
#include "platform/db/sql_divisors.h"

#include <vector>

namespace talmo::db {

namespace {

using Tokens = QVector<SqlToken>;

qsizetype nextCode(const Tokens& t, qsizetype from)
{
    for (qsizetype i = from; i < t.size(); ++i)
        if (t[i].isCode())
            return i;
    return -1;
}

bool isSymbol(const Tokens& t, qsizetype i, QLatin1String s)
{
    return i >= 0 && i < t.size() && t[i].kind == SqlToken::Symbol && t[i].text == s;
}

// Index of the ")" closing the "(" at `open`, or -1.
qsizetype closingParen(const Tokens& t, qsizetype open)
{
    // Starts on the opening parenthesis itself, so the depth is 1 after the first step and 0 at
    // its match.
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (isSymbol(t, i, QLatin1String("(")))
            ++depth;
        else if (isSymbol(t, i, QLatin1String(")")) && --depth == 0)
            return i;
    }
    return -1;
}

// Index of the END closing the CASE at `start`, or -1.
qsizetype caseEnd(const Tokens& t, qsizetype start)
{
    int depth = 0;
    for (qsizetype i = start; i < t.size(); ++i) {
        if (t[i].isWord("CASE"))
            ++depth;
        else if (t[i].isWord("END") && --depth == 0)
            return i;
    }
    return -1;
}

// Last token of the operand that starts at `i` (signs, then one primary), or -1.
qsizetype operandEnd(const Tokens& t, qsizetype i)
{
    // A sign is part of the divisor, so "/ -b" is wrapped as "ORA_DIVISOR(-b)".
    while (isSymbol(t, i, QLatin1String("-")) || isSymbol(t, i, QLatin1String("+")))
        i = nextCode(t, i + 1);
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
            return closingParen(t, i);
        return tok.text == QLatin1String("?") ? i : -1;
    case SqlToken::Identifier:
        if (tok.isWord("CASE"))
            return caseEnd(t, i);
        // There is no keyword test here: a word after a slash is taken as the start of a name.
        [[fallthrough]];
    case SqlToken::QuotedIdentifier: {
        qsizetype last = i;
        for (;;) {
            const qsizetype dot = nextCode(t, last + 1);
            const qsizetype name = dot < 0 ? -1 : nextCode(t, dot + 1);
            if (!isSymbol(t, dot, QLatin1String(".")) || name < 0
                || (t[name].kind != SqlToken::Identifier && t[name].kind != SqlToken::QuotedIdentifier))
                break;
            // The divisor takes in the whole dotted name, so the call encloses "t.price" and not
            // just "t".
            last = name;
        }
        const qsizetype call = nextCode(t, last + 1);
        if (!isSymbol(t, call, QLatin1String("(")))
            return last;
        const qsizetype end = closingParen(t, call);
        // An analytic call runs on to the end of its window.
        const qsizetype over = end < 0 ? -1 : nextCode(t, end + 1);
        if (over >= 0 && t[over].isWord("OVER")) {
            const qsizetype window = nextCode(t, over + 1);
            return isSymbol(t, window, QLatin1String("(")) ? closingParen(t, window) : -1;
        }
        return end;
    }
    default:
        return -1;
    }
}

bool isWholeLiteral(const QString& text)
{
    // A point or an exponent fails the test: "100" is whole, while "2.5" and "2e3" are already
    // real.
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

bool isZeroLiteral(const QString& text)
{
    for (QChar c : text) {
        // Only the part before the exponent decides: "0.0e5" is zero, while "0.5" fails at the 5.
        if (c == u'e' || c == u'E')
            break;
        if (c != u'0' && c != u'.')
            return false;
    }
    return true;
}

} // namespace

Tokens guardDivisors(const Tokens& in)
{
    Tokens tokens = in;
    // One counter per token. Marking instead of inserting keeps the indexes valid while the scan
    // goes on.
    std::vector<int> opens(std::size_t(tokens.size()), 0), closes(std::size_t(tokens.size()), 0);
    bool any = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!isSymbol(tokens, i, QLatin1String("/")))
            continue;
        const qsizetype start = nextCode(tokens, i + 1);
        const qsizetype end = start < 0 ? -1 : operandEnd(tokens, start);
        if (end < 0)
            continue;
        // Holds for a bare number only. A zero goes on to be wrapped so that the call sees it, and
        // so does "-100", whose sign makes start and end differ.
        if (start == end && tokens[start].kind == SqlToken::Number && !isZeroLiteral(tokens[start].text)) {
            // "/ 100" needs no call, only a real divisor.
            if (isWholeLiteral(tokens[start].text))
                tokens[start].text += QLatin1String(".0");
            continue;
        }
        ++opens[std::size_t(start)];
        ++closes[std::size_t(end)];
        any = true;
    }
    // Not necessarily the input: literals may already have been changed, such as "100" to "100.0".
    if (!any)
        return tokens;
    Tokens out;
    out.reserve(tokens.size() + 8);
    // For "a / (b / c)" the marks lie on the outer parentheses and on c, which gives "a /
    // ORA_DIVISOR((b / ORA_DIVISOR(c)))".
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        for (int k = 0; k < opens[std::size_t(i)]; ++k) {
            out.append({SqlToken::Identifier, QStringLiteral("ORA_DIVISOR")});
            out.append({SqlToken::Symbol, QStringLiteral("(")});
        }
        out.append(tokens[i]);
        for (int k = 0; k < closes[std::size_t(i)]; ++k)
            out.append({SqlToken::Symbol, QStringLiteral(")")});
    }
    return out;
}

} // namespace talmo::db
