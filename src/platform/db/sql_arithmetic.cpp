/*
 * Rewrites infix arithmetic in a token list as nested calls of the ORA_ functions, leaving the
 * other tokens in their order. The work is a mutual recursion: range gathers a chain of operands
 * and operators, emitChain splits the chain by precedence into calls, and emitOperand sends the
 * inside of parentheses and CASE back to range. operandEnd decides what counts as an operand, and
 * so where a chain starts and stops. The input list is only read; each level builds a new one. A
 * statement that ends inside an open quote is returned unchanged.
 */
#include "platform/db/sql_arithmetic.h"

#include <QSet>

namespace talmo::db {

namespace {

using Tokens = QVector<SqlToken>;

// An operand: its first and last token, unary signs included.
struct Operand {
    // Both ends are inclusive indexes into the rewriter's token list.
    qsizetype first;
    qsizetype last;
};

// Keeps a reference to the tokens, so the list must outlive the rewriter. The searches look before
// `end` and return -1 when they find nothing.
class Rewriter {
public:
    explicit Rewriter(const Tokens& tokens) : t(tokens) {}

    Tokens range(qsizetype begin, qsizetype end) const;

private:
    qsizetype nextCode(qsizetype from, qsizetype end) const
    {
        for (qsizetype i = from; i < end; ++i)
            if (t[i].isCode())
                return i;
        return -1;
    }
    bool isSymbol(qsizetype i, const char* s) const
    {
        // An index of -1 answers false, so the result of a failed search can be passed straight
        // in.
        return i >= 0 && i < t.size() && t[i].kind == SqlToken::Symbol && t[i].text == QLatin1String(s);
    }
    bool isOperator(qsizetype i) const
    {
        return isSymbol(i, "+") || isSymbol(i, "-") || isSymbol(i, "*") || isSymbol(i, "/");
    }
    qsizetype closing(qsizetype open, qsizetype end) const;
    qsizetype caseEnd(qsizetype start, qsizetype end) const;
    qsizetype operandEnd(qsizetype i, qsizetype end) const;
    void emitOperand(Tokens& out, const Operand& o) const;
    void emitChain(Tokens& out, const std::vector<Operand>& operands, const QStringList& ops, int from, int to) const;

    const Tokens& t;
    // Counts the range calls now nested in each other; mutable because the rewriting methods are
    // const.
    mutable int m_depth = 0;
};

// Nesting past this is left as written rather than risk the stack.
constexpr int kMaxDepth = 200;

// Words that never start a value.
bool isKeyword(const SqlToken& tok)
{
    // These words stop an operand. Without them "SELECT * FROM t" would read as SELECT multiplied
    // by FROM and come out as one ORA_MUL call.
    static const QSet<QString> words = {
        "SELECT", "FROM",     "WHERE",    "AND",     "OR",        "NOT",       "AS",      "ON",     "JOIN",
        "LEFT",   "RIGHT",    "INNER",    "OUTER",   "FULL",      "CROSS",     "NATURAL", "USING",  "GROUP",
        "BY",     "ORDER",    "HAVING",   "UNION",   "INTERSECT", "MINUS",     "EXCEPT",  "ALL",    "DISTINCT",
        "UNIQUE", "WHEN",     "THEN",     "ELSE",    "END",       "IS",        "IN",      "LIKE",   "ESCAPE",
        "BETWEEN", "EXISTS",  "WITH",     "OVER",    "PARTITION", "ASC",       "DESC",    "NULLS",  "FIRST",
        "LAST",   "ROWS",     "RANGE",    "PRECEDING", "FOLLOWING", "CURRENT", "UNBOUNDED", "INTO", "VALUES",
        "SET",    "UPDATE",   "INSERT",   "DELETE",  "LIMIT",     "OFFSET",    "COLLATE", "CONNECT", "START",
        "PRIOR",  "FOR",      "RETURNING", "BEGIN",  "DECLARE",   "TABLE",     "INDEX",   "VIEW",   "CREATE",
        "DROP",   "ALTER",    "PRAGMA",   "COMMIT",  "ROLLBACK",  "SAVEPOINT", "RELEASE", "TO",     "IF",
        "DATE",   "TIMESTAMP", "INTERVAL",
    };
    return tok.kind == SqlToken::Identifier && words.contains(tok.text.toUpper());
}

qsizetype Rewriter::closing(qsizetype open, qsizetype end) const
{
    // In "(a + (b))" the depth goes 1, 2, 1, 0, so the last parenthesis is the match. Parentheses
    // inside literals are part of a String token and do not count.
    int depth = 0;
    for (qsizetype i = open; i < end; ++i) {
        if (isSymbol(i, "("))
            ++depth;
        else if (isSymbol(i, ")") && --depth == 0)
            return i;
    }
    return -1;
}

qsizetype Rewriter::caseEnd(qsizetype start, qsizetype end) const
{
    // Counted like parentheses, so the END of a nested CASE does not close the outer one.
    int depth = 0;
    for (qsizetype i = start; i < end; ++i) {
        if (t[i].isWord("CASE"))
            ++depth;
        else if (t[i].isWord("END") && --depth == 0)
            return i;
    }
    return -1;
}

// Last token of the operand starting at `i` (signs, then one value), or -1.
qsizetype Rewriter::operandEnd(qsizetype i, qsizetype end) const
{
    // Signs belong to the operand: in "a - -b" the first minus is the operator and the operand is
    // "-b". If nothing follows a sign, i becomes -1 and the loop ends.
    while (isSymbol(i, "-") || isSymbol(i, "+"))
        i = nextCode(i + 1, end);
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
        // Only the first word of a name is tested; parts after a dot are not, so "t.date" is still
        // one operand.
        if (isKeyword(tok))
            return -1;
        [[fallthrough]];
    case SqlToken::QuotedIdentifier: {
        qsizetype last = i;
        // Follows a dotted name as far as it goes. In "a.*" no name follows the dot, so the
        // operand is just "a", and the dot and star are copied as they stand.
        for (;;) {
            const qsizetype dot = nextCode(last + 1, end);
            const qsizetype name = dot < 0 ? -1 : nextCode(dot + 1, end);
            if (!isSymbol(dot, ".") || name < 0
                || (t[name].kind != SqlToken::Identifier && t[name].kind != SqlToken::QuotedIdentifier))
                break;
            last = name;
        }
        const qsizetype call = nextCode(last + 1, end);
        if (!isSymbol(call, "("))
            return last;
        const qsizetype close = closing(call, end);
        // An analytic call runs on to the end of its window.
        const qsizetype over = close < 0 ? -1 : nextCode(close + 1, end);
        if (over >= 0 && t[over].isWord("OVER")) {
            const qsizetype window = nextCode(over + 1, end);
            return isSymbol(window, "(") ? closing(window, end) : -1;
        }
        return close;
    }
    default:
        return -1;
    }
}

void Rewriter::emitOperand(Tokens& out, const Operand& o) const
{
    // Copies the operand token by token, except that nested arithmetic is rewritten: in "f(a + 1)"
    // the name and parentheses stay and the inside becomes "ORA_ADD(a, 1)". operandEnd has already
    // matched these pairs within the operand, so both searches here succeed.
    for (qsizetype i = o.first; i <= o.last; ++i) {
        if (isSymbol(i, "(")) {
            const qsizetype close = closing(i, o.last + 1);
            out.append(t[i]);
            out.append(range(i + 1, close));
            out.append(t[close]);
            i = close;
        } else if (t[i].isWord("CASE")) {
            const qsizetype e = caseEnd(i, o.last + 1);
            out.append(t[i]);
            out.append(range(i + 1, e));
            out.append(t[e]);
            i = e;
        } else {
            out.append(t[i]);
        }
    }
}

// Operands from..to joined by ops[from..to-1]: the last + or - is the root,
// else the last * or /, as both pairs associate to the left.
void Rewriter::emitChain(Tokens& out, const std::vector<Operand>& operands, const QStringList& ops, int from,
                         int to) const
{
    // A lone operand ends the recursion and gets no call of its own.
    if (from == to) {
        emitOperand(out, operands[std::size_t(from)]);
        return;
    }
    int root = -1;
    // The root is computed last, so it becomes the outermost call. For "a - b * c - d" it is the
    // second minus: the left side holds a, b and c, and the result is "ORA_SUB(ORA_SUB(a,
    // ORA_MUL(b, c)), d)".
    for (int k = to - 1; k >= from && root < 0; --k)
        if (ops[k] == QLatin1String("+") || ops[k] == QLatin1String("-"))
            root = k;
    // Reached with a root of -1 only when the chain has just * and /; the first step then takes
    // the last of them.
    for (int k = to - 1; k >= from && root < 0; --k)
        root = k;
    const QString& op = ops[root];
    const char* name = op == QLatin1String("+")   ? "ORA_ADD"
                       : op == QLatin1String("-") ? "ORA_SUB"
                       : op == QLatin1String("*") ? "ORA_MUL"
                                                  : "ORA_DIV";
    // The call takes the place of an operand that may have touched what was
    // before it: glued to a word or a colon, the name would read as part of it.
    if (!out.isEmpty() && out.back().kind != SqlToken::Space && !out.back().text.isEmpty()) {
        const QChar before = out.back().text.back();
        if (before != u'(' && before != u',' && !before.isSpace())
            out.append({SqlToken::Space, QStringLiteral(" ")});
    }
    out.append({SqlToken::Identifier, QString::fromLatin1(name)});
    out.append({SqlToken::Symbol, QStringLiteral("(")});
    emitChain(out, operands, ops, from, root);
    out.append({SqlToken::Symbol, QStringLiteral(",")});
    out.append({SqlToken::Space, QStringLiteral(" ")});
    emitChain(out, operands, ops, root + 1, to);
    out.append({SqlToken::Symbol, QStringLiteral(")")});
}

// Rewrites the tokens from `begin` up to but not including `end`. Each pass of the loop copies one
// token or consumes one whole chain, so i moves forward every time.
Tokens Rewriter::range(qsizetype begin, qsizetype end) const
{
    Tokens out;
    if (m_depth >= kMaxDepth) {
        out.append(Tokens(t.begin() + begin, t.begin() + end));
        return out;
    }
    ++m_depth;
    qsizetype i = begin;
    while (i < end) {
        if (!t[i].isCode()) {
            out.append(t[i++]);
            continue;
        }
        // operands always holds one entry more than ops, as emitChain requires: an operator is
        // added only once a complete operand is known to follow it.
        std::vector<Operand> operands;
        QStringList ops;
        qsizetype at = i;
        for (;;) {
            const qsizetype last = operandEnd(at, end);
            if (last < 0)
                break;
            operands.push_back({at, last});
            const qsizetype op = nextCode(last + 1, end);
            const qsizetype next = op < 0 ? -1 : nextCode(op + 1, end);
            // When no operand follows, the chain stops before the operator, which the outer loop
            // then copies unchanged.
            if (!isOperator(op) || next < 0 || operandEnd(next, end) < 0)
                break;
            ops << t[op].text;
            at = next;
        }
        if (operands.empty()) {
            // A keyword, a comma or an unmatched parenthesis starts no operand. It is copied alone
            // and the next token is tried, so arithmetic after it is still found.
            out.append(t[i++]);
            continue;
        }
        emitChain(out, operands, ops, 0, int(operands.size()) - 1);
        // Spaces and the like between the operands are not carried over; emitChain writes its own
        // separators.
        i = operands.back().last + 1;
    }
    --m_depth;
    return out;
}

} // namespace

namespace {

// A quote left open runs to the end of the text: a parenthesis added after
// it would land inside the literal, so such a statement stays as written.
bool endsInOpenLiteral(const Tokens& tokens)
{
    if (tokens.isEmpty())
        return false;
    const SqlToken& last = tokens.back();
    if (last.kind != SqlToken::String && last.kind != SqlToken::QuotedIdentifier)
        return false;
    const QChar quote = last.kind == SqlToken::String ? u'\'' : u'"';
    // A closed literal has an even number of quotes, doubled ones included: 'it''s' has four,
    // while an unclosed 'it has one.
    return last.text.size() < 2 || last.text.count(quote) % 2 != 0;
}

} // namespace

Tokens decimalArithmetic(const Tokens& tokens)
{
    if (endsInOpenLiteral(tokens))
        return tokens;
    return Rewriter(tokens).range(0, tokens.size());
}

} // namespace talmo::db
