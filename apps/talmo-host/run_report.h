#pragma once

#include <QString>
#include <QStringList>

// What an offscreen run of the host did, one line a step, written to
// host-run.txt in the output folder. A failed flow is a line of its own and
// makes the run's exit status non-zero.
class RunReport {
public:
    RunReport(const QString& outFolder, const QString& database, const QString& user);

    void add(const QString& line);
    void failure(const QString& flow, const QString& message);
    bool failed() const { return m_failures > 0; }

    // Writes the report; the run's exit status: 0 only when every flow went
    // well and the report was written.
    int finish();

private:
    QString m_outFolder;
    QStringList m_lines;
    int m_failures = 0;
};
