/*
 * Gathers a run's lines in memory, headed by the time, the database and the user, and writes them
 * out in one go in finish(). Nothing reaches the file before that call, so it has to come last.
 * Failures also go to std::cerr at once, and their count adds the closing line and decides the
 * exit status.
 */
#include "run_report.h"

#include "platform/files/safe_file.h"

#include <QDateTime>
#include <QDir>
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
    // Stays false when the folder cannot be made or writeFile throws a FileError, so finish() then
    // returns 1 even if no flow failed.
    bool written = false;
    try {
        if (!QDir().mkpath(m_outFolder))
            throw talmo::files::FileError(QStringLiteral("cannot make the folder %1").arg(m_outFolder));
        talmo::files::writeFile(path, m_lines.join(u'\n').toUtf8() + '\n');
        written = true;
    } catch (const talmo::files::FileError& e) {
        std::cerr << "talmo-host: " << e.what() << std::endl;
    }
    return written && !failed() ? 0 : 1;
}
