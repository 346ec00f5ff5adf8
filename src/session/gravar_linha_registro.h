#pragma once

#include <QString>
#include <stdexcept>

class QIODevice;

namespace talmo::db {
class Query;
}

namespace talmo::session {

// A failed write to a file, with the system's own error text.
class InOutError : public std::runtime_error {
public:
    explicit InOutError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Writes the current row of `dados` as one delimited line ended by CR LF, in
// the Windows ANSI code page (characters it lacks become "?").
// quantidade > 0: fields 0 .. quantidade-1; otherwise fields up to the first
// holding exactly "#FIM#" (an IndexError past the last field when none does).
// modo 1: a leading separator; modo 0: none after the last value; modo 1 and 9
// trim values when the separator is not blank. Each piece reaches the device
// as soon as it is written: a failure raises InOutError and leaves the line
// partly written.
void GravarLinhaRegistro(talmo::db::Query& dados, int quantidade, const QString& separador, int modo, QIODevice& arquivo);

} // namespace talmo::session
