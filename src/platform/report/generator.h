#pragma once

#include "platform/report/paginator.h"
#include "platform/report/report.h"
#include "platform/report/text_metrics.h"

#include <QDateTime>

#include <memory>
#include <unordered_map>

namespace talmo::report {

/// One generation of a report: walks the data, runs the events, lays out each
/// band into a measured block and hands the blocks to the paginator.
class Generator {
public:
    explicit Generator(Report& report, Report::PageReady pageReady = {});
    ~Generator();
    std::shared_ptr<Document> run();

private:
    struct ReportRun; // items of one report, gathered once per generation

    void runBody(Report& report, BlockSink& sink);
    bool printBand(Band* band, BlockSink& sink, bool keepWithNext, bool detail, Block* copy = nullptr);
    Block layoutBand(Band& band);
    Block runSubReport(SubReport& sub);
    Block pageBand(BandKind kind, int row);
    void openGroup(Group& group, ReportRun& run, BlockSink& sink);
    void closeGroup(Group& group, BlockSink& sink);
    int breakLevel(Report& report);
    ReportRun& runOf(Report& report);
    int mainRow() const;
    void addText(Block& block, TextItem& item, const QRectF& rect);
    quint16 penOf(const ReportItem& item, const PenStyle& pen);

    Report& m_report;
    Report::PageReady m_pageReady;
    std::shared_ptr<Document> m_doc;
    std::unique_ptr<TextMetrics> m_metrics;
    QDateTime m_printTime;
    std::unordered_map<const Report*, std::unique_ptr<ReportRun>> m_runs;
    std::unordered_map<const TextItem*, quint16> m_styles;
    std::unordered_map<const ReportItem*, quint16> m_pens;
    quint64 m_instanceSerial = 0;
};

} // namespace talmo::report
