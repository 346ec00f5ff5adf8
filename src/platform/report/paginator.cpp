/*
 * Splits a stream of measured blocks into pages. Paginator queues its input until it knows what
 * must stay together; process() then picks the page for each block, and place() cuts those too
 * tall for it. The open page is the last in m_pages, and m_cursor is where the next body piece
 * goes. Page headers, footers and finished pages pass through the hooks. finish() must come last,
 * as it empties the queue and closes the last page. StackedBlocks joins blocks into one, moving
 * breaks and repeated headers along, so that the result can still be cut.
 */
#include "platform/report/paginator.h"

#include <algorithm>

namespace talmo::report {

namespace {

constexpr double kEps = kEpsMm;

// The last break in (from, limit]; weak ones only when allowed.
double lastBreak(const Block& b, double from, double limit, bool weakToo)
{
    // Getting `from` back means no break was found, so callers test for a cut beyond it. The loop
    // stops at the first break past the limit, so breaks must stand in ascending order.
    double best = from;
    for (const Break& br : b.breaks) {
        if (br.y > limit + kEps)
            break;
        if (br.y > from + kEps && (weakToo || !br.weak))
            best = br.y;
    }
    return best;
}

// Height of what must go on a page with a header that keeps with it.
double firstPiece(const Block& b)
{
    if (b.keepTogether)
        return b.height;
    for (const Break& br : b.breaks)
        if (!br.weak)
            return br.y;
    return b.height;
}

bool isLastFragment(const Block& b, double to)
{
    return to >= b.height - kEps;
}

} // namespace

Paginator::Paginator(double top, double bodyBottom, Hooks hooks)
    : m_top(top), m_bottom(bodyBottom), m_hooks(std::move(hooks))
{
    if (!(m_bottom > m_top))
        throw ReportError(QStringLiteral("As margens e o rodapé não deixam espaço na página."));
}

void Paginator::add(Block block)
{
    enqueue({Item::Add, std::move(block)});
}

void Paginator::beginKeepTogether()
{
    ++m_keepDepth;
    enqueue({Item::KeepBegin, {}});
}

void Paginator::endKeepTogether()
{
    // Lowered before queuing, so that the end of the outermost group itself releases the queue.
    if (m_keepDepth > 0)
        --m_keepDepth;
    enqueue({Item::KeepEnd, {}});
}

void Paginator::newPage()
{
    enqueue({Item::NewPage, {}});
}

void Paginator::pushRepeatedHeader(const Block& header)
{
    enqueue({Item::Push, header});
}

void Paginator::popRepeatedHeader()
{
    enqueue({Item::Pop, {}});
}

void Paginator::enqueue(Item item)
{
    m_pending.push_back(std::move(item));
    if (m_keepDepth > 0)
        return;
    // A header waits for what follows it.
    for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
        // Looks back past the markers to the last block: a group end or a pushed header after a
        // heading must not release it.
        if (it->kind == Item::Add) {
            if (it->block.keepWithNext)
                return;
            break;
        }
    }
    process(m_pending);
    m_pending.clear();
}

void Paginator::finish()
{
    // Whatever still waits is laid out now, even an open group or a heading with nothing after it.
    // ensureOpen() below gives a report without blocks its one page.
    m_keepDepth = 0;
    process(m_pending);
    m_pending.clear();
    ensureOpen(m_lastRow);
    closePage();
}

void Paginator::process(std::vector<Item>& items)
{
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Item& item = items[i];
        switch (item.kind) {
        case Item::KeepBegin: {
            // Adds up the heights up to the matching end. Nested groups count in: their ends only
            // lower the depth, and the end met at depth 0 is this group's.
            double height = 0;
            int row = -1;
            int depth = 0;
            for (std::size_t j = i + 1; j < n; ++j) {
                if (items[j].kind == Item::KeepBegin)
                    ++depth;
                else if (items[j].kind == Item::KeepEnd && depth-- == 0)
                    break;
                else if (items[j].kind == Item::Add) {
                    height += items[j].block.height;
                    if (row < 0)
                        row = items[j].block.row;
                }
            }
            if (row < 0)
                break;
            applyPendingBreak(row);
            ensureOpen(row);
            // A group of 60 mm with 40 left moves to a new page; one taller than a whole fresh
            // page starts here, since it must be cut anyway.
            if (m_hasBody && height > space() + kEps && height <= freshSpace() + kEps)
                startNewPage(row);
            break;
        }
        case Item::KeepEnd:
            break;
        case Item::NewPage:
            // Only noted here. The break is made when a block follows, so one at the end of the
            // report adds no empty page and two in a row count once.
            m_breakPending = true;
            break;
        case Item::Push:
            m_repeats.push_back(std::move(item.block));
            break;
        case Item::Pop:
            if (!m_repeats.empty())
                m_repeats.pop_back();
            break;
        case Item::Add: {
            Block& block = item.block;
            applyPendingBreak(block.row);
            ensureOpen(block.row);
            if (block.keepWithNext) {
                // Headings of 10 and 8 mm before a row of 6 need 24: with 20 left, all three move
                // to a new page together.
                double need = block.height;
                for (std::size_t j = i + 1; j < n; ++j) {
                    if (items[j].kind != Item::Add)
                        continue;
                    if (items[j].block.keepWithNext) {
                        need += items[j].block.height;
                        continue;
                    }
                    need += firstPiece(items[j].block);
                    break;
                }
                if (m_hasBody && need > space() + kEps && need <= freshSpace() + kEps)
                    startNewPage(block.row);
            }
            place(block);
            break;
        }
        }
    }
}

void Paginator::applyPendingBreak(int row)
{
    if (!m_breakPending)
        return;
    m_breakPending = false;
    if (m_open && m_hasBody)
        startNewPage(row);
}

void Paginator::placeRepeats(const Block& b, double from)
{
    // Never more than half the body, so that the block itself goes on.
    const double limit = m_cursor + space() / 2;
    for (const RepeatSpan& r : b.repeats) {
        if (from < r.from - kEps || from >= r.to - kEps)
            continue;
        // Outer headers come first, so the inner ones are those left out. The limit was taken
        // before stamp() moves the cursor.
        if (m_cursor + r.height > limit + kEps)
            break;
        stamp(r.ops, r.height);
    }
}

void Paginator::stamp(const std::vector<DrawOp>& ops, double height)
{
    for (const DrawOp& op : ops) {
        if (op.flags & DrawOp::Hidden)
            continue;
        DrawOp copy = op;
        copy.y = float(m_cursor + op.y);
        m_pages.back().ops.push_back(std::move(copy));
    }
    m_cursor += height;
}

void Paginator::place(Block& b)
{
    double from = 0;
    for (;;) {
        // Going on at the top of a page: the sub-report headers it is inside first.
        if (from > kEps && !m_hasBody)
            placeRepeats(b, from);
        const double rest = b.height - from;
        if (rest <= space() + kEps) {
            placeSpan(b, from, b.height);
            m_cursor += rest;
            return;
        }
        if (m_hasBody) {
            // With other content on the page only strong breaks serve: with 50 mm left, a strong
            // break at 30 and a weak one at 45, the cut is at 30. A keep-together block moves on
            // uncut if a fresh page can hold the rest of it.
            if (!(b.keepTogether && rest <= freshSpace() + kEps)) {
                const double cut = lastBreak(b, from, from + space(), false);
                if (cut > from + kEps) {
                    placeSpan(b, from, cut);
                    from = cut;
                }
            }
            startNewPage(b.row);
            continue;
        }
        // A fresh page and still too tall: cut it here, whatever it takes.
        double cut = lastBreak(b, from, from + space(), true);
        // There is no break within the whole page; the forced cut keeps the loop moving forward.
        if (cut <= from + kEps)
            cut = forcedCut(b, from, from + space());
        placeSpan(b, from, cut);
        from = cut;
        // Blank space at the foot of a band is not carried over to a page of its own.
        const bool more = std::any_of(b.ops.begin(), b.ops.end(), [cut](const DrawOp& op) { return op.y >= cut - kEps; });
        if (!more) {
            m_cursor = m_bottom;
            return;
        }
        startNewPage(b.row);
    }
}

double Paginator::forcedCut(Block& b, double from, double limit)
{
    double cut = limit;
    // Texts and pictures are never sliced: the cut moves above them.
    for (bool moved = true; moved;) {
        // Raising the cut may make it cross another text, hence the repeat: a limit of 100 goes to
        // 95 for a text from 95 to 105, then to 90 for one from 90 to 97.
        moved = false;
        for (const DrawOp& op : b.ops) {
            if ((op.kind == DrawOp::Text || op.kind == DrawOp::Image) && op.y > from + kEps && op.y < cut - kEps
                && op.bottom() > cut + kEps) {
                cut = op.y;
                moved = true;
            }
        }
    }
    if (cut <= from + kEps)
        cut = limit;
    // What still crosses the cut starts at the top of the page and is taller
    // than it: a text or picture is cut short at the foot.
    for (DrawOp& op : b.ops) {
        if ((op.kind == DrawOp::Text || op.kind == DrawOp::Image) && op.y >= from - kEps && op.y < cut - kEps
            && op.bottom() > cut + kEps) {
            const double room = cut - op.y;
            // The width shrinks with the height and is worked out before h is overwritten: 80 by
            // 200 with room for 100 becomes 40 by 100.
            if (op.kind == DrawOp::Image)
                op.w = float(op.w * room / op.h);
            op.h = float(room);
        }
    }
    // Rules and boxes crossing the cut go on in the next piece.
    const std::size_t count = b.ops.size();
    for (std::size_t i = 0; i < count; ++i) {
        DrawOp& op = b.ops[i];
        if ((op.kind == DrawOp::Line || op.kind == DrawOp::Box) && op.y < cut - kEps && op.bottom() > cut + kEps) {
            // `op` must not be used after the push_back below, which may move the vector's
            // storage. A box from 20 to 180 cut at 100 becomes 20 to 100 and 100 to 180.
            DrawOp rest = op;
            const double y0 = op.y;
            rest.y = float(cut);
            rest.h = float(op.bottom() - cut);
            b.ops[i].h = float(cut - y0);
            b.ops.push_back(rest);
        }
    }
    return cut;
}

void Paginator::placeSpan(Block& b, double from, double to)
{
    Page& page = m_pages.back();
    const bool last = isLastFragment(b, to);
    // The first detail of a page shows its repeated values again: the ops of
    // its first row, up to the next break.
    const bool reveal = !m_hasDetail && (b.detail || from > kEps);
    double revealEnd = to;
    if (reveal)
        for (const Break& br : b.breaks)
            if (br.y > from + kEps) {
                revealEnd = std::min(to, br.y);
                break;
            }
    bool placed = false;
    for (DrawOp& op : b.ops) {
        // The last piece takes all that is left, even ops lying below the block's height.
        if (op.y < from - kEps || (!last && op.y >= to - kEps))
            continue;
        if (op.flags & DrawOp::Hidden) {
            if (!(reveal && (op.flags & DrawOp::RevealAtPageTop) && op.y < revealEnd - kEps))
                continue;
            op.flags &= quint8(~(DrawOp::Hidden | DrawOp::RevealAtPageTop));
        }
        DrawOp moved = std::move(op);
        moved.y = float(m_cursor + (double(moved.y) - from));
        page.ops.push_back(std::move(moved));
        // Far above the block, so that later pieces and the search for leftovers in place() pass
        // it by.
        op.y = -1e9f; // taken
        placed = true;
    }
    if (placed || to - from > kEps) {
        m_hasBody = true;
        m_hasDetail = m_hasDetail || b.detail || reveal;
        m_lastRow = b.row;
    }
}

void Paginator::ensureOpen(int row)
{
    // Pages open as late as possible, so that the page header gets the row of the first block to
    // go there.
    if (!m_open)
        openPage(row);
}

void Paginator::startNewPage(int row)
{
    closePage();
    openPage(row);
}

double Paginator::repeatedHeight() const
{
    // Repeated headers never take more than half the body.
    const double limit = (m_bottom - m_top - m_headerHeight) / 2;
    double total = 0;
    for (const Block& r : m_repeats) {
        // In a body of 200 the limit is 100: of headers 60, 30 and 20 high the first two count,
        // making 90, and the third is left out.
        if (total + r.height > limit + kEps)
            break;
        total += r.height;
    }
    return total;
}

double Paginator::freshSpace() const
{
    // Goes by the header height of the page opened last, so a page must have been opened before
    // this is asked.
    return m_bottom - m_top - m_headerHeight - repeatedHeight();
}

void Paginator::openPage(int row)
{
    m_pages.emplace_back();
    m_open = true;
    m_hasBody = false;
    m_hasDetail = false;
    m_cursor = m_top;
    if (m_hooks.pageHeader) {
        Block header = m_hooks.pageHeader(row);
        m_headerHeight = header.height;
        for (DrawOp& op : header.ops) {
            if (op.flags & DrawOp::Hidden)
                continue;
            op.y = float(m_cursor + op.y);
            m_pages.back().ops.push_back(std::move(op));
        }
        m_cursor += header.height;
    }
    if (space() < 1.0)
        throw ReportError(QStringLiteral("O cabeçalho e o rodapé da página não deixam espaço para o corpo do relatório."));
    // The same height that freshSpace() subtracts, so both agree on which headers fit.
    const double limit = m_cursor + repeatedHeight();
    for (const Block& r : m_repeats) {
        if (m_cursor + r.height > limit + kEps)
            break;
        stamp(r.ops, r.height);
    }
    m_lastRow = row;
}

void Paginator::closePage()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_hooks.pageFooter) {
        Block footer = m_hooks.pageFooter(m_lastRow);
        for (DrawOp& op : footer.ops) {
            if (op.flags & DrawOp::Hidden)
                continue;
            op.y = float(m_bottom + op.y);
            m_pages.back().ops.push_back(std::move(op));
        }
    }
    if (m_hooks.pageDone) {
        // Handed over and dropped here, so with this hook set finished pages do not pile up in
        // m_pages.
        Page done = std::move(m_pages.back());
        m_pages.pop_back();
        m_hooks.pageDone(std::move(done));
    }
}

void StackedBlocks::addBreak(double y, bool weak)
{
    if (y <= kEps)
        return;
    // Two breaks at one height become one, weak if either is.
    if (!m_out.breaks.empty() && std::abs(m_out.breaks.back().y - y) <= kEps) {
        m_out.breaks.back().weak = m_out.breaks.back().weak || weak;
        return;
    }
    m_out.breaks.push_back({y, weak});
}

void StackedBlocks::endKeepTogether()
{
    --m_keepDepth;
    // Keeps the lowest depth since the last block. Going 1, 0, 1 between two blocks means one
    // group ended and another began, so the groups do not make the break between them weak.
    m_lowWater = std::min(m_lowWater, m_keepDepth);
}

void StackedBlocks::pushRepeatedHeader(const Block& header)
{
    m_openRepeats.push_back({m_out.height, m_out.height, header.height, header.ops});
}

void StackedBlocks::popRepeatedHeader()
{
    if (m_openRepeats.empty())
        return;
    RepeatSpan r = std::move(m_openRepeats.back());
    m_openRepeats.pop_back();
    r.to = m_out.height;
    if (r.to > r.from + kEps)
        m_out.repeats.push_back(std::move(r));
}

Block StackedBlocks::take()
{
    // Outer groups close last: put them first.
    std::stable_sort(m_out.repeats.begin(), m_out.repeats.end(), [](const RepeatSpan& a, const RepeatSpan& b) {
        // Of two spans with the same start the longer is the outer one; placeRepeats() stamps them
        // in this order.
        return a.from < b.from - kEps || (std::abs(a.from - b.from) <= kEps && a.to > b.to);
    });
    return std::move(m_out);
}

void StackedBlocks::add(Block block)
{
    const double y0 = m_out.height;
    for (RepeatSpan& r : block.repeats) {
        // The spans of a nested stack count from its own top: 5 to 40 becomes 105 to 140 in a
        // stack already 100 high.
        r.from += y0;
        r.to += y0;
        m_out.repeats.push_back(std::move(r));
    }
    // Weak between two blocks of one group kept together: one that stayed open since the last block.
    if (m_any)
        addBreak(y0, std::min(m_lowWater, m_keepDepth) > 0 || m_lastKeepsWithNext);
    // Starts over from this block, and only now, as the break above still needed the old value.
    m_lowWater = m_keepDepth;
    const bool weakInside = m_keepDepth > 0 || block.keepTogether;
    for (const Break& br : block.breaks)
        addBreak(y0 + br.y, br.weak || weakInside);
    for (DrawOp& op : block.ops) {
        op.y = float(y0 + op.y);
        m_out.ops.push_back(std::move(op));
    }
    m_out.height += block.height;
    if (m_out.row == 0)
        m_out.row = block.row;
    m_lastKeepsWithNext = block.keepWithNext;
    m_any = true;
}

} // namespace talmo::report
