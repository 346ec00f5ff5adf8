/*
 * Follows an error from the place it is thrown to the window a person sees. A test button runs a
 * failing body under the library's guard, and a ModalDriver works the modal window that results
 * while the test records its contents. Ordinary errors must reach F_Erro with the server's text,
 * errors carrying the CTB_ONLINE mark must list and clear the accounting inconsistencies, and a
 * silent abort must show nothing. The fixture gives each test its own host database and calls
 * dbSync before the body; the last test leaves dbSync out and expects a plain message box.
 */
#include "errors/erro.h"
#include "errors/processar_contabilizacao_inconsistencia.h"
#include "platform/app/abort.h"
#include "platform/app/exception_guard.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/sqlite_session.h"
#include "support/host_db.h"
#include "support/modal.h"
#include "support/model_check.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <sqlite3.h>

using talmo::test::HostDb;
using talmo::test::LibraryScope;
using talmo::test::ModalDriver;

namespace {

// The host's text for a duplicate key, expected both in the window and in the copied text.
const QString kDuplicado = QStringLiteral("Já existe um registro com esta chave (registro duplicado).");

// A button whose click handler fails the way a window's handler would.
void clicarComFalha(const std::function<void()>& corpo)
{
    QPushButton botao;
    QObject::connect(&botao, &QPushButton::clicked, &botao, [&] { talmo::app::guarded(&botao, corpo); });
    // click() runs the handler directly, so the modal window has come and gone by the time this
    // returns and the callers can read the driver's count.
    botao.click();
}

void inserirEmpresaDuplicada()
{
    talmo::db::Query q;
    // Company 1 is already in the host database, so the insert breaks the unique key on
    // codigo_empresa.
    q.setSql(QStringLiteral("insert into talmo_fis.empresa (codigo_empresa, razao_social) values (1, 'Repetida')"));
    q.execSql();
}

// Builds the exact clipboard text: two titled parts with an empty line between them, CR LF
// throughout the frame and one CR LF at the end. The messages are put in unchanged.
QString textoCopiado(const QString& exibida, const QString& tecnica)
{
    return QStringLiteral("****** Mensagem Exibida ******\r\n") + exibida + QStringLiteral("\r\n\r\n")
           + QStringLiteral("****** Mensagem Técnica ******\r\n") + tecnica + QStringLiteral("\r\n");
}

// What a person does in the message window: reads it, copies the technical
// information through the text's context menu, then presses Enter.
struct Leitura {
    QString objeto;
    QString titulo;
    QString memo;
    QString copiado;
    // True when Enter itself closed the window; the fallback close afterwards does not count.
    bool fechou = false;
};

// Runs inside the modal loop, so each path must end with the window closed or the test would hang.
// A window without the memo or the menu is just closed, leaving the memo, copied text and fechou
// at their defaults.
void lerCopiarEFechar(QWidget* w, Leitura& l)
{
    l.objeto = w->objectName();
    l.titulo = w->windowTitle();
    auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    auto* menu = w->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    if (!memo || !menu) {
        w->close();
        return;
    }
    l.memo = memo->toPlainText();
    // Emptied first, so text left by an earlier copy cannot pass for a new one.
    QGuiApplication::clipboard()->clear();
    const QPoint ponto(10, 10);
    QContextMenuEvent clique(QContextMenuEvent::Mouse, ponto, memo->viewport()->mapToGlobal(ponto));
    // The event goes to the viewport, the widget that receives the mouse in a scrolling text area,
    // and carries the same point in local and global coordinates.
    QApplication::sendEvent(memo->viewport(), &clique);
    QAction* copiar = w->findChild<QAction*>(QStringLiteral("Copiarinformaestcnicas1"));
    // If the menu did not open nothing is clicked, the clipboard stays empty and the caller's
    // comparison fails.
    if (menu->isVisible() && copiar)
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copiar).center());
    l.copiado = QGuiApplication::clipboard()->text();
    // The shortcut needs the window active again once the menu has gone; on a
    // loaded machine activation arrives late.
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w);
    QTest::keyClick(memo, Qt::Key_Return);
    // Read before the fallback below, which would hide the window in any case.
    l.fechou = !w->isVisible();
    if (!l.fechou)
        w->close();
}

using Rotina = void (*)(sqlite3_context*, int, sqlite3_value**);

// Puts a test's own body in place of a server routine on this session.
void substituirRotina(QSqlDatabase& db, const char* nome, int argumentos, Rotina corpo, void* dados = nullptr)
{
    sqlite3* h = talmo::db::sqliteHandle(db);
    ASSERT_NE(h, nullptr);
    // Turns the Oracle name into the function name that translated statements call, so the
    // replacement is the one they reach.
    const QByteArray funcao = talmo::db::OracleOnSqlite::routineFunctionName(QString::fromLatin1(nome)).toUtf8();
    // SQLite tells functions apart by name, number of arguments and encoding. The count must equal
    // the original's, otherwise this adds an overload and the old body stays in use. dados is kept
    // as a bare pointer, so it must stay valid for as long as the routine can be called.
    ASSERT_EQ(sqlite3_create_function_v2(h, funcao.constData(), argumentos, SQLITE_UTF8, dados, corpo, nullptr, nullptr,
                                         nullptr),
              SQLITE_OK);
}

// Stands in for a routine and counts its calls through the int registered as user data. It returns
// NULL and does nothing else, so the original's effects do not happen.
void contarChamada(sqlite3_context* ctx, int, sqlite3_value**)
{
    ++*static_cast<int*>(sqlite3_user_data(ctx));
    sqlite3_result_null(ctx);
}

class ErroTest : public ::testing::Test {
protected:
    void SetUp() override { biblioteca.dbSync(banco.db()); }

    int contar(const QString& tabela) { return banco.scalar(QStringLiteral("SELECT count(*) FROM ") + tabela).toInt(); }

    // Fills the pending table from a recursive counter. Row 1 gets the date 2025-03-02, key 1001,
    // ESPECIE 1 and NF 1; row 3 gets 2025-03-01, since 3 % 3 is 0. The first row does not depend
    // on the limit, so quantidade should be at least 1.
    void prepararPendentes(int quantidade)
    {
        banco.exec(QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "INSERT INTO talmo_fis.inconsistencia_pendente "
                       "SELECT 1, date('2025-03-01', '+' || (i % 3) || ' day'), 1000 + i, 'ESPECIE ' || (i % 2), "
                       "'NF ' || i, 'Conta contábil sem mapeamento ' || i FROM n"),
                   {quantidade});
    }

    // Declared before biblioteca so that it is destroyed after it: the library lets go while the
    // database still exists.
    HostDb banco;
    LibraryScope biblioteca;
};

TEST_F(ErroTest, DatabaseErrorShowsTheServersTextAndEnterClosesIt)
{
    Leitura l;
    ModalDriver driver([&](QWidget* w) { lerCopiarEFechar(w, l); });
    clicarComFalha(inserirEmpresaDuplicada);

    ASSERT_EQ(driver.count(), 1);
    EXPECT_EQ(l.objeto, "F_Erro");
    EXPECT_EQ(l.titulo, "Mensagem");
    EXPECT_EQ(l.memo, kDuplicado);
    EXPECT_TRUE(l.fechou);
    // F_Erro outlives its showing, so the result can be read afterwards. Enter has to count as OK
    // and not as a cancelled dialog.
    EXPECT_EQ(F_Erro->result(), QDialog::Accepted);
    // The copied text carries SQLite's own message as the technical part, beside the friendly one
    // that was displayed.
    EXPECT_EQ(l.copiado, textoCopiado(kDuplicado, QStringLiteral("UNIQUE constraint failed: empresa.codigo_empresa")));
}

TEST_F(ErroTest, TheOkButtonClosesTheWindow)
{
    bool fechou = false;
    ModalDriver driver([&](QWidget* w) {
        auto* ok = w->findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
        ASSERT_NE(ok, nullptr);
        // The ampersand marks the button's keyboard mnemonic and belongs to the text that is
        // compared.
        EXPECT_EQ(ok->text(), "&OK");
        QTest::mouseClick(ok, Qt::LeftButton);
        // Taken before the fallback close, so the test can tell whether the button did the work.
        fechou = !w->isVisible();
        if (!fechou)
            w->close();
    });
    clicarComFalha([] { throw std::runtime_error("ORA-20001: Limite de crédito excedido"); });
    ASSERT_EQ(driver.count(), 1);
    EXPECT_TRUE(fechou);
    EXPECT_EQ(F_Erro->result(), QDialog::Accepted);
}

TEST_F(ErroTest, TheWindowIsBorderlessAndOnlyTheTextTakesFocus)
{
    QWidget* foco = nullptr;
    QRect geometria;
    ModalDriver driver([&](QWidget* w) {
        // Focus is read while the window is open, since closing it can move the focus elsewhere.
        foco = w->focusWidget();
        geometria = w->geometry();
        w->close();
    });
    clicarComFalha([] { throw std::runtime_error("qualquer falha"); });
    ASSERT_EQ(driver.count(), 1);
    EXPECT_TRUE(F_Erro->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(geometria.size(), QSize(479, 208));
    // The window is expected in the middle of the whole screen, not of the area left free by
    // panels.
    EXPECT_EQ(geometria.center(), F_Erro->screen()->geometry().center());
    EXPECT_EQ(foco, F_Erro->Memo1);
    for (QWidget* filho : F_Erro->findChildren<QWidget*>()) {
        // The window is closed by now, so isVisible would be false for its children and the loop
        // would check nothing. isVisibleTo asks whether a child would show if the window did.
        if (filho != F_Erro->Memo1 && filho->isVisibleTo(F_Erro)) {
            EXPECT_EQ(filho->focusPolicy() & Qt::TabFocus, 0) << filho->objectName().toStdString();
        }
    }
}

TEST_F(ErroTest, ASecondErrorReplacesTheFirstsTexts)
{
    // The window is reused: one driver for each showing.
    Leitura primeira, segunda;
    {
        ModalDriver driver([&](QWidget* w) { lerCopiarEFechar(w, primeira); });
        clicarComFalha(inserirEmpresaDuplicada);
        ASSERT_EQ(driver.count(), 1);
    }
    // Line breaks of every kind come out as CR LF in the copied text.
    const QString tecnica = QStringLiteral("Falha no cálculo\rda nota\nfiscal\r\n123");
    {
        ModalDriver driver([&](QWidget* w) { lerCopiarEFechar(w, segunda); });
        clicarComFalha([&] { throw std::runtime_error(tecnica.toStdString()); });
        ASSERT_EQ(driver.count(), 1);
    }
    EXPECT_EQ(primeira.memo, kDuplicado);
    // The memo gives its text with a plain LF at each break, whichever kind was thrown.
    EXPECT_EQ(segunda.memo, "Falha no cálculo\nda nota\nfiscal\n123");
    // The displayed part gets CR LF at each break, while the technical part keeps the breaks
    // exactly as they were thrown.
    EXPECT_EQ(segunda.copiado,
              textoCopiado(QStringLiteral("Falha no cálculo\r\nda nota\r\nfiscal\r\n123"), tecnica));
}

// Answers with SQL NULL, the case in which the server has no text for an error.
void mensagemNula(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_null(ctx);
}

void mensagemFalha(sqlite3_context* ctx, int, sqlite3_value**)
{
    // A negative length makes SQLite read the message up to its terminating zero.
    sqlite3_result_error(ctx, "ORA-06508: PL/SQL: could not find program unit being called", -1);
}

TEST_F(ErroTest, ANullTextFromTheServerGivesAnEmptyMemo)
{
    // Replaced after SetUp has run dbSync, on the same connection the library was given.
    substituirRotina(banco.db(), "TALMO.PKG_ERRO.MENSAGEM_ERRO", 1, mensagemNula);
    Leitura l;
    ModalDriver driver([&](QWidget* w) { lerCopiarEFechar(w, l); });
    clicarComFalha([] { throw std::runtime_error("ORA-20999: sem texto"); });
    ASSERT_EQ(driver.count(), 1);
    EXPECT_EQ(l.memo, "");
    // The displayed part is empty, but the technical message is still there to be copied.
    EXPECT_EQ(l.copiado, textoCopiado(QString(), QStringLiteral("ORA-20999: sem texto")));
}

// When the server cannot give its text for an error, the window still shows
// the error as it came, never the failure of the translation in its place.
TEST_F(ErroTest, WhenTheMessageFunctionFailsTheWindowShowsTheErrorAsItCame)
{
    const QString original = QStringLiteral("ORA-20001: Limite de crédito excedido");
    // Each entry breaks the translation in its own way and names a text that the copied reason
    // must contain. Closing the connection comes last because replacing a routine needs an open
    // one.
    const struct {
        const char* nome;
        std::function<void()> quebrar;
        const char* motivo;
    } casos[] = {
        {"the function fails", [&] { substituirRotina(banco.db(), "TALMO.PKG_ERRO.MENSAGEM_ERRO", 1, mensagemFalha); },
         "ORA-06508"},
        {"the connection went with the error", [&] { banco.db().close(); }, "The database connection has been closed"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.quebrar();
        Leitura l;
        ModalDriver driver([&](QWidget* w) { lerCopiarEFechar(w, l); });
        clicarComFalha([&] { throw talmo::db::DatabaseError(original); });
        ASSERT_EQ(driver.count(), 1);
        EXPECT_EQ(l.objeto, "F_Erro");
        EXPECT_EQ(l.memo, original);
        // chopped(2) takes off the closing CR LF and the next literal puts one back, so the note
        // about the failed translation starts on the line right after the technical text.
        EXPECT_TRUE(l.copiado.startsWith(textoCopiado(original, original).chopped(2) + QStringLiteral("\r\n(mensagem_erro: ")))
            << l.copiado.toStdString();
        EXPECT_TRUE(l.copiado.contains(QLatin1String(caso.motivo))) << l.copiado.toStdString();
    }
}

TEST_F(ErroTest, AccountingErrorWithoutRowsShowsNothingAndRunsBothBlocks)
{
    int gravacoes = 0, zeragens = 0;
    // With both routines replaced by counters nothing is recorded, so the list is empty and no
    // window may appear, yet each block must still run once.
    substituirRotina(banco.db(), "TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, contarChamada,
                     &gravacoes);
    substituirRotina(banco.db(), "TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, contarChamada,
                     &zeragens);
    // Expected to stay unused. It closes a window that appears after all, so a failure is reported
    // by the count and does not block the test.
    ModalDriver driver([](QWidget* w) { w->close(); });
    clicarComFalha([] { throw talmo::db::DatabaseError(QStringLiteral("ORA-20100: CTB_ONLINE - lançamento recusado")); });
    EXPECT_EQ(driver.count(), 0);
    EXPECT_EQ(gravacoes, 1);
    EXPECT_EQ(zeragens, 1);
}

TEST_F(ErroTest, AccountingErrorListsTheRecordedRowsThenClearsThem)
{
    prepararPendentes(3);
    // Key 1002 is the second row. Its 300 characters show where the list cuts the description: 250
    // are expected below.
    banco.exec(QStringLiteral("UPDATE talmo_fis.inconsistencia_pendente SET descricao_erro = ? WHERE chave = 1002"),
               {QString(300, u'x')});
    struct {
        QString objeto, titulo, total;
        QStringList cabecalhos, datas, descricoes;
        QList<int> larguras;
    } visto;
    // Becomes null when the window is deleted, which lets the end of the test check that it really
    // went.
    QPointer<QWidget> janela;
    // The contents are copied here, while the window is open, because the window is gone once the
    // click returns.
    ModalDriver driver([&](QWidget* w) {
        janela = w;
        visto.objeto = w->objectName();
        visto.titulo = w->windowTitle();
        auto* grade = w->findChild<QTableView*>(QStringLiteral("cxGrid1DBTableView1"));
        auto* total = w->findChild<QLabel*>(QStringLiteral("lbTotal"));
        if (grade && total) {
            const QAbstractItemModel* m = grade->model();
            for (int c = 0; c < m->columnCount(); ++c) {
                visto.cabecalhos << m->headerData(c, Qt::Horizontal).toString();
                visto.larguras << grade->horizontalHeader()->sectionSize(c);
            }
            for (int r = 0; r < m->rowCount(); ++r) {
                // Column 1 is the date and column 5 the description, as the expected headings
                // show.
                visto.datas << m->index(r, 1).data().toString();
                visto.descricoes << m->index(r, 5).data().toString();
            }
            visto.total = total->text();
        }
        w->close();
    });
    clicarComFalha([] { throw std::runtime_error("CTB_ONLINE"); });

    ASSERT_EQ(driver.count(), 1);
    EXPECT_EQ(visto.objeto, "F_ProcessarContabilizacaoInconsistencia");
    EXPECT_EQ(visto.titulo, "Inconsistências Contábeis");
    EXPECT_EQ(visto.cabecalhos,
              QStringList({"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    // The sixth column is left out, so the width of the description is not checked.
    EXPECT_EQ(visto.larguras.mid(0, 5), QList<int>({76, 74, 69, 126, 146}));
    // The rows come in date order, not key order: row 3 falls on the 1st, row 1 on the 2nd and row
    // 2 on the 3rd. The descriptions follow the same order, with the long one last.
    EXPECT_EQ(visto.datas, QStringList({"01/03/2025", "02/03/2025", "03/03/2025"}));
    EXPECT_EQ(visto.descricoes, QStringList({"Conta contábil sem mapeamento 3", "Conta contábil sem mapeamento 1",
                                             QString(250, u'x')}));
    EXPECT_EQ(visto.total, "Total:3");
    EXPECT_EQ(contar("talmo_fis.inconsistencia_contabilizacao"), 0);
    EXPECT_EQ(contar("talmo_fis.inconsistencia_pendente"), 0);
    // The global pointer must be cleared at once, although the object itself is deleted a little
    // later.
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    // Runs the postponed deletion now, as no event loop is running here that would do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
}

TEST_F(ErroTest, TheRowCountIsShownWithThousandsSeparators)
{
    // 1234 rows are enough to need one separator, a dot in the Brazilian style.
    prepararPendentes(1234);
    QString total;
    ModalDriver driver([&](QWidget* w) {
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("lbTotal")))
            total = l->text();
        w->close();
    });
    clicarComFalha([] { throw std::runtime_error("CTB_ONLINE"); });
    ASSERT_EQ(driver.count(), 1);
    EXPECT_EQ(total, "Total:1.234");
}

TEST_F(ErroTest, TheGridFollowsEveryRowOfALongList)
{
    prepararPendentes(1234);
    // The rows go straight into the listed table, because this test creates the window itself and
    // no error runs the recording block.
    banco.exec(QStringLiteral("INSERT INTO talmo_fis.inconsistencia_contabilizacao "
                              "SELECT * FROM talmo_fis.inconsistencia_pendente"));
    TF_ProcessarContabilizacaoInconsistencia janela;
    auto* grade = janela.findChild<QTableView*>(QStringLiteral("cxGrid1DBTableView1"));
    ASSERT_NE(grade, nullptr);
    // Attached before the close and reopen, so that it watches the model through the whole change.
    talmo::test::ModelCheck verificacao(grade->model());
    janela.Q_Inconsistencia->close();
    janela.Q_Inconsistencia->open();
    // The view counts the rows the model told it of: all of them, as the total says.
    EXPECT_EQ(grade->model()->rowCount(), 1234);
    // The header's count comes from what the model announced to the view. It would fall short of
    // rowCount if rows were added without notice.
    EXPECT_EQ(grade->verticalHeader()->count(), 1234);
    EXPECT_EQ(janela.lbTotal->text(), "Total:1.234");
    // Row 1233 is the last one, counting from 0, and column 4 is the document.
    EXPECT_TRUE(grade->model()->index(1233, 4).data().toString().startsWith("NF "));
    EXPECT_EQ(verificacao.failures(), QStringList());
}

TEST_F(ErroTest, AFailureWhileListingStillClearsAndIsShown)
{
    // A table the listing statement cannot read: the window fails while being created.
    int gravacoes = 0;
    // The counter takes the place of the recording routine, so the table holds just the row
    // inserted by hand below.
    substituirRotina(banco.db(), "TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, contarChamada,
                     &gravacoes);
    banco.exec(QStringLiteral("DROP TABLE talmo_fis.inconsistencia_contabilizacao"));
    // The new table lacks descricao_erro, which the listing statement asks for, so opening the
    // list fails with an error that names that column.
    banco.exec(QStringLiteral("CREATE TABLE talmo_fis.inconsistencia_contabilizacao (codigo_empresa INTEGER, data DATE)"));
    banco.exec(QStringLiteral("INSERT INTO talmo_fis.inconsistencia_contabilizacao VALUES (1, '2025-03-01')"));
    prepararPendentes(2);
    QString objeto, texto;
    ModalDriver driver([&](QWidget* w) {
        objeto = w->objectName();
        texto = talmo::test::visibleText(w);
        w->close();
    });
    clicarComFalha([] { throw std::runtime_error("CTB_ONLINE"); });

    ASSERT_EQ(driver.count(), 1);
    // The failure of the listing goes to the plain message box, and neither to F_Erro nor to the
    // list.
    EXPECT_EQ(objeto, "ExceptionMessageBox");
    EXPECT_TRUE(texto.contains("descricao_erro")) << texto.toStdString();
    EXPECT_EQ(gravacoes, 1);
    // The clearing routine was left in place, and both tables must be empty even though the window
    // could not be created.
    EXPECT_EQ(contar("talmo_fis.inconsistencia_contabilizacao"), 0);
    EXPECT_EQ(contar("talmo_fis.inconsistencia_pendente"), 0);
}

TEST_F(ErroTest, TheAccountingMarkIsCaseSensitive)
{
    prepararPendentes(1);
    Leitura l;
    ModalDriver driver([&](QWidget* w) { lerCopiarEFechar(w, l); });
    // The mark in lower case is ordinary text, so the error takes the normal path.
    clicarComFalha([] { throw std::runtime_error("erro ctb_online na contabilização"); });
    ASSERT_EQ(driver.count(), 1);
    EXPECT_EQ(l.objeto, "F_Erro");
    EXPECT_EQ(l.memo, "erro ctb_online na contabilização");
    // The pending row is still there: neither recording nor clearing has run.
    EXPECT_EQ(contar("talmo_fis.inconsistencia_pendente"), 1);
}

TEST_F(ErroTest, AccountingErrorKeepsTheLastTechnicalMessage)
{
    {
        // The inner block ends this driver before the next one starts, so each counts its own
        // windows.
        Leitura l;
        ModalDriver driver([&](QWidget* w) { lerCopiarEFechar(w, l); });
        clicarComFalha(inserirEmpresaDuplicada);
        ASSERT_EQ(driver.count(), 1);
    }
    // Nothing is pending, so the accounting error passes without a window.
    ModalDriver driver([](QWidget* w) { w->close(); });
    clicarComFalha([] { throw std::runtime_error("CTB_ONLINE"); });
    EXPECT_EQ(driver.count(), 0);
    // Copying again from the window shows what the last message left.
    F_Erro->Copiarinformaestcnicas1->trigger();
    // The clipboard still gets the duplicate key's texts, which shows that the accounting path
    // leaves F_Erro's stored messages alone.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              textoCopiado(kDuplicado, QStringLiteral("UNIQUE constraint failed: empresa.codigo_empresa")));
}

TEST_F(ErroTest, ASilentAbortShowsNothing)
{
    int mensagens = 0;
    // Counting the calls shows more than the lack of a window does: an abort must not even ask the
    // server for a text.
    substituirRotina(banco.db(), "TALMO.PKG_ERRO.MENSAGEM_ERRO", 1, contarChamada, &mensagens);
    ModalDriver driver([](QWidget* w) { w->close(); });
    clicarComFalha([] { talmo::app::silentAbort(); });
    EXPECT_EQ(driver.count(), 0);
    EXPECT_EQ(mensagens, 0);
}

TEST(ErroAntesDoDBSync, APlainBoxShowsTheMessage)
{
    // No fixture and no dbSync here, so the library has no database from which to get a text or
    // build F_Erro.
    LibraryScope biblioteca;
    QString objeto, texto;
    ModalDriver driver([&](QWidget* w) {
        objeto = w->objectName();
        texto = talmo::test::visibleText(w);
        // The message box is left through its OK button as a person would do; another kind of
        // window is closed so that the test can go on and fail on the name.
        if (auto* box = qobject_cast<QMessageBox*>(w))
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        else
            w->close();
    });
    clicarComFalha([] { throw std::runtime_error("Falha antes da conexão"); });
    ASSERT_EQ(driver.count(), 1);
    EXPECT_EQ(objeto, "ExceptionMessageBox");
    EXPECT_TRUE(texto.contains("Falha antes da conexão")) << texto.toStdString();
}

} // namespace
