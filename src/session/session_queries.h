#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

namespace talmo::session {

// The company's name in upper case (only a-z are raised); "<Todas>" for 0 or
// less without asking the database; "" when no company has that code.
QString NomeEmpresa(double codigo);

// The current company's logo when it is stored as a Windows bitmap; nothing
// otherwise. Never throws: a missing logo must not stop a report.
std::optional<QImage> LogotipoEmpresa();

// The value of one column of the configuration row; null when the column is
// null or the table is empty. `coluna` must be a plain identifier written in
// the library's code: anything else is refused with a DatabaseError.
QVariant ValorConfiguracao(const QString& coluna);

// The session's current company code (0 when none), as an int.
QVariant EmpresaAtual();

// The server's date and time.
QDateTime DataHoraServidor();

// The company's activity branch; "" when no company has that code.
QString RamoAtividadeEmpresa(double codigo);

} // namespace talmo::session
