// Page breaking over measured blocks: no data, no painting.
#include "platform/report/paginator.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace talmo::report;

namespace {

// Page frame of every case: header from 10 mm, footer from 100 mm, so a page
// with a 10 mm header has 80 mm of body.
constexpr double kTop = 10;
constexpr double kBottom = 100;

// A block of `height` mm whose one text, named `name`, fills it; `breaks`
// where it may be cut, each cut also splitting the text into lines.
Block block(const QString& name, double height, std::vector<double> breaks = {})
{
    // Offsets are relative to the top of the block; the paginator turns them into page positions.
    // The cuts have to be ascending and lie below height.
    Block b;
    b.height = height;
    double y = 0;
    // The height closes the last piece, so a 30 mm memo with cuts at 10 and 20 gives memo.1,
    // memo.2 and memo.3 of 10 mm each. It is not itself recorded as a break, because nothing
    // follows it in the block.
    breaks.push_back(height);
    int line = 0;
    for (double br : breaks) {
        DrawOp op;
        op.kind = DrawOp::Text;
        op.y = float(y);
        op.h = float(br - y);
        // The number is added only when there are several pieces, so an uncut block keeps its
        // plain name in the expected pages.
        op.text = breaks.size() > 1 ? QStringLiteral("%1.%2").arg(name).arg(++line) : name;
        b.ops.push_back(op);
        if (br < height)
            b.breaks.push_back({br, false});
        y = br;
    }
    b.detail = true;
    return b;
}

Block header(const QString& name, double height)
{
    // Built as an ordinary block, then changed in two ways: it doesn't count as a detail, and it
    // must stay with the block that follows.
    Block b = block(name, height);
    b.detail = false;
    b.keepWithNext = true;
    return b;
}

// One call to the paginator written down as data, so that a case can list its calls in order and
// paginate can play them back. The block matters only for Add and Push.
struct Feed {
    enum Kind { Add, KeepBegin, KeepEnd, NewPage, Push, Pop } kind;
    Block b;
};

Feed add(Block b) { return {Feed::Add, std::move(b)}; }
Feed keepBegin() { return {Feed::KeepBegin, {}}; }
Feed keepEnd() { return {Feed::KeepEnd, {}}; }
Feed newPage() { return {Feed::NewPage, {}}; }
Feed push(Block b) { return {Feed::Push, std::move(b)}; }
Feed pop() { return {Feed::Pop, {}}; }

// Each page as "name@y" entries in placing order, header "PH" and footer "PF"
// included; also checks that no body op reaches into the footer.
QList<QStringList> paginate(std::vector<Feed> feed, double headerHeight = 10)
{
    int pages = 0;
    // The two callbacks supply the page header and footer whenever a page needs them. A header
    // height of 0 gives an empty block, a page without a header.
    Paginator p(kTop, kBottom,
                {[&](int) {
                     ++pages;
                     return headerHeight > 0 ? block(QStringLiteral("PH"), headerHeight) : Block{};
                 },
                 [&](int) { return block(QStringLiteral("PF"), 10); }});
    for (Feed& f : feed) {
        switch (f.kind) {
        case Feed::Add: p.add(std::move(f.b)); break;
        case Feed::KeepBegin: p.beginKeepTogether(); break;
        case Feed::KeepEnd: p.endKeepTogether(); break;
        case Feed::NewPage: p.newPage(); break;
        case Feed::Push: p.pushRepeatedHeader(f.b); break;
        case Feed::Pop: p.popRepeatedHeader(); break;
        }
    }
    // finish closes the page still open and so has to come before the pages are taken.
    p.finish();
    QList<QStringList> out;
    for (const Page& page : p.takePages()) {
        QStringList entries;
        for (const DrawOp& op : page.ops) {
            entries << QStringLiteral("%1@%2").arg(op.text).arg(double(op.y));
            // The page footer starts at kBottom itself, so it is the one operation exempt from the
            // limit.
            if (op.text != QLatin1String("PF")) {
                EXPECT_LE(op.bottom(), kBottom + 1e-4) << op.text.toStdString() << " overdraws the page footer";
            }
        }
        out << entries;
    }
    return out;
}

std::vector<Feed> rows(int count, double height, const QString& prefix = QStringLiteral("r"))
{
    std::vector<Feed> feed;
    for (int i = 1; i <= count; ++i)
        feed.push_back(add(block(prefix + QString::number(i), height)));
    return feed;
}

// The elements are moved out of each argument in the order given, even out of a named vector,
// which would be left with emptied blocks. The callers pass temporaries.
template <class... T>
std::vector<Feed> concat(T&&... parts)
{
    std::vector<Feed> all;
    (std::move(parts.begin(), parts.end(), std::back_inserter(all)), ...);
    return all;
}

// feed is a function rather than a vector because paginate consumes the blocks, while the table of
// cases is const.
struct Case {
    const char* name;
    std::function<std::vector<Feed>()> feed;
    QList<QStringList> pages;
    double headerHeight = 10;
};

QStringList pg(std::initializer_list<const char*> entries)
{
    QStringList out;
    for (const char* e : entries)
        out << QString::fromUtf8(e);
    return out;
}

} // namespace

TEST(Paginator, PageBoundaryCases)
{
    // The header leaves 80 mm of body, from 20 to 100, and each case plays against that. In the
    // kept-together pair, three rows after six need 30 mm where 20 are left and move whole; nine
    // rows need 90, more than any page has, so they start at once and break at the foot.
    const Case cases[] = {
        {"rows exactly filling the body stay on the page; the next one starts page two",
         [] { return rows(9, 10); },
         {pg({"PH@10", "r1@20", "r2@30", "r3@40", "r4@50", "r5@60", "r6@70", "r7@80", "r8@90", "PF@100"}),
          pg({"PH@10", "r9@20", "PF@100"})}},
        {"a group footer that lands on the last line stays there",
         [] { return concat(std::vector<Feed>{add(header("GH", 10))}, rows(6, 10), std::vector<Feed>{add(block("GF", 10))}); },
         {pg({"PH@10", "GH@20", "r1@30", "r2@40", "r3@50", "r4@60", "r5@70", "r6@80", "GF@90", "PF@100"})}},
        {"a band taller than the space left moves to the next page",
         [] { return concat(rows(7, 10), std::vector<Feed>{add(block("big", 15))}); },
         {pg({"PH@10", "r1@20", "r2@30", "r3@40", "r4@50", "r5@60", "r6@70", "r7@80", "PF@100"}),
          pg({"PH@10", "big@20", "PF@100"})}},
        {"a stretched band goes on at its last line that fits",
         [] { return concat(rows(6, 10), std::vector<Feed>{add(block("memo", 30, {10, 20}))}); },
         {pg({"PH@10", "r1@20", "r2@30", "r3@40", "r4@50", "r5@60", "r6@70", "memo.1@80", "memo.2@90", "PF@100"}),
          pg({"PH@10", "memo.3@20", "PF@100"})}},
        {"a band taller than a whole page with no break is cut at the foot of the body",
         [] {
             // The block has no break and doesn't fit in the 70 mm left, so it starts on page two
             // and is cut every 80 mm. t2 at 100 mm lands on page three at 20 + (100 - 80) = 40,
             // and t3 at 150 lands at 90. The last 40 mm hold no text and take no room: "after"
             // comes at the top of page four.
             Block b;
             b.height = 200;
             for (int i = 0; i < 4; ++i) {
                 DrawOp op;
                 op.kind = DrawOp::Text;
                 op.y = float(i * 50);
                 op.h = 5;
                 op.text = QStringLiteral("t%1").arg(i);
                 b.ops.push_back(op);
             }
             return concat(rows(1, 10), std::vector<Feed>{add(std::move(b)), add(block("after", 10))});
         },
         {pg({"PH@10", "r1@20", "PF@100"}), pg({"PH@10", "t0@20", "t1@70", "PF@100"}),
          pg({"PH@10", "t2@40", "t3@90", "PF@100"}), pg({"PH@10", "after@20", "PF@100"})}},
        {"a text taller than the body is moved, then cut, never looped over",
         [] { return std::vector<Feed>{add(block("r1", 10)), add(block("huge", 500))}; },
         {pg({"PH@10", "r1@20", "PF@100"}), pg({"PH@10", "huge@20", "PF@100"})}},
        {"a header is never left alone at the foot of a page",
         [] { return concat(rows(7, 10), std::vector<Feed>{add(header("GH", 5)), add(block("d", 10))}); },
         {pg({"PH@10", "r1@20", "r2@30", "r3@40", "r4@50", "r5@60", "r6@70", "r7@80", "PF@100"}),
          pg({"PH@10", "GH@20", "d@25", "PF@100"})}},
        {"a group kept together moves whole to the next page",
         [] {
             // Six rows leave 20 mm and the kept group needs 30, so the page ends early, after r6.
             return concat(rows(6, 10), std::vector<Feed>{keepBegin()}, rows(3, 10, QStringLiteral("k")),
                           std::vector<Feed>{keepEnd()});
         },
         {pg({"PH@10", "r1@20", "r2@30", "r3@40", "r4@50", "r5@60", "r6@70", "PF@100"}),
          pg({"PH@10", "k1@20", "k2@30", "k3@40", "PF@100"})}},
        {"a group kept together but taller than a page breaks where it must",
         [] { return concat(rows(2, 10), std::vector<Feed>{keepBegin()}, rows(9, 10, QStringLiteral("k")), std::vector<Feed>{keepEnd()}); },
         {pg({"PH@10", "r1@20", "r2@30", "k1@40", "k2@50", "k3@60", "k4@70", "k5@80", "k6@90", "PF@100"}),
          pg({"PH@10", "k7@20", "k8@30", "k9@40", "PF@100"})}},
        {"the group header is repeated under the page header of page two",
         [] {
             // The header goes in twice for a reason: add prints it on this page, while push only
             // registers it for the pages that follow. After pop it would not come again, so x1
             // simply follows r9.
             Block gh = header("GH", 10);
             return concat(std::vector<Feed>{add(gh), push(gh)}, rows(9, 10), std::vector<Feed>{pop()}, rows(1, 10, QStringLiteral("x")));
         },
         {pg({"PH@10", "GH@20", "r1@30", "r2@40", "r3@50", "r4@60", "r5@70", "r6@80", "r7@90", "PF@100"}),
          pg({"PH@10", "GH@20", "r8@30", "r9@40", "x1@50", "PF@100"})}},
        {"a new page is skipped when the page has no body yet",
         [] { return concat(std::vector<Feed>{newPage()}, rows(1, 10), std::vector<Feed>{newPage()}, rows(1, 10, QStringLiteral("s"))); },
         {pg({"PH@10", "r1@20", "PF@100"}), pg({"PH@10", "s1@20", "PF@100"})}},
        {"an empty report still has a page with its header and footer",
         [] { return std::vector<Feed>{}; },
         {pg({"PH@10", "PF@100"})}},
        {"zero-height bands take no room",
         [] { return concat(rows(8, 10), std::vector<Feed>{add(block("z", 0))}); },
         {pg({"PH@10", "r1@20", "r2@30", "r3@40", "r4@50", "r5@60", "r6@70", "r7@80", "r8@90", "z@100", "PF@100"})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paginate(c.feed(), c.headerHeight), c.pages);
    }
}

// Eight rows of 10 mm fill a page, so row 9 is the first detail of page two. Its value is hidden
// like those of rows 2 to 8 but must be shown there, while row 10 goes back to hiding.
TEST(Paginator, RepeatedValuesShowAgainOnTheFirstDetailOfAPage)
{
    std::vector<Feed> feed;
    for (int i = 1; i <= 10; ++i) {
        Block b = block(QStringLiteral("r%1").arg(i), 10);
        // The second text stands for a repeated value: shown in row 1, and from row 2 on hidden
        // unless its row opens a page. Hidden texts that are not revealed must be missing from the
        // finished page.
        DrawOp same;
        same.kind = DrawOp::Text;
        same.h = 10;
        same.x = 50;
        same.text = QStringLiteral("v%1").arg(i);
        if (i > 1)
            same.flags = DrawOp::Hidden | DrawOp::RevealAtPageTop;
        b.ops.push_back(same);
        feed.push_back(add(std::move(b)));
    }
    const QList<QStringList> pages = paginate(std::move(feed));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("v1@20"));
    EXPECT_FALSE(pages[0].contains("v2@30"));
    EXPECT_TRUE(pages[1].contains("v9@20")) << pages[1].join(' ').toStdString();
    EXPECT_FALSE(pages[1].contains("v10@30"));
}

// A 95 mm header in a frame of 90 leaves no body, so no block could ever be placed; the paginator
// must give up with an error instead of opening pages for ever. Either call in the block may
// throw.
TEST(Paginator, PageBandsTallerThanThePageAreRefused)
{
    Paginator p(kTop, kBottom, {[](int) { return block(QStringLiteral("PH"), 95); }, {}});
    EXPECT_THROW(
        {
            p.add(block(QStringLiteral("r"), 1));
            p.finish();
        },
        ReportError);
    // A frame whose bottom lies above its top is refused by the constructor already.
    EXPECT_THROW(Paginator(50, 40, {}), ReportError);
}

TEST(StackedBlocks, BoundariesBecomeBreaksWeakInsideKeptGroupsAndAfterHeaders)
{
    // Tops of the blocks in the stack: title 0, d1 5, d2 9, d3 13, d4 17, and the end at 21.
    StackedBlocks stack;
    stack.add(header(QStringLiteral("title"), 5));
    stack.add(block(QStringLiteral("d1"), 4));
    stack.beginKeepTogether();
    stack.add(block(QStringLiteral("d2"), 4));
    stack.add(block(QStringLiteral("d3"), 4, {2}));
    stack.endKeepTogether();
    stack.add(block(QStringLiteral("d4"), 4));
    const Block out = stack.take();
    EXPECT_DOUBLE_EQ(out.height, 21);
    std::vector<std::pair<double, bool>> breaks;
    for (const Break& b : out.breaks)
        breaks.emplace_back(b.y, b.weak);
    // The break at 5 is weak because it would part the title from d1. Those at 13 and 15 lie
    // inside the kept group, the latter being d3's own cut at 2 moved down by 13. The group's
    // edges at 9 and 17 are ordinary breaks, and the end at 21 is none.
    const std::vector<std::pair<double, bool>> expected{{5, true}, {9, false}, {13, true}, {15, true}, {17, false}};
    EXPECT_EQ(breaks, expected);
}

TEST(StackedBlocks, ARepeatedHeaderOfASubReportComesAgainWhereItsBlockIsCut)
{
    // A sub-report: a heading "AB" (repeated) over 12 lines of 10 mm; its
    // stacked block, below a 30 mm line, is cut at the foot of the first
    // page, and the heading comes again at the top of the next, the lines
    // after it. What follows the group (the sum "S") is outside its span.
    StackedBlocks stack;
    const Block ab = header(QStringLiteral("AB"), 10);
    stack.add(ab);
    stack.pushRepeatedHeader(ab);
    for (int i = 1; i <= 12; ++i)
        stack.add(block(QStringLiteral("d%1").arg(i), 10));
    stack.popRepeatedHeader();
    stack.add(block(QStringLiteral("S"), 10));
    Block sub = stack.take();
    ASSERT_EQ(sub.repeats.size(), 1u);
    // The span begins below the heading, as a cut before that would leave the heading itself still
    // to print. It ends after twelve lines, 10 + 120 = 130, which keeps "S" out.
    EXPECT_DOUBLE_EQ(sub.repeats[0].from, 10);
    EXPECT_DOUBLE_EQ(sub.repeats[0].to, 130);
    // The stacked block is put into a band by hand, 30 mm down. Texts, breaks and repeat spans
    // have to move by the same amount, or the cuts would no longer fall between the lines or
    // inside the span.
    Block band = block(QStringLiteral("T"), 30);
    for (DrawOp op : sub.ops) {
        op.y += 30;
        band.ops.push_back(op);
    }
    for (const Break& br : sub.breaks)
        band.breaks.push_back({br.y + 30, br.weak});
    for (RepeatSpan r : sub.repeats) {
        r.from += 30;
        r.to += 30;
        band.repeats.push_back(r);
    }
    // The height has to cover the whole sub-report, 30 + 140 = 170 mm, since block set it for the
    // first line alone.
    band.height = 30 + sub.height;
    const auto pages = paginate({add(band)});
    ASSERT_EQ(pages.size(), 3);
    // The band is cut at 80 mm, after d4, and again at 150, after d11, because the repeated
    // heading takes 10 mm of page two and leaves room for seven lines. Both cuts lie in the moved
    // span from 40 to 160, so the heading returns on pages two and three.
    EXPECT_EQ(pages[0], pg({"PH@10", "T@20", "AB@50", "d1@60", "d2@70", "d3@80", "d4@90", "PF@100"}));
    EXPECT_EQ(pages[1], pg({"PH@10", "AB@20", "d5@30", "d6@40", "d7@50", "d8@60", "d9@70", "d10@80", "d11@90", "PF@100"}));
    EXPECT_EQ(pages[2], pg({"PH@10", "AB@20", "d12@30", "S@40", "PF@100"}));
}
