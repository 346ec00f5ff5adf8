/*
 * Wraps a caller's statement as the derived table T, spreads its fields over a fixed set of grid
 * columns and returns the chosen values as texts. Open runs the statement once to learn its
 * fields, then shows the dialog, where FormShow schedules the first search. Each search rebuilds
 * the text through PrepararConsulta and adds the filters to it. Ticks live in the SEL field of
 * Query, so chosenValues must read them before Open's guard closes it. parametrosPesquisa is
 * filled before each Open and reset after OK, Cancel or a failure.
 */
#include "lookup/pesquisa_global5_report.h"

#include "forms/query_text.h"
#include "forms/toolbar_glyphs.h"
#include "lookup/lookup_fields.h"
#include "platform/app/abort.h"
#include "platform/app/dialogs.h"
#include "platform/app/exception_guard.h"
#include "platform/app/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/widgets/grid_table_view.h"
#include "platform/widgets/speed_button.h"
#include "ui_pesquisa_global5_report.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

using talmo::db::Field;
using talmo::widgets::GridColumn;

namespace {

// Compared with upper-cased field names, so it has to stay in capitals.
const QString kSel = QStringLiteral("SEL");
// Columns of the grid: the selection column, nine data columns, the active flag.
constexpr int kDataColumns = 9;

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : ColumnSearchDialog(parent), ui(std::make_unique<Ui::TF_PesquisaGlobal5Report>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    // Ticks are edits kept in memory: nothing is ever written back.
    Query->setCachedUpdates(true);

    cxGrid1 = ui->cxGrid1;
    cxGrid1DBTableView1 = ui->cxGrid1DBTableView1;
    pnlAtivo = ui->pnlAtivo;
    chkAtivos = ui->chkAtivos;
    chkInativos = ui->chkInativos;
    pnlMultiplasSelecao = ui->pnlMultiplasSelecao;
    b_SelecionarTodos = ui->b_SelecionarTodos;
    b_DesmarcarTodos = ui->b_DesmarcarTodos;
    b_InverterSelecao = ui->b_InverterSelecao;
    B_Localiza = ui->B_Localiza;

    // The order of the addColumn calls fixes the positions Open relies on: 0 is the tick column, 1
    // to 9 hold data and 10 is the active flag.
    grdColunSelecionado = cxGrid1DBTableView1->addColumn(QStringLiteral("grdColunSelecionado"));
    grdColunSelecionado->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    grdColunSelecionado->setEditable(true);
    grdColunSelecionado->setWidth(41);
    // The names run one ahead of the positions: Column2 sits at position 1, Column10 at position
    // 9.
    for (int i = 2; i <= kDataColumns + 1; ++i) {
        GridColumn* column = cxGrid1DBTableView1->addColumn(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i));
        column->setHeaderAlignment(Qt::AlignCenter);
    }
    grdAtivo = cxGrid1DBTableView1->addColumn(QStringLiteral("grdAtivo"));
    grdAtivo->setVisible(false);
    cxGrid1DBTableView1->setDataSet(Query);
    cxGrid1DBTableView1->OnCustomDrawCell = [this](int row, int, bool selected,
                                                   talmo::widgets::GridTableView::CellStyle& style) {
        drawCell(row, selected, style.text, style.background);
    };

    setUpFrame({cxGrid1DBTableView1, ui->Panel1, ui->Word_Search, ui->B_OK, ui->B_Cancela});
    setUpSearchPanel({ui->ComboBox1, ui->ComboBox2, ui->RadioMaiuscula, ui->RadioMinuscula, ui->RadioIdentico});
    Localizar1 = addSearchItem(QStringLiteral("&Localizar"), {QKeySequence(Qt::Key_F3)}, this, [this] { search(); });
    enableWhileText(B_Localiza);
    B_Localiza->setIcon(talmo::forms::toolbarGlyph(talmo::forms::Glyph::Localiza));
    B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
    b_SelecionarTodos->OnClick = [this](QObject* sender) { b_SelecionarTodosClick(sender); };
    b_DesmarcarTodos->OnClick = [this](QObject* sender) { b_DesmarcarTodosClick(sender); };
    b_InverterSelecao->OnClick = [this](QObject* sender) { b_InverterSelecaoClick(sender); };
    // The signal is clicked and not toggled: setChecked in showAndSearch does not emit it, so
    // resetting the boxes starts no extra searches.
    for (QCheckBox* box : {chkAtivos, chkInativos})
        connect(box, &QCheckBox::clicked, this, [this, box] { talmo::app::guarded(box, [this] { search(); }); });
    connect(cxGrid1DBTableView1, &talmo::widgets::GridTableView::rowDoubleClicked, this, [this] {
        talmo::app::guarded(cxGrid1DBTableView1, [this] {
            if (!Query->isActive() || Query->isEmpty())
                return;
            // In multi-select mode chosenValues looks at ticks, not at the current row, so the
            // double-click ticks the row before accepting. On an empty list the double-click does
            // nothing.
            if (parametrosPesquisa.utilizaMultiplasSelecao)
                Query->fieldByName(kSel).setValue(1);
            accept();
        });
    });

    LimparParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::LimparParametros()
{
    parametrosPesquisa = TParametrosPesquisa();
}

bool TF_PesquisaGlobal5Report::activeFilterShown() const
{
    // isHidden reads the panel's own flag. isVisible would also depend on the dialog being on
    // screen and would be false while Open is still preparing it.
    return !pnlAtivo->isHidden();
}

// The caller's statement as a derived table with the markers after it.
void TF_PesquisaGlobal5Report::PrepararConsulta()
{
    Query->close();
    // The markers stand outside the parentheses, so a filter put there applies to the result
    // columns of T, whatever the caller's statement contains.
    Query->setSql(QStringList{QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
                              talmo::forms::whereMarker(), talmo::forms::orderByMarker()});
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    const auto closeQuery = qScopeGuard([this] { Query->close(); });
    L_Status->clear();
    try {
        const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        grdColunSelecionado->setVisible(multi);
        PrepararConsulta();
        {
            // The inner block ends the wait cursor before the dialog is shown.
            talmo::app::WaitCursor wait;
            Query->open();
        }
        // A statement that merely mentions ATIVO (INATIVO, ADMINISTRATIVO)
        // has no active flag; a result column named so has.
        QString& active = parametrosPesquisa.nomeCampoAtivo;
        if (active.isEmpty())
            for (const QString& name : talmo::lookup::fieldNames(*Query))
                if (name.toUpper() == u"ATIVO")
                    active = QStringLiteral("ATIVO");
        pnlAtivo->setVisible(!active.isEmpty());
        // A copy is kept because searches and cell drawing need the name after this point; the
        // loop below replaces it with the result's own spelling.
        m_activeField = active;
        grdAtivo->setFieldName(active);

        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Localizar1->setEnabled(true);

        const QStringList names = talmo::lookup::fieldNames(*Query);
        ComboBox1->clear();
        ComboBox1->addItems(names);
        // Columns 0 to 9 are emptied first, because a statement with fewer fields than the last
        // one would leave old names in the rest.
        for (int c = 0; c <= kDataColumns; ++c) {
            cxGrid1DBTableView1->gridColumn(c)->setFieldName(QString());
            cxGrid1DBTableView1->gridColumn(c)->setCaption(QString());
        }
        int activeAt = -1, selAt = -1;
        for (int i = 0; i < names.size(); ++i) {
            const QString upper = names[i].toUpper();
            if (!active.isEmpty() && upper == active.toUpper()) {
                activeAt = i;
                m_activeField = names[i];
            }
            if (multi && upper == kSel)
                selAt = i;
            // The statement's aliases are the titles.
            GridColumn* column = cxGrid1DBTableView1->gridColumn(multi ? i : i + 1);
            // In multi-select mode field 0, SEL, falls on the tick column at position 0. Otherwise
            // field 0 goes to position 1 and the tick column stays hidden.
            column->setFieldName(names[i]);
            column->setCaption(names[i]);
        }
        if (activeAt >= 0)
            ComboBox1->removeItem(activeAt);
        // The flag has already left the list here, while SEL is still in it. Single mode with four
        // fields and ATIVO gives 4 + 1 = 5, so columns 1 to 4 show. SEL with three fields and
        // ATIVO gives 4, so columns 1 to 3 show. ATIVO falls on the first hidden column, which
        // relies on it being the last field.
        const int shown = ComboBox1->count() + (multi ? 0 : 1);
        for (int c = 1; c <= kDataColumns; ++c)
            cxGrid1DBTableView1->gridColumn(c)->setVisible(c < shown);
        // The loop above gave the tick column the title SEL; it is shown without one.
        if (multi)
            grdColunSelecionado->setCaption(QString());
        // SEL still counts here, so in multi-select mode three data columns already lead to the
        // best fit.
        if (ComboBox1->count() > 3) {
            cxGrid1DBTableView1->setColumnAutoWidth(false);
            cxGrid1DBTableView1->applyBestFit();
        } else {
            cxGrid1DBTableView1->setColumnAutoWidth(true);
        }
        // Removing the flag moved later entries up by one: with the flag at 1 and SEL at 3, SEL is
        // now at 2. With SEL at 0 nothing moved.
        if (selAt >= 0)
            ComboBox1->removeItem(activeAt >= 0 && activeAt < selAt ? selAt - 1 : selAt);
        // Preselecting comes after both removals, so DefaultField counts only what is left: for
        // SEL, CODIGO, NOME, ATIVO a value of 2 selects NOME.
        talmo::lookup::selectPosition(ComboBox1, parametrosPesquisa.DefaultField.toInt());
        talmo::lookup::selectPosition(ComboBox2, parametrosPesquisa.DefaultOperator.toInt());

        // On Cancel done has already reset the parameters, so nothing is left to do here.
        if (exec() != QDialog::Accepted)
            return std::nullopt;
        // The values are taken before the reset, since chosenValues reads ResultField and the
        // multi-select flag from the parameters.
        QStringList values = chosenValues();
        LimparParametros();
        return values;
    } catch (...) {
        LimparParametros();
        throw;
    }
}

QStringList TF_PesquisaGlobal5Report::chosenValues()
{
    QStringList values;
    const int resultField = parametrosPesquisa.ResultField.toInt();
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        // Without a selection column ResultField 1 is field 0.
        const Field& field = Query->field(resultField - 1);
        // An empty list holds no row: nothing was chosen.
        if (!Query->isEmpty())
            values.append(field.asString());
        return values;
    }
    // With SEL first, field ResultField is the ResultField-th column after it.
    const Field& field = Query->field(resultField);
    Query->first();
    // A list of exactly one row needs no tick: its value is returned even when SEL is 0.
    if (!Query->isEmpty() && !Query->hasAtLeast(2)) {
        values.append(field.asString());
        return values;
    }
    // The field references follow the query's cursor, so each pass reads the tick and the value of
    // the row that next has reached. No ticked row gives an empty list.
    const Field& sel = Query->fieldByName(kSel);
    for (; !Query->eof(); Query->next())
        if (sel.asInteger() == 1)
            values.append(field.asString());
    return values;
}

// QDialog's accept and reject both end here. After an accept the parameters must survive, because
// Open still has to run chosenValues with them.
void TF_PesquisaGlobal5Report::done(int result)
{
    QDialog::done(result);
    if (result != QDialog::Accepted)
        LimparParametros();
}

// Once the dialog's own loop runs: the search may close the dialog.
void TF_PesquisaGlobal5Report::FormShow()
{
    QTimer::singleShot(0, this, [this] { talmo::app::guarded(this, [this] { showAndSearch(); }); });
}

void TF_PesquisaGlobal5Report::showAndSearch()
{
    // A text left from an earlier use would search, and perhaps pick a row, by itself.
    Word_Search->clear();
    Word_Search->setFocus();
    Word_Search->selectAll();
    // Each opening starts with active records only. When the panel is hidden the boxes have no
    // effect, since searchStatement leaves the flag condition out.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    search();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*)
{
    search();
}

void TF_PesquisaGlobal5Report::validateSearch()
{
    // With both boxes cleared there is no state to filter by, so the user is told and the search
    // is aborted. While the panel is hidden the boxes are not looked at.
    if (activeFilterShown() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        talmo::app::showInformation(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        talmo::app::silentAbort();
    }
}

// Every search starts from freshly read rows.
QStringList TF_PesquisaGlobal5Report::searchStatement(const QString& filterLine)
{
    // Setting the text anew drops the previous search's filter, so conditions do not pile up from
    // one search to the next.
    PrepararConsulta();
    QStringList lines = talmo::forms::withFilter(Query->sql(), filterLine);
    // After the ORDER BY marker, a comment: the condition goes on with the WHERE.
    if (activeFilterShown())
        lines.append(talmo::forms::activeFilterLine(m_activeField, chkAtivos->isChecked(), chkInativos->isChecked()));
    return lines;
}

void TF_PesquisaGlobal5Report::searched()
{
    takeSingleMatch();
}

// Applies value to the tick of every displayed row and writes the answer back. The three buttons
// differ only in the function they pass; it is a plain pointer, so their lambdas cannot capture
// anything.
void TF_PesquisaGlobal5Report::writeSelection(int (*value)(int sel))
{
    if (!Query->isActive() || Query->isEmpty())
        return;
    // recNo counts from 1 and moveTo from 0: record 3 is row 2. The position is kept so that the
    // user's current row is restored after the loop.
    const int current = Query->recNo() - 1;
    Field& sel = Query->fieldByName(kSel);
    // The order the user sees, taken before the first write re-sorts it.
    std::vector<int> rows;
    for (int d = 0; d < cxGrid1DBTableView1->displayRowCount(); ++d)
        rows.push_back(cxGrid1DBTableView1->dataRow(d));
    for (int row : rows) {
        Query->moveTo(row);
        sel.setValue(value(sel.asInteger()));
    }
    Query->moveTo(current);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject*)
{
    writeSelection([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject*)
{
    writeSelection([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject*)
{
    // 0 becomes 1, and any other value becomes 0.
    writeSelection([](int sel) { return sel == 0 ? 1 : 0; });
}

void TF_PesquisaGlobal5Report::drawCell(int dataRow, bool selected, QColor& text, QColor& background) const
{
    // A selected row returns before the flag is read, so it looks the same whether active or
    // inactive.
    if (selected) {
        text = Qt::white;
        background = QColor(10, 36, 106);
        return;
    }
    bool inactive = false;
    if (activeFilterShown()) {
        const talmo::db::Field* flag = Query->findField(m_activeField);
        // The value is read by row number, so painting does not move the query's cursor. Only the
        // text "1" means active; any other text, or a result without the flag field, turns the row
        // red.
        inactive = !flag || Field::textOf(Query->value(dataRow, flag->index()), flag->dataType()) != u"1";
    }
    text = inactive ? QColor(Qt::red) : QColor(Qt::black);
}

QVariant TF_PesquisaGlobal5Report::Executar(const QVariantMap& parametros)
{
    QVariant result;
    talmo::app::guarded(this, [&] {
        parametrosPesquisa.Sql = parametros.value(QStringLiteral("Sql")).toString();
        // Only keys present in the map replace a default: without "DefaultField" the value stays
        // 2, whereas a key holding null does overwrite it.
        const auto take = [&parametros](const char* key, QVariant& field) {
            if (parametros.contains(QLatin1String(key)))
                field = parametros.value(QLatin1String(key));
        };
        take("ResultField", parametrosPesquisa.ResultField);
        take("DefaultField", parametrosPesquisa.DefaultField);
        take("DefaultOperator", parametrosPesquisa.DefaultOperator);
        // A missing key gives an empty name here, and Open then looks for a column called ATIVO
        // itself. For the multi-select flag a missing key means false.
        parametrosPesquisa.nomeCampoAtivo = parametros.value(QStringLiteral("nomeCampoAtivo")).toString();
        parametrosPesquisa.utilizaMultiplasSelecao = parametros.value(QStringLiteral("utilizaMultiplasSelecao")).toBool();
        // OK with nothing ticked among several rows returns an empty list, while Cancel leaves the
        // result null, so the caller can tell them apart.
        if (const std::optional<QStringList> values = Open())
            result = *values;
    });
    return result;
}
