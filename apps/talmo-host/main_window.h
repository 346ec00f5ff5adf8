#pragma once

#include <QMainWindow>
#include <QPointer>

namespace talmo::db {
class Database;
}
class HostSession;
class TF_Espelho_Nota_Saida;
class Plugin;
class QComboBox;
class QPlainTextEdit;
class RunReport;

// The host's own window: opens the library's windows and prints.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(HostSession& session, Plugin& plugin, QWidget* parent = nullptr);

    // The offscreen run: every flow once, results written under outFolder;
    // a flow that fails is reported and the next one runs.
    void runBatch(const QString& outFolder, RunReport& report);

private:
    void log(const QString& line);
    void openInvoiceWindow();
    // One of the library's lookup dialogs over the sample table chosen in m_lookupTable.
    void openLookup(const QString& dialogName);
    void printMirrorInvoices(const QString& entryName, QObject* const* window);
    // Offscreen: every invoice of the session's company through one layout, once per output kind.
    void batchMirrorInvoices(const QString& outFolder, const QString& entryName, RunReport& report);
    // Offscreen: the commission window of the sample's period, its picture,
    // both reports to PDF and the reference agent's commission file.
    void batchCommissions(const QString& outFolder, RunReport& report);

    HostSession& m_session;
    Plugin& m_plugin;
    QPlainTextEdit* m_log;
    QComboBox* m_lookupTable = nullptr;
    // The host's own database object for its windows, bound to the session.
    talmo::db::Database* m_database;
    QPointer<TF_Espelho_Nota_Saida> m_invoiceWindow;
};
