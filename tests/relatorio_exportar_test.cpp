// The export destination dialog, driven offscreen: format, path, browse and save.
#include "export_fixture.h"
#include "forms/relatorio_exportar.h"
#include "platform/widgets/save_dialog.h"
#include "platform/widgets/speed_button.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using talmo::test::MessageBoxes;
using talmo::test::XlsxReader;

namespace {

// Drives the export dialog as a user would, by choosing a format, typing or browsing for a path
// and clicking save, and then checks the messages shown and the files written. The base fixture
// supplies the query and the report, which SetUp hands to a new dialog before showing it. Message
// boxes and the file dialog are answered by helper objects that must exist before the click that
// opens them, because the click does not return until they are closed. TearDown frees the dialog
// before the base fixture cleans up, as the dialog holds a plain pointer to the report.
class RelatorioExportar : public talmo::test::ExportFixture {
protected:
    std::unique_ptr<TF_RelatorioExportar> d;

    void SetUp() override
    {
        ExportFixture::SetUp();
        d = talmo::forms::createForm<TF_RelatorioExportar>();
        d->Q_Registro = q;
        d->ppRelatorio = r.get();
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    }
    void TearDown() override
    {
        d.reset();
        ExportFixture::TearDown();
    }
    void save(int format, const QString& typed)
    {
        // Index 0 is Excel and 1 is PDF, the order that the Definition test checks.
        d->cxComboFormaExportar->setCurrentIndex(format);
        d->caminho->setText(typed);
        d->B_Localiza->click();
    }
};

TEST_F(RelatorioExportar, Definition)
{
    EXPECT_EQ(d->windowTitle(), "Exportar");
    EXPECT_EQ(d->B_Localiza->text(), "&Salvar");
    EXPECT_EQ(d->B_Localiza->toolTip(), "Salvar");
    EXPECT_TRUE(d->B_Localiza->isVisible());
    EXPECT_TRUE(d->B_Sair->isVisible());
    for (QWidget* hidden : {d->b_detalhe, d->b_imprime, d->b_grafico})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(d->Label1->text(), "Formato");
    EXPECT_EQ(d->Label11->text(), "Caminho");
    ASSERT_EQ(d->cxComboFormaExportar->count(), 2);
    EXPECT_EQ(d->cxComboFormaExportar->itemText(0), "Excel");
    EXPECT_EQ(d->cxComboFormaExportar->itemText(1), "PDF");
    EXPECT_EQ(d->cxComboFormaExportar->currentIndex(), 0) << "Excel when shown";
    for (const char* name : {"cxComboFormaExportar", "caminho", "b_arquivo", "SaveDialog1", "Label1", "Label11"})
        EXPECT_TRUE(d->findChild<QObject*>(name)) << name;
    EXPECT_FALSE(d->b_arquivo->icon().isNull()) << "a folder glyph";
    EXPECT_EQ(d->SaveDialog1->defaultExt(), "xlsx");
    EXPECT_TRUE(F_Print_Form5) << "the report window that exports, made with the dialog";
    // Freed early to see the report window go with it; the reset in TearDown then finds an empty
    // pointer and does nothing.
    d.reset();
    EXPECT_FALSE(F_Print_Form5) << "freed with it";
}

TEST_F(RelatorioExportar, AnEmptyPathIsRefused)
{
    // Three blanks must be refused like an empty text, so a check for emptiness alone would not be
    // enough.
    for (const QString& typed : {QString(), QStringLiteral("   ")}) {
        MessageBoxes boxes;
        save(0, typed);
        EXPECT_EQ(boxes.texts(), QStringList{"Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"});
        EXPECT_EQ(boxes.shown()[0].icon, QMessageBox::Information);
        EXPECT_EQ(d->focusWidget(), d->caminho) << "the path box takes the focus";
    }
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RelatorioExportar, PdfNames)
{
    struct Case {
        const char* typed;
        const char* written;
    };
    // The extension is added unless the name already ends in .pdf, in upper or lower case. Another
    // extension is not replaced, so the xlsx name gets .pdf after it.
    const Case cases[] = {
        {"comissoes", "comissoes.pdf"},
        {"comissoes.pdf", "comissoes.pdf"}, // not comissoes.pdf.pdf
        {"COMISSOES.PDF", "COMISSOES.PDF"},
        {"comissoes.xlsx", "comissoes.xlsx.pdf"}, // the extension the browse dialog added stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The first two cases write the same name. Without this cleanup the second would meet the
        // first one's file and bring up the overwrite question as an extra box.
        for (const QString& f : files())
            QFile::remove(path(f));
        MessageBoxes boxes;
        save(1, path(c.typed));
        EXPECT_EQ(boxes.texts(), QStringList{exported()});
        EXPECT_EQ(files(), QStringList{c.written});
        EXPECT_TRUE(contents(path(c.written)).startsWith("%PDF"));
        EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RelatorioExportar, SavingTwiceToTheSamePathAsks)
{
    struct Case {
        const char* name;
        int format;
        const char* typed;
        const char* written;
        QString done;
    };
    // The PDF case is typed without its extension, so the second save shows that the overwrite
    // check looks at the completed name, titulos.pdf, and not at the typed one.
    const Case cases[] = {
        {"Excel", 0, "titulos.xlsx", "titulos.xlsx", concluded()},
        {"PDF", 1, "titulos", "titulos.pdf", exported()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            MessageBoxes boxes({QMessageBox::No});
            save(c.format, path(c.typed));
            EXPECT_EQ(boxes.texts(), QStringList{c.done});
        }
        const QByteArray first = contents(path(c.written));
        // Known text replaces the export so that the next two saves can be told apart: refusing
        // must leave it in place, and accepting must replace it.
        writeFile(path(c.written), "editado pelo usuário");
        {
            MessageBoxes boxes({QMessageBox::No});
            save(c.format, path(c.typed));
            EXPECT_EQ(boxes.texts(), QStringList{overwrite()});
            EXPECT_EQ(contents(path(c.written)), "editado pelo usuário");
        }
        {
            // Answers are used in the order of the boxes: Yes to overwriting, then No to the
            // message that closes the export.
            MessageBoxes boxes({QMessageBox::Yes, QMessageBox::No});
            save(c.format, path(c.typed));
            EXPECT_EQ(boxes.texts(), QStringList({overwrite(), c.done}));
            EXPECT_NE(contents(path(c.written)), "editado pelo usuário");
        }
    }
    const XlsxReader x(path("titulos.xlsx"));
    ASSERT_EQ(x.error(), "");
    EXPECT_EQ(x.row(1, 4), QStringList({"numero", "cliente", "valor", "vencimento"})) << "every field";
    EXPECT_EQ(x.rowCount(), 3);
    EXPECT_EQ(files(), QStringList({"titulos.pdf", "titulos.xlsx"}));
}

TEST_F(RelatorioExportar, BrowsingFillsThePath)
{
    struct Case {
        const char* typed;
        const char* expected;
        bool accept;
    };
    // The cases build on each other: the cancelled one expects comissoes.csv because the case
    // before it left that path in the box. Reordering them breaks the test.
    const Case cases[] = {
        {"comissoes", "comissoes.xlsx", true}, // the default extension
        {"comissoes.csv", "comissoes.csv", true},
        {"outro", "comissoes.csv", false}, // cancelled: the path stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        talmo::test::ModalDriver driver([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_TRUE(dialog);
            if (!c.accept) {
                dialog->reject();
                return;
            }
            dialog->setDirectory(dir.path());
            // fileNameEdit is the object name inside Qt's own file dialog; a native system dialog
            // would have no such child to find.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(name);
            name->setText(c.typed);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        });
        d->b_arquivo->click();
        EXPECT_EQ(driver.count(), 1);
        EXPECT_EQ(d->caminho->text(), path(c.expected));
    }
    EXPECT_TRUE(files().isEmpty()) << "browsing writes nothing";
}

TEST_F(RelatorioExportar, EscCloses)
{
    d->caminho->setFocus();
    // The key is sent to the path box, which has the focus, so this also shows that the box lets
    // Esc through to the dialog.
    QTest::keyClick(d->caminho, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
}

} // namespace
