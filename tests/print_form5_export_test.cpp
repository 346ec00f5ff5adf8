// The report window's exports, driven offscreen as a clerk would: the
// questions, the messages, the files they leave and opening a spreadsheet.
#include "export_fixture.h"
#include "forms/preview.h"
#include "forms/relatorio_exportar.h"
#include "platform/report/page_viewer.h"
#include "platform/xlsx/workbook.h"
#include "platform/xlsx/xls_file.h"
#include "support/read_only_folder.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QDesktopServices>
#include <QUrl>

using talmo::test::MessageBoxes;
using talmo::test::XlsxReader;

namespace {

// Stands for the desktop's application for spreadsheets.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name, "open", so that method has to stay a slot of a Q_OBJECT
    // class and take one QUrl. The handler holds for the whole process, which is why the
    // destructor takes it away: otherwise a later file URL would go to an object that no longer
    // exists.
    DesktopOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~DesktopOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// Adds nothing to ExportFixture but the suite's name. GoogleTest builds a new fixture object for
// each test, so members changed in one test are not carried into the next.
class PrintFormExport : public talmo::test::ExportFixture {};

TEST_F(PrintFormExport, ExcelWritesTheChosenColumnsAndSaysSo)
{
    // The number passed as the last argument of exportar_excel, with the titles expected for it: 0
    // exports all four columns, 2 only the first two.
    struct Case {
        int columns;
        QStringList titles;
    };
    const Case cases[] = {
        {0, {"numero", "cliente", "valor", "vencimento"}},
        {2, {"numero", "cliente", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        const QString file = path(QStringLiteral("titulos%1.xlsx").arg(c.columns));
        MessageBoxes boxes;
        w->exportar_excel(q, file, c.columns);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text, exported());
        EXPECT_EQ(boxes.shown()[0].icon, QMessageBox::Information);
        const XlsxReader x(file);
        ASSERT_EQ(x.error(), "");
        EXPECT_EQ(x.sheetNames(), QStringList{"Relatório"});
        // Four cells are read in both cases, so with 2 columns the third and fourth must come back
        // empty and a column too many would show.
        EXPECT_EQ(x.row(1, 4), c.titles);
        // The title row and two records.
        EXPECT_EQ(x.rowCount(), 3);
        // The leading zeros prove the number was written as text; as a numeric cell it would read
        // 451.
        EXPECT_EQ(x.cell("A2")->value, "000451");
        EXPECT_EQ(x.cell("B2")->value, "Açougue Central");
        // Index 1 is the second column, cliente, so the widths count from zero. The tolerance
        // accepts 24.25 to 25.75.
        EXPECT_NEAR(x.columnWidths().value(1), 25, 0.75) << "widened to the longest client";
        // Columns C and D exist only when all columns are exported. There the value must be a true
        // number and the due date a true date, not text that looks like them.
        if (c.columns == 0) {
            EXPECT_EQ(x.cell("C3")->kind, XlsxReader::Cell::Number);
            EXPECT_EQ(x.cell("D3")->dateTime(), QDateTime(QDate(2024, 5, 31), QTime(0, 0)));
        }
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PrintFormExport, TextsCutToWhatACellHoldsAreCountedInTheFinalMessage)
{
    // One text well over the limit and one exactly on it: 40000 characters are cut, 32767 fit and
    // must not be counted.
    exec("insert into titulo values ('000453', ?, 10, '2024-06-01'), ('000454', ?, 20, '2024-06-02')",
         {QString(40000, u'a'), QString(32767, u'b')});
    // One character over the limit, the smallest text that is cut. With the 40000 above, this
    // makes the 2 cells of the message.
    exec("insert into titulo values ('000455', ?, 30, '2024-06-03')", {QString(32768, u'c')});
    talmo::db::Query* longos = query("select numero, cliente from titulo order by numero");
    longos->open();
    // Starts with a blank line because it is appended to the usual final message, whichever export
    // shows it.
    const QString note = QStringLiteral("\r\n\r\n2 células tinham mais de 32.767 caracteres, o máximo de uma célula, e "
                                        "foram cortadas nesse limite.");
    {
        MessageBoxes boxes;
        w->exportar_excel(longos, path("longos.xlsx"), 0);
        EXPECT_EQ(boxes.texts(), QStringList{exported() + note});
    }
    {
        // The file exists from the block above, so the first answer is for the overwrite question
        // and the second declines the offer to open the workbook.
        MessageBoxes boxes({QMessageBox::Yes, QMessageBox::No});
        w->exportar_excel2(longos, path("longos.xlsx"));
        EXPECT_EQ(boxes.texts(), QStringList({overwrite(), concluded() + note}));
    }
    {
        // The same window exports again, now with short texts, so a count kept from the export
        // before would show up in this message.
        MessageBoxes boxes({QMessageBox::Yes});
        w->exportar_excel(q, path("longos.xlsx"), 0);
        EXPECT_EQ(boxes.texts(), QStringList({overwrite(), exported()})) << "nothing cut, nothing said";
    }
    // Three rows are the titles and two records of the last export. The query longos returns at
    // least the three records inserted here, so its workbook would have four rows or more.
    EXPECT_EQ(XlsxReader(path("longos.xlsx")).rowCount(), 3);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PrintFormExport, EveryExportAsksBeforeReplacingAFile)
{
    // One export reduced to a call with a window and a path, so the same three situations can be
    // run on each of them.
    struct Export {
        const char* name;
        const char* file;
        std::function<void(TF_Print_Form5*, const QString&)> run;
        QStringList afterYes; // the messages after the question
    };
    const Export exports[] = {
        {"exportar_excel", "a.xlsx", [this](TF_Print_Form5* f, const QString& p) { f->exportar_excel(q, p, 0); },
         {exported()}},
        // Replaced the file without asking before: now it asks as the others do.
        {"exportar_excel2", "b.xlsx", [this](TF_Print_Form5* f, const QString& p) { f->exportar_excel2(q, p); },
         {concluded()}},
        {"exportar_pdf", "c.pdf", [this](TF_Print_Form5* f, const QString& p) { f->exportar_pdf(r.get(), p); },
         {exported()}},
    };
    for (const Export& e : exports) {
        SCOPED_TRACE(e.name);
        const QString file = path(e.file);
        // Plain text that no export would produce, so comparing the contents tells whether the
        // file was replaced.
        writeFile(file, "arquivo anterior");
        {
            MessageBoxes boxes({QMessageBox::No});
            e.run(w.get(), file);
            EXPECT_EQ(boxes.texts(), QStringList{overwrite()}) << "nothing more after No";
            EXPECT_EQ(boxes.shown()[0].icon, QMessageBox::Warning);
            EXPECT_EQ(contents(file), "arquivo anterior");
        }
        {
            // Yes replaces the file. The No is for exportar_excel2, whose final message is itself
            // a question, whether to open the workbook.
            MessageBoxes boxes({QMessageBox::Yes, QMessageBox::No});
            e.run(w.get(), file);
            EXPECT_EQ(boxes.texts(), QStringList{overwrite()} + e.afterYes);
            EXPECT_NE(contents(file), "arquivo anterior");
        }
        {
            // With the file gone there is nothing to confirm. The No again serves the offer of
            // exportar_excel2, and an overwrite question asked by mistake would appear in the
            // texts.
            MessageBoxes boxes({QMessageBox::No});
            QFile::remove(file);
            e.run(w.get(), file);
            EXPECT_EQ(boxes.texts(), e.afterYes) << "no question for a new file";
        }
    }
    EXPECT_EQ(files(), QStringList({"a.xlsx", "b.xlsx", "c.pdf"})) << "no partial files left";
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PrintFormExport, Excel2OffersToOpenTheWorkbook)
{
    // A name that pasting "file:///" before the path would break at the '#'.
    const QString file = path(QStringLiteral("títulos #1 (cópia).xlsx"));
    // desktopHasApplication decides whether a DesktopOpener is registered, answer is the reply to
    // the offer to open, and after lists the messages that follow that offer.
    struct Case {
        const char* name;
        bool desktopHasApplication;
        QMessageBox::StandardButton answer;
        bool opened;
        QStringList after;
    };
    const QString advertencia = QStringLiteral(
        "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes softwares estão instalado!");
    const Case cases[] = {
        {"opened", true, QMessageBox::Yes, true, {}},
        {"declined", true, QMessageBox::No, false, {}},
        {"no application", false, QMessageBox::Yes, false, {advertencia}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Left from the case before, the file would bring up the overwrite question first, and the
        // checks on the first box would look at the wrong one.
        QFile::remove(file);
        // Lives for one pass of the loop, so the handler is gone before the next case. The last
        // case registers none and leaves file URLs to the platform.
        std::unique_ptr<DesktopOpener> desktop;
        if (c.desktopHasApplication)
            desktop = std::make_unique<DesktopOpener>();
        MessageBoxes boxes({c.answer});
        w->exportar_excel2(q, file);
        ASSERT_GE(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].title, ".:: Processo Concluído ::.");
        EXPECT_EQ(boxes.shown()[0].icon, QMessageBox::Question);
        // Skips the offer itself, leaving only what came after it.
        EXPECT_EQ(boxes.texts().mid(1), c.after);
        if (!c.after.isEmpty()) {
            EXPECT_EQ(boxes.shown()[1].title, ".:: Advertência ::.");
            EXPECT_EQ(boxes.shown()[1].icon, QMessageBox::Warning);
        }
        if (desktop) {
            // Comparing whole lists also proves the workbook was opened once, not twice.
            // fromLocalFile encodes the '#', which in a pasted URL would start a fragment and cut
            // the path there.
            EXPECT_EQ(desktop->opened, c.opened ? QList<QUrl>{QUrl::fromLocalFile(file)} : QList<QUrl>{});
        }
        EXPECT_EQ(w->XLS->fileName(), file);
        const XlsxReader x(file);
        ASSERT_EQ(x.error(), "") << "the file stays written";
        EXPECT_EQ(x.sheetNames(), QStringList{"Relatório"});
        EXPECT_EQ(x.rowCount(), 3);
    }
}

TEST_F(PrintFormExport, Excel2OfNoRowsWritesTheTitlesAndStillOffersToOpen)
{
    // A condition that is never true gives a result with columns but no records, so the titles
    // have to come from the query's fields and not from a first row.
    auto* vazia = query("select numero, cliente from titulo where 1 = 0");
    vazia->open();
    const QString file = path("vazia.xlsx");
    MessageBoxes boxes;
    w->exportar_excel2(vazia, file);
    EXPECT_EQ(boxes.texts(), QStringList{concluded()});
    const XlsxReader x(file);
    ASSERT_EQ(x.error(), "");
    EXPECT_EQ(x.rowCount(), 1);
    EXPECT_EQ(x.row(1, 2), QStringList({"numero", "cliente"}));
}

TEST_F(PrintFormExport, AFailedWriteKeepsTheEarlierFileAndSaysWhy)
{
    const QString file = path("titulos.xlsx");
    writeFile(file, "planilha de ontem");
    // A file that may not be replaced is said so before asking whether to replace it.
    {
        MessageBoxes boxes({QMessageBox::Yes});
        // Lasts until the end of the block. Each attempt needs its own, because the writeFile for
        // the PDF further down needs the folder writable again.
        const talmo::test::ReadOnlyFolder readOnly(dir.path());
        w->exportar_excel2(q, file);
        // The single box is the failure message, shown in place of the overwrite question, so the
        // Yes goes unused.
        ASSERT_EQ(boxes.shown().size(), 1) << boxes.texts().join(" | ").toStdString();
        const QString message = boxes.shown()[0].text;
        EXPECT_TRUE(message.startsWith(failed())) << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(file))) << "and why: " << message.toStdString();
        // Without its first letter the word matches both "Permission" and "permission".
        EXPECT_TRUE(message.contains("ermission")) << message.toStdString();
    }
    EXPECT_EQ(contents(file), "planilha de ontem");
    {
        MessageBoxes boxes({QMessageBox::Yes});
        const talmo::test::ReadOnlyFolder readOnly(dir.path());
        // Unlike exportar_excel2, which shows the failure itself, this export throws and leaves
        // the message to its caller. The empty list below also shows that no overwrite question
        // came first.
        EXPECT_THROW(w->exportar_excel(q, file, 0), std::runtime_error) << "for the error window";
        EXPECT_TRUE(boxes.texts().isEmpty()) << "no success message";
    }
    EXPECT_EQ(contents(file), "planilha de ontem");
    // A new file in a folder that takes none: the failure comes when writing.
    {
        MessageBoxes boxes;
        const talmo::test::ReadOnlyFolder readOnly(dir.path());
        EXPECT_THROW(w->exportar_excel(q, path("nova.xlsx"), 0), talmo::xlsx::WorkbookError);
        EXPECT_TRUE(boxes.texts().isEmpty()) << "no success message";
    }

    const QString pdf = path("titulos.pdf");
    writeFile(pdf, "relatório de ontem");
    {
        MessageBoxes boxes({QMessageBox::Yes});
        const talmo::test::ReadOnlyFolder readOnly(dir.path());
        EXPECT_THROW(w->exportar_pdf(r.get(), pdf), std::runtime_error);
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
    EXPECT_EQ(contents(pdf), "relatório de ontem");
    {
        MessageBoxes boxes;
        const talmo::test::ReadOnlyFolder readOnly(dir.path());
        EXPECT_THROW(w->exportar_pdf(r.get(), path("novo.pdf")), talmo::report::ReportError);
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
    // Neither nova.xlsx nor novo.pdf exists, so a failed write leaves no new file behind.
    EXPECT_EQ(files(), QStringList({"titulos.pdf", "titulos.xlsx"}));
}

TEST_F(PrintFormExport, ALongExportShowsItsProgressAndCanBeCancelled)
{
    exec("create table grande (texto text, valor real, data date)");
    // Counts from 1 to 100000 inside the database, one record for each number: i = 2 gives "título
    // 2" and 3.0. So many records leave time to cancel while the export is still running.
    exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
         "insert into grande select 'título ' || i, i * 1.5, '2024-01-01' from n");
    auto* grande = query("select * from grande");
    grande->open();
    const QString file = path("grande.xlsx");
    writeFile(file, "planilha de ontem");
    // Copied while the dialog is open, for checking after the export has ended. The -1 values make
    // the checks fail if no progress dialog ever appeared.
    struct Progress {
        int value = -1;
        int maximum = -1;
        QString title;
        QString label;
        bool cursorWaiting = false;
    } progress;
    QStringList boxes;
    // Answers each modal window as it comes: the progress dialog is recorded and cancelled through
    // its only button, a message box is noted and accepted.
    const auto act = [&](QWidget* modal) {
        if (auto* p = qobject_cast<QProgressDialog*>(modal)) {
            progress = {p->value(), p->maximum(), p->windowTitle(), p->labelText(),
                        QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor};
            p->findChild<QPushButton*>()->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
            // button() returns null for a button the box does not have, so a box without Yes gets
            // Ok.
            box->button(box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok)->click();
        }
    };
    // Has to exist before the export starts, since the call below does not return while a modal
    // window waits for an answer.
    talmo::test::ModalDriver driver(act, 2);
    // Cancelling leaves the export as an Abort exception, so the checks below also show that the
    // cursor and the earlier file survive that way out.
    EXPECT_THROW(w->exportar_excel2(grande, file), talmo::app::Abort) << "ends silently";
    EXPECT_EQ(boxes, QStringList{overwrite()}) << "no error, no offer to open";
    EXPECT_EQ(progress.maximum, 100000);
    EXPECT_GT(progress.value, 0);
    EXPECT_LT(progress.value, 100000) << "cancelled before the end";
    EXPECT_EQ(progress.title, "Exportar");
    EXPECT_EQ(progress.label, "Exportando registros...");
    EXPECT_TRUE(progress.cursorWaiting);
    EXPECT_FALSE(QGuiApplication::overrideCursor()) << "the cursor is back";
    EXPECT_EQ(contents(file), "planilha de ontem");
    EXPECT_EQ(files(), QStringList{"grande.xlsx"});
}

TEST_F(PrintFormExport, PdfLeavesTheReportAsItWas)
{
    // Three settings that writing a PDF to a file could disturb, given values that would show the
    // difference if the export did not put them back.
    r->setDeviceType(talmo::report::dtPrinter);
    r->setOutputFileName(QString());
    r->setShowPrintDialog(true);
    const QString file = path("titulos.pdf");
    MessageBoxes boxes;
    w->exportar_pdf(r.get(), file);
    EXPECT_EQ(boxes.texts(), QStringList{exported()});
    EXPECT_TRUE(contents(file).startsWith("%PDF"));
    EXPECT_EQ(r->deviceType(), talmo::report::dtPrinter);
    EXPECT_EQ(r->outputFileName(), QString());
    EXPECT_TRUE(r->showPrintDialog()) << "the next print still asks for the printer";
}

// A report previewed, then exported, then previewed again: the export takes
// the report off the screen only while it writes.
TEST_F(PrintFormExport, PdfBetweenTwoPreviewsOfTheReport)
{
    w->show();
    QList<int> pages;
    // Opens the preview, waits for its first page, notes the page count and closes it. Closing is
    // what lets Preview return.
    const auto preview = [&] {
        talmo::test::ModalDriver driver([&](QWidget* shown) {
            auto* p = qobject_cast<TF_Preview*>(shown);
            ASSERT_TRUE(p) << shown->objectName().toStdString();
            // The pages may arrive after the window is shown. If none comes in time nothing is
            // noted, and the final comparison of pages fails.
            if (QTest::qWaitFor([p] { return p->ppViewer1->pageCount() > 0; }))
                pages << p->ppViewer1->pageCount();
            p->close();
        });
        w->Preview(w.get(), r.get());
        EXPECT_EQ(driver.count(), 1);
    };
    preview();
    const QString file = path("titulos.pdf");
    {
        MessageBoxes boxes;
        w->exportar_pdf(r.get(), file);
        EXPECT_EQ(boxes.texts(), QStringList{exported()});
    }
    EXPECT_TRUE(contents(file).startsWith("%PDF"));
    // Back to the screen after the PDF, as the second preview needs.
    EXPECT_EQ(r->deviceType(), talmo::report::dtScreen);
    EXPECT_EQ(r->viewer(), nullptr) << "the first preview let the report go";
    preview();
    // One page in each preview. A second preview left blank by the export would give a list with a
    // single 1.
    EXPECT_EQ(pages, (QList<int>{1, 1}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // Closed previews must be destroyed, not pile up as children of the window.
    EXPECT_TRUE(w->findChildren<TF_Preview*>().isEmpty());
}

TEST_F(PrintFormExport, ExportarRelatorioShowsTheDestinationDialog)
{
    // A QPointer becomes null when its object is destroyed, so the last two checks can see the
    // release without touching freed memory.
    QPointer<TF_RelatorioExportar> seen;
    QPointer<TF_Print_Form5> exporter;
    bool exporterWhileOpen = false;
    talmo::test::ModalDriver driver([&](QWidget* modal) {
        seen = qobject_cast<TF_RelatorioExportar*>(modal);
        exporter = F_Print_Form5;
        // The global must point to a window, and to another one than the window that started the
        // export.
        exporterWhileOpen = exporter && exporter != w.get();
        if (seen) {
            EXPECT_EQ(seen->Q_Registro, q);
            EXPECT_EQ(seen->ppRelatorio, r.get());
            EXPECT_EQ(seen->NumeroTotalColunas, 3);
            EXPECT_EQ(seen->cxComboFormaExportar->currentText(), "Excel");
        }
        // Outside the condition, so that an unexpected dialog is closed too and the test fails
        // instead of hanging.
        modal->close();
    });
    w->exportar_relatorio(q, r.get(), 3);
    EXPECT_EQ(driver.count(), 1);
    EXPECT_TRUE(exporterWhileOpen) << "a report window of its own while the dialog was open";
    EXPECT_FALSE(seen) << "released when it closed";
    EXPECT_FALSE(exporter) << "and its report window with it";
}

} // namespace

#include "print_form5_export_test.moc"
