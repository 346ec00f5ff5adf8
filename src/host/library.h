#pragma once

class QDateTime;
class QObject;
class QSqlDatabase;

namespace talmo::host {

// Creates the application object and the six start-up objects; needs the
// host's QApplication. Does nothing when the library is already started.
void startUp();
bool started();

void DBSync(QSqlDatabase* handle);
void LibExit();
void Ex_F_RComissoesLiquidacaoNovo(bool modal);

// The clock check: within three hours either way, both bounds included.
bool clocksAgree(const QDateTime& server, const QDateTime& local);

} // namespace talmo::host

namespace talmo::host {
// Frees the application object and whatever it still owns (library unload).
void shutDown();
}
