#pragma once

#include "platform/db/sql_tokenizer.h"

#include <QList>
#include <QStringList>

// The statement structure of Oracle SQL that every dialect of it reads the
// same way: anonymous blocks, procedure calls, dotted names, SET ROLE.
namespace talmo::db::oracle {

using Tokens = QVector<SqlToken>;

// Index of the first (last) token at or after (before) `from` that is code,
// not space or comment; -1 when there is none.
qsizetype nextCode(const Tokens& t, qsizetype from);
qsizetype prevCode(const Tokens& t, qsizetype from);
bool isSymbol(const Tokens& t, qsizetype i, const char* s);
// Reads the name "A.B.C" starting at i into `parts`; the index past its last name.
qsizetype readChain(const Tokens& t, qsizetype i, QStringList& parts);
// The ")" that closes the "(" at `open`, or -1.
qsizetype closingParenthesis(const Tokens& t, qsizetype open);

// One statement of an Oracle text. A procedure called inside an anonymous
// block ("PKG.PROC(:a);") comes apart: the routine's name and what follows
// it (its parenthesised arguments, or nothing).
struct Statement {
    Tokens tokens;
    bool call = false;
    QStringList routine;
    Tokens arguments;
};

// The statements of an Oracle text: those between BEGIN and END one by one,
// else the text itself without a trailing ";". Statements without code are
// left out.
QList<Statement> statements(const Tokens& tokens);

// "SET ROLE role" or "SET ROLE role IDENTIFIED BY password": the role and the
// password as written (a plain name in capitals, a quoted one unquoted).
struct RoleChange {
    QString role;
    QString password;
    bool identified = false;
};
bool readSetRole(const Tokens& tokens, RoleChange& change);

// A text as an SQL string literal.
QString quoteText(const QString& s);

// A word written in place of the token at i, spaced from a neighbour that
// touches it ("a=''or b" must not become "a=NULLor b").
SqlToken wordInPlaceOf(const Tokens& t, qsizetype i, const QString& word);

} // namespace talmo::db::oracle
