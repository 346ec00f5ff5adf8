/*
 * Formats Qt values for googletest, which finds these overloads by argument-dependent lookup in
 * the global namespace.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Readable Qt values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
// An empty list prints as [""], just like a list of one empty string.
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << ('"' + l.join("\", \"") + '"').toStdString() << ']';
}
// Null is tested first because toString() would turn it into empty text.
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << (v.isNull() ? std::string("null") : v.toString().toStdString());
}
