#include "errors/erro.h"

#include "errors/processar_contabilizacao_inconsistencia.h"
#include "forms/create_form.h"
#include "platform/app/application.h"
#include "platform/app/exception_guard.h"
#include "platform/db/query.h"
#include "ui_erro.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

TF_Erro* F_Erro = nullptr;

// The artwork sits in a static library: the linker keeps it only when asked.
static void carregarArtes()
{
    Q_INIT_RESOURCE(erro);
}

namespace {

// The memo keeps lines; CR LF, a lone CR and a lone LF all break one.
QString linhasDoMemo(const QString& texto)
{
    QString s = texto;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

QString comCrLf(const QString& linhas)
{
    QString s = linhas;
    return s.replace(u'\n', QLatin1String("\r\n"));
}

} // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TF_Erro>())
{
    carregarArtes();
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_Erro"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);

    Image1 = ui->Image1;
    SpeedButton1 = ui->SpeedButton1;
    Image2 = ui->Image2;
    Memo1 = ui->Memo1;
    Copiarinformaestcnicas1 = ui->Copiarinformaestcnicas1;
    Fechar1 = ui->Fechar1;
    // The keypad's Enter closes too, as the main one does.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(Copiarinformaestcnicas1);
    PopupMenu1->addAction(Fechar1);
    // The shortcut must work while the menu is closed.
    addAction(Fechar1);

    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { talmo::app::guarded(SpeedButton1, [this] { SpeedButton1Click(SpeedButton1); }); });
    connect(Fechar1, &QAction::triggered, this,
            [this] { talmo::app::guarded(Fechar1, [this] { SpeedButton1Click(Fechar1); }); });
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] {
        talmo::app::guarded(Copiarinformaestcnicas1, [this] { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); });
    });
    connect(Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        talmo::app::guarded(Memo1, [this, pos] { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(pos)); });
    });
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::showEvent(QShowEvent* event)
{
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->geometry().center());
        move(r.topLeft());
    }
    Memo1->setFocus();
    QDialog::showEvent(event);
}

void TF_Erro::Translate(QObject*, const std::exception& E)
{
    const QString mensagem = QString::fromUtf8(E.what());
    if (mensagem.contains(QLatin1String("CTB_ONLINE"), Qt::CaseSensitive))
        processarContabilizacao();
    else
        mostrarMensagem(mensagem);
}

void TF_Erro::mostrarMensagem(const QString& mensagem)
{
    sMensagemTecnica = mensagem;
    QString texto;
    try {
        auto q = std::make_unique<talmo::db::Query>(this);
        q->setSql(QStringLiteral("select talmo.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        q->paramByName(QStringLiteral("1")).setAsString(mensagem);
        q->open();
        texto = q->fieldByName(QStringLiteral("mensagem")).asString();
    } catch (const std::exception& falha) {
        // The server cannot put the error in its words (the connection may be
        // gone with the error itself): the user still reads the error as it
        // came, and the technical information keeps both failures.
        texto = mensagem;
        sMensagemTecnica = mensagem + QStringLiteral("\r\n") + QStringLiteral("(mensagem_erro: ")
                           + QString::fromUtf8(falha.what()) + u')';
    }
    Memo1->setPlainText(linhasDoMemo(texto));
    exec();
}

void TF_Erro::processarContabilizacao()
{
    using talmo::db::Query;
    {
        auto q = std::make_unique<Query>();
        q->setSql(QStringLiteral("BEGIN") + QStringLiteral("  TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
                  + QStringLiteral("END;"));
        q->execSql();
    }

    // The recorded rows are cleared whatever happens while they are shown.
    std::exception_ptr falha;
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> janela;
    try {
        janela = talmo::forms::createForm<TF_ProcessarContabilizacaoInconsistencia>();
        if (auto* a = talmo::app::Application::instance())
            a->own(janela.get());
        F_ProcessarContabilizacaoInconsistencia = janela.get();
        janela->Q_Inconsistencia->close();
        janela->Q_Inconsistencia->open();
        if (!janela->Q_Inconsistencia->isEmpty())
            janela->exec();
    } catch (...) {
        falha = std::current_exception();
    }
    // Released through the event loop: the window may still be on the call stack.
    if (janela) {
        if (F_ProcessarContabilizacaoInconsistencia == janela.get())
            F_ProcessarContabilizacaoInconsistencia = nullptr;
        janela.release()->deleteLater();
    }
    {
        auto q = std::make_unique<Query>();
        q->setSql(QStringLiteral("BEGIN") + QStringLiteral("  TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
                  + QStringLiteral("  DELETE TALMO_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
        q->execSql();
    }
    if (falha)
        std::rethrow_exception(falha);
}

void TF_Erro::SpeedButton1Click(QObject*)
{
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString texto = QStringLiteral("****** Mensagem Exibida ******") + crlf + comCrLf(Memo1->toPlainText()) + crlf + crlf
                          + QStringLiteral("****** Mensagem Técnica ******") + crlf + sMensagemTecnica + crlf;
    QGuiApplication::clipboard()->setText(texto);
}
