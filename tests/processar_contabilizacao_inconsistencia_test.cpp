// The accounting-inconsistency window: opened by a refused posting, its grid,
// its report on paper and in PDF, its texts in three languages.
#include "errors/erro.h"
#include "errors/processar_contabilizacao_inconsistencia.h"
#include "forms/create_form.h"
#include "platform/app/exception_guard.h"
#include "platform/db/errors.h"
#include "platform/format/date_time.h"
#include "platform/i18n/lang_dispatcher.h"
#include "platform/report/report.h"
#include "platform/widgets/speed_button.h"
#include "session/data_module_library.h"
#include "session/session_queries.h"
#include "support/host_db.h"
#include "support/modal.h"
#include "support/pdf_text.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using talmo::test::HostDb;
using talmo::test::LibraryScope;
using talmo::test::ModalDriver;
using talmo::test::pdfPages;
using talmo::report::Label;

namespace {

// Over 250 characters, with an empty line, and a last word the grid never shows.
QString descricaoLonga()
{
    QString s = QStringLiteral("Conta 3.1.02.004 sem mapeamento contábil para o centro de custo 1200 na filial");
    s += QStringLiteral("\n\nVerifique o cadastro do plano de contas");
    // Pads the text to at least 280 characters, so the marker word added afterwards starts well
    // beyond the 250 that the grid shows.
    while (s.size() < 280)
        s += QStringLiteral(" e o histórico padrão do lançamento");
    return s + QStringLiteral(" ULTIMAPALAVRA");
}

QString hoje()
{
    // Takes the date from the server, as the expected period line does, and not from the local
    // clock.
    return talmo::format::shortDate(talmo::session::DataHoraServidor().date());
}

class Inconsistencia : public ::testing::Test {
protected:
    // Hands the test database to the library before each test body, so the windows created later
    // work on the rows staged here.
    void SetUp() override { biblioteca.dbSync(banco.db()); }

    // A table name cannot be a bound parameter, so it is joined to the statement. Pass only fixed
    // names from the tests.
    int contar(const QString& tabela) { return banco.scalar(QStringLiteral("SELECT count(*) FROM ") + tabela).toInt(); }

    // Rows as a failed posting leaves them for the recording procedure.
    void encenar(const QString& tabela, int quantidade)
    {
        // Counts i from 1 to quantidade and fills the columns by position, so the table's column
        // order matters. Row 2 becomes company 1, 2025-03-03, key 5002, ESPECIE 2, NF 0002. The
        // table name replaces %1; a second arg call would take the %04 of printf as its marker.
        banco.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "INSERT INTO %1 "
                                  "SELECT 1, date('2025-03-01', '+' || (i % 4) || ' day'), 5000 + i, "
                                  "'ESPECIE ' || (i % 3), printf('NF %04d', i), "
                                  "'Histórico sem conta contábil ' || i FROM n")
                       .arg(tabela),
                   {quantidade});
    }

    // Company 0 stands for all companies and prints as <Todas>. Set it before creating the window
    // or generating the report.
    void definirEmpresa(int codigo) { DataModule_Library->SetEmpresa(codigo); }

    // Creates the window without showing it. Stage the rows first: the row count can already be
    // read from lbTotal when this returns.
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> criar()
    {
        return talmo::forms::createForm<TF_ProcessarContabilizacaoInconsistencia>();
    }

    // Members are destroyed in reverse order, so the database outlives the library that uses it,
    // and the temporary folder goes first.
    HostDb banco;
    LibraryScope biblioteca;
    QTemporaryDir pasta;
};

// A window of the host whose button posts to the accounting and is refused.
class JanelaContabilizacao : public QDialog {
public:
    JanelaContabilizacao()
    {
        setObjectName(QStringLiteral("F_Contabilizacao"));
        auto* layout = new QVBoxLayout(this);
        botao = new QPushButton(QStringLiteral("Contabilizar"), this);
        layout->addWidget(botao);
        connect(botao, &QPushButton::clicked, this, [this] {
            // The exception is handled inside guarded and does not escape through Qt's signal
            // delivery, which does not support exceptions thrown from a slot.
            talmo::app::guarded(botao, [] {
                // This refusal from the accounting is what brings up the inconsistency window. The
                // other database failures in these tests end in F_Erro instead.
                throw talmo::db::DatabaseError(
                    QStringLiteral("ORA-20100: CTB_ONLINE - lançamento recusado pela contabilização on-line"));
            });
        });
    }
    QPushButton* botao;
};

// Confirms the print dialog, sending the pages to a PDF file.
void imprimirEm(QWidget* dialogo, const QString& arquivo)
{
    auto* d = qobject_cast<QPrintDialog*>(dialogo);
    // ASSERT macros return from the enclosing function, which is why this helper is void. A dialog
    // of another class is reported by its class name.
    ASSERT_NE(d, nullptr) << dialogo->metaObject()->className();
    // QPrintDialog adds an accepted signal that carries the printer to the plain one of QDialog,
    // hence qOverload. The connection must exist before accept(), so that the printer is already
    // redirected to the file when the caller starts printing.
    QObject::connect(d, qOverload<QPrinter*>(&QPrintDialog::accepted), d, [arquivo](QPrinter* impressora) {
        impressora->setOutputFormat(QPrinter::PdfFormat);
        impressora->setOutputFileName(arquivo);
    });
    d->accept();
}

TEST_F(Inconsistencia, AnAccountantListsThePostingsProblemsPrintsThemAndTheyAreCleared)
{
    if (!talmo::test::hasPdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    definirEmpresa(0);
    // Staged in the pending table because this test goes through a refused posting. The tests that
    // create the window directly fill inconsistencia_contabilizacao instead.
    encenar(QStringLiteral("talmo_fis.inconsistencia_pendente"), 3);
    const QString longa = descricaoLonga();
    ASSERT_GT(longa.size(), 250);
    // Key 5002 is the second staged row, so the long text belongs to NF 0002, where the grid check
    // looks for it.
    banco.exec(QStringLiteral("UPDATE talmo_fis.inconsistencia_pendente SET descricao_erro = ? WHERE chave = 5002"),
               {longa});
    const QString pdf = pasta.filePath(QStringLiteral("inconsistencias.pdf"));

    // Filled in while the modal window is open and checked after it has closed. The defaults are
    // mostly values that fail: xTotal and xEmpresa start different, and geradoAoCancelar starts
    // true, so a step that was skipped cannot pass unnoticed.
    struct {
        QString objeto, titulo, total, imprime, dica, sair;
        QStringList cabecalhos, documentos, descricoes;
        QList<int> larguras;
        int xTotal = -1, xEmpresa = -2;
        bool centrados = true;
        int dialogosCancelados = 0, dialogosConfirmados = 0;
        bool abertaAposCancelar = false, geradoAoCancelar = true, abertaAposImprimir = false, fechou = false;
    } visto;
    QPointer<QWidget> janela;
    // Runs while the window is modal and the host's click is still waiting, so it has to play the
    // whole visit and close the window before that click can return.
    ModalDriver contador([&](QWidget* w) {
        janela = w;
        visto.objeto = w->objectName();
        visto.titulo = w->windowTitle();
        auto* grade = w->findChild<QTableView*>(QStringLiteral("cxGrid1DBTableView1"));
        auto* total = w->findChild<QLabel*>(QStringLiteral("lbTotal"));
        auto* imprime = w->findChild<talmo::widgets::SpeedButton*>(QStringLiteral("B_Imprime"));
        auto* sair = w->findChild<talmo::widgets::SpeedButton*>(QStringLiteral("B_Sair"));
        auto* relatorio = w->findChild<talmo::report::Report*>(QStringLiteral("Relatorio"));
        // Closing lets the modal call return, so a missing child shows up as failed expectations
        // and not as a hang or a null access.
        if (!grade || !total || !imprime || !sair || !relatorio) {
            w->close();
            return;
        }
        const QAbstractItemModel* m = grade->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            visto.cabecalhos << m->headerData(c, Qt::Horizontal).toString();
            // Starts true and is and-ed with each header, so one header that is not centred is
            // enough to turn it false.
            visto.centrados &= m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt() == int(Qt::AlignCenter);
            visto.larguras << grade->horizontalHeader()->sectionSize(c);
        }
        for (int r = 0; r < m->rowCount(); ++r) {
            // Columns 4 and 5 are Documento and Descrição, counted from zero in the header order
            // checked below.
            visto.documentos << m->index(r, 4).data().toString();
            visto.descricoes << m->index(r, 5).data().toString();
        }
        visto.total = total->text();
        visto.xTotal = total->mapTo(w, QPoint()).x();
        // Both x positions are mapped to the window's coordinates, since the label and the grid's
        // viewport have different parents and could not be compared directly.
        visto.xEmpresa =
            grade->viewport()->mapTo(w, QPoint(grade->horizontalHeader()->sectionViewportPosition(0), 0)).x();
        visto.imprime = imprime->text();
        visto.dica = imprime->toolTip();
        visto.sair = sair->text();

        // First thoughts: cancel. Then print for real.
        {
            // A nested driver for the print dialog that opens over the window. The braces end its
            // life before the confirming driver is created, so each handles a single click.
            ModalDriver cancelar([&](QWidget* d) {
                ++visto.dialogosCancelados;
                d->close();
            });
            QTest::mouseClick(imprime, Qt::LeftButton);
        }
        visto.abertaAposCancelar = w->isVisible();
        // A document exists once the report has been generated, so a null one here shows that the
        // dialog is asked before any page is produced.
        visto.geradoAoCancelar = relatorio->document() != nullptr;
        {
            ModalDriver confirmar([&](QWidget* d) {
                ++visto.dialogosConfirmados;
                imprimirEm(d, pdf);
            });
            QTest::mouseClick(imprime, Qt::LeftButton);
        }
        visto.abertaAposImprimir = w->isVisible();
        QTest::mouseClick(sair, Qt::LeftButton);
        visto.fechou = !w->isVisible();
        // Fallback for when B_Sair has not closed the window: the modal call must still end so
        // that the failure can be reported.
        if (!visto.fechou)
            w->close();
    });

    JanelaContabilizacao host;
    host.show();
    // Returns only after the refused posting has been handled and the modal window closed, so
    // everything in visto is final from here on.
    QTest::mouseClick(host.botao, Qt::LeftButton);

    ASSERT_EQ(contador.count(), 1);
    EXPECT_EQ(visto.objeto, "F_ProcessarContabilizacaoInconsistencia");
    EXPECT_EQ(visto.titulo, "Inconsistências Contábeis");
    EXPECT_EQ(visto.cabecalhos, QStringList({"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    // Only the first five widths are fixed expectations; the width of the description column is
    // left unchecked.
    EXPECT_EQ(visto.larguras.mid(0, 5), QList<int>({76, 74, 69, 126, 146}));
    EXPECT_TRUE(visto.centrados) << "headers not centred";
    EXPECT_EQ(visto.documentos.size(), 3);
    ASSERT_EQ(visto.descricoes.size(), 3);
    // The row is found by its document number, so the check does not depend on the grid's order.
    // The grid shows the first 250 characters, while the PDF check further down looks for the last
    // word.
    EXPECT_EQ(visto.descricoes.at(visto.documentos.indexOf("NF 0002")), longa.left(250));
    EXPECT_EQ(visto.total, "Total:3");
    EXPECT_EQ(visto.xTotal, visto.xEmpresa) << "the count is not under the first column";
    EXPECT_EQ(visto.imprime, "&Imprime");
    EXPECT_EQ(visto.dica, "Imprimir o relatório");
    EXPECT_EQ(visto.sair, "&Sair");

    EXPECT_EQ(visto.dialogosCancelados, 1);
    EXPECT_TRUE(visto.abertaAposCancelar);
    EXPECT_FALSE(visto.geradoAoCancelar) << "a cancelled print generated the report";
    EXPECT_EQ(visto.dialogosConfirmados, 1);
    EXPECT_TRUE(visto.abertaAposImprimir);
    EXPECT_TRUE(visto.fechou);
    EXPECT_TRUE(host.isVisible()) << "the window whose action failed must stay open";

    const QStringList paginas = pdfPages(pdf);
    ASSERT_EQ(paginas.size(), 1) << paginas.join("\n----\n").toStdString();
    const QString& p = paginas.front();
    EXPECT_TRUE(p.contains("Relação Inconsistências Contabilização"));
    // The pattern allows any number of spaces after the label, because the extracted text reflects
    // the gap between two separate labels on the page.
    EXPECT_TRUE(p.contains(QRegularExpression("Empresa: +<Todas>"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QRegularExpression("Período: +" + hoje() + " a " + hoje()))) << p.toStdString();
    EXPECT_TRUE(p.contains("ULTIMAPALAVRA")) << "the report cut the description";
    EXPECT_TRUE(p.contains(QRegularExpression("Pag\\.: +1\\b")));

    // Shown, printed and closed: the staged rows are gone and so is the window.
    EXPECT_EQ(contar("talmo_fis.inconsistencia_contabilizacao"), 0);
    EXPECT_EQ(contar("talmo_fis.inconsistencia_pendente"), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    // No event loop is running at this point, so a deletion requested with deleteLater would stay
    // queued. Delivering it here lets the QPointer show that the window was really destroyed and
    // not just hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
}

TEST_F(Inconsistencia, EveryRowIsPrintedOnceAndEveryPageCarriesItsNumber)
{
    if (!talmo::test::hasPdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    // Ten pages and more: a number of two digits must end where one of one does.
    constexpr int kLinhas = 640;
    // Gives NF 0001 to NF 0640, each number once. The update below picks the keys divisible by
    // seven, 5005, 5012 and so on, which makes 91 rows with the long description.
    encenar(QStringLiteral("talmo_fis.inconsistencia_contabilizacao"), kLinhas);
    // Descriptions of several lines land on page breaks too.
    banco.exec(QStringLiteral("UPDATE talmo_fis.inconsistencia_contabilizacao SET descricao_erro = ? "
                              "WHERE chave % 7 = 0"),
               {descricaoLonga()});
    auto janela = criar();
    // The device and file name are set on the report itself, so Print() writes the PDF without a
    // dialog to confirm.
    janela->Relatorio->setDeviceType(talmo::report::dtPDF);
    janela->Relatorio->setOutputFileName(pasta.filePath(QStringLiteral("paginas.pdf")));
    ASSERT_TRUE(janela->Relatorio->Print());

    const QStringList paginas = pdfPages(pasta.filePath(QStringLiteral("paginas.pdf")));
    ASSERT_GE(paginas.size(), 10) << paginas.join("\n----\n").toStdString();
    const QRegularExpression numero(QStringLiteral("Pag\\.: +(\\d+)"));
    // Counts how often each document number is printed over all pages, so a row lost or repeated
    // at a page break shows up.
    QMap<QString, int> impressos;
    for (int i = 0; i < paginas.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QString& p = paginas[i];
        EXPECT_TRUE(p.contains("Relação Inconsistências Contabilização"));
        EXPECT_TRUE(p.contains(QRegularExpression("Empresa +Data +Chave +Espécie +Documento +Descrição")));
        EXPECT_TRUE(p.contains(QRegularExpression("Emissão: +" + QDate::currentDate().toString("dd/MM/yyyy"))));
        QStringList numeros;
        for (const auto& m : numero.globalMatch(p))
            numeros << m.captured(1);
        // Comparing the whole list catches a missing number, a wrong one and a second one on the
        // same page.
        EXPECT_EQ(numeros, QStringList({QString::number(i + 1)}));
        for (const auto& m : QRegularExpression(QStringLiteral("NF \\d{4}")).globalMatch(p))
            ++impressos[m.captured()];
    }
    // 640 different numbers, each counted once below: the first check finds lost rows, the second
    // repeated ones.
    EXPECT_EQ(impressos.size(), kLinhas);
    for (auto it = impressos.cbegin(); it != impressos.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();

    // The number is right-justified against the right margin, on the line of "Pag.:".
    const QList<QList<talmo::test::PdfWord>> palavras = talmo::test::pdfWords(pasta.filePath("paginas.pdf"));
    // The loop below pairs page i of the words with page number i + 1, so both extractions must
    // agree on the page count.
    ASSERT_EQ(palavras.size(), paginas.size());
    constexpr double kPontosPorMm = 72 / 25.4;
    // Page width less the right margin, from millimetres to points: 210.079 - 6.35 = 203.729 mm,
    // about 577.5 points.
    const double margemDireita = (210.079 - 6.35) * kPontosPorMm;
    for (int i = 0; i < palavras.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const auto& pagina = palavras[i];
        const auto rotulo = std::find_if(pagina.begin(), pagina.end(), [](const auto& w) { return w.text == "Pag.:"; });
        ASSERT_NE(rotulo, pagina.end());
        // The same digits may occur elsewhere on the page, so the word must also lie within one
        // point of the label's height and to its right.
        const auto numero = std::find_if(pagina.begin(), pagina.end(), [&](const auto& w) {
            return w.text == QString::number(i + 1) && std::abs(w.yMin - rotulo->yMin) < 1 && w.xMin > rotulo->xMax;
        });
        ASSERT_NE(numero, pagina.end());
        // Comparing the right edge, not the left, makes one-digit and two-digit numbers meet the
        // same target, within 1.5 points.
        EXPECT_NEAR(numero->xMax, margemDireita, 1.5);
        // The vertical position is measured from the top of the page, so the footer has the larger
        // values: 272.786 mm is about 773.3 points.
        EXPECT_GT(numero->yMin, (296.863 - 19.05 - 5.027) * kPontosPorMm) << "not in the footer";
    }
}

TEST_F(Inconsistencia, TheCompanyLineNamesTheSessionsCompany)
{
    const QString nome = banco.scalar(QStringLiteral("SELECT razao_social FROM talmo_fis.empresa "
                                                     "WHERE codigo_empresa = 1")).toString();
    // Makes sure company 1 exists with a name, so that the second case below does not run on a
    // company without one.
    ASSERT_FALSE(nome.isEmpty());
    struct Caso {
        int empresa;
        QString linha;
    };
    for (const Caso& c : {Caso{0, QStringLiteral("<Todas>")}, Caso{1, talmo::session::NomeEmpresa(1)}}) {
        SCOPED_TRACE(c.empresa);
        definirEmpresa(c.empresa);
        encenar(QStringLiteral("talmo_fis.inconsistencia_contabilizacao"), 1);
        auto janela = criar();
        // Until the report is generated, the label holds only a dash. The company and period are
        // filled in by generate(), which is why the checks after it see other values.
        EXPECT_EQ(janela->pplbEmpresa->caption(), "-") << "filled before printing";
        janela->Relatorio->generate();
        EXPECT_EQ(janela->pplbEmpresa->caption(), c.linha);
        EXPECT_EQ(janela->pplbPeriodo->caption(), hoje() + " a " + hoje());
        // The caption alone would not prove that the line is printed, so the text of the first
        // generated page is searched too.
        EXPECT_TRUE(janela->Relatorio->document()->pageTexts(0).contains(c.linha));
    }
}

TEST_F(Inconsistencia, ACompanyQueryFailingIsShownAndTheWindowOpensWithoutItsLines)
{
    encenar(QStringLiteral("talmo_fis.inconsistencia_contabilizacao"), 2);
    // Removes the table that the company name comes from, while the inconsistency rows stay
    // readable. It must happen before criar(), where the failing query runs.
    banco.exec(QStringLiteral("DROP TABLE talmo_fis.empresa"));
    QString objeto, texto;
    // Installed before the window is created, because the error message opens during criar() and
    // would otherwise wait for someone to close it.
    ModalDriver mensagem([&](QWidget* w) {
        objeto = w->objectName();
        if (auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1")))
            texto = memo->toPlainText();
        w->close();
    });
    auto janela = criar();
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(mensagem.count(), 1);
    EXPECT_EQ(objeto, "F_Erro");
    EXPECT_TRUE(texto.contains("empresa", Qt::CaseInsensitive)) << texto.toStdString();
    // The failed company query does not stop the rows from loading: both staged rows are counted.
    EXPECT_EQ(janela->lbTotal->text(), "Total:2");
    janela->Relatorio->generate();
    // Generating still works and replaces the starting dash with an empty text, so no company or
    // period is printed.
    EXPECT_EQ(janela->pplbEmpresa->caption(), "");
    EXPECT_EQ(janela->pplbPeriodo->caption(), "");
}

TEST_F(Inconsistencia, APrinterFailureIsShownAndTheWindowStaysOpen)
{
    encenar(QStringLiteral("talmo_fis.inconsistencia_contabilizacao"), 2);
    auto janela = criar();
    janela->show();
    QStringList vistos;
    // One driver serves both windows of this flow. The print dialog is confirmed with a file in a
    // folder that does not exist, so the output cannot be opened, and the error window that
    // follows is simply closed.
    ModalDriver pessoa([&](QWidget* w) {
        vistos << w->objectName();
        if (qobject_cast<QPrintDialog*>(w))
            imprimirEm(w, pasta.filePath(QStringLiteral("nao/existe/inconsistencias.pdf")));
        else
            w->close();
    });
    QTest::mouseClick(janela->B_Imprime, Qt::LeftButton);
    // Exactly two windows: the print dialog, then the error. The size is asserted first because
    // last() needs a non-empty list.
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos.last(), "F_Erro");
    EXPECT_TRUE(janela->isVisible());
    // The button must be usable again after the failure, so that the user can retry with another
    // printer.
    EXPECT_TRUE(janela->B_Imprime->isEnabled());
}

TEST_F(Inconsistencia, TextsFollowTheLanguageAndDataStaysAsItIs)
{
    encenar(QStringLiteral("talmo_fis.inconsistencia_contabilizacao"), 1);
    auto janela = criar();
    // Report labels are looked up by object name on each call, so the caption read is the one
    // current after the language change.
    auto texto = [&](const char* nome) { return janela->Relatorio->findChild<Label*>(QLatin1String(nome))->caption(); };
    auto cabecalho = [&](int c) {
        return janela->cxGrid1DBTableView1->model()->headerData(c, Qt::Horizontal).toString();
    };
    struct Caso {
        int idioma;
        QString titulo, imprime, dica, sair, descricao, relatorio, pagina;
    };
    // Language 1 comes last, so the loop also checks the way back to the original texts. Headers
    // and report labels must change along with the window's own texts.
    const Caso casos[] = {
        {2, "Inconsistencias Contables", "&Imprimir", "Imprimir el informe", "&Salir", "Descripción",
         "Relación de Inconsistencias de Contabilización", "Pág.:"},
        {3, "Accounting Inconsistencies", "&Print", "Print the report", "&Close", "Description",
         "Accounting Posting Inconsistencies", "Page:"},
        {1, "Inconsistências Contábeis", "&Imprime", "Imprimir o relatório", "&Sair", "Descrição",
         "Relação Inconsistências Contabilização", "Pag.:"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(c.idioma);
        EXPECT_EQ(janela->windowTitle(), c.titulo);
        EXPECT_EQ(janela->B_Imprime->text(), c.imprime);
        EXPECT_EQ(janela->B_Imprime->toolTip(), c.dica);
        EXPECT_EQ(janela->B_Sair->text(), c.sair);
        EXPECT_EQ(cabecalho(5), c.descricao);
        EXPECT_EQ(texto("ppLabel1"), c.relatorio);
        EXPECT_EQ(texto("ppLabel12"), c.pagina);
        // The same in all three cases: this footer text does not depend on the language, and
        // neither do the total and the document number checked next.
        EXPECT_EQ(texto("ppLabel10"), "Talmo - Sistemas Corporativos - RB");
        EXPECT_EQ(janela->lbTotal->text(), "Total:1");
        EXPECT_EQ(janela->cxGrid1DBTableView1->model()->index(0, 4).data().toString(), "NF 0001");
    }

    // A window opened while Spanish is active starts in Spanish.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(2);
    // The first window is still open here, so two windows share the dispatcher. The new one must
    // read the active language on creation, since no change follows to notify it.
    auto outra = criar();
    EXPECT_EQ(outra->windowTitle(), "Inconsistencias Contables");
    EXPECT_EQ(outra->cxGrid1DBTableView1->model()->headerData(1, Qt::Horizontal).toString(), "Fecha");
    // Puts language 1 back, the one whose texts the other tests expect.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
}

} // namespace
