/*
 * Runs the commission window: it gathers the filter from the controls, checks it, and previews,
 * prints or exports the result. The report buttons end in executarRelatorio and the export button
 * in CriarArquivo; GerarPdf and GerarArquivo reach the same two with a given path and return an
 * error text, empty on success. The field exit handlers look codes up and keep the labels and
 * FIDEquipeVenda in step with what was typed, and filtro() and cabecalho() read that state. A
 * failed check shows its message and leaves through silentAbort(), so the steps after it do not
 * run.
 */
#include "reports/commission/r_comissoes_liquidacao_novo.h"

#include "forms/num_edit.h"
#include "lookup/pesquisa_global5.h"
#include "platform/app/abort.h"
#include "platform/app/clock.h"
#include "platform/app/dialogs.h"
#include "platform/app/exception_guard.h"
#include "platform/app/wait_cursor.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/i18n/lang_dispatcher.h"
#include "platform/report/report.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/key_preview.h"
#include "platform/widgets/speed_button.h"
#include "reports/commission/commission_choices.h"
#include "reports/commission/commission_file.h"
#include "reports/commission/commission_filter_queries.h"
#include "reports/commission/commission_layout_page.h"
#include "reports/commission/commission_reports.h"
#include "session/data_module_library.h"
#include "session/deployment_settings.h"
#include "session/session_queries.h"
#include "ui_r_comissoes_liquidacao_novo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

// A QPointer, so it turns null by itself when the window is deleted.
QPointer<TF_RComissoesLiquidacaoNovo> F_RComissoesLiquidacaoNovo;

namespace {

namespace filter_queries = talmo::reports::filter_queries;
using talmo::app::MsgType;

const QString kTodas = QStringLiteral("<Todas>");
const QString kTodos = QStringLiteral("<Todos>");

// The window losing or regaining activation, or a menu opening, is no move
// between fields: no exit handling.
bool saidaDoCampo(const QFocusEvent* event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

// Operator positions of the lookup dialog: 2 "Finalizado", 3 "Contendo".
constexpr int kFinalizado = 2;
constexpr int kContendo = 3;

} // namespace

// A database passed in comes first, then the session's; with neither, m_database is null.
TF_RComissoesLiquidacaoNovo::TF_RComissoesLiquidacaoNovo(QWidget* parent, talmo::db::Database* database)
    : TF_Print_Form5(parent),
      ui(std::make_unique<Ui::TF_RComissoesLiquidacaoNovo>()),
      m_database(database ? database : DataModule_Library ? DataModule_Library->Database1 : nullptr)
{
    setObjectName(QStringLiteral("F_RComissoesLiquidacaoNovo"));
    setWindowTitle(QStringLiteral("Comissões por Liquidação"));
    // The generated controls go on a widget of their own, which becomes the client area of the
    // base form, beside the buttons the base form brings.
    auto* filtro = new QWidget(this);
    ui->setupUi(filtro);
    setClient(filtro);

    DBLookupComboBox1 = ui->DBLookupComboBox1;
    edtEquipeVenda = ui->edtEquipeVenda;
    btnEquipeVenda = ui->btnEquipeVenda;
    txtEquipeVenda = ui->txtEquipeVenda;
    edtAgenteVenda = ui->edtAgenteVenda;
    btnAgenteVenda = ui->btnAgenteVenda;
    txtAgenteVenda = ui->txtAgenteVenda;
    cxDateEdit1 = ui->cxDateEdit1;
    cxDateEdit2 = ui->cxDateEdit2;
    NumEdit2 = ui->NumEdit2;
    lbAliquota = ui->lbAliquota;
    rgOpcaoImpressao = ui->rgOpcaoImpressao;
    rgAgrupamento = ui->rgAgrupamento;
    ckbQuebrarPaginaAgenteVenda = ui->ckbQuebrarPaginaAgenteVenda;
    LbGauge = ui->LbGauge;
    Gauge1 = ui->Gauge1;
    // Without this, a click on a lookup button would take the focus from the field and run its
    // exit check before the lookup opens.
    btnEquipeVenda->setFocusPolicy(Qt::NoFocus);
    btnAgenteVenda->setFocusPolicy(Qt::NoFocus);

    b_layout_arquivo = new talmo::widgets::SpeedButton(this);
    b_layout_arquivo->setObjectName(QStringLiteral("b_layout_arquivo"));
    b_layout_arquivo->setText(QStringLiteral("&Lay-Out"));
    b_layout_arquivo->setToolTip(QStringLiteral("Imprimir o relatório"));
    b_layout_arquivo->setFixedSize(78, 26);
    b_layout_arquivo->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b_layout_arquivo->setIconSize(QSize(12, 12));
    addToolButton(b_layout_arquivo);

    // The clerk hands each agent his file: the export is offered.
    B_Exportar->setVisible(true);

    // Preview and print share one handler, which tells them apart by the sender.
    B_Visualiza->OnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    B_Exportar->OnClick = [this](QObject* sender) { B_ExportarClick(sender); };
    b_layout_arquivo->OnClick = [this](QObject* sender) { b_layout_arquivoClick(sender); };
    btnEquipeVenda->OnClick = [this](QObject* sender) { btnEquipeVendaClick(sender); };
    btnAgenteVenda->OnClick = [this](QObject* sender) { btnAgenteVendaClick(sender); };
    // The agent and rate fields report their exit through OnExit; the exit of the team field is
    // caught in eventFilter, which also handles F3 for both code fields.
    edtAgenteVenda->OnExit = [this](QObject* sender) { edtAgenteVendaExit(sender); };
    NumEdit2->OnExit = [this](QObject* sender) { NumEdit2Exit(sender); };
    for (QWidget* campo : {static_cast<QWidget*>(edtEquipeVenda), static_cast<QWidget*>(edtAgenteVenda)})
        campo->installEventFilter(this);

    Q_Empresa = new talmo::db::Query(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setDatabase(m_database);
    Q_Empresa->setSql(filter_queries::empresas());

    ppLayout = talmo::reports::createCommissionLayoutPage(this);
    Relatorios = new talmo::reports::CommissionReports(m_database, this);

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    // The toolkit's own dialog: the same on every desktop, and one a test can drive.
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    // A name typed without a suffix gets one: "julho" becomes "julho.txt".
    SaveDialog1->setDefaultSuffix(QStringLiteral("txt"));
    SaveDialog1->setNameFilter(QStringLiteral("Arquivos Texto (*.txt)"));
}

TF_RComissoesLiquidacaoNovo::~TF_RComissoesLiquidacaoNovo()
{
    // Fields losing the focus while the window goes must not run their checks.
    m_saindo = true;
    // The fields are child widgets and outlive this destructor's body, so a late callback would
    // reach a window already partly destroyed.
    edtAgenteVenda->OnExit = nullptr;
    NumEdit2->OnExit = nullptr;
    for (QWidget* campo : {static_cast<QWidget*>(edtEquipeVenda), static_cast<QWidget*>(edtAgenteVenda)})
        campo->removeEventFilter(this);
}

QString TF_RComissoesLiquidacaoNovo::texto(const char* fonte) const
{
    // Without the data module there is no dispatcher to ask, and the source text is shown as it
    // is.
    if (DataModule_Library)
        return DataModule_Library->siLangDispatcher_Main->translate("TF_RComissoesLiquidacaoNovo", fonte);
    return QString::fromUtf8(fonte);
}

// The position of the checked button among the group's children, or -1 if none is checked. Filter,
// header and stored choices all keep this number, so reordering the buttons in the form changes
// what a stored choice selects.
int TF_RComissoesLiquidacaoNovo::indiceSelecionado(const QGroupBox* grupo) const
{
    const QList<QRadioButton*> itens = grupo->findChildren<QRadioButton*>();
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i]->isChecked())
            return i;
    return -1;
}

bool TF_RComissoesLiquidacaoNovo::eventFilter(QObject* watched, QEvent* event)
{
    if (m_saindo)
        return false;
    const bool teclado = event->type() == QEvent::KeyPress;
    const auto* tecla = teclado ? static_cast<QKeyEvent*>(event) : nullptr;
    const bool f3 = tecla && tecla->key() == Qt::Key_F3 && tecla->modifiers() == Qt::NoModifier;
    if (watched == edtEquipeVenda) {
        // The check runs inside guarded() because an exception, such as the one silentAbort()
        // raises, must not travel through Qt's event delivery. The event itself is not consumed:
        // it goes on to the base class below, and the field still sees its focus loss.
        if (event->type() == QEvent::FocusOut && saidaDoCampo(static_cast<QFocusEvent*>(event))) {
            talmo::app::guarded(edtEquipeVenda, [this] { edtEquipeVendaExit(edtEquipeVenda); });
        } else if (f3) {
            // F3 is consumed even when the button is disabled, so the field never gets it.
            if (btnEquipeVenda->isEnabled())
                btnEquipeVenda->click();
            return true;
        } else if (tecla) {
            QChar key = talmo::widgets::characterOf(tecla);
            // Enter and Esc belong to the window.
            if (!key.isNull() && key != QChar(13) && key != QChar(27)) {
                // The handler takes the key by reference and clears it to refuse it: "A" comes
                // back null and is swallowed here, "7" comes back unchanged and goes on to the
                // field.
                edtEquipeVendaKeyPress(edtEquipeVenda, key);
                if (key.isNull())
                    return true;
            }
        }
    } else if (watched == edtAgenteVenda && f3) {
        talmo::app::guarded(btnAgenteVenda, [this] { btnAgenteVendaClick(btnAgenteVenda); });
        return true;
    }
    return TF_Print_Form5::eventFilter(watched, event);
}

void TF_RComissoesLiquidacaoNovo::FormShow(QObject* Sender)
{
    TF_Print_Form5::FormShow(Sender);
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    // Column 1 is the text shown and column 0 the number kept as item data, which findData and
    // filtro() work with.
    for (Q_Empresa->first(); !Q_Empresa->eof(); Q_Empresa->next())
        DBLookupComboBox1->addItem(Q_Empresa->field(1).asString(), Q_Empresa->field(0).asLargeInt());
    const qint64 atual = talmo::session::EmpresaAtual().toLongLong();
    // findData gives -1 for a company not in the list, which leaves nothing selected; filtro()
    // then passes 0.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(atual));
    const QDate hoje = talmo::app::localNow().date();
    cxDateEdit1->setDate(hoje);
    cxDateEdit2->setDate(hoje);
    // Has to come after the defaults above: stored choices replace them, and with nothing stored
    // the session's company and today's date stand.
    restaurarEscolhas();
    Relatorios->emptySummaries();
    FIDEquipeVenda = 0;
}

// The database user under whose name the choices are loaded and saved. It is asked for once and
// then kept, so later calls run no query.
QString TF_RComissoesLiquidacaoNovo::usuario()
{
    if (m_usuario.isEmpty()) {
        talmo::db::Query q;
        q.setDatabase(m_database);
        q.setSql(QStringLiteral("SELECT USER FROM dual"));
        q.open();
        m_usuario = q.field(0).asString();
    }
    return m_usuario;
}

void TF_RComissoesLiquidacaoNovo::restaurarEscolhas()
{
    const auto store = talmo::session::userSettings();
    const std::optional<talmo::reports::CommissionChoices> c =
        talmo::reports::CommissionChoices::load(*store, usuario());
    if (!c)
        return;
    // A company the user may no longer see stays at the session's.
    if (const int i = DBLookupComboBox1->findData(c->empresa); i >= 0)
        DBLookupComboBox1->setCurrentIndex(i);
    cxDateEdit1->setDate(c->dataIni);
    cxDateEdit2->setDate(c->dataFim);
    NumEdit2->setValue(c->aliquota);
    // The label normally follows NumEdit2Exit, which runs when the user leaves the field; for a
    // value set from here it is brought in step by hand.
    if (c->aliquota == 0)
        lbAliquota->setText(kTodos);
    else
        lbAliquota->clear();
    for (const auto& [grupo, indice] : {std::pair{rgOpcaoImpressao, c->opcaoImpressao}, std::pair{rgAgrupamento, c->agrupamento}}) {
        const QList<QRadioButton*> itens = grupo->findChildren<QRadioButton*>();
        // A stored position beyond the last button is ignored: 3 in a group of two leaves the
        // selection as it was.
        if (indice < itens.size())
            itens[indice]->setChecked(true);
    }
    ckbQuebrarPaginaAgenteVenda->setChecked(c->quebrarPagina);
}

void TF_RComissoesLiquidacaoNovo::guardarEscolhas()
{
    talmo::reports::CommissionChoices c;
    c.empresa = DBLookupComboBox1->currentIndex() < 0 ? 0 : DBLookupComboBox1->currentData().toLongLong();
    c.dataIni = cxDateEdit1->date();
    c.dataFim = cxDateEdit2->date();
    // The window can be hidden before the rate has passed its exit check, so a negative one is
    // stored as 0, which stands for all rates.
    c.aliquota = std::max(0.0, NumEdit2->value());
    c.opcaoImpressao = std::max(0, indiceSelecionado(rgOpcaoImpressao));
    c.agrupamento = std::max(0, indiceSelecionado(rgAgrupamento));
    c.quebrarPagina = ckbQuebrarPaginaAgenteVenda->isChecked();
    const auto store = talmo::session::userSettings();
    // Not being remembered costs the clerk a few clicks next time: said in the log, not in his way.
    if (!c.save(*store, usuario()))
        qWarning("talmo-reports: the commission window's choices could not be kept in %s (status %d)",
                 qPrintable(store->fileName()), int(store->status()));
}

void TF_RComissoesLiquidacaoNovo::hideEvent(QHideEvent* event)
{
    TF_Print_Form5::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the window is minimized, and saves
    // nothing. Q_Empresa being active shows that FormShow has filled the controls; without that
    // test, a window never shown would overwrite the stored choices with blank ones.
    if (!event->spontaneous() && !m_saindo && Q_Empresa->isActive())
        talmo::app::guarded(this, [this] { guardarEscolhas(); });
}

void TF_RComissoesLiquidacaoNovo::edtEquipeVendaKeyPress(QObject*, QChar& Key)
{
    // Lets through the digits and backspace, which is character 8.
    if ((Key < u'0' || Key > u'9') && Key != QChar(8))
        Key = QChar();
}

// Leaves the field in one of two states: "0" with id 0 and the label for all teams, or a known
// code with its id and description. The filter uses the id and the page header the text and label,
// so the three must change together.
void TF_RComissoesLiquidacaoNovo::edtEquipeVendaExit(QObject*)
{
    if (edtEquipeVenda->text().trimmed().isEmpty())
        edtEquipeVenda->setText(QStringLiteral("0"));
    const QString codigo = edtEquipeVenda->text();
    if (codigo == QLatin1String("0")) {
        txtEquipeVenda->setText(kTodas);
        FIDEquipeVenda = 0;
        return;
    }
    // A code of the wrong form skips the query and ends in the same warning as one that is not
    // found.
    if (filter_queries::codigoEquipeValido(codigo)) {
        talmo::db::Query q;
        q.setDatabase(m_database);
        q.setSql(filter_queries::equipeVenda());
        q.paramByName(QStringLiteral("codigo_equipe_venda")).setAsString(codigo);
        q.open();
        if (!q.isEmpty()) {
            FIDEquipeVenda = q.fieldByName(QStringLiteral("ID_EQUIPE_VENDA")).asFloat();
            txtEquipeVenda->setText(q.fieldByName(QStringLiteral("DESCRICAO")).asString());
            return;
        }
    }
    // Left as typed, the filter would say "all teams" under a header naming this one.
    talmo::app::showWarning(texto("Equipe de Venda não encontrada! Verifique se o código foi digitado corretamente!"));
    // The state is put back before silentAbort(), since nothing after that call runs.
    FIDEquipeVenda = 0;
    edtEquipeVenda->setText(QStringLiteral("0"));
    txtEquipeVenda->setText(kTodas);
    edtEquipeVenda->setFocus();
    talmo::app::silentAbort();
}

void TF_RComissoesLiquidacaoNovo::btnEquipeVendaClick(QObject*)
{
    if (!btnEquipeVenda->isEnabled())
        return;
    const QVariant codigo = pesquisar(filter_queries::equipesVendaPesquisa(), 2, kFinalizado);
    // A null answer means nothing was chosen: the field, its label and the id stay as they were.
    if (codigo.isNull())
        return;
    edtEquipeVenda->setText(codigo.toString());
    // Setting the text does not run the exit check, so it is called here to load the id and
    // description of the chosen team.
    edtEquipeVendaExit(edtEquipeVenda);
}

void TF_RComissoesLiquidacaoNovo::btnAgenteVendaClick(QObject*)
{
    // Moving the focus to the agent field can make the team field run its exit check inside Qt's
    // event delivery, where its exception cannot reach this method directly. The capture holds it
    // and rethrows it here, so a refused team code stops the lookup before it opens.
    talmo::app::ExceptionCapture capture;
    edtAgenteVenda->setFocus();
    capture.rethrowIfCaught();
    // The list depends on the team code in the field, which is why the team's check has to finish
    // first.
    const QVariant codigo = pesquisar(filter_queries::agentesPesquisa(edtEquipeVenda->text()), 2, kContendo);
    if (codigo.isNull())
        return;
    edtAgenteVenda->setValue(codigo.toDouble());
    edtAgenteVendaExit(edtAgenteVenda);
}

void TF_RComissoesLiquidacaoNovo::edtAgenteVendaExit(QObject*)
{
    // 0 stands for every agent and needs no lookup.
    if (edtAgenteVenda->value() == 0) {
        txtAgenteVenda->setText(kTodos);
        return;
    }
    talmo::db::Query q;
    q.setDatabase(m_database);
    // The statement is built from the team code as well, so the lookup takes account of the team
    // in the field.
    q.setSql(filter_queries::agente(edtEquipeVenda->text()));
    q.paramByName(QStringLiteral("CODIGO_REPRESENTANTE")).setAsFloat(edtAgenteVenda->value());
    q.open();
    if (!q.isEmpty()) {
        txtAgenteVenda->setText(q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString());
        return;
    }
    talmo::app::showWarning(texto("Agente não encontrado! Verifique se o código foi digitado corretamente!"));
    edtAgenteVenda->setFocus();
    // The value goes back to 0, which means every agent: the label says so,
    // or the page header would read "0 - ".
    txtAgenteVenda->setText(kTodos);
    edtAgenteVenda->setValue(0);
    talmo::app::silentAbort();
}

// Keeps the rate at 0 or more and the label in step with it: -1 is refused and becomes 0 with the
// label for all rates, 0 gets that label silently, and 5 clears it.
void TF_RComissoesLiquidacaoNovo::NumEdit2Exit(QObject*)
{
    if (NumEdit2->value() < 0) {
        talmo::app::showWarning(texto("A aliquota não pode ser menor que zero!"));
        NumEdit2->setValue(0);
        // 0 selects every rate: the label says so.
        lbAliquota->setText(kTodos);
        NumEdit2->setFocus();
        talmo::app::silentAbort();
    }
    if (NumEdit2->value() == 0)
        lbAliquota->setText(kTodos);
    else
        lbAliquota->clear();
}

// Reads the controls as they stand and checks nothing. With no company selected it passes 0, and
// with no grouping checked the first one.
talmo::reports::CommissionFilter TF_RComissoesLiquidacaoNovo::filtro() const
{
    talmo::reports::CommissionFilter f;
    f.empresa = DBLookupComboBox1->currentIndex() < 0 ? 0 : DBLookupComboBox1->currentData().toLongLong();
    f.dataIni = cxDateEdit1->date();
    f.dataFim = cxDateEdit2->date();
    f.agrupamento = std::max(0, indiceSelecionado(rgAgrupamento));
    f.agente = qint64(edtAgenteVenda->value());
    f.comissao = NumEdit2->value();
    // The team goes in by the id its exit check looked up, not by the code in the field, so it is
    // right only once that check has run.
    f.idEquipeVenda = qint64(FIDEquipeVenda);
    return f;
}

QString TF_RComissoesLiquidacaoNovo::nomeArquivoPadrao() const
{
    const talmo::reports::CommissionFilter f = filtro();
    // Uses the same filter as the export, so the suggested name carries the period, agent and
    // company the file is made for.
    return talmo::reports::commissionFileName(f.dataIni, f.dataFim, f.agente, f.empresa);
}

void TF_RComissoesLiquidacaoNovo::B_VisualizaClick(QObject* Sender)
{
    TF_Print_Form5::B_VisualizaClick(Sender);
    // A sender other than the print button gets the preview.
    executarRelatorio(Sender, Sender == B_Imprime ? Destino::Impressora : Destino::Tela);
}

// Copies the same controls that filtro() reads. executarRelatorio takes both in one statement, so
// the page header describes the filter its rows were selected with.
talmo::reports::CommissionHeader TF_RComissoesLiquidacaoNovo::cabecalho() const
{
    talmo::reports::CommissionHeader h;
    h.dataIni = cxDateEdit1->date();
    h.dataFim = cxDateEdit2->date();
    h.agenteText = edtAgenteVenda->text();
    h.agenteLabel = txtAgenteVenda->text();
    h.equipeText = edtEquipeVenda->text();
    h.equipeLabel = txtEquipeVenda->text();
    h.aliquota = NumEdit2->value();
    h.agrupamento = std::max(0, indiceSelecionado(rgAgrupamento));
    h.quebrarPagina = ckbQuebrarPaginaAgenteVenda->isChecked();
    return h;
}

void TF_RComissoesLiquidacaoNovo::verificarPeriodo()
{
    // Equal dates pass and select a single day.
    if (cxDateEdit2->date() < cxDateEdit1->date()) {
        talmo::app::showWarning(texto("A Data inicial não pode ser maior que a final!"));
        cxDateEdit1->setFocus();
        talmo::app::silentAbort();
    }
}

// The common path of preview, print and PDF: check the period, open the queries, clear what the
// last run left, then send the chosen report to its destination. `arquivoPdf` is used by the PDF
// destination only.
void TF_RComissoesLiquidacaoNovo::executarRelatorio(QObject* Sender, Destino destino, const QString& arquivoPdf)
{
    verificarPeriodo();
    bool temLinhas = false;
    {
        // The inner block ends the wait cursor before a message, preview or print dialog appears.
        const talmo::app::WaitCursor ampulheta;
        temLinhas = Relatorios->open(filtro(), cabecalho());
    }
    if (!temLinhas) {
        talmo::app::showInformation(texto("Não há dados para a Impressão do Relatório!"));
        talmo::app::silentAbort();
    }
    // Totals and summary tables fill up while the report runs, so whatever an earlier run left
    // would be counted again. Both must be cleared before the report starts.
    Relatorios->resetTotals();
    Relatorios->emptySummaries();
    // The first button, or none checked (-1), gives the analytic report; a later one gives the
    // synthetic.
    talmo::report::Report& relatorio =
        indiceSelecionado(rgOpcaoImpressao) <= 0 ? Relatorios->relatorio() : Relatorios->relatorioSintetico();
    // The device type is set on each run because the report objects are reused: after a PDF, the
    // next preview has to switch back to the screen.
    switch (destino) {
    case Destino::Tela:
        relatorio.setDeviceType(talmo::report::dtScreen);
        Preview(Sender, &relatorio);
        break;
    case Destino::Impressora:
        relatorio.setAllowPrintToFile(true);
        relatorio.setShowPrintDialog(true);
        relatorio.setDeviceType(talmo::report::dtPrinter);
        relatorio.printWithDialog(this);
        break;
    case Destino::Pdf:
        relatorio.setDeviceType(talmo::report::dtPDF);
        relatorio.setOutputFileName(arquivoPdf);
        relatorio.Print();
        break;
    }
}

void TF_RComissoesLiquidacaoNovo::b_layout_arquivoClick(QObject* Sender)
{
    // The layout page was built in the constructor and needs neither the filter nor the commission
    // queries.
    ppLayout->setDeviceType(talmo::report::dtScreen);
    Preview(Sender, ppLayout);
}

void TF_RComissoesLiquidacaoNovo::B_ExportarClick(QObject*)
{
    // A file is made for one agent, and 0 would mean all of them.
    if (edtAgenteVenda->value() == 0) {
        talmo::app::showWarning(
            texto("Operação não permitida! \r\nÉ necessário informar um agente para exportar os registros."));
        edtAgenteVenda->setFocus();
        talmo::app::silentAbort();
    }
    verificarPeriodo();
    if (!talmo::app::askYesNo(texto("Deseja exportar as comissões do agente ") + txtAgenteVenda->text()
                              + texto(" para txt? ")))
        return;
    // The first export starts in the documents folder, or in the home folder if that one is
    // missing. Later ones start where the last file was put, for as long as this window object
    // lives.
    if (m_ultimaPasta.isEmpty()) {
        m_ultimaPasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (m_ultimaPasta.isEmpty() || !QDir(m_ultimaPasta).exists())
            m_ultimaPasta = QDir::homePath();
    }
    SaveDialog1->setDirectory(m_ultimaPasta);
    SaveDialog1->selectFile(nomeArquivoPadrao());
    // Cancelling ends quietly, without a message, and leaves the remembered folder unchanged.
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    const QFileInfo escolhido(SaveDialog1->selectedFiles().constFirst());
    m_ultimaPasta = escolhido.absolutePath();
    CriarArquivo(talmo::reports::CommissionFile::kColumns, QDir::toNativeSeparators(m_ultimaPasta + u'/'),
                 escolhido.fileName());
}

// Writes the agent's commissions to a text file, showing progress. Returns true once the file is
// written and false if writing fails, after showing the error; a reversed period or an empty
// selection leaves through silentAbort() instead.
bool TF_RComissoesLiquidacaoNovo::CriarArquivo(int qtdColunas, const QString& caminhoArquivo,
                                               const QString& NomeArquivo)
{
    // A reversed period selects nothing: say why rather than "no commissions".
    verificarPeriodo();
    LbGauge->setText(texto("Imprimindo Comissões ...."));
    Gauge1->setValue(0);
    LbGauge->show();
    Gauge1->show();
    // Hides the gauge on every way out, exceptions included. The guarded pointers cover the case
    // where the widgets are deleted before the guard runs.
    const auto esconder = qScopeGuard([gauge = QPointer<QProgressBar>(Gauge1), label = QPointer<QLabel>(LbGauge)] {
        if (gauge)
            gauge->hide();
        if (label)
            label->hide();
    });

    const talmo::app::WaitCursor ampulheta;
    talmo::reports::CommissionFile arquivo(m_database);
    if (!arquivo.open(filtro())) {
        talmo::app::showWarning(texto("Não foi localizado comissões para este agente!"));
        talmo::app::silentAbort();
    }
    const QString caminho = QDir::fromNativeSeparators(caminhoArquivo) + NomeArquivo;
    try {
        arquivo.write(caminho, qtdColunas, [this](talmo::reports::CommissionFile::Stage etapa, int feitas, int total) {
            // A count of 0 marks the start of a stage and sets the gauge up anew, so deductions
            // start again from zero under their own label.
            if (feitas == 0) {
                if (etapa == talmo::reports::CommissionFile::Stage::Deductions)
                    LbGauge->setText(texto("Imprimindo Abatimentos ...."));
                // A range of 0 to 0 would turn the bar into Qt's moving busy indicator, hence at
                // least 1.
                Gauge1->setRange(0, std::max(total, 1));
                Gauge1->setValue(0);
                LbGauge->repaint();
            } else if (feitas == total || feitas % 64 == 0) {
                Gauge1->setValue(feitas);
            } else {
                return;
            }
            // repaint() draws at once, while update() would wait for the event loop, which does
            // not run during the write.
            Gauge1->repaint();
        });
    } catch (const talmo::reports::CommissionFileError& e) {
        talmo::app::showError(texto("O arquivo não foi gerado:") + QStringLiteral("\r\n")
                              + QDir::toNativeSeparators(caminho) + QStringLiteral("\r\n\r\n") + e.message());
        return false;
    }
    talmo::app::showInformation(texto("Arquivo gerado com sucesso!"));
    return true;
}

// Makes the PDF at the given path and returns an empty string on success, otherwise the reason as
// text, so no exception derived from std::exception reaches the caller.
QString TF_RComissoesLiquidacaoNovo::GerarPdf(const QString& caminho)
{
    // A check that stops the run tells why in a message: that text is the answer.
    const talmo::app::ShownMessages mensagens;
    try {
        executarRelatorio(nullptr, Destino::Pdf, caminho);
        return {};
    } catch (const talmo::app::Abort& e) {
        // An abort carries no reason of its own for the user, so the last message shown is
        // returned; the exception's text serves only when none was shown.
        return mensagens.texts().isEmpty() ? QString::fromUtf8(e.what()) : mensagens.last();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

QString TF_RComissoesLiquidacaoNovo::GerarArquivo(const QString& caminho)
{
    const talmo::app::ShownMessages mensagens;
    try {
        const QFileInfo destino(caminho);
        // A failed write comes back as false rather than as an exception, and its message, already
        // recorded, becomes the answer.
        if (!CriarArquivo(talmo::reports::CommissionFile::kColumns, destino.absolutePath() + u'/', destino.fileName()))
            return mensagens.texts().isEmpty() ? texto("O arquivo não foi gerado:") + u' ' + caminho : mensagens.last();
        return {};
    } catch (const talmo::app::Abort& e) {
        return mensagens.texts().isEmpty() ? QString::fromUtf8(e.what()) : mensagens.last();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// Opens the shared lookup dialog on the statement with the given starting field and operator, and
// returns what was picked. A dialog already destroyed raises an error instead of passing for an
// empty choice.
QVariant TF_RComissoesLiquidacaoNovo::pesquisar(const QString& sql, int DefaultField, int DefaultOperator)
{
    if (!F_PesquisaGlobal5)
        throw std::runtime_error("The lookup dialog is not open: the library has shut down");
    return F_PesquisaGlobal5->Open(sql, 1, DefaultField, DefaultOperator, pgWordSearch, QString());
}
