#include "run_report.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <iostream>

RunReport::RunReport(const QString& outFolder, const QString& database, const QString& user)
    : m_outFolder(outFolder)
{
    m_lines << QStringLiteral("Talmo reference host run, %1").arg(QDateTime::currentDateTime().toString(Qt::ISODate));
    m_lines << QStringLiteral("database: %1").arg(database);
    m_lines << QStringLiteral("user: %1").arg(user);
}

void RunReport::add(const QString& line)
{
    m_lines << line;
}

void RunReport::failure(const QString& flow, const QString& message)
{
    m_lines << QStringLiteral("%1: error: %2").arg(flow, message);
    std::cerr << "talmo-host: " << flow.toStdString() << ": " << message.toStdString() << std::endl;
    ++m_failures;
}

int RunReport::finish()
{
    if (failed())
        m_lines << QStringLiteral("failed: %1 flow(s)").arg(m_failures);
    const QString path = QDir(m_outFolder).filePath(QStringLiteral("host-run.txt"));
    QSaveFile f(path);
    bool written = QDir().mkpath(m_outFolder) && f.open(QIODevice::WriteOnly | QIODevice::Text);
    if (written) {
        f.write(m_lines.join(u'\n').toUtf8() + '\n');
        written = f.commit();
    }
    if (!written)
        std::cerr << "talmo-host: cannot write " << path.toStdString() << ": " << f.errorString().toStdString()
                  << std::endl;
    return written && !failed() ? 0 : 1;
}
