/*
 * Builds the analytic and the synthetic commission reports in code and computes most of their
 * totals while they print. The constructor creates queries and layouts once; open() stores the
 * filter and header texts and opens the analytic data, and the synthetic query opens when that
 * report first prints. Handlers on the bands then do the work: detail bands add to running totals,
 * agent footers reopen the deductions for the agent just closed, and footers show and reset the
 * sums. Results therefore depend on the order in which bands print, and `totals` and the total
 * query are shared by both reports.
 */
#include "reports/commission/commission_reports.h"

#include "platform/db/decimal.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/format/formatter.h"
#include "platform/report/report.h"
#include "reports/commission/commission_summaries.h"
#include "reports/commission/commission_totals.h"
#include "session/session_queries.h"

namespace talmo::reports {

using namespace talmo::report;

namespace {

// In these formats the part after the semicolon serves negative values.
const QString kMoney = QStringLiteral("#,0.00;-#,0.00");
const QString kWeight = QStringLiteral("#,0.000;-#,0.000");
const QString kPercent = QStringLiteral("##0.00%");
const QString kDate = QStringLiteral("dd/mm/yyyy");
const QString kCredit = QStringLiteral("#,0.00 C");
const QString kDebit = QStringLiteral("#,0.00 D");
// The negative part has no minus sign: the letter alone tells a net debit from a net credit.
const QString kSignedNet = QStringLiteral("#,0.00 \"C\";#,0.00 \"D\"");

constexpr double kTextHeight = 3.6; // one line of the 7-point body text

// The owner deletes the query. It is returned closed and without parameter values; those are bound
// just before each opening.
db::Query* makeQuery(QObject* owner, db::Database* database, const QString& name, const QString& sql)
{
    auto* q = new db::Query(owner);
    q->setObjectName(name);
    q->setDatabase(database);
    q->setSql(sql);
    return q;
}

// The commission rows in team, agent and rate order, so that the synthetic
// report's rate lines each gather all the rows of their rate.
QString sinteticoSql()
{
    // The statement is wrapped whole, so its parameters keep their names and bindRelatorio fits
    // this text too. The line break before the closing bracket keeps the bracket out of a line
    // comment that might end the inner text. With the rates of an agent in the order 2, 3, 2, the
    // rate group would print three lines; sorted, it prints two.
    return QStringLiteral("SELECT X.* FROM (\n") + CommissionQueries::relatorioSql()
         + QStringLiteral("\n) X\n ORDER BY X.CODIGO_EQUIPE_VENDA NULLS LAST, X.DESCRICAO_EQUIPE_VENDA NULLS LAST,\n"
                          "          X.CODIGO_REPRESENTANTE, X.COMISSAO, X.RAZAO_SOCIAL_CLIENTE NULLS LAST, X.DATA_BAIXA,\n"
                          "          X.SEQUENCIAL_PEDIDO, X.NUMERO_TITULO, X.SEQUENCIAL_RESUMO");
}

// The deductions in rate order, for the synthetic report's lines per rate.
QString subSinteticoSql()
{
    // Wrapped in the same way, so bindSubRelatorio fits it. COMISSAO leads the order because the
    // result holds one agent at a time.
    return QStringLiteral("SELECT X.* FROM (\n") + CommissionQueries::subRelatorioSql()
         + QStringLiteral("\n) X\n ORDER BY X.COMISSAO, X.TIPO, X.RAZAO_SOCIAL_CLIENTE NULLS LAST, X.DATA_BAIXA NULLS LAST,\n"
                          "          X.NUMERO_PEDIDO, X.NUMERO_TITULO, X.SEQUENCIAL_RESUMO");
}

// Returns the item with its own type, so that creating, styling and keeping a component can be one
// expression.
template <class T>
T* styled(T* item, double points, bool bold = false, bool italic = false, Qt::Alignment align = Qt::AlignLeft)
{
    item->setFont(points, bold, italic);
    item->setAlignment(align);
    return item;
}

Label* body(Band* band, const QString& name, const QRectF& mm, const QString& caption, bool bold = false,
            Qt::Alignment align = Qt::AlignLeft)
{
    return styled(band->addLabel(name, mm, caption), 7, bold, false, align);
}

// Alignment also decides the clipping, so a column that must show its whole value has to be
// right-aligned.
DBText* field(Band* band, const QString& name, const QRectF& mm, const QString& column, const QString& format = {},
              Qt::Alignment align = Qt::AlignLeft)
{
    DBText* text = styled(band->addDBText(name, mm, column, format), 7, false, false, align);
    // A long name is cut at its column; a figure (right-aligned) is never cut.
    text->setClipped(!(align & Qt::AlignRight));
    return text;
}

// The sum restarts with the group `reset`. A null group leaves it running over the whole report or
// child report that owns the band.
DBCalc* total(Band* band, const QString& name, const QRectF& mm, const QString& column, Group* reset,
              const QString& format, bool bold = true)
{
    return styled(band->addDBCalc(name, mm, column, reset, format), 7, bold, false, Qt::AlignRight);
}

void rule(Band* band, const QString& name, double y, double width)
{
    band->addLine(name, QLineF(0, y, width, y));
}

// "code - name" of the row printing, in the bold italic of a group header.
void codeAndName(Band* band, const QString& name, const QRectF& mm, db::Query& rows, const QString& code,
                 const QString& description)
{
    // The caption starts empty and is filled in the band's before-print handler, when `rows`
    // stands on a row of the group. The handler keeps a reference to the query, so the query must
    // live as long as the band.
    Label* label = styled(band->addLabel(name, mm, {}), 8, true, true);
    band->setBeforePrint([label, &rows, code, description] {
        label->setCaption(rows.fieldByName(code).asString() + QStringLiteral(" - ")
                          + rows.fieldByName(description).asString());
    });
}

// Gives the float as it comes from the field; the running sums below pass their results through
// decimalValue.
double fieldFloat(db::Query& q, const char* name)
{
    return q.fieldByName(QString::fromLatin1(name)).asFloat();
}

} // namespace

// A rate of 0 or less means that no rate was chosen. A chosen rate is shown with as many decimals
// as its value has, not with a fixed number.
QString CommissionReports::rateCaption(double aliquota)
{
    if (aliquota <= 0)
        return QStringLiteral("< Todas >");
    return db::Field::textOf(db::decimalValue(aliquota), db::FieldType::Float) + u'%';
}

// 10 prints as a credit with "C"; -10 prints as the same figure with "D".
QString CommissionReports::signedNet(double value)
{
    return format::formatFloat(kSignedNet, value);
}

// The labels a page header fills in before it prints, and its logo.
struct PageHeader {
    // Null until buildPageBands has created the components; the two reports each have a header of
    // their own.
    Label* periodo = nullptr;
    Label* agente = nullptr;
    Label* equipe = nullptr;
    Label* aliquota = nullptr;
    Image* logo = nullptr;
    bool logoLoaded = false;
};

struct CommissionReports::Impl {
    // The query and report pointers do not own: those objects are children of CommissionReports.
    // Only `summaries` is owned here.
    db::Query* qRelatorio = nullptr;
    db::Query* qSubRelatorio = nullptr;
    db::Query* qRelatorioSintetico = nullptr;
    db::Query* qSubRelatorioSintetico = nullptr;
    db::Query* qResumo = nullptr;
    db::Query* qResumoEquipeVenda = nullptr;
    db::Query* qTotalGeral = nullptr;
    std::unique_ptr<CommissionSummaries> summaries;
    CommissionTotals totals; // of the report generating
    Report* relatorio = nullptr;
    Report* relatorioSintetico = nullptr;
    PageHeader headerAnalitico;
    PageHeader headerSintetico;
    // Used at the first page that needs a logo, not at construction, so it can still be replaced
    // after the reports are built.
    LogoSource logoSource = [] { return session::LogotipoEmpresa(); };

    // `filter` steers the queries while `header` steers captions, visible bands and totals. Both
    // carry a grouping, and the two must agree: otherwise deductions would be fetched per team for
    // a layout that shows no teams, or the reverse.
    CommissionFilter filter;
    CommissionHeader header;
    // True from open() until the synthetic report has run its own query, which spares that query
    // when only the analytic report is printed.
    bool sinteticoStale = true;

    // The window's running totals.
    double totalTitulo = 0;
    // Net amounts: the commission lines add to them and the deduction lines subtract.
    double subTotalAgenteSintetico = 0;
    double subTotalEquipeSintetico = 0;

    // Analytic components the events change.
    Group* equipeAnalitico = nullptr;
    Group* agenteAnalitico = nullptr;
    Label* totalTituloLabel = nullptr;
    // Synthetic ones.
    Group* equipeSintetico = nullptr;
    Group* agenteSintetico = nullptr;
    // These two take their text from handlers, because a net of two queries cannot come from a
    // calculation over one pipeline.
    Variable* varTotalAgente = nullptr;
    Variable* varTotalEquipe = nullptr;

    void buildPageBands(Report& r, PageHeader& h, const QString& title, double width, const QString& suffix);
    void buildAnalitico();
    void buildSintetico();
    void beforePageHeader(PageHeader& h);
    void applyGrouping(Group* equipe, Group* agente);
    void breakOncePerTeam(Group* equipe, Group* agente);
    void reopenDeductions(db::Query& deductions, db::Query& rows);
    QString teamOf(db::Query& rows) const;
    void buildTotalGeral(Report& r, double width, const QString& suffix);
};

// Both reports call this, and `suffix` keeps the names of their components apart. The handler set
// here holds a reference to `h`, so `h` must live as long as the report; both headers are members
// of Impl.
void CommissionReports::Impl::buildPageBands(Report& r, PageHeader& h, const QString& title, double width,
                                             const QString& suffix)
{
    Band* header = r.addBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand") + suffix, 27);
    h.logo = header->addImage(QStringLiteral("ppImage") + suffix, {0, 0, 32, 16});
    styled(header->addLabel(QStringLiteral("lbCodigoRelatorio") + suffix, {36, 0, 30, 5}, QStringLiteral("VEN110")), 9,
           true);
    styled(header->addLabel(QStringLiteral("lbTitulo") + suffix, {36, 5, width - 36 - 50, 6}, title), 12, true);
    // The 50 left free on the right belong to the rate box. The values get 156.3 on the landscape
    // page, 284.3 wide, and 69.3 on the portrait one, 197.3 wide.
    const double captionX = 36, valueX = 78, valueW = width - valueX - 50;
    const QString captions[] = {QStringLiteral("Empresa:"), QStringLiteral("Período (data liquidação):"),
                                QStringLiteral("Agente:"), QStringLiteral("Equipe de Venda:")};
    // Tops of 12, 15.6, 19.2 and 22.8, the same as those of the four values placed below. The last
    // line ends at 26.4, just above the rule at 26.5.
    for (int i = 0; i < 4; ++i)
        styled(header->addLabel(QStringLiteral("lbCaption%1").arg(i + 1) + suffix, {captionX, 12.0 + 3.6 * i, 42, 3.6},
                                captions[i]),
               7.5, false, true);
    // The company comes from the data row, while the other three values are labels filled from the
    // header that open() received.
    styled(header->addDBText(QStringLiteral("dbEmpresa") + suffix, {valueX, 12, valueW, 3.6}, QStringLiteral("EMPRESA")),
           7.5, false, true);
    h.periodo = styled(header->addLabel(QStringLiteral("lbPeriodo") + suffix, {valueX, 15.6, valueW, 3.6}, {}), 7.5,
                       false, true);
    h.agente = styled(header->addLabel(QStringLiteral("lbAgente") + suffix, {valueX, 19.2, valueW, 3.6}, {}), 7.5,
                      false, true);
    h.equipe = styled(header->addLabel(QStringLiteral("lbEquipe") + suffix, {valueX, 22.8, valueW, 3.6}, {}), 7.5,
                      false, true);
    styled(header->addLabel(QStringLiteral("lbCaptionAliquota") + suffix, {width - 45, 12, 45, 4},
                            QStringLiteral("Aliquota")),
           8, true, false, Qt::AlignHCenter);
    h.aliquota = styled(header->addLabel(QStringLiteral("lbAliquota") + suffix, {width - 45, 16, 45, 4}, {}), 8, true,
                        false, Qt::AlignHCenter);
    rule(header, QStringLiteral("ppLineHeader") + suffix, 26.5, width);
    // The layout is built before any filter is known, so the captions have to wait until the page
    // prints.
    header->setBeforePrint([this, &h] { beforePageHeader(h); });

    // Positions are fractions of the width, so that one set of footer items fits both page
    // orientations.
    Band* footer = r.addBand(BandKind::PageFooter, QStringLiteral("ppFooterBand") + suffix, 7);
    rule(footer, QStringLiteral("ppLineFooter") + suffix, 1, width);
    styled(footer->addLabel(QStringLiteral("lbSoftware") + suffix, {0, 2, 40, 3.6}, QStringLiteral("Torvelan Software")),
           7);
    styled(footer->addLabel(QStringLiteral("lbUsuario") + suffix, {width * 0.3, 2, 12, 3.6}, QStringLiteral("Usuário:")),
           7);
    styled(footer->addDBText(QStringLiteral("dbUsuario") + suffix, {width * 0.3 + 12, 2, 40, 3.6},
                             QStringLiteral("USUARIO")),
           7);
    styled(footer->addLabel(QStringLiteral("lbEmissao") + suffix, {width * 0.55, 2, 12, 3.6}, QStringLiteral("Emissão:")),
           7);
    styled(footer->addSystemVariable(QStringLiteral("ppSystemVariableEmissao") + suffix, {width * 0.55 + 12, 2, 30, 3.6},
                                     SystemVariable::PrintDateTime),
           7);
    styled(footer->addSystemVariable(QStringLiteral("ppSystemVariablePagina") + suffix, {width - 40, 2, 40, 3.6},
                                     SystemVariable::PageNoDesc),
           7, false, false, Qt::AlignRight);
}

// Runs on every page. The captions are set again each time, while the logo is asked for once per
// report.
void CommissionReports::Impl::beforePageHeader(PageHeader& h)
{
    const QString periodo = header.dataIni.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                          + header.dataFim.toString(QStringLiteral("dd/MM/yyyy"));
    h.periodo->setCaption(periodo);
    h.agente->setCaption(header.agenteText + QStringLiteral(" - ") + header.agenteLabel);
    h.equipe->setCaption(header.equipeText + QStringLiteral(" - ") + header.equipeLabel);
    h.aliquota->setCaption(CommissionReports::rateCaption(header.aliquota));
    // A hidden logo is neither fetched nor marked as loaded, so it can still load if it is made
    // visible later.
    if (h.logo->isVisible() && !h.logoLoaded) {
        // Marked before the call, so that a source that throws or has no logo is not asked again
        // on each page.
        h.logoLoaded = true;
        try {
            if (std::optional<QImage> logo = logoSource())
                h.logo->setPicture(*logo);
        } catch (const std::exception&) {
            // A report prints without its logo rather than not at all.
        }
    }
}

// Called as each report starts, because the same layout is reused with whatever header the last
// open() brought. The team group always exists: grouping by agent just hides its two bands, and
// the team code is then null on the rows, so the group does not break between agents.
void CommissionReports::Impl::applyGrouping(Group* equipe, Group* agente)
{
    const bool porEquipe = header.agrupamento == 1;
    equipe->header()->setVisible(porEquipe);
    equipe->footer()->setVisible(porEquipe);
    agente->setNewPage(header.quebrarPagina);
    equipe->setNewPage(header.quebrarPagina);
    // With page breaks on, a team may run over many pages, and its name is repeated at the top of
    // them.
    equipe->setReprintHeaderOnSubsequentPages(header.quebrarPagina);
}

// Printing the team header turns the agent's page break off, and printing the agent header turns
// it back on. With agents A and B in a team, the team header and A share the first page and B
// opens the next one.
void CommissionReports::Impl::breakOncePerTeam(Group* equipe, Group* agente)
{
    // The team's own new page is the first agent's: breaking again would
    // leave the team header alone on a page.
    equipe->header()->setAfterPrint([agente] { agente->setNewPage(false); });
    // Restores the choice from the header, not a plain true, since page breaks may be switched off
    // altogether.
    agente->header()->setAfterPrint([this, agente] { agente->setNewPage(header.quebrarPagina); });
}

// Relies on `rows` still standing on a row of the agent being closed: both the agent code and the
// team are read from it.
void CommissionReports::Impl::reopenDeductions(db::Query& deductions, db::Query& rows)
{
    // Grouped by team, an agent's deductions print under each team for that
    // team's orders only.
    std::optional<qint64> equipe;
    if (filter.agrupamento == 1)
        equipe = rows.fieldByName(QStringLiteral("ID_EQUIPE_VENDA")).asLargeInt();
    // Closed before the new values are bound, so that opening again runs the statement for this
    // agent and does not keep the rows of the one before.
    deductions.close();
    CommissionQueries::bindSubRelatorio(deductions, filter,
                                        rows.fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asLargeInt(), equipe);
    deductions.open();
}

// This text is the key under which `totals` gathers a team, for commissions and for deductions.
// Both statements must give the same code and description for a team, or its deductions would land
// apart from its commissions. Without team grouping the key is empty for every row.
QString CommissionReports::Impl::teamOf(db::Query& rows) const
{
    if (header.agrupamento != 1)
        return {};
    return rows.fieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).asString() + QStringLiteral(" - ")
         + rows.fieldByName(QStringLiteral("DESCRICAO_EQUIPE_VENDA")).asString();
}

// The run's totals at the end of the report: commission, deductions and net,
// per team when grouping by team, and in all.
void CommissionReports::Impl::buildTotalGeral(Report& r, double width, const QString& suffix)
{
    // The summary band comes after the last agent, when the detail handlers have put every row
    // into `totals`. Its before-print handler writes them into qTotalGeral, and the child report
    // then lists that query like any other data.
    Band* summary = r.addBand(BandKind::Summary, QStringLiteral("ppSummaryBandTotalGeral") + suffix, 2);
    summary->setKeepTogether(true);
    SubReport* sub = summary->addSubReport(QStringLiteral("ppSubReportTotalGeral") + suffix, {0, 1, width, 1});
    summary->setBeforePrint([this] { CommissionSummaries::fillTotalGeral(*qTotalGeral, totals, header.agrupamento == 1); });
    Report& s = *sub->report();
    s.setObjectName(QStringLiteral("ppChildReportTotalGeral") + suffix);
    auto* p = new DataPipeline(qTotalGeral, &s);
    p->setObjectName(QStringLiteral("ppTotalGeral") + suffix);
    s.setDataPipeline(p);
    // Three columns counted from the right edge. On the landscape page they start at 158.3, 190.3
    // and 222.3; on the portrait one at 71.3, 103.3 and 135.3. The description takes what is left
    // before the first.
    const double value = 30, net = width - 2 * value - 2;
    const QRectF credito(net - 2 * value - 4, 0, value, kTextHeight), debito(net - value - 2, 0, value, kTextHeight),
        liquido(net, 0, width - net, kTextHeight);
    Band* title = s.addBand(BandKind::Title, QStringLiteral("ppTitleBandTotalGeral") + suffix, 10);
    // body() sets 7 points, so the heading is set again to 8.
    body(title, QStringLiteral("lbTotalGeral") + suffix, {0, 1, 60, 4}, QStringLiteral("Total Geral"), true)->setFont(8, true);
    body(title, QStringLiteral("lbTotalGeralComissao") + suffix, credito.translated(0, 5.5), QStringLiteral("Comissão"), true,
         Qt::AlignRight);
    body(title, QStringLiteral("lbTotalGeralAbatimentos") + suffix, debito.translated(0, 5.5),
         QStringLiteral("Abatimentos"), true, Qt::AlignRight);
    body(title, QStringLiteral("lbTotalGeralLiquido") + suffix, liquido.translated(0, 5.5), QStringLiteral("Valor Comissão"),
         true, Qt::AlignRight);
    rule(title, QStringLiteral("ppLineTotalGeral") + suffix, 9.5, width);
    Band* d = s.addBand(BandKind::Detail, QStringLiteral("ppDetailBandTotalGeral") + suffix, kTextHeight + 0.4);
    field(d, QStringLiteral("dbTotalGeralDescricao") + suffix, {0, 0, credito.left() - 2, kTextHeight},
          QStringLiteral("DESCRICAO"));
    field(d, QStringLiteral("dbTotalGeralCredito") + suffix, credito, QStringLiteral("CREDITO"), kCredit, Qt::AlignRight);
    field(d, QStringLiteral("dbTotalGeralDebito") + suffix, debito, QStringLiteral("DEBITO"), kDebit, Qt::AlignRight);
    // The net can fall on either side, so its format chooses the letter; the two columns before it
    // have theirs fixed.
    field(d, QStringLiteral("dbTotalGeralLiquido") + suffix, liquido, QStringLiteral("LIQUIDO"), kSignedNet,
          Qt::AlignRight);
}

// Lays out the landscape report with a line per commission row. The order of creation matters in
// two places: groups nest in the order they are added, and handlers use group and label pointers
// that are assigned further down but read only when printing.
void CommissionReports::Impl::buildAnalitico()
{
    // A4 landscape less both margins: 284.3.
    const double W = 297 - 2 * 6.35;
    Report& r = *relatorio;
    r.setObjectName(QStringLiteral("Relatorio"));
    r.setTitle(QStringLiteral("Comissões por Liquidação Analítico"));
    r.setOrientation(Orientation::Landscape);
    r.setMargins(QMarginsF(6.35, 6.35, 6.35, 6.35));
    auto* pipeline = new DataPipeline(qRelatorio, &r);
    pipeline->setObjectName(QStringLiteral("PP_Relatorio"));
    r.setDataPipeline(pipeline);
    buildPageBands(r, headerAnalitico, QStringLiteral("Comissões por Liquidação Analítico"), W, QStringLiteral("2"));

    // The sums build up from print events, so a second run of the same report would add to the
    // first. This clears them before each run and takes over the grouping of the latest open().
    r.setBeforePrint([this] {
        totalTitulo = 0;
        totals.clear();
        applyGrouping(equipeAnalitico, agenteAnalitico);
        summaries->emptyAll();
    });

    // Detail columns: x, width, title, column, format, right-aligned.
    struct Column {
        // Position and width in millimetres from the left margin.
        double x, w;
        const char* title;
        const char* field;
        QString format;
        bool right;
        bool suppress;
    };
    // One table drives the headings, the detail fields and, through xOf, the totals, so moving a
    // column moves all three. The last flag marks values that belong to the order as a whole and
    // print once per order; the last column takes the width that remains, W - 266 = 18.3.
    const Column columns[] = {
        {0, 14, "Data Venda", "DATA_FATURAMENTO", kDate, false, true},
        {14.5, 11, "Pedido", "NUMERO_PEDIDO", {}, true, true},
        {26, 17, "Vlr. Venda", "VALOR_NOTA", kMoney, true, true},
        {44, 30, "Cliente", "NOME_FANTASIA_CLIENTE", {}, false, true},
        {74.5, 9, "Produto", "CODIGO_PRODUTO", {}, true, false},
        {85, 42, "Descrição", "DESCRICAO_PRODUTO", {}, false, false},
        {127, 15, "Peso", "QUANTIDADE_PESO", kWeight, true, false},
        {142.5, 12, "Venda", "VALOR_UNITARIO_LIQUIDO", kMoney, true, false},
        {155, 12, "Tabela", "VALOR_UNITARIO_TABELA", kMoney, true, false},
        {167.5, 18, "Venda Bruta", "VALOR_TOTAL", kMoney, true, false},
        {186, 12, "Comissão", "COMISSAO", kPercent, true, false},
        {201, 18, "Título", "NUMERO_TITULO", {}, false, false},
        {219.5, 18, "Vlr. Título", "VALOR_TITULO", kMoney, true, false},
        {239, 14, "Liquidação", "DATA_BAIXA", {}, false, false},
        {253.5, 12, "%Liberado", "PERC", kPercent, true, false},
        {266, W - 266, "Vlr Comissão", "VALOR_COMISSAO", kMoney, true, false},
    };
    // Finds the rectangle of a column by its field name, to put a total right under it. A name
    // that is not in the table gives an empty rectangle, so these calls must follow any renaming
    // of a field.
    const auto xOf = [&](const char* column) {
        for (const Column& c : columns)
            if (qstrcmp(c.field, column) == 0)
                return QRectF(c.x, 0, c.w, kTextHeight);
        return QRectF();
    };

    // Footers close from the innermost group outwards. With three groups on the same agent code,
    // his totals print first, then his deductions, then his summary, and the team's footer after
    // them. The summary has to come last because printing the deductions is what adds them to it.
    equipeAnalitico = r.addGroup(QStringLiteral("ppGroupEquipeVendaAnalitico"), QStringLiteral("CODIGO_EQUIPE_VENDA"));
    // The agent's summary by rate closes the agent below his footer, in a band
    // of its own that moves whole to the next page rather than leave a line
    // or two of it there.
    Group* resumoAgente = r.addGroup(QStringLiteral("ppGroupResumoAgenteAnalitico"), QStringLiteral("CODIGO_REPRESENTANTE"));
    // The deductions follow the agent's totals in a band of their own, so
    // that a page may end after the totals rather than move them away from
    // the agent's lines.
    Group* abatimentosAgente =
        r.addGroup(QStringLiteral("ppGroupAbatimentosAgenteAnalitico"), QStringLiteral("CODIGO_REPRESENTANTE"));
    agenteAnalitico = r.addGroup(QStringLiteral("ppGroupAgenteAnalitico"), QStringLiteral("CODIGO_REPRESENTANTE"));
    // Breaks on the order's sequential number and not on its printed number, which account entries
    // lack.
    Group* pedido = r.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("SEQUENCIAL_PEDIDO"));
    // Nested in the order, this group lets the title's value be added once per order and title. A
    // title of 500 spread over three product lines counts 500, not 1500; if the same title number
    // comes up in the next order, it counts again there.
    Group* titulo = r.addGroup(QStringLiteral("ppGroup5"), QStringLiteral("NUMERO_TITULO"));
    equipeAnalitico->header()->setObjectName(QStringLiteral("ppGroupHeaderEquipeVendaAnalitico"));
    equipeAnalitico->footer()->setObjectName(QStringLiteral("ppGroupFooterEquipeVendaAnalitico"));
    agenteAnalitico->header()->setObjectName(QStringLiteral("ppGroupHeaderAgenteAnalitico"));
    agenteAnalitico->footer()->setObjectName(QStringLiteral("ppGroupFooterAgenteAnalitico"));
    titulo->header()->setObjectName(QStringLiteral("ppGroupHeaderBand5"));
    breakOncePerTeam(equipeAnalitico, agenteAnalitico);

    // Sales team: its name above, its summary below.
    Band* eh = equipeAnalitico->header();
    eh->setHeight(6);
    styled(eh->addLabel(QStringLiteral("lbEquipeVendaAnalitico"), {0, 1.5, 24, 4}, QStringLiteral("Equipe de Venda:")), 8,
           true, true);
    codeAndName(eh, QStringLiteral("lbEquipeAnalitico"), {25, 1.5, 150, 4}, *qRelatorio,
                QStringLiteral("CODIGO_EQUIPE_VENDA"), QStringLiteral("DESCRICAO_EQUIPE_VENDA"));

    Band* ef = equipeAnalitico->footer();
    ef->setHeight(4);
    ef->setKeepTogether(true);
    SubReport* resumoEquipe = ef->addSubReport(QStringLiteral("ppSubReportResumoEquipeVenda"), {0, 2, 120, 1});
    // The team's summary collects rates agent by agent, in the order they printed. Sorting puts
    // equal kinds side by side, which the child report's group on TIPO needs in order to print one
    // subtotal per kind.
    ef->setBeforePrint([this] { summaries->sortTeamByKindAndRate(); });

    // Agent: name, the super-title over the release columns, the column titles.
    Band* ah = agenteAnalitico->header();
    ah->setHeight(15);
    styled(ah->addLabel(QStringLiteral("lbAgenteAnalitico"), {0, 1.5, 12, 4}, QStringLiteral("Agente:")), 8, true, true);
    codeAndName(ah, QStringLiteral("lbNomeAgenteAnalitico"), {13, 1.5, 170, 4}, *qRelatorio,
                QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE"));
    body(ah, QStringLiteral("lbLiberacaoComissao"), {239, 6.5, W - 239, kTextHeight},
         QStringLiteral("Liberação de Comissão"), true, Qt::AlignHCenter);
    ah->addLine(QStringLiteral("ppLineLiberacao"), QLineF(239, 10, W, 10));
    for (const Column& c : columns)
        body(ah, QStringLiteral("lbTitulo_") + QLatin1String(c.field), {c.x, 10.5, c.w, kTextHeight},
             QString::fromUtf8(c.title), true, c.right ? Qt::AlignRight : Qt::AlignLeft);
    rule(ah, QStringLiteral("ppLineTitulos"), 14.5, W);

    // The detail: one line per commission row.
    Band* detail = r.addBand(BandKind::Detail, QStringLiteral("ppDetailBand3"), kTextHeight + 0.2);
    for (const Column& c : columns) {
        DBText* t = field(detail, QStringLiteral("db") + QLatin1String(c.field), {c.x, 0, c.w, kTextHeight},
                          QLatin1String(c.field), c.format, c.right ? Qt::AlignRight : Qt::AlignLeft);
        // Repeats are blanked within an order and start afresh with the next, so two orders of one
        // customer both show his name.
        if (c.suppress)
            t->setSuppressRepeatedValues(true, pedido);
    }
    styled(detail->addDBText(QStringLiteral("dbReduzida"), {198.5, 0, 2.5, kTextHeight}, QStringLiteral("REDUZIDA")), 7,
           true);
    // Adds the row to the totals after it has printed. The team key is read from the same row, so
    // the query must not have moved on by then.
    detail->setAfterPrint([this] {
        db::Query& q = *qRelatorio;
        totals.addCommission(teamOf(q), fieldFloat(q, "VALOR_COMISSAO"));
        // RESUMO_VLR_COMISSAO already holds the sum over all the rows of the agent and rate, so it
        // is taken from the one row marked 1. For rows of 10, 20 and 30 at one rate, `totals`
        // receives the three amounts while the summary receives 60 once; without this test it
        // would receive 180.
        if (q.fieldByName(QStringLiteral("SEQUENCIAL_RESUMO")).asInteger() != 1)
            return;
        summaries->addCommission(q.fieldByName(QStringLiteral("COMPOSICAO")).asString(), fieldFloat(q, "COMISSAO"),
                                 fieldFloat(q, "RESUMO_VLR_COMISSAO"), header.agrupamento == 1,
                                 q.fieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).asString());
    });

    // Each title once within its order.
    titulo->header()->setAfterPrint([this] { totalTitulo = db::decimalValue(totalTitulo + fieldFloat(*qRelatorio, "VALOR_TITULO")); });

    // Agent footer: totals; then the deductions and the summary by rate.
    Band* af = agenteAnalitico->footer();
    af->setHeight(6);
    af->addLine(QStringLiteral("ppLineTotalAgente"), QLineF(127, 0.3, W, 0.3));
    body(af, QStringLiteral("lbTotalAgente"), {0, 0.8, 40, kTextHeight}, QStringLiteral("Total do Agente"), true);
    total(af, QStringLiteral("ppDBCalcPeso"), xOf("QUANTIDADE_PESO").translated(0, 0.8), QStringLiteral("QUANTIDADE_PESO"),
          agenteAnalitico, kWeight);
    total(af, QStringLiteral("ppDBCalcVendaBruta"), xOf("VALOR_TOTAL").translated(0, 0.8), QStringLiteral("VALOR_TOTAL"),
          agenteAnalitico, kMoney);
    // A label and not a calculated field: a sum over the rows would count a title once for each of
    // its product lines.
    totalTituloLabel = body(af, QStringLiteral("lbTotalTitulo"), xOf("VALOR_TITULO").translated(0, 0.8), {}, true,
                            Qt::AlignRight);
    total(af, QStringLiteral("ppDBCalcValorComissao"), xOf("VALOR_COMISSAO").translated(0, 0.8),
          QStringLiteral("VALOR_COMISSAO"), agenteAnalitico, kMoney);
    Band* bf = abatimentosAgente->footer();
    bf->setObjectName(QStringLiteral("ppGroupFooterAbatimentosAgenteAnalitico"));
    bf->setHeight(2);
    SubReport* abatimentos = bf->addSubReport(QStringLiteral("ppSubReportAbatimentos"), {0, 0, W, 1});
    // The summary reads qResumo, which this agent's lines and deductions have filled by the time
    // the band prints.
    Band* rf = resumoAgente->footer();
    rf->setObjectName(QStringLiteral("ppGroupFooterResumoAgenteAnalitico"));
    rf->setHeight(2);
    rf->setKeepTogether(true);
    SubReport* resumo = rf->addSubReport(QStringLiteral("ppSubReportResumo"), {0, 1, 120, 1});
    // The deductions are fetched here, one footer early, so that qSubRelatorio already holds this
    // agent's rows when the band with the child report begins.
    af->setBeforePrint([this] {
        totalTituloLabel->setCaption(format::formatFloat(QStringLiteral("#,0.00"), totalTitulo));
        reopenDeductions(*qSubRelatorio, *qRelatorio);
    });
    // Cleared after printing, so that the next agent starts from 0.
    af->setAfterPrint([this] { totalTitulo = 0; });

    // "Abatimentos": the agent's deductions by kind.
    {
        Report& s = *abatimentos->report();
        s.setObjectName(QStringLiteral("ppChildReportAbatimentos"));
        auto* p = new DataPipeline(qSubRelatorio, &s);
        p->setObjectName(QStringLiteral("pp_SubRelatorio"));
        s.setDataPipeline(p);
        // Positions follow the main table where the data is alike: date, order, title and
        // settlement stand under the same columns of the agent's lines.
        const Column cols[] = {
            {0, 14, "Data Venda", "DATA_FATURAMENTO", kDate, false, true},
            {14.5, 11, "Pedido", "NUMERO_PEDIDO", {}, true, true},
            {27, 50, "Cliente", "RAZAO_SOCIAL_CLIENTE", {}, false, true},
            {78, 60, "Tipo Movimentação", "DESCRICAO_MOVIMENTACAO", {}, false, true},
            {139, 20, "Venda Líquida", "VENDA_LIQUIDA", kMoney, true, true},
            {160, 20, "Base Desconto", "VALOR_BASE", kMoney, true, false},
            {181, 14, "Comissão", "COMISSAO", kPercent, true, false},
            {201, 18, "Título", "NUMERO_TITULO", {}, false, true},
            {239, 14, "Liquidação", "DATA_BAIXA", kDate, false, true},
            {256, W - 256, "Valor Debitado", "VALOR_COMISSAO", kMoney, true, false},
        };
        // The heading and the column titles head a group of every row (the
        // launch type is the same on all), so that, as any group header, they
        // never stay alone at the foot of a page, and come again, with the
        // agent, at the top of a page the deductions go on to.
        Group* todos = s.addGroup(QStringLiteral("ppGroupAbatimentos"), QStringLiteral("TIPO_LANCAMENTO"));
        todos->setReprintHeaderOnSubsequentPages(true);
        Band* title = todos->header();
        title->setObjectName(QStringLiteral("ppTitleBandAbatimentos"));
        title->setHeight(10);
        body(title, QStringLiteral("lbAbatimentos"), {0, 1, 24, 4}, QStringLiteral("Abatimentos"), true)->setFont(8, true);
        Label* agente = styled(title->addLabel(QStringLiteral("lbAgenteAbatimentos"), {25, 1, 170, 4}, {}), 8, true, true);
        // The agent's name is taken from the commission query, which must still stand on his rows
        // while his deductions print.
        title->setBeforePrint([this, agente] {
            agente->setCaption(QStringLiteral("Agente: ") + qRelatorio->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asString()
                               + QStringLiteral(" - ")
                               + qRelatorio->fieldByName(QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE")).asString());
        });
        for (const Column& c : cols)
            body(title, QStringLiteral("lbAbatimento_") + QLatin1String(c.field), {c.x, 5.5, c.w, kTextHeight},
                 QString::fromUtf8(c.title), true, c.right ? Qt::AlignRight : Qt::AlignLeft);
        rule(title, QStringLiteral("ppLineAbatimentos"), 9.5, W);
        // Kinds form the outer group and orders the inner one, so an order with deductions of two
        // kinds appears under both.
        Group* tipo = s.addGroup(QStringLiteral("ppGroupTipoAbatimento"), QStringLiteral("TIPO"));
        Group* numeroPedido = s.addGroup(QStringLiteral("ppGroupPedidoAbatimento"), QStringLiteral("NUMERO_PEDIDO"));
        tipo->setKeepTogether(true);
        numeroPedido->setKeepTogether(true);
        tipo->header()->setHeight(kTextHeight + 0.5);
        styled(tipo->header()->addDBText(QStringLiteral("dbTipoAbatimento"), {0, 0.5, 60, kTextHeight},
                                         QStringLiteral("TIPO")),
               7, true);
        Band* d = s.addBand(BandKind::Detail, QStringLiteral("ppDetailBand1"), kTextHeight + 0.2);
        for (const Column& c : cols) {
            DBText* t = field(d, QStringLiteral("dbAbatimento_") + QLatin1String(c.field), {c.x, 0, c.w, kTextHeight},
                              QLatin1String(c.field), c.format, c.right ? Qt::AlignRight : Qt::AlignLeft);
            // Cleared at each new order, as in the main table, so an order's second deduction
            // shows only what is its own.
            if (c.suppress)
                t->setSuppressRepeatedValues(true, numeroPedido);
        }
        // Works as for the commission lines: every deduction goes into the totals, and the row
        // marked 1 brings the sum of its rate to the summary. It runs before the agent's summary
        // band, which therefore shows both.
        d->setAfterPrint([this] {
            db::Query& q = *qSubRelatorio;
            totals.addDeduction(teamOf(q), fieldFloat(q, "VALOR_COMISSAO"));
            if (q.fieldByName(QStringLiteral("SEQUENCIAL_RESUMO")).asInteger() != 1)
                return;
            summaries->addDeduction(fieldFloat(q, "COMISSAO"), fieldFloat(q, "RESUMO_VLR_COMISSAO"),
                                    header.agrupamento == 1, q.fieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).asString());
        });
        // The total prints in the band of the last deduction, under it: no
        // page can start with the total alone.
        const double row = kTextHeight + 0.2, totalHeight = 5;
        // The items lie below the normal line height of 3.8, with the line at 4.1 and the figures
        // from 4.6 to 8.2, inside the 8.8 the band has on its last row. The two sums have no reset
        // group and cover all the agent's deductions.
        std::vector<ReportItem*> totalItems{
            d->addLine(QStringLiteral("ppLineTotalAbatimento"), QLineF(160, row + 0.3, W, row + 0.3)),
            body(d, QStringLiteral("lbTotalAbatimento"), {0, row + 0.8, 40, kTextHeight}, QStringLiteral("Total Abatimento"),
                 true),
            total(d, QStringLiteral("ppDBCalcBaseAbatimento"), {160, row + 0.8, 20, kTextHeight},
                  QStringLiteral("VALOR_BASE"), nullptr, kMoney),
            total(d, QStringLiteral("ppDBCalcValorAbatimento"), {256, row + 0.8, W - 256, kTextHeight},
                  QStringLiteral("VALOR_COMISSAO"), nullptr, kMoney)};
        // Height and visibility are set on every row, in both directions, because the same band
        // serves the next agent. With three deductions, rows 1 and 2 are 3.8 high and row 3 is 8.8
        // and shows the total.
        d->setBeforePrint([this, d, row, totalHeight, totalItems] {
            const bool last = qSubRelatorio->recNo() == qSubRelatorio->recordCount();
            d->setHeight(last ? row + totalHeight : row);
            for (ReportItem* item : totalItems)
                item->setVisible(last);
        });
    }

    // "Resumo" and "Resumo da Equipe de Venda": commissions and deductions by rate.
    const auto buildResumo = [this](SubReport& sub, db::Query* data, const QString& pipelineName, const QString& caption,
                                    const QString& suffix, std::function<void()> afterSummary) {
        // Called once for the agent's summary and once for the team's. The two child reports
        // differ in query, caption and names, and `suffix` keeps their components apart.
        Report& s = *sub.report();
        s.setObjectName(QStringLiteral("ppChildReport") + suffix);
        auto* p = new DataPipeline(data, &s);
        p->setObjectName(pipelineName);
        s.setDataPipeline(p);
        Band* title = s.addBand(BandKind::Title, QStringLiteral("ppTitleBand") + suffix, 6);
        body(title, QStringLiteral("lbResumo") + suffix, {0, 1, 60, 4}, caption, true)->setFont(8, true);
        body(title, QStringLiteral("lbPercentual") + suffix, {50, 1.4, 20, kTextHeight}, QStringLiteral("%"), true,
             Qt::AlignRight);
        rule(title, QStringLiteral("ppLineResumo") + suffix, 5.5, 120);
        Group* tipo = s.addGroup(QStringLiteral("ppGroupTipo") + suffix, QStringLiteral("TIPO"));
        tipo->setKeepTogether(true);
        Band* d = s.addBand(BandKind::Detail, QStringLiteral("ppDetailBand") + suffix, kTextHeight + 0.2);
        field(d, QStringLiteral("dbDescricao") + suffix, {0, 0, 48, kTextHeight}, QStringLiteral("DESCRICAO"));
        // Shows the bare rate, as the heading over this column already carries the percent sign.
        field(d, QStringLiteral("dbComissao") + suffix, {50, 0, 20, kTextHeight}, QStringLiteral("COMISSAO"), kMoney,
              Qt::AlignRight);
        field(d, QStringLiteral("dbValorComissao") + suffix, {72, 0, 36, kTextHeight}, QStringLiteral("VALOR_COMISSAO"),
              kMoney, Qt::AlignRight);
        field(d, QStringLiteral("dbTipo") + suffix, {112, 0, 6, kTextHeight}, QStringLiteral("TIPO"));
        Band* gf = tipo->footer();
        gf->setHeight(kTextHeight + 1);
        gf->addLine(QStringLiteral("ppLineTipo") + suffix, QLineF(72, 0.3, 108, 0.3));
        total(gf, QStringLiteral("ppDBCalcTipo") + suffix, {72, 0.6, 36, kTextHeight}, QStringLiteral("VALOR_COMISSAO"),
              tipo, kMoney);
        Band* sum = s.addBand(BandKind::Summary, QStringLiteral("ppSummaryBand") + suffix, kTextHeight + 2);
        sum->addLine(QStringLiteral("ppLineValorComissao") + suffix, QLineF(0, 0.5, 120, 0.5));
        body(sum, QStringLiteral("lbValorComissao") + suffix, {0, 1, 48, kTextHeight}, QStringLiteral("Valor Comissão"),
             true);
        // Adds VALOR_COMISSAO_REAL, not the VALOR_COMISSAO of the lines and subtotals above, and
        // has no reset group, so it spans both kinds.
        total(sum, QStringLiteral("ppDBCalcValorReal") + suffix, {72, 1, 36, kTextHeight},
              QStringLiteral("VALOR_COMISSAO_REAL"), nullptr, kMoney);
        // The summary band is the last to read the query, so emptying it earlier would lose rows
        // still to print.
        sum->setAfterPrint(std::move(afterSummary));
    };
    // Emptied after each agent, while the team's query keeps its rows until the team's footer has
    // printed.
    buildResumo(*resumo, qResumo, QStringLiteral("ppResumo"), QStringLiteral("Resumo"), QStringLiteral("3"),
                [this] { CommissionSummaries::empty(*qResumo); });
    buildResumo(*resumoEquipe, qResumoEquipeVenda, QStringLiteral("ppResumoEquipeVenda"),
                QStringLiteral("Resumo da Equipe de Venda"), QStringLiteral("4"),
                [this] { CommissionSummaries::empty(*qResumoEquipeVenda); });

    // Comes last, and shows what the detail and deduction handlers have gathered over the whole
    // run.
    buildTotalGeral(r, W, QStringLiteral("Analitico"));
}

// Lays out the portrait report, with one line per agent and rate. The two detail bands have no
// height: they exist for their handlers, and what is seen are the footers of the rate groups.
void CommissionReports::Impl::buildSintetico()
{
    const double W = 210 - 2 * 6.35;
    Report& r = *relatorioSintetico;
    r.setObjectName(QStringLiteral("RelatorioSintetico"));
    r.setTitle(QStringLiteral("Comissões por Liquidação Sintético"));
    r.setOrientation(Orientation::Portrait);
    r.setMargins(QMarginsF(6.35, 6.35, 6.35, 6.35));
    auto* pipeline = new DataPipeline(qRelatorioSintetico, &r);
    pipeline->setObjectName(QStringLiteral("PP_RelatorioSintetico"));
    r.setDataPipeline(pipeline);
    buildPageBands(r, headerSintetico, QStringLiteral("Comissões por Liquidação Sintético"), W, QStringLiteral("3"));

    r.setBeforePrint([this] {
        // The query runs at the first print after open() and is reused by later prints of the same
        // filter.
        if (sinteticoStale) {
            qRelatorioSintetico->close();
            CommissionQueries::bindRelatorio(*qRelatorioSintetico, filter);
            qRelatorioSintetico->open();
            sinteticoStale = false;
        }
        // Zeroed at each start, since an interrupted run may have left partial sums behind.
        subTotalAgenteSintetico = 0;
        subTotalEquipeSintetico = 0;
        totals.clear();
        applyGrouping(equipeSintetico, agenteSintetico);
    });

    // Columns of a rate line.
    const QRectF agente(0, 0, 14, kTextHeight), nome(16, 0, 80, kTextHeight), tipoLancamento(98, 0, 34, kTextHeight),
        taxa(133, 0, 18, kTextHeight), valor(152, 0, W - 152, kTextHeight);

    equipeSintetico = r.addGroup(QStringLiteral("ppGroupEquipeVendaSintetico"), QStringLiteral("CODIGO_EQUIPE_VENDA"));
    agenteSintetico = r.addGroup(QStringLiteral("ppGroupAgenteSintetico"), QStringLiteral("CODIGO_REPRESENTANTE"));
    // Prints one line each time the rate changes, which gives one per rate only because
    // sinteticoSql() sorts by rate within the agent.
    Group* taxaGroup = r.addGroup(QStringLiteral("ppGroup14"), QStringLiteral("COMISSAO"));
    equipeSintetico->header()->setObjectName(QStringLiteral("ppGroupHeaderEquipeVendaSintetico"));
    equipeSintetico->footer()->setObjectName(QStringLiteral("ppGroupFooterEquipeVendaSintetico"));
    agenteSintetico->header()->setObjectName(QStringLiteral("ppGroupHeaderAgenteSintetico"));
    agenteSintetico->footer()->setObjectName(QStringLiteral("ppGroupFooterAgenteSintetico"));
    breakOncePerTeam(equipeSintetico, agenteSintetico);

    Band* eh = equipeSintetico->header();
    eh->setHeight(6);
    styled(eh->addLabel(QStringLiteral("lbEquipeVendaSintetico"), {0, 1.5, 24, 4}, QStringLiteral("Equipe de Venda:")), 8,
           true, true);
    codeAndName(eh, QStringLiteral("lbEquipeSintetico"), {25, 1.5, 150, 4}, *qRelatorioSintetico,
                QStringLiteral("CODIGO_EQUIPE_VENDA"), QStringLiteral("DESCRICAO_EQUIPE_VENDA"));

    Band* ef = equipeSintetico->footer();
    ef->setHeight(7);
    ef->addLine(QStringLiteral("ppLineEquipeSintetico"), QLineF(98, 0.8, W, 0.8));
    body(ef, QStringLiteral("lbValorComissaoEquipe"), {98, 1.5, 52, kTextHeight},
         QStringLiteral("Valor Comissão Equipe Venda"), true);
    varTotalEquipe = styled(ef->addVariable(QStringLiteral("ppVarTotalComissaoRegiaoSintetico"), valor.translated(0, 1.5)),
                            7, true, false, Qt::AlignRight);
    // The agents' footers have already taken off their deductions when this band prints, so the
    // figure is the net of the team.
    ef->setBeforePrint([this] { varTotalEquipe->setValue(CommissionReports::signedNet(subTotalEquipeSintetico)); });
    ef->setAfterPrint([this] { subTotalEquipeSintetico = 0; });

    Band* ah = agenteSintetico->header();
    ah->setHeight(6);
    body(ah, QStringLiteral("lbAgenteSintetico"), agente.translated(0, 1.5), QStringLiteral("Agente"), true, Qt::AlignRight);
    body(ah, QStringLiteral("lbNomeSintetico"), nome.translated(0, 1.5), QStringLiteral("Nome"), true);
    body(ah, QStringLiteral("lbTipoLancamentoSintetico"), tipoLancamento.translated(0, 1.5),
         QStringLiteral("Tipo Lançamento"), true);
    body(ah, QStringLiteral("lbValorSintetico"), taxa.united(valor).translated(0, 1.5), QStringLiteral("Valor %"), true,
         Qt::AlignHCenter);
    rule(ah, QStringLiteral("ppLineAgenteSintetico"), 5.5, W);

    // The texts come from the row where the group closes, while the amount is the sum over the
    // rate's rows.
    Band* tf = taxaGroup->footer();
    tf->setHeight(kTextHeight + 0.2);
    field(tf, QStringLiteral("dbAgenteTaxa"), agente, QStringLiteral("CODIGO_REPRESENTANTE"), {}, Qt::AlignRight);
    field(tf, QStringLiteral("dbNomeTaxa"), nome, QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE"));
    field(tf, QStringLiteral("dbTipoLancamentoTaxa"), tipoLancamento, QStringLiteral("TIPO_LANCAMENTO"));
    field(tf, QStringLiteral("dbComissaoTaxa"), taxa, QStringLiteral("COMISSAO"), kMoney, Qt::AlignRight);
    total(tf, QStringLiteral("ppDBCalcComissaoTaxa"), valor, QStringLiteral("VALOR_COMISSAO"), taxaGroup, kCredit, false);

    // Zero height prints nothing, but the handler still runs once per row, and the net amounts
    // depend on it.
    Band* detail = r.addBand(BandKind::Detail, QStringLiteral("ppDetailBand6"), 0);
    detail->setAfterPrint([this] {
        const double v = fieldFloat(*qRelatorioSintetico, "VALOR_COMISSAO");
        totals.addCommission(teamOf(*qRelatorioSintetico), v);
        // Each sum passes through decimalValue, because adding doubles drifts: 0.1 + 0.2 gives
        // 0.30000000000000004.
        subTotalAgenteSintetico = db::decimalValue(subTotalAgenteSintetico + v);
        subTotalEquipeSintetico = db::decimalValue(subTotalEquipeSintetico + v);
    });

    // From top to bottom: the credit total, the deductions as a child report, and the net, which
    // is known only after the child report has printed.
    Band* af = agenteSintetico->footer();
    af->setHeight(10);
    af->addLine(QStringLiteral("ppLineCreditoSintetico"), QLineF(152, 0.3, W, 0.3));
    total(af, QStringLiteral("ppSubTotalCreditoComissao"), valor.translated(0, 0.6), QStringLiteral("VALOR_COMISSAO"),
          agenteSintetico, kCredit);
    SubReport* deducoes = af->addSubReport(QStringLiteral("ppSubReport4"), {0, 4.4, W, 1});
    body(af, QStringLiteral("lbValorComissaoAgente"), {98, 5.8, 40, kTextHeight}, QStringLiteral("Valor Comissão"), true);
    varTotalAgente = styled(af->addVariable(QStringLiteral("ppVarTotalComissaoAgenteSintetico"), valor.translated(0, 5.8)),
                            7, true, false, Qt::AlignRight);
    // Fetches the deductions before the child report in this band needs them. If there are none,
    // the child report prints no summary to set the net, so the net is set here: it is then simply
    // the commission.
    af->setBeforePrint([this] {
        reopenDeductions(*qSubRelatorioSintetico, *qRelatorioSintetico);
        if (qSubRelatorioSintetico->isEmpty())
            varTotalAgente->setValue(CommissionReports::signedNet(subTotalAgenteSintetico));
    });
    // Only the agent's amount restarts; the team's goes on to its own footer.
    af->setAfterPrint([this] { subTotalAgenteSintetico = 0; });

    Report& s = *deducoes->report();
    s.setObjectName(QStringLiteral("ppChildReport4"));
    auto* p = new DataPipeline(qSubRelatorioSintetico, &s);
    p->setObjectName(QStringLiteral("pp_SubRelatorio"));
    s.setDataPipeline(p);
    // One line per rate, relying on the order that subSinteticoSql() gives.
    Group* taxaDeducao = s.addGroup(QStringLiteral("ppGroupComissaoDeducao"), QStringLiteral("COMISSAO"));
    taxaDeducao->setKeepTogether(true);
    Band* df = taxaDeducao->footer();
    df->setHeight(kTextHeight + 0.2);
    field(df, QStringLiteral("dbTipoLancamentoDeducao"), tipoLancamento, QStringLiteral("TIPO_LANCAMENTO"));
    field(df, QStringLiteral("dbComissaoDeducao"), taxa, QStringLiteral("COMISSAO"), kMoney, Qt::AlignRight);
    total(df, QStringLiteral("ppDBCalcDeducaoTaxa"), valor, QStringLiteral("VALOR_COMISSAO"), taxaDeducao, kDebit, false);
    Band* d = s.addBand(BandKind::Detail, QStringLiteral("ppDetailBand7"), 0);
    // A deduction's amount is positive in the data: it goes to `totals` as it is and is subtracted
    // from both net amounts.
    d->setAfterPrint([this] {
        const double v = fieldFloat(*qSubRelatorioSintetico, "VALOR_COMISSAO");
        totals.addDeduction(teamOf(*qSubRelatorioSintetico), v);
        subTotalAgenteSintetico = db::decimalValue(subTotalAgenteSintetico - v);
        subTotalEquipeSintetico = db::decimalValue(subTotalEquipeSintetico - v);
    });
    Band* sum = s.addBand(BandKind::Summary, QStringLiteral("ppSummaryBand6"), kTextHeight + 1);
    sum->addLine(QStringLiteral("ppLineDebitoSintetico"), QLineF(152, 0.3, W, 0.3));
    total(sum, QStringLiteral("ppSubTotalDebitoComissao"), valor.translated(0, 0.6), QStringLiteral("VALOR_COMISSAO"),
          nullptr, kDebit);
    // By now every deduction has been subtracted, so the net is final. A commission of 100 with
    // deductions of 20 and 10 leaves 70, shown with "C".
    sum->setAfterPrint([this] { varTotalAgente->setValue(CommissionReports::signedNet(subTotalAgenteSintetico)); });

    buildTotalGeral(r, W, QStringLiteral("Sintetico"));
}

// Queries come first, then the summaries over them, then the layouts, because the builders hand
// the query pointers to pipelines and handlers. The commission and deduction queries receive only
// their text here; parameters and rows come with open().
CommissionReports::CommissionReports(db::Database* database, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>())
{
    setObjectName(QStringLiteral("CommissionReports"));
    d->qRelatorio = makeQuery(this, database, QStringLiteral("Q_Relatorio"), CommissionQueries::relatorioSql());
    d->qSubRelatorio = makeQuery(this, database, QStringLiteral("Q_SubRelatorio"), CommissionQueries::subRelatorioSql());
    d->qRelatorioSintetico = makeQuery(this, database, QStringLiteral("Q_RelatorioSintetico"), sinteticoSql());
    d->qSubRelatorioSintetico = makeQuery(this, database, QStringLiteral("Q_SubRelatorioSintetico"), subSinteticoSql());
    d->qResumo = CommissionSummaries::createResumo(this, database);
    d->qResumoEquipeVenda = CommissionSummaries::createResumoEquipeVenda(this, database);
    d->qTotalGeral = CommissionSummaries::createTotalGeral(this, database);
    d->summaries = std::make_unique<CommissionSummaries>(*d->qResumo, *d->qResumoEquipeVenda);
    d->relatorio = new Report(this);
    d->relatorioSintetico = new Report(this);
    d->buildAnalitico();
    d->buildSintetico();
}

// Defaulted here because the unique_ptr can delete Impl only where the type is complete.
CommissionReports::~CommissionReports() = default;

// Clears the agent's and the team's summary outside a run; the analytic report does the same when
// it starts.
void CommissionReports::emptySummaries()
{
    d->summaries->emptyAll();
}

// Must come before printing: the reports read the filter and header stored here. Returns whether
// there are commission rows; deductions alone do not count.
bool CommissionReports::open(const CommissionFilter& filter, const CommissionHeader& header)
{
    d->filter = filter;
    d->header = header;
    // Closing the synthetic query and marking it stale go together, so that the synthetic report
    // cannot print the rows of the previous filter.
    d->sinteticoStale = true;
    d->qRelatorioSintetico->close();
    d->qRelatorio->close();
    CommissionQueries::bindRelatorio(*d->qRelatorio, filter);
    d->qRelatorio->open();
    // Stays 0 when there are no commission rows. The deduction query is still opened with it, so
    // qSubRelatorio is open after this call in either case.
    qint64 agente = 0;
    if (!d->qRelatorio->isEmpty()) {
        d->qRelatorio->first();
        agente = d->qRelatorio->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asLargeInt();
    }
    d->qSubRelatorio->close();
    // Opens the deductions of the first agent, for the filter's team. While printing, each agent's
    // footer replaces them with his own.
    CommissionQueries::bindSubRelatorio(*d->qSubRelatorio, filter, agente);
    d->qSubRelatorio->open();
    return !d->qRelatorio->isEmpty();
}

// Clears the title sum and the two net amounts, but not `totals` or the summaries, which the
// reports clear themselves when they start.
void CommissionReports::resetTotals()
{
    d->totalTitulo = 0;
    d->subTotalAgenteSintetico = 0;
    d->subTotalEquipeSintetico = 0;
}

// Has no effect on a report whose header has already asked for its logo, since that happens once.
void CommissionReports::setLogoSource(LogoSource source)
{
    d->logoSource = std::move(source);
}

// These references point to objects owned by this one and end with it. The reports move the
// cursors of the queries as they print, so a caller should not count on a query's position after a
// run.
Report& CommissionReports::relatorio() { return *d->relatorio; }
Report& CommissionReports::relatorioSintetico() { return *d->relatorioSintetico; }
db::Query& CommissionReports::qRelatorio() { return *d->qRelatorio; }
db::Query& CommissionReports::qSubRelatorio() { return *d->qSubRelatorio; }
db::Query& CommissionReports::qResumo() { return *d->qResumo; }
db::Query& CommissionReports::qResumoEquipeVenda() { return *d->qResumoEquipeVenda; }

} // namespace talmo::reports
