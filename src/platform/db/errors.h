#pragma once

#include <QString>
#include <stdexcept>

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

} // namespace talmo::db
