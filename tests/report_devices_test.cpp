// The report's devices: PDF file, printer (through its dialog) and the screen.
#include "report_fixture.h"
#include "support/modal.h"
#include "support/pdf_text.h"

#include "platform/report/page_viewer.h"
#include "platform/report/report.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace talmo;
using namespace talmo::report;
using talmo::test::ModalDriver;
using talmo::test::pdfPages;

namespace {

// Prints one grouped report to a PDF file, through the printer dialog and to the screen preview,
// checking the resulting pages or status text. SetUp fills a table with three agents of 20 orders
// and starts a new page for each agent, so a full run gives three pages whose contents can be
// worked out in advance. The counter fed by the before-print callback tells whether a run was
// started at all. Modal windows are handled by a driver installed before Print, since Print waits
// for them. The whole suite is skipped without pdftotext, which reads the pages back.
class ReportDevices : public test::ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        if (!test::hasPdfToText())
            GTEST_SKIP() << "pdftotext is not installed";
        exec("create table comissao (agente integer, nome text, pedido integer, valor real)");
        for (int agente = 1; agente <= 3; ++agente)
            for (int i = 1; i <= 20; ++i)
                exec("insert into comissao values (?, ?, ?, ?)",
                     {agente, QStringLiteral("Agente Número %1").arg(agente), agente * 1000 + i, 1000.5 * i});
        // Groups break where AGENTE changes from one row to the next, so the rows must arrive
        // sorted by agent.
        r = pagedReport(query("select * from comissao order by agente, pedido"));
        r->setTitle(QStringLiteral("Comissões por Liquidação"));
        r->setOrientation(Orientation::Landscape);
        r->setBeforePrint([this] { ++runs; });
        Band* header = r->addBand(BandKind::PageHeader, "ppHeaderBand1", 10);
        header->addLabel("lbTitulo", {0, 0, 150, 6}, "Comissões por Liquidação Analítico")->setFont(12, true);
        Band* footer = r->addBand(BandKind::PageFooter, "ppFooterBand1", 10);
        footer->addLine("ppLine1", QLineF(0, 1, 277, 1));
        footer->addLabel("lbEmpresa", {0, 3, 60, 5}, "Torvelan Software");
        footer->addSystemVariable("ppSystemVariable1", {200, 3, 77, 5}, SystemVariable::PageNoDesc)->setAlignment(Qt::AlignRight);
        Group* g = r->addGroup("ppGroupAgente", "AGENTE");
        g->setNewPage(true);
        g->header()->setHeight(10);
        g->header()->addDBText("dbNome", {0, 2, 100, 5}, "NOME")->setFont(10, true, true);
        g->header()->addShape("ppShape1", {0, 0, 277, 9});
        g->footer()->setHeight(10);
        g->footer()->addLabel("lbTotal", {0, 2, 50, 5}, "Total do Agente");
        // Passing the group makes the sum start again with each agent; a running sum would show
        // 420.210,00 on the second page.
        g->footer()->addDBCalc("calcValor", {200, 2, 77, 5}, "VALOR", g, "#,0.00;-#,0.00")->setFont(10, true);
        Band* detail = r->addBand(BandKind::Detail, "ppDetailBand1", 6);
        detail->addDBText("dbPedido", {0, 0, 30, 5}, "PEDIDO");
        detail->addDBText("dbValor", {200, 0, 77, 5}, "VALOR", "#,0.00;-#,0.00")->setAlignment(Qt::AlignRight);
    }
    QString out(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    std::unique_ptr<Report> r;
    int runs = 0;
};

} // namespace

TEST_F(ReportDevices, PdfHoldsTheExpectedTextsOnTheExpectedPages)
{
    r->setDeviceType(dtPDF);
    r->setOutputFileName(out("comissoes.pdf"));
    EXPECT_TRUE(r->Print());
    const QStringList pages = pdfPages(out("comissoes.pdf"));
    ASSERT_EQ(pages.size(), 3) << pages.join("\n----\n").toStdString();
    // Setting KEEP_PDF to a path keeps a copy for inspection. QFile::copy does not overwrite, so a
    // file already at that path stays as it is.
    if (qEnvironmentVariableIsSet("KEEP_PDF"))
        QFile::copy(out("comissoes.pdf"), qEnvironmentVariable("KEEP_PDF"));
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(pages[p].contains("Comissões por Liquidação Analítico"));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Agente Número %1").arg(p + 1)));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Página %1 de 3").arg(p + 1)));
        EXPECT_TRUE(pages[p].contains(QRegularExpression(QStringLiteral("Total do Agente +210\\.105,00"))));
        // The agent's last order, 1020 on the first page, shows that the rows were not cut short.
        EXPECT_TRUE(pages[p].contains(QString::number((p + 1) * 1000 + 20)));
        // The index wraps round to another agent: pages 1, 2 and 3 look for agents 2, 3 and 1,
        // none of which may appear there.
        EXPECT_FALSE(pages[p].contains(QStringLiteral("Agente Número %1").arg((p + 1) % 3 + 1)));
    }
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("1001 +1\\.000,50"))));

    // The styles reach the page: the bold title and the bold italic agent name.
    const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    ASSERT_FALSE(pdffonts.isEmpty());
    QProcess fonts;
    fonts.start(pdffonts, {out("comissoes.pdf")});
    ASSERT_TRUE(fonts.waitForFinished(-1));
    const QString used = QString::fromUtf8(fonts.readAllStandardOutput());
    // The blank after -Bold keeps the bold italic font from passing as the bold one, since its
    // name continues with Italic.
    EXPECT_TRUE(used.contains(QRegularExpression(QStringLiteral("-Bold\\s")))) << used.toStdString();
    EXPECT_TRUE(used.contains(QStringLiteral("-BoldItalic"))) << used.toStdString();
}

TEST_F(ReportDevices, PdfIsWrittenWholeOrNotAtAll)
{
    r->setDeviceType(dtPDF);
    EXPECT_THROW(r->Print(), ReportError) << "no file name";
    // The missing name has to be noticed before the report starts, not when the finished pages are
    // about to be saved.
    EXPECT_EQ(runs, 0) << "generated without a file to write";

    r->setOutputFileName(out("nao/existe/x.pdf"));
    EXPECT_THROW(r->Print(), ReportError);
    EXPECT_FALSE(QFile::exists(out("nao/existe/x.pdf")));

    // A run that fails halfway leaves the previous file as it was.
    QFile old(out("anterior.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("anterior");
    old.close();
    r->setOutputFileName(out("anterior.pdf"));
    // The exception comes after a detail row has been printed, when output is already under way,
    // so a device writing straight into the target would have destroyed the old contents.
    r->band(BandKind::Detail)->setAfterPrint([] { throw ReportError(QStringLiteral("falhou")); });
    EXPECT_THROW(r->Print(), ReportError);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "anterior");
    // The listing also rules out a partial or temporary file left beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"anterior.pdf"}));
}

TEST_F(ReportDevices, PrinterAsksFirstAndCancellingPrintsNothing)
{
    r->setDeviceType(dtPrinter);
    // Starts as true, the opposite of what is expected, so the check fails unless the dialog was
    // really asked. The next test starts from false for the same reason.
    bool offeredFile = true;
    ModalDriver cancel([&](QWidget* shown) {
        auto* dialog = qobject_cast<QPrintDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        offeredFile = dialog->testOption(QAbstractPrintDialog::PrintToFile);
        dialog->reject();
    });
    // False means cancelled, which is not an error: no exception is thrown.
    EXPECT_FALSE(r->Print());
    EXPECT_TRUE(cancel.appeared());
    EXPECT_FALSE(offeredFile);
    EXPECT_EQ(runs, 0) << "the report ran although nothing was printed";
}

TEST_F(ReportDevices, PrinterPrintsTheChosenPagesToAFileWhenAllowed)
{
    r->setDeviceType(dtPrinter);
    r->setAllowPrintToFile(true);
    bool offeredFile = false;
    ModalDriver confirm([&](QWidget* shown) {
        auto* dialog = qobject_cast<QPrintDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        offeredFile = dialog->testOption(QAbstractPrintDialog::PrintToFile);
        // What the person picks: a file and pages 2 to 3 (the dialog applies its own widgets on accepting).
        QObject::connect(dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), dialog, [this](QPrinter* printer) {
            printer->setOutputFileName(out("impresso.pdf"));
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(2, 3);
        });
        dialog->accept();
    });
    EXPECT_TRUE(r->Print());
    EXPECT_TRUE(offeredFile);
    EXPECT_EQ(runs, 1);
    const QStringList pages = pdfPages(out("impresso.pdf"));
    // Pages 2 to 3 of three give two pages in the file. The first still reads "Página 2 de 3", so
    // the numbering comes from the whole report and not from the chosen range.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Página 2 de 3"));
    EXPECT_TRUE(pages[1].contains("Agente Número 3"));
}

TEST_F(ReportDevices, ScreenWithoutAViewerOpensAPreviewOfItsOwn)
{
    r->setDeviceType(dtScreen);
    QString status;
    ModalDriver look([&](QWidget* shown) {
        if (auto* label = shown->findChild<QLabel*>(QStringLiteral("L_Status")))
            status = label->text();
        // The preview has to be closed from here, or Print would not return. If the button is not
        // found, the window is closed directly.
        if (auto* close = shown->findChild<QPushButton*>(QStringLiteral("B_Fechar")))
            close->click();
        else
            shown->close();
    });
    EXPECT_TRUE(r->Print());
    // The total is already known when the preview appears, although the first page is the one on
    // show.
    EXPECT_EQ(status, "Página 1 de 3");
    EXPECT_EQ(r->viewer(), nullptr) << "the closed preview is still the report's viewer";
}
