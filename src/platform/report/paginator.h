#pragma once

#include "platform/report/document.h"

#include <functional>
#include <vector>

namespace talmo::report {

/// Where a laid-out block may be cut between two pages. A weak break is used
/// only when the block cannot go whole on a fresh page (inside a group kept
/// together, right after a header).
struct Break {
    double y = 0;
    bool weak = false;
};

/// A group header of a sub-report that is printed again at the top of the
/// next page when its block is cut between `from` and `to` (the group's
/// rows); `ops` relative to the header's own top left.
struct RepeatSpan {
    double from = 0;
    double to = 0;
    double height = 0;
    std::vector<DrawOp> ops;
};

/// One printed band (with whatever stretched inside it), measured and laid out:
/// ops relative to the block's top left, height in millimetres.
struct Block {
    double height = 0;
    std::vector<DrawOp> ops;
    std::vector<Break> breaks; // ascending, strictly inside (0, height)
    int row = 0;               // main data row it was printed on (record number, 0 = none)
    bool keepWithNext = false; // a header: never left alone at the foot of a page
    bool keepTogether = false; // moved whole to the next page when it fits on one
    bool detail = false;       // a detail line: repeated values show again at a page top
    std::vector<RepeatSpan> repeats; // outermost first
};

/// Receives the blocks of a report in print order, with the structure that
/// decides where pages may break.
class BlockSink {
public:
    virtual ~BlockSink() = default;
    /// The report starts on data row `row`: the first page opens now.
    virtual void begin(int row) { (void)row; }
    virtual void add(Block block) = 0;
    virtual void beginKeepTogether() = 0;
    virtual void endKeepTogether() = 0;
    /// The next block starts a page unless the current page has no body yet.
    virtual void newPage() = 0;
    /// A group header printed again under the page header of every following page.
    virtual void pushRepeatedHeader(const Block& header) = 0;
    virtual void popRepeatedHeader() = 0;
};

/// Breaks a stream of measured blocks into pages. Pure layout over heights:
/// no painting, no data. The page header and footer come from hooks, asked for
/// when a page starts and ends, with the data row that is printing then.
///
/// Rules: a block that fits the space left goes there. Otherwise it is cut at
/// its last strong break that fits, or moved to a fresh page (whole when it
/// keeps together and fits a page). On a fresh page a block still too tall is
/// cut at its last break of any kind, or, with none, at the foot of the body
/// (texts are never sliced: the cut moves above them); every step places
/// something, so a block of any height ends. A kept-together group moves to a
/// fresh page when it fits one; a header moves with the start of what follows.
/// Body content never enters the page footer's space.
class Paginator : public BlockSink {
public:
    struct Hooks {
        std::function<Block(int row)> pageHeader; // placed at the top of each page
        std::function<Block(int row)> pageFooter; // placed at bodyBottom
        // A finished page, handed over as soon as it is closed: the paginator
        // keeps nothing of it, and takePages() leaves it out.
        std::function<void(Page&& page)> pageDone = {};
    };
    /// `top`: where the page header starts; `bodyBottom`: where the page footer starts.
    Paginator(double top, double bodyBottom, Hooks hooks);

    void begin(int row) override { ensureOpen(row); }
    void add(Block block) override;
    void beginKeepTogether() override;
    void endKeepTogether() override;
    void newPage() override;
    void pushRepeatedHeader(const Block& header) override;
    void popRepeatedHeader() override;

    /// Places what is still held back and closes the last page (a report with
    /// nothing in its body still gets one page).
    void finish();
    std::vector<Page> takePages() { return std::move(m_pages); }
    int pageCount() const { return int(m_pages.size()); }

private:
    struct Item {
        enum Kind { Add, KeepBegin, KeepEnd, NewPage, Push, Pop } kind;
        Block block;
    };
    void enqueue(Item item);
    void process(std::vector<Item>& items);
    void place(Block& block);
    void placeSpan(Block& block, double from, double to);
    void placeRepeats(const Block& block, double from);
    // Copies header ops at the cursor and moves it past them.
    void stamp(const std::vector<DrawOp>& ops, double height);
    double forcedCut(Block& block, double from, double limit);
    void openPage(int row);
    void closePage();
    void startNewPage(int row);
    void ensureOpen(int row);
    void applyPendingBreak(int row);
    double space() const { return m_bottom - m_cursor; }
    double freshSpace() const;
    double repeatedHeight() const;

    double m_top;
    double m_bottom;
    Hooks m_hooks;
    std::vector<Page> m_pages;
    std::vector<Item> m_pending;
    std::vector<Block> m_repeats;
    int m_keepDepth = 0;
    bool m_open = false;
    bool m_hasBody = false;
    bool m_hasDetail = false;
    bool m_breakPending = false;
    double m_cursor = 0;
    double m_headerHeight = 0;
    int m_lastRow = 0;
};

/// Stacks the blocks of a sub-report into one block for the band that holds
/// it: the boundaries between its blocks become breaks, weak inside groups kept
/// together and right after headers.
class StackedBlocks : public BlockSink {
public:
    void add(Block block) override;
    void beginKeepTogether() override { ++m_keepDepth; }
    void endKeepTogether() override;
    void newPage() override {}
    void pushRepeatedHeader(const Block& header) override;
    void popRepeatedHeader() override;
    Block take();

private:
    void addBreak(double y, bool weak);
    Block m_out;
    std::vector<RepeatSpan> m_openRepeats;
    int m_keepDepth = 0;
    int m_lowWater = 0;
    bool m_lastKeepsWithNext = false;
    bool m_any = false;
};

/// Tolerance of every height comparison, in millimetres.
inline constexpr double kEpsMm = 1e-6;

} // namespace talmo::report
