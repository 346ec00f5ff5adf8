#include "main_window.h"

#include "lib/host_session.h"
#include "plugin.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>

MainWindow::MainWindow(HostSession& session, Plugin& plugin, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_plugin(plugin), m_log(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Talmo ERP - %1").arg(session.options().user));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* modal = new QPushButton(QStringLiteral("Comissões por Liquidação (modal)"), central);
    auto* modeless = new QPushButton(QStringLiteral("Comissões por Liquidação (não modal)"), central);
    layout->addWidget(modal);
    layout->addWidget(modeless);
    m_log->setReadOnly(true);
    layout->addWidget(m_log);
    setCentralWidget(central);
    connect(modal, &QPushButton::clicked, this, [this] { m_plugin.openCommissions(true); });
    connect(modeless, &QPushButton::clicked, this, [this] { m_plugin.openCommissions(false); });
    resize(640, 420);
}

void MainWindow::log(const QString& line)
{
    m_log->appendPlainText(line);
}

int MainWindow::runBatch(const QString& outFolder)
{
    QDir().mkpath(outFolder);
    QStringList report;
    report << QStringLiteral("Talmo reference host run, %1").arg(QDateTime::currentDateTime().toString(Qt::ISODate));
    report << QStringLiteral("database: %1").arg(QDir(m_session.options().folder).absolutePath());
    report << QStringLiteral("user: %1").arg(m_session.options().user);
    QSqlQuery left(m_session.database());
    left.exec(QStringLiteral("SELECT count(*) FROM talmo.talmo_session WHERE name LIKE '*BDE*%'"));
    left.next();
    report << QStringLiteral("session rows left after DBSync: %1").arg(left.value(0).toInt());

    // The modeless commission window opens and stays with the library.
    m_plugin.openCommissions(false);
    report << QStringLiteral("commission window opened modeless");

    QFile f(QDir(outFolder).filePath(QStringLiteral("host-run.txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    f.write(report.join(u'\n').toUtf8() + '\n');
    return 0;
}
