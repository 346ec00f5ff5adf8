#pragma once

#include <vector>

class QDateTime;
class QObject;
class QSqlDatabase;

namespace talmo::host {

// Starts the library at its first call: runs the start-up registrations, then
// creates the application object and the six start-up objects. Loading the
// library runs none of it, so no other unit's constants are read before they
// exist. Does nothing when started; needs the host's QApplication; refused
// once LibExit has run.
void startUp();
bool started();

// Starts the library and refuses, naming the cause, while the last DBSync
// failed: such a DBSync leaves the library bound to no session.
void requireSession();

void DBSync(QSqlDatabase* handle);
void LibExit();
void Ex_F_RComissoesLiquidacaoNovo(bool modal);

// The clock check: within three hours either way, both bounds included.
bool clocksAgree(const QDateTime& server, const QDateTime& local);

// Frees the application object and whatever it still owns; runs when the
// library is unloaded while the host's QApplication exists. Afterwards the
// library can be started again (the tests start it many times).
void shutDown();

// Where start-up registers the remote service contracts: each function listed
// here runs at every start-up, before the start-up objects are created, so it
// must be idempotent.
using Registration = void (*)();
std::vector<Registration>& startupRegistrations();

} // namespace talmo::host
