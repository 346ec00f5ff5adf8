#pragma once

// The sample host database the benchmarks run on, and the commission run a
// clerk starts over the sample's month for every agent.

#include "hostdb/commission.h"
#include "hostdb/host_database.h"
#include "hostdb/sample.h"
#include "reports/commission/commission_queries.h"
#include "reports/commission/commission_reports.h"

#include <QSqlDatabase>
#include <QString>

namespace talmo::bench {

// A new sample at `scale` in `folder`, open as the connection `name`.
inline QSqlDatabase sampleDatabase(const QString& folder, int scale, const QString& name = QStringLiteral("bench"))
{
    QSqlDatabase db = hostdb::openHostDatabase(folder, name, QStringLiteral("FATURAMENTO"));
    hostdb::SampleOptions options;
    options.scale = scale;
    db.transaction();
    hostdb::generateSample(db, options);
    db.commit();
    return db;
}

// Every agent over the sample's month.
inline reports::CommissionFilter sampleMonth()
{
    reports::CommissionFilter filter;
    filter.dataIni = hostdb::commission_sample::kPeriodStart;
    filter.dataFim = hostdb::commission_sample::kPeriodEnd;
    return filter;
}

// The report's heading of that run: every agent, every team.
inline reports::CommissionHeader everyAgentHeading(const reports::CommissionFilter& filter)
{
    reports::CommissionHeader header;
    header.dataIni = filter.dataIni;
    header.dataFim = filter.dataFim;
    header.agenteText = QStringLiteral("0");
    header.agenteLabel = QStringLiteral("<Todos>");
    header.equipeText = QStringLiteral("0");
    header.equipeLabel = QStringLiteral("<Todas>");
    return header;
}

} // namespace talmo::bench
