#include "platform/textprint/rdprint.h"
#include "printing/mirror_invoice/layout_text.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace talmo;
using printing::fitBefore;
using printing::printMultiLine;

namespace {

// A report open on a 20 cpi grid, as the layouts' pages are.
std::unique_ptr<textprint::RDprint> openReport()
{
    auto printer = std::make_unique<textprint::RDprint>();
    printer->setTamanhoQteColunas(175);
    printer->setFonteTamanhoPadrao(textprint::S20cpp);
    printer->Abrir();
    return printer;
}

QStringList lines(const textprint::RDprint& printer)
{
    QStringList out;
    for (const auto& p : printer.page(0).placements)
        out << QStringLiteral("%1:%2").arg(p.linha).arg(p.texto);
    return out;
}

} // namespace

TEST(LayoutText, MultiLineTextBreaksAtCarriageReturns)
{
    struct Case {
        const char* text;
        QStringList printed;
        int passed;
    };
    const Case cases[] = {
        {"A\r\nB", {"10:A\r", "11:B"}, 1},
        {"SEM QUEBRA", {"10:SEM QUEBRA"}, 0},
        // A lone line feed is no break: it stays in a text without carriage returns...
        {"A\nB", {"10:A\nB"}, 0},
        // ...and is dropped where there are breaks, without pulling the next line's text up.
        {"AB\nC\r\nDEF", {"10:ABC\r", "11:DEF"}, 1},
        {"A\r\n\r\nB\r\n", {"10:A\r", "11:\r", "12:B\r"}, 3},
        {"AÇÃO\r\né", {"10:ACAO\r", "11:e"}, 1},
        {"", {"10:"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto printer = openReport();
        int line = 10;
        EXPECT_EQ(printMultiLine(*printer, line, 9, QString::fromUtf8(c.text)), c.passed);
        EXPECT_EQ(line, 10 + c.passed);
        EXPECT_EQ(lines(*printer), c.printed);
    }
}

TEST(LayoutText, FitBeforeStopsWhereTheNextColumnStarts)
{
    const auto printer = openReport();
    const QString forty = QStringLiteral("VENDA DE PRODUCAO DO ESTABELECIMENTO DEN");
    struct Case {
        int column;
        int font;
        int stop;
        int kept;
    };
    const Case cases[] = {
        // 46 columns of 6/120 inch hold 39 characters of 7/120 (17 cpi), not 40.
        {12, printing::kCompressed, 58, 39},
        {5, printing::kCompressed, 48, 36},
        {8, printing::k12cpi, 65, 34},
        {8, printing::k12cpi, 66, 34},
        {5, printing::kCompressed, 200, 40}, // room to spare: nothing is cut
        {48, printing::kCompressed, 48, 0},
        {50, printing::kCompressed, 48, 0}, // stop before the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " stop " << c.stop);
        EXPECT_EQ(fitBefore(*printer, forty, c.column, c.font, c.stop), forty.left(c.kept));
    }
}
