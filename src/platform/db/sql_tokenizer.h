#pragma once

#include <QString>
#include <QVector>

namespace talmo::db {

// A lexical token of an SQL text. Concatenating the texts of all tokens gives
// the original text back, so translators can rewrite some tokens and leave
// literals, quoted identifiers and comments exactly as written.
struct SqlToken {
    enum Kind { Space, Comment, String, QuotedIdentifier, Identifier, Number, Parameter, Symbol };
    Kind kind;
    QString text;

    bool isCode() const { return kind != Space && kind != Comment; }
    bool isWord(const char* word) const;
    // Parameter name without the leading colon.
    QString parameterName() const { return kind == Parameter ? text.mid(1) : QString(); }
};

QVector<SqlToken> tokenizeSql(const QString& sql);
QString joinTokens(const QVector<SqlToken>& tokens);

// Named parameters (":NAME") in order of appearance, outside literals and comments.
QStringList sqlParameterNames(const QString& sql);

// The text with every surrogate that has no partner replaced by U+FFFD.
// Engines decode a lone high surrogate together with whatever follows it, so
// a quote right after one would vanish from a literal and end it early; a
// well-formed text reaches them exactly as it was quoted.
QString wellFormedText(const QString& text);

} // namespace talmo::db
