/*
 * Turns a report and its query rows into the pages of a Document. run() checks the geometry, then
 * runBody() walks the rows and sends bands through printBand() and layoutBand() as blocks to a
 * sink: a Paginator for the main report, a StackedBlocks for a sub-report, which layoutBand() runs
 * recursively and merges into the parent's block. The paginator calls back into pageBand() for
 * page headers and footers, so these must leave the query where they found it. Totals, group state
 * and repeated-value memory live in the report's own objects and are reset as runs and groups
 * start.
 */
#include "platform/report/generator.h"

#include "platform/db/decimal.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <algorithm>
#include <cmath>

namespace talmo::report {

namespace {

constexpr double kEps = kEpsMm;

// Null when the report has no pipeline, or when the pipeline has no query or its query has been
// destroyed.
db::Query* queryOf(const Report& report)
{
    DataPipeline* p = report.dataPipeline();
    return p ? p->dataSet() : nullptr;
}

void fire(const std::function<void()>& event)
{
    if (event)
        event();
}

DrawOp opAt(DrawOp::Kind kind, const QRectF& rect, quint16 style)
{
    DrawOp op;
    op.kind = kind;
    op.x = float(rect.x());
    op.y = float(rect.y());
    op.w = float(rect.width());
    op.h = float(rect.height());
    op.style = style;
    return op;
}

// The items of a band in print order: top to bottom, then as added.
std::vector<ReportItem*> sortedItems(const Band& band)
{
    std::vector<ReportItem*> items = band.items();
    // layoutBand() needs this order: an item is pushed down only by stretches recorded before it.
    // The stable sort keeps items with equal tops in the order added, which is also the order of
    // their ops.
    std::stable_sort(items.begin(), items.end(),
                     [](const ReportItem* a, const ReportItem* b) { return a->geometry().top() < b->geometry().top(); });
    return items;
}

// Every band of a report: its own, then each group's header and footer.
std::vector<Band*> bandsOf(const Report& report)
{
    std::vector<Band*> bands;
    for (BandKind k : {BandKind::Title, BandKind::PageHeader, BandKind::Detail, BandKind::PageFooter, BandKind::Summary})
        if (Band* b = report.band(k))
            bands.push_back(b);
    for (Group* g : report.groups()) {
        bands.push_back(g->header());
        bands.push_back(g->footer());
    }
    return bands;
}

// How far from the page an item or a band may reach: ten pages. Geometry
// beyond it, or not finite, is a mistake of the layout, and laying it out
// would make millions of empty pages.
constexpr double kPagesOfReach = 10;

QString mm(double v)
{
    return QString::number(v, 'g', 6);
}

// Throws for the first band or item out of reach, going down into sub-reports, which are held to
// the main page's size too. On a 210 x 297 mm page the limits are 2100 mm across and 2970 mm down.
void checkGeometry(const Report& report, const QSizeF& page)
{
    const double width = kPagesOfReach * page.width();
    const double height = kPagesOfReach * page.height();
    auto within = [](double v, double limit) { return std::isfinite(v) && std::abs(v) <= limit; };
    const std::vector<Band*> bands = bandsOf(report);
    for (const Band* band : bands) {
        if (!within(band->height(), height) || band->height() < 0)
            throw ReportError(QStringLiteral("A banda %1 tem uma altura inválida: %2 mm (de 0 a %3 mm, dez páginas).")
                                  .arg(band->objectName(), mm(band->height()), mm(height)));
        for (const ReportItem* item : band->items()) {
            const QRectF g = item->geometry();
            if (!within(g.left(), width) || !within(g.right(), width) || !within(g.top(), height)
                || !within(g.bottom(), height))
                throw ReportError(QStringLiteral("O item %1 da banda %2 está fora do alcance da página: x %3, y %4, "
                                                 "largura %5, altura %6 mm (até %7 mm na horizontal e %8 mm na "
                                                 "vertical, dez páginas).")
                                      .arg(item->objectName(), band->objectName(), mm(g.x()), mm(g.y()),
                                           mm(g.width()), mm(g.height()), mm(width), mm(height)));
            if (item->kind() == ReportItem::SubReportKind)
                checkGeometry(*static_cast<const SubReport*>(item)->report(), page);
        }
    }
}

} // namespace

struct Generator::ReportRun {
    std::unordered_map<const Band*, std::vector<ReportItem*>> items;
    std::vector<DBCalc*> calcs;
    std::vector<DBText*> suppressing;
    quint64 instance = 0; // of the run itself, for suppression without a group
};

Generator::Generator(Report& report, Report::PageReady pageReady)
    : m_report(report), m_pageReady(std::move(pageReady))
{
}

Generator::~Generator() = default;

// Builds the entry on first use and returns the same one afterwards. Entries are held by pointer,
// so the reference runBody() keeps stays valid when a sub-report met on the way adds its own.
Generator::ReportRun& Generator::runOf(Report& report)
{
    auto& slot = m_runs[&report];
    if (slot)
        return *slot;
    slot = std::make_unique<ReportRun>();
    const std::vector<Band*> bands = bandsOf(report);
    for (Band* b : bands) {
        slot->items[b] = sortedItems(*b);
        for (ReportItem* item : b->items()) {
            if (auto* calc = qobject_cast<DBCalc*>(item))
                slot->calcs.push_back(calc);
            if (auto* text = qobject_cast<DBText*>(item); text && text->suppressRepeatedValues())
                slot->suppressing.push_back(text);
        }
    }
    return *slot;
}

std::shared_ptr<Document> Generator::run()
{
    checkGeometry(m_report, m_report.pageSizeMm());
    m_doc = std::make_shared<Document>();
    m_doc->pageSizeMm = m_report.pageSizeMm();
    m_doc->title = m_report.title();
    m_metrics = std::make_unique<TextMetrics>(*m_doc);
    m_printTime = QDateTime::currentDateTime();

    const QMarginsF margins = m_report.margins();
    const QSizeF page = m_report.pageSizeMm();
    Band* footer = m_report.band(BandKind::PageFooter);
    const double footerHeight = footer ? footer->height() : 0;
    // Still false when m_pageReady receives a page, so page counts show as dots; the total is
    // known only after finish().
    m_doc->finished = false;
    // The body ends above the footer: with a 297 mm page, a 10 mm bottom margin and an 8 mm footer
    // it stops at 279 mm.
    Paginator paginator(margins.top(), page.height() - margins.bottom() - footerHeight,
                        {[this](int row) { return pageBand(BandKind::PageHeader, row); },
                         [this](int row) { return pageBand(BandKind::PageFooter, row); },
                         [this](Page&& done) {
                             m_doc->pages.push_back(std::move(done));
                             if (m_pageReady)
                                 m_pageReady(m_doc);
                         }});
    runBody(m_report, paginator);
    paginator.finish();
    m_doc->finished = true;
    return m_doc;
}

// The main query's row counted from 1, or 0 when there is none to return to. Blocks of sub-reports
// carry it too, since page bands follow the main report.
int Generator::mainRow() const
{
    db::Query* q = queryOf(m_report);
    return q && q->isActive() ? q->recNo() : 0;
}

Block Generator::pageBand(BandKind kind, int row)
{
    Band* band = m_report.band(kind);
    if (!band)
        return {};
    // The page's bands see the row printing when the page started or ended,
    // even when the paginator decided it after reading on.
    db::Query* q = queryOf(m_report);
    // Remember the position, visit the row asked for and go back afterwards. recNo() counts from 1
    // and moveTo() from 0, so row 5 is moveTo(4).
    const int current = q && q->isActive() ? q->recNo() : 0;
    const bool atEnd = q && q->eof();
    const bool move = row > 0 && current > 0 && row != current;
    if (move)
        q->moveTo(row - 1);
    Block block;
    fire(band->m_beforePrint);
    if (band->isVisible()) {
        block = layoutBand(*band);
        fire(band->m_afterPrint);
    }
    if (move) {
        // The query may already have been at its end; next() from the last row restores that state
        // without leaving the row.
        q->moveTo(current - 1);
        if (atEnd)
            q->next();
    }
    if (kind == BandKind::PageFooter)
        block.height = band->height(); // the footer's place is fixed
    return block;
}

// False means no band or an invisible one. The before event fires ahead of the visibility test, so
// a handler can show or hide the band for the current row; the after event fires only for a band
// that was added. copy is filled before the block is moved away.
bool Generator::printBand(Band* band, BlockSink& sink, bool keepWithNext, bool detail, Block* copy)
{
    if (!band)
        return false;
    fire(band->m_beforePrint);
    if (!band->isVisible())
        return false;
    Block block = layoutBand(*band);
    block.row = mainRow();
    block.keepWithNext = keepWithNext && block.height > kEps;
    block.keepTogether = band->keepTogether();
    block.detail = detail;
    if (copy)
        *copy = block;
    sink.add(std::move(block));
    fire(band->m_afterPrint);
    return true;
}

// Starts a group at the current row, whose value breakLevel() will compare against. Totals tied to
// the group return to zero before the header prints, and the new instance number makes suppressed
// values show again. The new page is asked for before the keep-together span opens.
void Generator::openGroup(Group& group, ReportRun& run, BlockSink& sink)
{
    db::Query* q = queryOf(*group.m_report);
    group.m_value = DataPipeline::fieldOf(*q, group.m_breakField, group.m_position).value();
    group.m_instance = ++m_instanceSerial;
    for (DBCalc* calc : run.calcs)
        if (calc->resetGroup() == &group)
            calc->m_value = 0;
    if (group.newPage())
        sink.newPage();
    if (group.keepTogether())
        sink.beginKeepTogether();
    Block header;
    const bool printed = printBand(group.header(), sink, true, false, group.reprintHeaderOnSubsequentPages() ? &header : nullptr);
    group.m_repeating = printed && group.reprintHeaderOnSubsequentPages() && header.height > kEps;
    if (group.m_repeating)
        sink.pushRepeatedHeader(header);
}

// Called innermost group first, which keeps the pops matched with the pushes of openGroup(). The
// header is withdrawn only after the footer is added, so it still counts as repeating for the
// footer.
void Generator::closeGroup(Group& group, BlockSink& sink)
{
    printBand(group.footer(), sink, false, false);
    if (group.m_repeating)
        sink.popRepeatedHeader();
    group.m_repeating = false;
    if (group.keepTogether())
        sink.endKeepTogether();
}

// Index of the outermost group whose value differs from the current row, or the group count when
// none does. With groups by customer and order, a new customer gives 0; runBody() then also ends
// the order group, even if its value is unchanged.
int Generator::breakLevel(Report& report)
{
    db::Query* q = queryOf(report);
    const auto& groups = report.groups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Group& g = *groups[i];
        const db::Field& f = DataPipeline::fieldOf(*q, g.m_breakField, g.m_position);
        if (f.value() != g.m_value)
            return int(i);
    }
    return int(groups.size());
}

// Prints one pass of a report, for a sub-report once each time its item is laid out. Totals and
// repeated-value memory are cleared first, so nothing carries over from the previous pass.
void Generator::runBody(Report& report, BlockSink& sink)
{
    ReportRun& run = runOf(report);
    fire(report.m_beforePrint);
    for (DBCalc* calc : run.calcs)
        calc->m_value = 0;
    run.instance = ++m_instanceSerial;
    for (DBText* text : run.suppressing) {
        text->m_lastText.clear();
        text->m_lastInstance = 0;
    }

    db::Query* q = queryOf(report);
    if (q && !q->isActive())
        q->open();
    bool rows = false;
    if (q) {
        q->first();
        rows = !q->eof();
    }
    // A sub-report without rows, or without a query, prints nothing, not even its title or
    // summary. The main report goes on and prints those, and without a query also one detail band.
    if (report.isSubReport() && !rows) {
        fire(report.m_afterPrint);
        return;
    }
    sink.begin(mainRow());

    printBand(report.band(BandKind::Title), sink, false, false);
    const auto& groups = report.groups();
    const int n = int(groups.size());
    if (!q) {
        printBand(report.band(BandKind::Detail), sink, false, true);
    } else if (rows) {
        for (Group* g : groups)
            openGroup(*g, run, sink);
        for (;;) {
            // Values are added before the detail band prints, so a running total includes its own
            // row. For rows 10 and 20 followed by 5 in a new group, a total reset by that group
            // prints 30 in the footer, then restarts at 5.
            for (DBCalc* calc : run.calcs) {
                if (calc->calcType() == DBCalc::Count) {
                    calc->m_value += 1;
                } else {
                    const db::Field& f = DataPipeline::fieldOf(*q, calc->dataField(), calc->m_position);
                    // The rows hold decimals: keep the sum the decimal they add up to,
                    // or a total ending in a half cent rounds the wrong way.
                    calc->m_value = db::decimalValue(calc->m_value + f.asFloat());
                }
            }
            printBand(report.band(BandKind::Detail), sink, false, true);
            q->next();
            if (q->eof()) {
                // next() at the last row stays on it: the footers see it.
                for (int i = n - 1; i >= 0; --i)
                    closeGroup(*groups[std::size_t(i)], sink);
                break;
            }
            const int level = breakLevel(report);
            if (level < n) {
                // The break shows only on the first row of the next group, so the query steps back
                // for the footers to see the last row of the group that ends, then forward for the
                // new headers.
                q->prior();
                for (int i = n - 1; i >= level; --i)
                    closeGroup(*groups[std::size_t(i)], sink);
                q->next();
                for (int i = level; i < n; ++i)
                    openGroup(*groups[std::size_t(i)], run, sink);
            }
        }
    }
    printBand(report.band(BandKind::Summary), sink, false, false);
    fire(report.m_afterPrint);
}

Block Generator::runSubReport(SubReport& sub)
{
    StackedBlocks stack;
    runBody(*sub.report(), stack);
    return stack.take();
}

quint16 Generator::penOf(const ReportItem& item, const PenStyle& pen)
{
    auto [it, added] = m_pens.try_emplace(&item, 0);
    if (added)
        it->second = m_doc->addPenStyle(pen);
    return it->second;
}

// Appends exactly one op, which layoutBand() relies on when it takes block.ops.back() to add flags
// or split the text into lines.
void Generator::addText(Block& block, TextItem& item, const QRectF& rect)
{
    auto [it, added] = m_styles.try_emplace(&item, 0);
    if (added)
        it->second = m_doc->addTextStyle(item.style());
    DrawOp op = opAt(DrawOp::Text, rect, it->second);
    op.align = quint16(item.alignment());
    op.text = item.text();
    // Only a text that overflows pays for a clip on every device.
    if (item.clipped() && !item.stretches() && m_metrics->widthMm(op.text, op.style) > rect.width())
        op.flags |= DrawOp::Clipped;
    block.ops.push_back(std::move(op));
}

Block Generator::layoutBand(Band& band)
{
    Block block;
    ReportRun& run = runOf(*band.report());
    const double xOrigin = band.report()->isSubReport() ? 0.0 : m_report.margins().left();
    // Stretching items push down what starts below their designed bottom.
    struct Stretch {
        double bottom;
        double shift;
    };
    std::vector<Stretch> stretches;
    std::vector<Break> candidates;
    // The largest shift among stretches designed to end above this height. A text at the top that
    // grows from 5 to 12 mm moves an item at 6 mm down to 13. The any flag lets a negative shift
    // through, as when a sub-report is shorter than its box.
    auto shiftAt = [&stretches](double top) {
        bool any = false;
        double shift = 0;
        for (const Stretch& s : stretches)
            if (s.bottom <= top + kEps) {
                shift = any ? std::max(shift, s.shift) : s.shift;
                any = true;
            }
        return shift;
    };

    for (ReportItem* item : run.items[&band]) {
        if (!item->isVisible())
            continue;
        const QRectF g = item->geometry();
        const double y = g.top() + shiftAt(g.top());
        const double x = xOrigin + g.left();
        switch (item->kind()) {
        case ReportItem::TextKind: {
            auto& text = static_cast<TextItem&>(*item);
            if (auto* var = qobject_cast<Variable*>(&text); var && var->m_onCalc)
                var->m_onCalc(var->m_value);
            if (auto* sys = qobject_cast<SystemVariable*>(&text))
                sys->m_printTime = m_printTime;
            if (!text.stretches()) {
                addText(block, text, QRectF(x, y, g.width(), g.height()));
                DrawOp& op = block.ops.back();
                if (auto* sys = qobject_cast<SystemVariable*>(&text); sys && sys->isPageValue())
                    op.flags |= DrawOp::PageNumbers;
                if (auto* db = qobject_cast<DBText*>(&text); db && db->suppressRepeatedValues()) {
                    // With no group set, the run's instance applies, so a value counts as repeated
                    // only within one pass of the report. A new instance shows the value again
                    // even if the text is the same.
                    const quint64 instance = db->suppressGroup() ? db->suppressGroup()->m_instance : run.instance;
                    if (instance == db->m_lastInstance && op.text == db->m_lastText)
                        op.flags |= DrawOp::Hidden | DrawOp::RevealAtPageTop;
                    db->m_lastInstance = instance;
                    db->m_lastText = op.text;
                }
                break;
            }
            addText(block, text, QRectF(x, y, g.width(), g.height()));
            // The op serves as a template for style and alignment and is replaced by one op per
            // wrapped line. Empty lines get no op but keep their height, and each line after the
            // first offers a break above it.
            const DrawOp first = block.ops.back();
            block.ops.pop_back();
            const double lineHeight = m_metrics->lineHeightMm(first.style);
            const QStringList lines = m_metrics->wrap(first.text, g.width(), first.style);
            for (int i = 0; i < lines.size(); ++i) {
                DrawOp line = first;
                line.text = lines[i];
                line.y = float(y + i * lineHeight);
                line.h = float(lineHeight);
                if (i > 0)
                    candidates.push_back({y + i * lineHeight, false});
                if (!line.text.isEmpty())
                    block.ops.push_back(std::move(line));
            }
            const double height = std::max(g.height(), lines.size() * lineHeight);
            stretches.push_back({g.bottom(), y + height - g.bottom()});
            break;
        }
        case ReportItem::LineKind: {
            const auto& line = static_cast<const Line&>(*item);
            const QLineF l = line.line().translated(xOrigin, y - g.top());
            DrawOp op = opAt(DrawOp::Line, QRectF(l.p1(), l.p2()), penOf(*item, line.pen()));
            if (op.h < 0) { // keep y at the top so page cuts see the whole line
                op.y += op.h;
                op.x += op.w;
                op.w = -op.w;
                op.h = -op.h;
            }
            block.ops.push_back(std::move(op));
            break;
        }
        case ReportItem::ShapeKind:
            block.ops.push_back(opAt(DrawOp::Box, QRectF(x, y, g.width(), g.height()),
                                     penOf(*item, static_cast<const Shape&>(*item).pen())));
            break;
        case ReportItem::ImageKind: {
            const auto& image = static_cast<const Image&>(*item);
            if (image.picture().isNull())
                break;
            QRectF target(x, y, g.width(), g.height());
            // The top left corner stays put: a 200 x 100 pixel picture in a 40 x 40 mm box becomes
            // 40 x 20 mm at the top of the box.
            if (image.keepsAspectRatio())
                target.setSize(QSizeF(image.picture().size()).scaled(target.size(), Qt::KeepAspectRatio));
            block.ops.push_back(opAt(DrawOp::Image, target, m_doc->addImage(image.picture())));
            break;
        }
        case ReportItem::SubReportKind: {
            Block child = runSubReport(static_cast<SubReport&>(*item));
            // The child's positions leave out the page margin (xOrigin is 0 for sub-reports), so
            // the margin counts once and each nesting level adds only its item's place.
            for (DrawOp& op : child.ops) {
                op.x = float(op.x + x);
                op.y = float(op.y + y);
                block.ops.push_back(std::move(op));
            }
            for (const Break& br : child.breaks)
                candidates.push_back({y + br.y, br.weak});
            for (RepeatSpan& r : child.repeats) {
                r.from += y;
                r.to += y;
                for (DrawOp& op : r.ops)
                    op.x = float(op.x + x);
                block.repeats.push_back(std::move(r));
            }
            stretches.push_back({g.bottom(), y + child.height - g.bottom()});
            break;
        }
        }
    }

    // The band's bottom moves like an item placed there, so it can shrink as well as grow; the ops
    // then push it down far enough to hold them all.
    block.height = std::max(0.0, band.height() + shiftAt(band.height()));
    for (const DrawOp& op : block.ops)
        block.height = std::max(block.height, op.bottom());

    // A break is usable only where it slices no op.
    if (!candidates.empty()) {
        std::stable_sort(candidates.begin(), candidates.end(), [](const Break& a, const Break& b) { return a.y < b.y; });
        // Sweep in which reach is the lowest bottom among ops starting above the break. With 4 mm
        // lines beside a box from 0 to 6 mm, the break at 4 is dropped because reach is 6, and the
        // one at 8 is kept. Both lists are sorted, so next never goes back.
        std::vector<std::pair<double, double>> spans;
        spans.reserve(block.ops.size());
        for (const DrawOp& op : block.ops)
            spans.emplace_back(op.y, op.bottom());
        std::sort(spans.begin(), spans.end());
        std::size_t next = 0;
        double reach = -1e300;
        for (const Break& c : candidates) {
            if (c.y <= kEps || c.y >= block.height - kEps)
                continue;
            while (next < spans.size() && spans[next].first < c.y - kEps)
                reach = std::max(reach, spans[next++].second);
            if (reach > c.y + kEps)
                continue;
            if (!block.breaks.empty() && std::abs(block.breaks.back().y - c.y) <= kEps) {
                block.breaks.back().weak = block.breaks.back().weak || c.weak;
                continue;
            }
            block.breaks.push_back(c);
        }
    }
    return block;
}

} // namespace talmo::report
