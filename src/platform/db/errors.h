#pragma once

#include <QString>
#include <stdexcept>

class QSqlError;

namespace talmo::db {

// A failure reported by the database or by the data-access layer, carrying
// the database's own message text.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A field position past the end of a data set.
class IndexError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// What a failed call says: the database's own text, else the driver's, else
// `fallback`, which names the state. SQLite's "not an error" (the text of a
// connection whose last call succeeded) says nothing about the failure.
QString sqlErrorText(const QSqlError& error, const QString& fallback);

} // namespace talmo::db
