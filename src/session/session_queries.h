#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace talmo::session {

// The server's date and time.
QDateTime DataHoraServidor();
// The session's current company code (0 when none).
QVariant EmpresaAtual();

} // namespace talmo::session
