/*
 * Drives the text printing component and its output backends against temporary files, reference
 * files and a fake lp command. A test opens a report with Abrir, places texts on its grid of lines
 * and columns, and calls Fechar, which delivers the pages to a file, a printer queue or the
 * preview. The fixture supplies one configured component, and placeTinyJob fills the two-page job
 * that several outputs share, so dump, ESC/P, PDF and queue data can be checked from the same
 * placements. The current printer name outlives a test, so the tests that change it set it back to
 * an empty string.
 */
#include "platform/textprint/escp.h"
#include "platform/textprint/page_dump.h"
#include "platform/textprint/page_render.h"
#include "platform/textprint/print_dialog.h"
#include "platform/textprint/raw_print.h"
#include "platform/textprint/rdprint.h"
#include "support/fake_lp.h"
#include "support/modal.h"
#include "support/print_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace talmo::textprint;
using talmo::test::FakeLp;

namespace {

// A missing reference is recorded as a failure here, but the test goes on with an empty array.
// Callers that compare it with produced output assert first that it isn't empty, or rely on this
// failure, since two empty arrays would compare equal.
QByteArray readReference(const QString& name)
{
    QFile file(QStringLiteral(TALMO_TEST_DATA_DIR "/textprint/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing reference file " << file.fileName().toStdString();
        return {};
    }
    return file.readAll();
}

// A file that can't be opened gives an empty array, just like an empty file, so tests that need a
// file to be absent ask QFile::exists instead.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lets expected bytes be written in readable groups: "1b24 f0ff" becomes the four bytes 1b, 24,
// f0, ff.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The printer component on its host window, with the page properties of a small form.
class TextPrintTest : public ::testing::Test {
protected:
    // The form is 10 lines by 40 columns at 20 cpi and 6 lines per inch. A column is 6/120 inch
    // wide, so the right edge lies at 240/120 = 2 inches; the clipping cases and the reference
    // files depend on these numbers.
    TextPrintTest()
    {
        window.setObjectName(QStringLiteral("F_Espelho_Nota_Saida"));
        rd = new RDprint(&window);
        rd->setObjectName(QStringLiteral("RDprint"));
        rd->setTamanhoQteLinhas(10);
        rd->setTamanhoQteColunas(40);
        rd->setTamanhoQteLPP(Seis);
        rd->setFonteTamanhoPadrao(S20cpp);
    }

    // Two pages that switch between every pitch, expanded on and off, hold
    // accented letters, a text running past the right edge, a character code
    // page 850 lacks and a trailing carriage return.
    void placeTinyJob()
    {
        // Abrir throws on a report that is already open, so a test that calls this helper again
        // must have closed the previous job with Fechar first.
        rd->Abrir();
        rd->Imp(1, 1, QStringLiteral("AB"));
        rd->ImpF(1, 10, QStringLiteral("12"), 32);
        rd->ImpF(3, 5, QStringLiteral("ÇÃO é"), 64);
        rd->ImpF(3, 2, QStringLiteral("x"), 128);
        rd->ImpF(2, 1, QStringLiteral("EXP"), 8);
        rd->NovaPagina();
        // Column 39 of 40 leaves two cells of 6/120 inch, so the outputs show "ZZ" while the page
        // model keeps all three letters.
        rd->Imp(1, 39, QStringLiteral("ZZZ"));
        // The flags add up: 8 is expanded and 32 is 12 cpi. The euro sign tells the outputs apart,
        // since ESC/P has to replace it and the PDF can keep it.
        rd->ImpF(2, 3, QStringLiteral("W€"), 8 | 32);
        rd->Imp(3, 1, QStringLiteral("A\r"));
    }

    // Files go into the fixture's own temporary directory, so tests can reuse a name without
    // meeting each other's output.
    QString outPath(const QString& name) const { return out.filePath(name); }

    QWidget window;
    RDprint* rd = nullptr;
    QTemporaryDir out;
};

} // namespace

TEST_F(TextPrintTest, KeepsTextsInsideTheGridAndDropsTheOthers)
{
    struct Case {
        int linha, coluna;
        bool kept;
    };
    const Case cases[] = {
        {0, 1, false},    {-3, 1, false},  {1000, 1, false}, {1, 0, false}, {1, 41, false},
        {1, 1, true},     {999, 1, true},  {1, 40, true},
        {11, 5, true}, // below the page length: the page grows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.linha << " column " << c.coluna);
        rd->Abrir();
        rd->Imp(c.linha, c.coluna, QStringLiteral("texto"));
        // Dropping a text is silent: Imp doesn't throw, and the report still has its first page.
        // The assertion also guards the page(0) access below.
        ASSERT_EQ(rd->pageCount(), 1);
        EXPECT_EQ(rd->page(0).placements.size(), c.kept ? 1u : 0u);
        // The report has to be closed before the next round's Abrir, and without an output file
        // Fechar would send the page to a printer queue.
        rd->setOutputFile(outPath(QStringLiteral("grid.txt")), OutputKind::PageDump);
        rd->Fechar();
    }
}

TEST(FontValue, DecodesSizeFlags)
{
    struct Case {
        int value;
        Font font;
    };
    // Bit 8 sets the expanded flag, and 32, 64 and 128 each choose a pitch. With 8 alone the pitch
    // is 10 cpi, while 8 | 64 = 72 gives 17 cpi expanded. Other bits change nothing, so 4 | 32 =
    // 36 is plain 12 cpi.
    const Case cases[] = {
        {0, {}},
        {8, {S10cpp, true}},
        {32, {S12cpp, false}},
        {64, {S17cpp, false}},
        {128, {S20cpp, false}},
        {8 | 64, {S17cpp, true}},
        {8 | 128, {S20cpp, true}},
        {32 | 64, {}},          // two pitches at once: default
        {1 | 2 | 4 | 16, {}},   // style bits only
        {4 | 32, {S12cpp, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Font::fromValue(c.value), c.font);
    }
}

TEST(PrintableText, CutsAtTheRightEdgeAndDropsControlCharacters)
{
    struct Case {
        int colunas, coluna, fonte;
        QString texto, printed;
        int pageWidth; // 1/120 inch; the grid is 6 per column at 20 cpi
    };
    // A character is printed if it starts left of the right edge, even when it ends beyond it. In
    // the second case column 40 starts at 39 * 6 = 234 and an expanded 10 cpi character takes 24,
    // giving 258; at 17 cpi it takes 7, giving 241. The invoice number starts at 147 * 6 = 882 and
    // its sixth digit at 1002, still below 170 * 6 = 1020, so it ends at 882 + 144 = 1026.
    const Case cases[] = {
        {40, 39, 0, QStringLiteral("ZZZ"), QStringLiteral("ZZ"), 240},
        // a wide character starting in the last column is printed whole and widens the page
        {40, 40, 8, QStringLiteral("12"), QStringLiteral("1"), 258},
        {40, 40, 64, QStringLiteral("12"), QStringLiteral("1"), 241},
        // an expanded invoice number near the edge of a 170-column form keeps all its digits
        {170, 148, 8, QStringLiteral("000123"), QStringLiteral("000123"), 1026},
        {40, 1, 0, QStringLiteral("A\rB\n\t"), QStringLiteral("AB"), 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto.toStdString());
        const PageSetup setup{10, c.colunas, Seis, S20cpp};
        // A fonte of 0 decodes to the default font, which takes the pitch of the page setup, here
        // 20 cpi.
        const Placement placement{1, c.coluna, Font::fromValue(c.fonte), c.texto};
        EXPECT_EQ(printableText(placement, setup), c.printed);
        EXPECT_EQ(printedWidthUnits(Page{{placement}}, setup), c.pageWidth);
    }
}

TEST_F(TextPrintTest, OperationsNeedAnOpenReport)
{
    // Each operation is wrapped in a function so that one loop can run them all against the
    // fixture's report, which hasn't been opened yet.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"Imp", [&] { rd->Imp(1, 1, QStringLiteral("a")); }},
        {"ImpF", [&] { rd->ImpF(1, 1, QStringLiteral("a"), 8); }},
        {"NovaPagina", [&] { rd->NovaPagina(); }},
        {"Fechar", [&] { rd->Fechar(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        EXPECT_THROW(operation(), PrintError);
    }

    rd->Abrir();
    // The refused second Abrir must not disturb the report that is open, which is why isOpen is
    // checked before closing.
    EXPECT_THROW(rd->Abrir(), PrintError);
    EXPECT_TRUE(rd->isOpen());
    rd->setOutputFile(outPath(QStringLiteral("a.txt")), OutputKind::PageDump);
    rd->Fechar();
    EXPECT_FALSE(rd->isOpen());
    EXPECT_THROW(rd->Imp(1, 1, QStringLiteral("a")), PrintError);
}

// ESC $ reaches 65535/60 inch: the widest page is 5461 columns at 5 cpi.
TEST_F(TextPrintTest, ColumnCountsAPrinterCannotAddressAreRefused)
{
    // The page's right edge has to fit as well as its texts. At 5 cpi a column is 12/60 inch, so
    // 5461 columns end at 65532, within 65535, while 5462 would end at 65544.
    for (int colunas : {0, -1, 5462, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(colunas);
        EXPECT_THROW(rd->setTamanhoQteColunas(colunas), PrintError);
        // A refused value leaves the earlier one in place, so the component keeps its 40 columns.
        EXPECT_EQ(rd->TamanhoQteColunas(), 40);
    }

    // The pitch is still 20 cpi when the count is set, yet 5462 was refused above. The limit
    // therefore assumes the widest pitch, and a later change to 5 cpi can't push a column out of
    // reach.
    rd->setTamanhoQteColunas(5461);
    rd->setFonteTamanhoPadrao(S05cpp);
    rd->Abrir();
    rd->Imp(1, 5461, QStringLiteral("x"));
    // Column 5461 starts at 5460 * 12 = 65520, which is 0xfff0 and goes out low byte first as f0
    // ff.
    EXPECT_TRUE(escpBytes(rd->pages(), rd->pageSetup()).contains(hex("1b24 f0ff")));  // 65520/60 inch
}

// A text goes on lines 1 to 999: a longer page holds nothing more, and its
// length would overflow the page geometry and the ESC/P page length.
TEST_F(TextPrintTest, LineCountsAPageCannotHoldAreRefused)
{
    for (int linhas : {0, -1, 1000, 107374183, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(linhas);
        try {
            // The setter is called inside a try block instead of EXPECT_THROW because the text of
            // the message is checked too, including the refused number it must quote.
            rd->setTamanhoQteLinhas(linhas);
            ADD_FAILURE() << "accepted";
        } catch (const PrintError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Quantidade de linhas inválida: %1 (a página tem de 1 a 999 linhas)").arg(linhas));
        }
        EXPECT_EQ(rd->TamanhoQteLinhas(), 10);
    }

    rd->setTamanhoQteLinhas(999);
    rd->Abrir();
    rd->Imp(999, 1, QStringLiteral("x"));
    // 999 lines at 6 per inch are 166.5 inches. ESC C 0 takes whole inches, so the length is
    // rounded up to 167, which is 0xa7.
    EXPECT_TRUE(escpBytes(rd->pages(), rd->pageSetup()).contains(hex("1b4300a7"))) << "167 inches at 6 lines per inch";
    // The page geometry keeps the exact height of 166.5 inches, unlike the rounded ESC/P length;
    // 40 columns of 6/120 inch make it 2 inches wide.
    EXPECT_EQ(pageSizeInches(rd->page(0), rd->pageSetup()), QSizeF(40 * 6 / 120.0, 166.5));
}

TEST_F(TextPrintTest, PagesSurviveCloseUntilTheNextOpen)
{
    rd->setOutputFile(outPath(QStringLiteral("job.txt")), OutputKind::PageDump);
    placeTinyJob();
    // Adds a third page without texts, to show that an empty last page is kept and not dropped on
    // closing.
    rd->NovaPagina();
    rd->Fechar();
    ASSERT_EQ(rd->pageCount(), 3);
    EXPECT_EQ(rd->page(0).placements.size(), 5u);
    EXPECT_EQ(rd->page(1).placements.size(), 3u);
    EXPECT_TRUE(rd->page(2).placements.empty());
    EXPECT_EQ(rd->page(1).placements[0].texto, QStringLiteral("ZZZ")); // kept whole in the model

    rd->setTamanhoQteColunas(80);
    // Opening again discards the three old pages and starts with a single empty one.
    rd->Abrir();
    EXPECT_EQ(rd->pageCount(), 1);
    EXPECT_TRUE(rd->page(0).placements.empty());
    EXPECT_EQ(rd->pageSetup().colunas, 80);
}

// tiny.escp was written by hand from the printer manual's commands, one group per
// line, with:  printf '%s' '<hex>' ... | tr -d ' ' | xxd -r -p > tiny.escp
//   1b40  1b28740300010300  1b7401  1b32  1b430a     reset, table 1 := PC850, select it, 1/6", 10 lines
//   page 1, line 1 (20 cpi columns, 1/60" = half a column step of 3):
//     1b240000 1b4d0f 1b5700 4142                    col 1: pos 0, ESC M SI (20 cpi), W0, "AB"
//     1b241b00 1b4d12 1b5700 3132  0d0a              col 10: pos 9*3=27, ESC M DC2 (12 cpi), "12"
//   line 2:  1b240000 1b5012 1b5701 455850  0d0a     ESC P DC2 + W1 (expanded 10 cpi), "EXP"
//   line 3:  1b240300 1b4d0f 1b5700 78               col 2 placed after col 5, printed first
//            1b240c00 1b500f 1b5700 80c74f2082 0d0a  col 5: pos 12, ESC P SI (17 cpi), "ÇÃO é" in PC850
//   0c
//   page 2:  1b247200 1b4d0f 1b5700 5a5a  0d0a      col 39: pos 114; "ZZZ" clipped to 2 cells
//            1b240600 1b4d12 1b5701 573f  0d0a      expanded 12 cpi; "€" is not in PC850: '?'
//            1b240000 1b4d0f 1b5700 41  0d0a        the carriage return of "A\r" is not sent
//   0c
TEST_F(TextPrintTest, EscPBytesMatchTheHandWrittenReference)
{
    const QByteArray reference = readReference(QStringLiteral("tiny.escp"));
    // Without this check a missing reference and a job that wrote nothing would both read as empty
    // and match.
    ASSERT_FALSE(reference.isEmpty());
    rd->setOutputFile(outPath(QStringLiteral("tiny.escp")), OutputKind::EscP);
    placeTinyJob();
    rd->Fechar();
    // Compared as spaced hex, so that a mismatch shows the differing bytes in legible form instead
    // of raw control codes.
    EXPECT_EQ(readFile(outPath(QStringLiteral("tiny.escp"))).toHex(' '), reference.toHex(' '));
}

TEST_F(TextPrintTest, PageDumpMatchesTheReference)
{
    const QByteArray reference = readReference(QStringLiteral("tiny.dump"));
    ASSERT_FALSE(reference.isEmpty());
    rd->setOutputFile(outPath(QStringLiteral("tiny.dump")), OutputKind::PageDump);
    placeTinyJob();
    rd->Fechar();
    // Both sides are decoded from UTF-8, so a failure prints the accented letters of the dump as
    // text.
    EXPECT_EQ(QString::fromUtf8(readFile(outPath(QStringLiteral("tiny.dump")))), QString::fromUtf8(reference));
}

TEST(EscP, JobSettingsAndColumnPositionFollowThePageProperties)
{
    struct Case {
        Lpp lpp;
        Pitch pitch;
        int linhas;
        int coluna;
        const char* setup;     // after reset and code page
        const char* placement; // position, pitch, expanded
    };
    // Positions count from the first column in 1/60 inch: column 11 at 10 cpi is 10 * 6 = 60, sent
    // as 3c 00. The length byte after ESC C is the line count, 72 = 0x48. For 130 lines at 6 per
    // inch, 21.67 inches become 22 = 0x16. The 5 cpi pitch has no command of its own here: it is
    // 10 cpi with expanded switched on.
    const Case cases[] = {
        {Seis, S10cpp, 72, 11, "1b32 1b4348", "1b243c00 1b5012 1b5700"},
        {Oito, S12cpp, 96, 13, "1b30 1b4360", "1b243c00 1b4d12 1b5700"},
        // 17 cpi columns are 3.5/60": column 4 starts at 10.5, sent as 11
        {Oito, S17cpp, 100, 4, "1b30 1b4364", "1b240b00 1b500f 1b5700"},
        // past 127 lines the length goes in inches, rounded up
        {Seis, S05cpp, 130, 6, "1b32 1b430016", "1b243c00 1b5012 1b5701"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lines " << c.linhas << " column " << c.coluna);
        const PageSetup setup{c.linhas, 200, c.lpp, c.pitch};
        Page page;
        // The placement carries the default font, so the pitch commands expected in each case come
        // from the page setup.
        page.placements.push_back({1, c.coluna, Font{}, QStringLiteral("A")});
        // After the last text the page ends with a form feed at once: no blank lines are sent for
        // the rest of the page, however long it is.
        const QByteArray expected = hex("1b40 1b28740300010300 1b7401") + hex(c.setup) + hex(c.placement) + "A\r\n\f";
        EXPECT_EQ(escpBytes({page}, setup).toHex(' '), expected.toHex(' '));
    }
}

TEST_F(TextPrintTest, PdfHoldsTheTextsOnePagePerPage)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The skip returns from the test, so a machine without the tool reports it as skipped instead
    // of failed.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString pdf = outPath(QStringLiteral("tiny.pdf"));
    rd->setOutputFile(pdf, OutputKind::Pdf);
    placeTinyJob();
    rd->Fechar();

    QProcess process;
    // The layout option keeps the horizontal gaps between texts, and the final dash sends the
    // result to standard output.
    process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(-1));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // pdftotext ends each page with a form feed, so the empty piece after the last one is skipped
    // to leave one entry per page.
    const QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("EXP")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("ÇÃO é")));
    // The spaces between the two texts come from the gap between columns 1 and 10; the pattern
    // accepts one or more because the tool estimates their number.
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("AB +12"))));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("ZZ")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("ZZZ"))); // clipped at the right edge
    // The euro sign survives in the PDF, whereas the ESC/P output of the same job has a question
    // mark in its place.
    EXPECT_TRUE(pages[1].contains(QStringLiteral("W€")));
}

TEST_F(TextPrintTest, PreviewIsModalAndPagesThrough)
{
    rd->OpcoesPreview().Preview = true;
    rd->setOutputFile(outPath(QStringLiteral("never.txt")), OutputKind::PageDump);
    placeTinyJob();

    QStringList seen;
    QWidget* dialogParent = nullptr;
    QObject context;
    // Fechar doesn't return while the modal preview is open, so the clicks are queued beforehand
    // and run from the dialog's own event loop. The context object is destroyed with the test and
    // cancels the call if it hasn't run by then.
    QTimer::singleShot(0, &context, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialogParent = dialog->parentWidget();
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("L_Pagina"));
        auto* next = dialog->findChild<QPushButton*>(QStringLiteral("B_Proxima"));
        auto* close = dialog->findChild<QPushButton*>(QStringLiteral("B_Fechar"));
        // The dialog has to be closed on this path too, or Fechar would never return and the test
        // would hang.
        if (!label || !next || !close) {
            ADD_FAILURE() << "preview controls not found";
            dialog->close();
            return;
        }
        seen << label->text();
        next->click();
        seen << label->text();
        seen << (next->isEnabled() ? QStringLiteral("next enabled") : QStringLiteral("next disabled"));
        close->click();
    });
    rd->Fechar();

    EXPECT_EQ(seen, (QStringList{QStringLiteral("Página 1 de 2"), QStringLiteral("Página 2 de 2"),
                                 QStringLiteral("next disabled")}));
    EXPECT_EQ(dialogParent, &window);
    EXPECT_FALSE(rd->isOpen());
    // An output file was set, but closing the preview without printing must not write it.
    EXPECT_FALSE(QFile::exists(outPath(QStringLiteral("never.txt"))));
}

TEST_F(TextPrintTest, PreviewOpensLargeAtThePageWidthAndKeepsTheZoomWhenPaging)
{
    rd->OpcoesPreview().Preview = true;
    placeTinyJob();

    struct Seen {
        QSize dialog, screen;
        int viewport = 0;
        QList<int> pageWidths; // first page, second page, zoomed in, back on the first
    } seen;
    // The driver has to exist before Fechar, which blocks in the preview. Sizes are copied into
    // seen while the dialog is open, because the widgets can't be relied on once Fechar has
    // returned.
    talmo::test::ModalDriver driver([&](QWidget* dialog) {
        auto* area = dialog->findChild<QScrollArea*>(QStringLiteral("SA_Pagina"));
        QWidget* page = area ? area->widget() : nullptr;
        auto* next = dialog->findChild<QPushButton*>(QStringLiteral("B_Proxima"));
        auto* previous = dialog->findChild<QPushButton*>(QStringLiteral("B_Anterior"));
        auto* zoomIn = dialog->findChild<QPushButton*>(QStringLiteral("B_ZoomMais"));
        if (!page || !area || !next || !previous || !zoomIn) {
            ADD_FAILURE() << "preview controls not found";
            dialog->close();
            return;
        }
        seen.dialog = dialog->size();
        seen.screen = dialog->screen()->availableGeometry().size();
        seen.viewport = area->viewport()->width();
        seen.pageWidths << page->width();
        next->click();
        seen.pageWidths << page->width();
        zoomIn->click();
        seen.pageWidths << page->width();
        // Goes back to the first page after zooming on the second, to show that the zoom belongs
        // to the preview and not to one page.
        previous->click();
        seen.pageWidths << page->width();
        dialog->close();
    });
    rd->Fechar();

    ASSERT_TRUE(driver.appeared());
    EXPECT_GE(seen.dialog.width(), seen.screen.width() * 8 / 10);
    EXPECT_GE(seen.dialog.height(), seen.screen.height() * 8 / 10);
    ASSERT_EQ(seen.pageWidths.size(), 4);
    // The two pixels of tolerance here and below absorb rounding: one zoom step multiplies the
    // width by 1.25, so a page 800 pixels wide becomes about 1000.
    EXPECT_NEAR(seen.pageWidths[0], seen.viewport, 2) << "the page fills the width once shown";
    EXPECT_EQ(seen.pageWidths[1], seen.pageWidths[0]);
    EXPECT_NEAR(seen.pageWidths[2], seen.pageWidths[0] * 1.25, 2);
    EXPECT_EQ(seen.pageWidths[3], seen.pageWidths[2]);
}

TEST_F(TextPrintTest, RawPrintHandsTheJobToTheChosenQueue)
{
    // Takes the place of lp while it is alive and records the arguments and the data it receives,
    // so it must be created before Fechar.
    FakeLp lp(FakeLp::recording());
    setCurrentPrinterName(QStringLiteral("Matricial_1"));
    placeTinyJob();
    rd->Fechar();
    setCurrentPrinterName(QString());

    // With no output file the job goes to the current printer. The raw option makes the spooler
    // pass the ESC/P bytes on unfiltered.
    EXPECT_EQ(readFile(lp.filePath(QStringLiteral("args"))), QByteArray("-d Matricial_1 -o raw\n"));
    EXPECT_EQ(readFile(lp.filePath(QStringLiteral("data"))).toHex(' '), readReference(QStringLiteral("tiny.escp")).toHex(' '));
}

// What a print dialog chose for the job: a file, whole or not at all, or a
// printer queue; lp is never asked for a file, nor a file written for a queue.
TEST_F(TextPrintTest, TheDialogsChoiceDecidesWhereTheJobGoes)
{
    struct Case {
        const char* name;
        QString printer;
        QString file;
        QString componentFile; // an output file the window set on the component
        bool toLp;
        QByteArray lpArgs;
        QString written;
        bool fails;
    };
    const QString pdf = outPath(QStringLiteral("espelho.pdf"));
    const QString dump = outPath(QStringLiteral("janela.dump"));
    // The cases fix an order of precedence: a file set on the component comes first, then the
    // dialog's file, then the dialog's printer, and finally the current printer when neither was
    // chosen.
    const Case cases[] = {
        {"a file", QString(), pdf, QString(), false, {}, pdf, false},
        {"a queue", QStringLiteral("Matricial_2"), QString(), QString(), true, "-d Matricial_2 -o raw\n", QString(), false},
        {"the current printer", QString(), QString(), QString(), true, "-d Matricial_1 -o raw\n", QString(), false},
        {"a file in a missing folder", QString(), outPath(QStringLiteral("nao/existe.pdf")), QString(), false, {},
         QString(), true},
        {"the window's own output file wins", QString(), pdf, dump, false, {}, dump, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file left by an earlier case would satisfy the check for written output, or break the
        // one for its absence.
        QFile::remove(pdf);
        QFile::remove(dump);
        FakeLp lp(FakeLp::recording());
        setCurrentPrinterName(QStringLiteral("Matricial_1"));
        if (c.componentFile.isEmpty())
            rd->clearOutputFile();
        else
            rd->setOutputFile(c.componentFile, OutputKind::PageDump);
        placeTinyJob();
        rd->setJobDestination(c.printer, c.file);
        bool failed = false;
        try {
            // The exception is noted instead of ending the case, since the report must be closed
            // and lp's use must be as expected after a failure too.
            rd->Fechar();
        } catch (const PrintError&) {
            failed = true;
        }
        setCurrentPrinterName(QString());
        EXPECT_EQ(failed, c.fails);
        EXPECT_FALSE(rd->isOpen());
        EXPECT_EQ(lp.wasCalled(), c.toLp);
        if (c.toLp)
            EXPECT_EQ(readFile(lp.filePath(QStringLiteral("args"))), c.lpArgs);
        if (!c.written.isEmpty())
            EXPECT_FALSE(readFile(c.written).isEmpty());
        if (c.written != pdf)
            EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_TRUE(QDir(outPath(QStringLiteral("nao"))).isEmpty()) << "nothing half written";
    }

    // The choice holds for one job: the next goes to the current printer again.
    FakeLp lp(FakeLp::recording());
    rd->clearOutputFile();
    setCurrentPrinterName(QStringLiteral("Matricial_1"));
    // The last case left espelho.pdf as the dialog's choice. A job still bound to it would never
    // reach lp, and no recorded arguments could be read.
    placeTinyJob();
    rd->Fechar();
    setCurrentPrinterName(QString());
    EXPECT_EQ(readFile(lp.filePath(QStringLiteral("args"))), QByteArray("-d Matricial_1 -o raw\n"));
}

TEST_F(TextPrintTest, ThePreviewPrintsToTheFileChosenInItsPrintDialog)
{
    rd->OpcoesPreview().Preview = true;
    placeTinyJob();
    const QString pdf = outPath(QStringLiteral("previa.pdf"));
    FakeLp lp(FakeLp::recording());
    bool offered = false;
    talmo::test::ModalDriver driver([&](QWidget* preview) {
        auto* print = preview->findChild<QPushButton*>(QStringLiteral("B_Imprimir"));
        if (!print) {
            ADD_FAILURE() << "no preview";
            preview->close();
            return;
        }
        // The print dialog comes while the preview is open.
        talmo::test::ModalDriver printDialog([&](QWidget* shown) {
            // Any other dialog gives a null pointer here and is closed below, so an unexpected one
            // fails the test without blocking it.
            auto* dialog = qobject_cast<QPrintDialog*>(shown);
            offered = dialog && talmo::test::offersPrintToFile(dialog);
            if (!dialog || !talmo::test::printToFile(dialog, pdf))
                shown->close();
        });
        // The inner driver must be in place before this click, because the click is what brings up
        // the print dialog.
        print->click();
        preview->findChild<QPushButton*>(QStringLiteral("B_Fechar"))->click();
    });
    rd->Fechar();
    EXPECT_TRUE(offered);
    // Checks the content's signature and not just the file's presence: the chosen name must lead
    // to a real PDF and not to ESC/P bytes.
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));
    EXPECT_FALSE(lp.wasCalled());
}

TEST_F(TextPrintTest, FailedOutputThrowsAndLeavesTheReportClosed)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<FakeLp>()> printer;
        QString outputFile;
        const char* message;
    };
    // The first case replaces lp with a script that complains on standard error and exits with 1;
    // its text must reach the exception. The second needs no printer, so its factory is null, and
    // the message must name the path.
    const Case cases[] = {
        {"lp refuses the queue",
         [] { return std::make_unique<FakeLp>("echo 'lp: The printer or class does not exist.' >&2\nexit 1\n"); },
         QString(), "lp: The printer or class does not exist."},
        {"file in a missing folder", nullptr, outPath(QStringLiteral("no/such/dir/out.escp")), "no/such/dir/out.escp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lp = c.printer ? c.printer() : nullptr;
        if (c.outputFile.isEmpty())
            rd->clearOutputFile();
        else
            rd->setOutputFile(c.outputFile, OutputKind::EscP);
        // The second round can open a new report only because the failed Fechar of the first one
        // closed it.
        placeTinyJob();
        try {
            rd->Fechar();
            ADD_FAILURE() << "Fechar did not throw";
        } catch (const PrintError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(c.message))) << error.what();
        }
        EXPECT_FALSE(rd->isOpen());
        // The pages survive a failed delivery just as they survive a successful one.
        EXPECT_EQ(rd->pageCount(), 2);
    }
}

TEST(RawPrint, MissingLpIsReported)
{
    QTemporaryDir empty;
    const QByteArray saved = qgetenv("PATH");
    // With PATH pointing at an empty directory no lp can be found. The variable belongs to the
    // whole process, so it is restored below; EXPECT_THROW doesn't end the test when it fails, so
    // that line is still reached.
    qputenv("PATH", QFile::encodeName(empty.path()));
    EXPECT_THROW(sendRaw("x", QStringLiteral("Matricial_1")), PrintError);
    qputenv("PATH", saved);
}

TEST(PrintDialogComponent, RecordsTheChoiceAndKeepsThePrinterOnCancelOrAFile)
{
    QWidget window;
    auto* dialog = new PrintDialog(&window);
    dialog->setObjectName(QStringLiteral("PrintDialog1"));
    setCurrentPrinterName(QStringLiteral("antes"));

    QObject context;
    // Execute blocks while the dialog is open, so the answer is queued first. Rejecting it stands
    // for the user's cancel, which must return false and keep the printer named before.
    QTimer::singleShot(0, &context, [] {
        if (auto* shown = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
            shown->reject();
        else
            ADD_FAILURE() << "no print dialog shown";
    });
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(currentPrinterName(), QStringLiteral("antes"));

    // "Print to File": the file is the job's; the printer of the next jobs stays.
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("notas.pdf"));
    QTimer::singleShot(0, &context, [&pdf] {
        auto* shown = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!shown || !talmo::test::printToFile(shown, pdf)) {
            ADD_FAILURE() << "no print dialog with a file to choose";
            if (shown)
                shown->reject();
        }
    });
    EXPECT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->outputFileName(), pdf);
    // Choosing a file leaves the printer name empty, the same pairing of empty printer and file
    // path that setJobDestination receives in the test of the dialog's choice.
    EXPECT_EQ(dialog->printerName(), QString());
    EXPECT_EQ(currentPrinterName(), QStringLiteral("antes"));
    setCurrentPrinterName(QString());
}
