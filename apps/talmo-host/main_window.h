#pragma once

#include <QMainWindow>

class HostSession;
class Plugin;
class QPlainTextEdit;

// The host's own window: opens the library's windows and prints.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(HostSession& session, Plugin& plugin, QWidget* parent = nullptr);

    // The offscreen run: every flow once, results written under outFolder.
    int runBatch(const QString& outFolder);

private:
    void log(const QString& line);

    HostSession& m_session;
    Plugin& m_plugin;
    QPlainTextEdit* m_log;
};
