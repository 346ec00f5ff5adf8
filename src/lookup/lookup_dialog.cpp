/*
 * Shows the rows of a caller's SELECT in a grid and returns one field of the row the user accepts.
 * openLookup wraps the statement, opens it, prepares the search controls and runs the dialog
 * modally; searches and title clicks meanwhile rewrite the same statement and reopen it. The
 * result is read before the query closes.
 */
#include "lookup/lookup_dialog.h"

#include "forms/query_text.h"
#include "lookup/lookup_fields.h"
#include "platform/app/exception_guard.h"
#include "platform/app/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/db/query_model.h"
#include "platform/widgets/db_grid.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

namespace talmo::lookup {

LookupDialog::LookupDialog(QWidget* parent) : ColumnSearchDialog(parent) {}

LookupDialog::~LookupDialog() = default;

void LookupDialog::setUpControls(const Controls& c, const QString& searchCaption)
{
    DBGrid1 = c.grid;
    m_searchButton = c.searchButton;
    DataSource1 = bindGrid(DBGrid1);
    // Sets Word_Search and PopupMenu1, which the search panel and the search item below need.
    setUpFrame({c.grid, c.panel, c.text, c.ok, c.cancel});
    setUpSearchPanel({c.columns, c.operators, c.upper, c.lower, c.identical});
    m_searchAction = addSearchItem(searchCaption, {QKeySequence(Qt::Key_F3)}, this, [this] { search(); });

    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(DBGrid1, &widgets::DBGrid::titleClick, this,
            [this](int column) { app::guarded(DBGrid1, [this, column] { titleClick(column); }); });
    connect(Query, &db::Query::opened, this, [this] { queryOpened(); });
}

void LookupDialog::fillColumnList(int defaultField)
{
    ComboBox1->clear();
    ComboBox1->addItems(fieldNames(*Query));
    selectPosition(ComboBox1, defaultField);
}

QVariant LookupDialog::openLookup(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                  pgStyle style, const QString& orderField)
{
    Query->close();
    // As a derived table the caller's SELECT stays untouched, and the filter and order lines can
    // follow it whatever clauses it holds itself.
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), forms::whereMarker(),
                      forms::orderByMarker()};
    if (!orderField.trimmed().isEmpty())
        lines.append(forms::orderByLine(orderField.trimmed()));
    Query->setSql(lines);
    // Each call starts afresh: the list is whole, so is the search text.
    Word_Search->clear();
    L_Status->clear();
    // Whatever ends the call, the rows go with it.
    const auto closeQuery = qScopeGuard([this] { Query->close(); });
    {
        app::WaitCursor wait;
        Query->open();
    }
    const bool searching = style == pgWordSearch;
    m_searchButton->setVisible(searching);
    Panel1->setVisible(searching);
    // Hiding the button does not stop its key, so F3 is switched off too when the dialog only
    // lists.
    m_searchAction->setEnabled(searching);
    if (searching) {
        // The column names come from the opened result, so this cannot precede open().
        fillColumnList(defaultField);
        selectPosition(ComboBox2, defaultOperator);
    }
    // Set before exec(), since showing the dialog runs FormShow, which can then ask
    // openedForSearch().
    m_openedForSearch = searching;
    if (exec() != QDialog::Accepted)
        return QVariant();
    // resultField is 1-based: 1 reads field index 0. The value is built before the scope guard
    // closes the query.
    return fieldResult(*Query, resultField - 1);
}

void LookupDialog::titleClick(int column)
{
    if (!Query->isActive() || column < 0 || column >= Query->fieldCount())
        return;
    app::WaitCursor wait;
    // Starting from the current statement keeps the filter of an earlier search.
    Query->setSql(forms::withOrderBy(Query->sql(), Query->field(column).fieldName()));
    Query->open();
}

} // namespace talmo::lookup
