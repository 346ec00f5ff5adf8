// A stretching memo 100 mm wide holding one unbroken word of 40,000 to
// 1,000,000 characters, and the same length of ordinary words: the CPU
// seconds to generate the report, the pages and lines it makes, the widest
// line against the box, and the peak memory. Each case runs in a process of
// its own, so the peak it reports is that case's own.
//
//   memo_wrap_bench                  every case up to 1,000,000 characters
//   memo_wrap_bench 160000           every case up to that length
#include "platform/report/report.h"
#include "platform/report/report_items.h"
#include "platform/report/text_metrics.h"
#include "child_run.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace talmo;

namespace {

constexpr double kMemoWidth = 100;

QString textOf(const char* kind, int length)
{
    if (std::string(kind) == "word")
        return QString(length, u'W');
    // Words of five to nine letters, as a description reads.
    QString out;
    out.reserve(length);
    for (int i = 0; out.size() < length; ++i)
        out += QString(5 + i % 5, QChar(u'a' + i % 26)) + u' ';
    out.truncate(length);
    return out;
}

// One case, in this process: prints "cpu pages lines widest".
int runCase(const char* kind, int length)
{
    report::Report r;
    report::Band* detail = r.addBand(report::BandKind::Detail, QStringLiteral("Detalhe"), 4);
    report::Label* memo = detail->addLabel(QStringLiteral("Memo"), QRectF(0, 0, kMemoWidth, 4), textOf(kind, length));
    memo->setFont(8);
    memo->setStretch(true);
    const double start = bench::cpuSeconds();
    const report::DocumentPtr doc = r.generate();
    const double cpu = bench::cpuSeconds() - start;
    report::TextMetrics metrics(*doc);
    qsizetype lines = 0;
    double widest = 0;
    for (const report::Page& page : doc->pages)
        for (const report::DrawOp& op : page.ops)
            if (op.kind == report::DrawOp::Text) {
                ++lines;
                widest = std::max(widest, metrics.widthMm(op.text, op.style));
            }
    std::printf("%.3f %d %lld %.1f\n", cpu, doc->pageCount(), static_cast<long long>(lines), widest);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--case") {
        QApplication app(argc, argv);
        return runCase(argv[2], std::atoi(argv[3]));
    }
    const int upTo = argc > 1 ? std::atoi(argv[1]) : 1000000;
    std::printf("memo %.0f mm wide, Arial 8 pt, generated to pages (CPU seconds, peak memory of the run)\n", kMemoWidth);
    std::printf("%-6s %9s %9s %7s %9s %12s %10s\n", "text", "chars", "CPU s", "pages", "lines", "widest mm", "peak MiB");
    for (const char* kind : {"word", "words"})
        for (int length : {40000, 80000, 160000, 1000000}) {
            if (length > upTo)
                continue;
            const bench::ChildRun run = bench::runChild(
                QByteArray(argv[0]), {QByteArrayLiteral("--case"), QByteArray(kind), QByteArray::number(length)});
            double cpu = 0, widest = 0;
            int pages = 0;
            long long lines = 0;
            std::sscanf(run.output.c_str(), "%lf %d %lld %lf", &cpu, &pages, &lines, &widest);
            std::printf("%-6s %9d %9.3f %7d %9lld %12.1f %10.1f\n", kind, length, cpu, pages, lines, widest,
                        double(run.peakKb) / 1024.0);
            std::fflush(stdout);
        }
    return 0;
}
