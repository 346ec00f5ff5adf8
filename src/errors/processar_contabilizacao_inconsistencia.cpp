/*
 * Shows a query's rows in a grid and prints the same rows as a report. The constructor wires
 * query, source model, column adapter and view together, builds the report and opens the query
 * last, so the first load passes through the same signals as any later one. Opening or closing the
 * query resets the adapter, then refreshes widths and the row count. Grid and report share the one
 * query, while FormCreate reads the company and period texts that are copied into the report just
 * before printing. A language change retranslates column titles and report captions from their
 * stored source texts.
 */
#include "errors/processar_contabilizacao_inconsistencia.h"

#include "platform/db/query.h"
#include "platform/db/query_model.h"
#include "platform/format/date_time.h"
#include "platform/format/formatter.h"
#include "platform/i18n/lang_component.h"
#include "platform/i18n/lang_dispatcher.h"
#include "platform/report/report.h"
#include "platform/widgets/speed_button.h"
#include "session/data_module_library.h"
#include "session/session_queries.h"
#include "ui_processar_contabilizacao_inconsistencia.h"

#include <QAbstractTableModel>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <array>

QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

namespace {

using talmo::db::Query;
using talmo::db::QueryModel;

// The title is both the first header text and the key handed to the translator, so rewording it
// here also changes what its translations are looked up by.
struct Coluna {
    const char* campo;
    const char* titulo; // UTF-8, the source text of its translations
    int largura;        // 0: the rest of the grid
};

// The position in this table is the grid's column number: titles, field mapping and widths all use
// the same index. DESCRICAO is the shortened alias made by the select, not the full text the
// report prints.
constexpr std::array<Coluna, 6> kColunas{{
    {"CODIGO_EMPRESA", "Empresa", 76},
    {"DATA", "Data", 74},
    {"CHAVE", "Chave", 69},
    {"ESPECIE", "Espécie", 126},
    {"DOCUMENTO", "Documento", 146},
    {"DESCRICAO", "Descrição", 0},
}};

const QString kFormatoTotal = QStringLiteral("Total:,0");

} // namespace

// The grid's columns over the data source, found by field name so that the
// table's own column order does not matter. Rows are the source's: every
// change of them is passed on, and the grid fetches through the source.
class ColunasInconsistencia final : public QAbstractTableModel {
public:
    // Takes the query besides the model because field positions are looked up by name on the
    // query, while cell values come from the model.
    ColunasInconsistencia(QueryModel* fonte, Query* query, QObject* parent)
        : QAbstractTableModel(parent), m_fonte(fonte), m_query(query)
    {
        for (const Coluna& c : kColunas)
            m_titulos << QString::fromUtf8(c.titulo);
        // Qt requires the begin call before the rows change and the end call after, so each of the
        // source's paired signals is relayed by its own half.
        connect(fonte, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        // The field positions are looked up again before endResetModel, because views read the
        // cells as soon as the reset ends and a reopened query may order its fields differently.
        connect(fonte, &QAbstractItemModel::modelReset, this, [this] {
            mapear();
            endResetModel();
        });
        // Row numbers are passed on unchanged, since row n here is row n of the source.
        connect(fonte, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex&, int primeira, int ultima) { beginInsertRows({}, primeira, ultima); });
        connect(fonte, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
        connect(fonte, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex&, int primeira, int ultima) { beginRemoveRows({}, primeira, ultima); });
        connect(fonte, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
        // The changed source columns are not translated into grid columns; whole rows are reported
        // instead. A change in rows 3 to 5 becomes cells (3, 0) to (5, 5).
        connect(fonte, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& de, const QModelIndex& ate) {
                    emit dataChanged(index(de.row(), 0), index(ate.row(), columnCount() - 1));
                });
        // Without this first call the zero-filled positions would point every column at field 0.
        // While the query is not open it sets them all to -1, which gives blank cells.
        mapear();
    }

    void setTitulos(const QStringList& titulos)
    {
        // A list of another length is refused because headerData reads a title for every section
        // number below columnCount. An unchanged list sends no header signal.
        if (titulos.size() != m_titulos.size() || titulos == m_titulos)
            return;
        m_titulos = titulos;
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

    bool canFetchMore(const QModelIndex& parent) const override
    {
        return !parent.isValid() && m_fonte && m_fonte->canFetchMore({});
    }
    void fetchMore(const QModelIndex& parent) override
    {
        // The new rows are not announced here; they show up through the source's relayed insert
        // signals.
        if (canFetchMore(parent))
            m_fonte->fetchMore({});
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent means a cell, and cells of a table have no children. A source already
        // destroyed counts as no rows.
        return parent.isValid() || !m_fonte ? 0 : m_fonte->rowCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(kColunas.size());
    }

    // Texts and alignment as the data source shows them (dates dd/mm/yyyy).
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !m_fonte || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
            return {};
        // A column whose field was not found holds -1 and shows as blank, so the remaining columns
        // still work.
        const int origem = m_origem[size_t(index.column())];
        if (origem < 0)
            return {};
        return m_fonte->data(m_fonte->index(index.row(), origem), role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::DisplayRole)
            return m_titulos.at(section);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignCenter);
        return {};
    }

private:
    // Stores for each grid column the position of its field in the query. If DOCUMENTO is field 3
    // of the result, entry 4 becomes 3; a missing field or a query that is not active gives -1.
    void mapear()
    {
        for (size_t i = 0; i < kColunas.size(); ++i) {
            const talmo::db::Field* f =
                m_query && m_query->isActive() ? m_query->findField(QLatin1String(kColunas[i].campo)) : nullptr;
            m_origem[i] = f ? f->index() : -1;
        }
    }

    // The source and the query belong to the same window as this model and may be destroyed before
    // it; the guarded pointers then read as null, which the methods test for.
    QPointer<QueryModel> m_fonte;
    QPointer<Query> m_query;
    QStringList m_titulos;
    std::array<int, kColunas.size()> m_origem{};
};

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent), ui(std::make_unique<Ui::TF_ProcessarContabilizacaoInconsistencia>())
{
    // The definition holds the window's own toolbar buttons and its grid; they
    // move into the base window's toolbar and client area.
    {
        // A temporary parent for the designed widgets. Both groups must be moved out before this
        // block ends, because whatever still belongs to it is deleted with it.
        QWidget definicao;
        ui->setupUi(&definicao);
        setWindowTitle(definicao.windowTitle());
        resize(definicao.size());
        addToolButton(ui->Botoes_ProcessarContabilizacaoInconsistencia);
        setClient(ui->cxGrid1);
    }
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    ToolButton1 = ui->ToolButton1;
    B_Imprime = ui->B_Imprime;
    cxGrid1 = ui->cxGrid1;
    cxGrid1DBTableView1 = ui->cxGrid1DBTableView1;
    m_rodape = ui->cxGrid1DBTableView1Rodape;
    lbTotal = ui->lbTotal;

    siLang_F_ProcessarContabilizacaoInconsistencia = new talmo::i18n::LangComponent(this);
    siLang_F_ProcessarContabilizacaoInconsistencia->setObjectName(
        QStringLiteral("siLang_F_ProcessarContabilizacaoInconsistencia"));
    // Without the library module no dispatcher is set, and traduzirTextos then leaves the source
    // texts as they are.
    if (DataModule_Library) {
        auto* dispatcher = DataModule_Library->siLangDispatcher_Main;
        siLang_F_ProcessarContabilizacaoInconsistencia->setDispatcher(dispatcher);
        connect(dispatcher, &talmo::i18n::LangDispatcher::languageChanged, this, [this] { traduzirTextos(); });
    }

    Q_Inconsistencia = new Query(this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // The select carries the description twice: i.* brings the full descricao_erro for the report,
    // and the alias descricao holds its first 250 characters for the grid. Both names are looked
    // up elsewhere in this code, so renaming one means changing its column table too.
    Q_Inconsistencia->setSql(QStringList{
        QStringLiteral("select i.*,"),
        QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  from talmo_fis.inconsistencia_contabilizacao i"),
        QStringLiteral("order by i.data,"),
        QStringLiteral("         i.especie"),
        QStringLiteral(" "),
    });
    DS_Inconsistencia = new QueryModel(Q_Inconsistencia, this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));

    // One line a row: the grid shows the description cut, the report the whole of it.
    cxGrid1DBTableView1->verticalHeader()->setMinimumSectionSize(1);
    cxGrid1DBTableView1->verticalHeader()->setDefaultSectionSize(cxGrid1DBTableView1->fontMetrics().height() + 4);
    m_colunas = new ColunasInconsistencia(DS_Inconsistencia, Q_Inconsistencia, this);
    m_colunas->setObjectName(QStringLiteral("cxGrid1DBTableView1Colunas"));
    cxGrid1DBTableView1->setModel(m_colunas);
    // Once the view has taken the new rows (a reset gives the header default
    // widths), and outside the model's signals: the total fetches every row.
    connect(Q_Inconsistencia, &Query::opened, this, [this] { atualizarGrade(); });
    connect(Q_Inconsistencia, &Query::closed, this, [this] { atualizarGrade(); });
    // The count stays under the first column however the grid is resized or scrolled.
    QHeaderView* cabecalho = cxGrid1DBTableView1->horizontalHeader();
    connect(cabecalho, &QHeaderView::sectionResized, this, [this] { posicionarTotal(); });
    connect(cabecalho, &QHeaderView::geometriesChanged, this, [this] { posicionarTotal(); });
    connect(cxGrid1DBTableView1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { posicionarTotal(); });
    // The query is not open yet, so this sets the column widths and shows a count of 0.
    atualizarGrade();

    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    // Must follow the creation of the query, which the report's pipeline takes, and come before
    // traduzirTextos, which walks the caption list filled here.
    montarRelatorio();

    // Comes last so that the reset and the opened signal find the view, the adapter and the footer
    // connected.
    Q_Inconsistencia->open();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The base's destructor hides a shown window, which moves the header when
    // this part of the window is already gone: the count stops following first.
    cxGrid1DBTableView1->horizontalHeader()->disconnect(this);
    cxGrid1DBTableView1->horizontalScrollBar()->disconnect(this);
    // A closed signal sent during the teardown would otherwise run atualizarGrade on members that
    // no longer exist.
    Q_Inconsistencia->disconnect(this);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    // The whole window stands now: its texts in the language already chosen.
    siLang_F_ProcessarContabilizacaoInconsistencia->translate();
    // Column titles and report captions are kept by this class, and the dispatcher's signal
    // reaches them only at the next language change, so they are brought up to date once here.
    traduzirTextos();
    // toInt gives 0 when the current company is not a number, and that 0 is then what the name is
    // looked up with.
    sEmpresaContabil = talmo::session::NomeEmpresa(talmo::session::EmpresaAtual().toInt());
    // Both ends of the period are the server's date, each read on its own.
    const QString inicio = talmo::format::shortDate(talmo::session::DataHoraServidor().date());
    sPeriodoContabil = inicio + QStringLiteral(" a ") + talmo::format::shortDate(talmo::session::DataHoraServidor().date());
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*)
{
    // Set on each click, so the output does not depend on a device type the report was given
    // earlier.
    Relatorio->setDeviceType(talmo::report::dtPrinter);
    Relatorio->Print();
}

// Called through the report's before-print callback. The captions are set at each printing from
// the strings FormCreate stored; a string it could not read is empty and prints as such.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*)
{
    pplbEmpresa->setCaption(sEmpresaContabil);
    pplbPeriodo->setCaption(sPeriodoContabil);
}

namespace {

using talmo::report::Band;
using talmo::report::BandKind;

// Millimetres from the left margin.
struct Texto {
    const char* nome;
    const char* conteudo; // a caption, or a field of the data
    double esquerda, largura;
    bool direita;
};

// The length of the horizontal rules. The page number's right edge is worked out separately, from
// the page size and margins.
constexpr double kLarguraPagina = 202.142;

// Titles are left-aligned, so one above right-aligned data is placed by its right edge: "Chave"
// ends at 40.217 + 8.202 = 48.419, just where the CHAVE field ends, 30.956 + 17.463.
constexpr Texto kTitulosColunas[] = {
    {"ppLabel4", "Empresa", 0.794, 11.113, false},    {"ppLabel5", "Data", 13.229, 16.933, false},
    {"ppLabel6", "Chave", 40.217, 8.202, false},      {"ppLabel7", "Espécie", 49.477, 35.719, false},
    {"ppLabel8", "Documento", 86.519, 20.638, false}, {"ppLabel9", "Descrição", 107.95, 85.461, false},
};

// The description has to stay the last entry, because montarRelatorio makes the last field it adds
// the stretching one.
constexpr Texto kCamposDetalhe[] = {
    {"ppDBText1", "CODIGO_EMPRESA", 0.529, 11.113, true}, {"ppDBText2", "DATA", 13.229, 16.933, false},
    {"ppDBText3", "CHAVE", 30.956, 17.463, true},         {"ppDBText4", "ESPECIE", 49.213, 35.983, false},
    {"ppDBText5", "DOCUMENTO", 86.519, 20.638, false},    {"ppDBText6", "DESCRICAO_ERRO", 107.95, 85.461, false},
};

} // namespace

// Builds the report once, from the constructor. A second call would create another report and
// append its captions to the translation list again.
void TF_ProcessarContabilizacaoInconsistencia::montarRelatorio()
{
    using namespace talmo::report;
    Relatorio = new Report(this);
    Relatorio->setObjectName(QStringLiteral("Relatorio"));
    Relatorio->setTitle(QStringLiteral("Relação Inconsistências Contabilização"));
    Relatorio->setOrientation(Orientation::Portrait);
    Relatorio->setMargins(QMarginsF(6.35, 6.35, 6.35, 19.05));
    // Reads the grid's own query, so the report has the same rows in the same order.
    Q_Relatorio = new DataPipeline(Q_Inconsistencia, this);
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    Relatorio->setDataPipeline(Q_Relatorio);
    Relatorio->setBeforePrint([this] { RelatorioBeforePrint(Relatorio); });

    constexpr double k8 = 3.44, k9 = 3.969; // heights of a line of 8 and 9 points
    auto texto = [](const char* s) { return QString::fromUtf8(s); };

    Band* cabecalho = Relatorio->addBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 38.1);
    Label* titulo = cabecalho->addLabel(QStringLiteral("ppLabel1"), {99.748, 11.377, 97.102, 5.821},
                                        QStringLiteral("Relação Inconsistências Contabilização"));
    titulo->setFont(14, true);
    titulo->setAlignment(Qt::AlignRight);
    cabecalho->addLine(QStringLiteral("ppLine1"), QLineF(0, 18.256, kLarguraPagina, 18.256));
    cabecalho->addLabel(QStringLiteral("ppLabel2"), {0.794, 20.108, 14.023, k9}, QStringLiteral("Empresa:"))
        ->setFont(9, false, true);
    // Kept in a member because its text is filled in before printing; for the same reason the loop
    // at the end leaves it out of the translated captions.
    pplbEmpresa = cabecalho->addLabel(QStringLiteral("pplbEmpresa"), {15.61, 20.108, 113.242, k9}, QStringLiteral("-"));
    pplbEmpresa->setFont(9, false, true);
    cabecalho->addLabel(QStringLiteral("ppLabel3"), {2.117, 24.606, 12.7, k9}, QStringLiteral("Período:"))
        ->setFont(9, false, true);
    pplbPeriodo = cabecalho->addLabel(QStringLiteral("pplbPeriodo"), {15.61, 24.606, 67.733, k9}, QStringLiteral("-"));
    pplbPeriodo->setFont(9, false, true);
    cabecalho->addLine(QStringLiteral("ppLine2"), QLineF(0, 30.427, kLarguraPagina, 30.427));
    // The titles sit between two rules: they start at 31.486 and end at 34.926, with the rules at
    // 30.427 and 35.984.
    for (const Texto& t : kTitulosColunas)
        cabecalho->addLabel(texto(t.nome), {t.esquerda, 31.486, t.largura, k8}, texto(t.conteudo))->setFont(8);
    cabecalho->addLine(QStringLiteral("ppLine3"), QLineF(0, 35.984, kLarguraPagina, 35.984));

    // A field starts at 0.132 and is 3.44 high, so it ends at 3.572, inside the band's 3.704.
    Band* detalhe = Relatorio->addBand(BandKind::Detail, QStringLiteral("ppDetailBand1"), 3.704);
    // Declared outside the loop because the last field added is needed after it; the table must
    // therefore never be empty.
    DBText* campo = nullptr;
    for (const Texto& t : kCamposDetalhe) {
        campo = detalhe->addDBText(texto(t.nome), {t.esquerda, 0.132, t.largura, k8}, texto(t.conteudo));
        campo->setFont(8);
        if (t.direita)
            campo->setAlignment(Qt::AlignRight);
    }
    // The last is the whole description, line by line, its empty lines kept.
    campo->setStretch(true);

    Band* rodape = Relatorio->addBand(BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 5.027);
    rodape->addLine(QStringLiteral("ppLine4"), QLineF(0, 0.265, kLarguraPagina, 0.265));
    rodape->addLabel(QStringLiteral("ppLabel10"), {0, 0.794, 60, k9}, QStringLiteral("Talmo - Sistemas Corporativos - RB"))
        ->setFont(9);
    rodape->addLabel(QStringLiteral("ppLabel11"), {138.377, 0.794, 14.5, k9}, QStringLiteral("Emissão:"))->setFont(9);
    rodape->addSystemVariable(QStringLiteral("ppSystemVariable1"), {153.723, 0.794, 20, k9}, SystemVariable::PrintDate)
        ->setFont(9);
    rodape->addLabel(QStringLiteral("ppLabel12"), {178.859, 0.794, 8, k9}, QStringLiteral("Pag.:"))->setFont(9);
    // Right-justified up to the printable edge: more digits grow to the left.
    const double borda = Relatorio->pageSizeMm().width() - Relatorio->margins().left() - Relatorio->margins().right();
    // Positions count from the left margin, so the width is the printable width less the start. On
    // a page 210 wide that is 210 - 12.7 - 194.998 = 2.302.
    SystemVariable* pagina =
        rodape->addSystemVariable(QStringLiteral("ppSystemVariable2"), {194.998, 0.794, borda - 194.998, k9},
                                  SystemVariable::PageNo);
    pagina->setFont(9);
    pagina->setAlignment(Qt::AlignRight);

    // Fixed captions follow the language; the brand and the two filled labels do not.
    for (Band* banda : {cabecalho, rodape})
        for (ReportItem* item : banda->items())
            if (auto* label = qobject_cast<Label*>(item); label && label != pplbEmpresa && label != pplbPeriodo)
                m_textosRelatorio.push_back({label, label->caption()});
}

// Runs from FormCreate and at each language change. It starts from the source texts every time,
// never from what is shown, so switching languages repeatedly does not lose the lookup key.
void TF_ProcessarContabilizacaoInconsistencia::traduzirTextos()
{
    const talmo::i18n::LangDispatcher* dispatcher = siLang_F_ProcessarContabilizacaoInconsistencia->dispatcher();
    // The class name is the translation context, so renaming the class would detach its texts from
    // their translations.
    const char* contexto = staticMetaObject.className();
    auto traduzir = [&](const QString& origem) {
        return dispatcher ? dispatcher->translate(contexto, origem.toUtf8().constData()) : origem;
    };
    QStringList titulos;
    for (const Coluna& c : kColunas)
        titulos << traduzir(QString::fromUtf8(c.titulo));
    m_colunas->setTitulos(titulos);
    // Each label is held by a guarded pointer and skipped once it has been destroyed.
    for (const TextoTraduzido& t : m_textosRelatorio)
        if (t.label)
            t.label->setCaption(traduzir(t.origem));
}

void TF_ProcessarContabilizacaoInconsistencia::atualizarGrade()
{
    // Sets the widths again after each load. The description has width 0 and is skipped; the five
    // columns before it take 76 + 74 + 69 + 126 + 146 = 491 pixels.
    for (size_t i = 0; i < kColunas.size(); ++i)
        if (kColunas[i].largura > 0)
            cxGrid1DBTableView1->horizontalHeader()->resizeSection(int(i), kColunas[i].largura);
    // A closed query is not asked for its count and shows 0.
    const int linhas = Q_Inconsistencia->isActive() ? Q_Inconsistencia->recordCount() : 0;
    lbTotal->setText(talmo::format::formatFloat(kFormatoTotal, linhas));
    posicionarTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::posicionarTotal()
{
    // The column's start is relative to the viewport and turns negative when scrolled: 40 pixels
    // to the right gives -40. It is converted to the footer's coordinates by way of cxGrid1, which
    // must remain an ancestor of both the view and the footer.
    const QHeaderView* cabecalho = cxGrid1DBTableView1->horizontalHeader();
    const QPoint inicio =
        cxGrid1DBTableView1->viewport()->mapTo(cxGrid1, QPoint(cabecalho->sectionViewportPosition(0), 0));
    const int x = m_rodape->mapFrom(cxGrid1, inicio).x();
    // A count wider than the column runs on under the next one rather than being cut.
    const int largura = std::max(cabecalho->sectionSize(0), lbTotal->sizeHint().width());
    // With a column of 76 and a text needing 90 the label is 90 wide; with a text needing 50 it
    // keeps the column's 76.
    lbTotal->setGeometry(x, 0, largura, m_rodape->height());
}
