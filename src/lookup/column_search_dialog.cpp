/*
 * Runs a search by column, operator, text and case mode on the query of a lookup window. Enter in
 * the search text calls search(), which passes the refusal hook, reads both lists, reopens the
 * query with a new filter line, reports an empty result and ends in the searched() hook.
 * setUpFrame must come before setUpSearchPanel, which connects to Word_Search.
 */
#include "lookup/column_search_dialog.h"

#include "forms/query_text.h"
#include "lookup/lookup_fields.h"
#include "platform/app/abort.h"
#include "platform/app/exception_guard.h"
#include "platform/app/wait_cursor.h"
#include "platform/db/query.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace talmo::lookup {

using forms::CaseMode;

void ColumnSearchDialog::setUpSearchPanel(const SearchPanel& p)
{
    ComboBox1 = p.columns;
    ComboBox2 = p.operators;
    RadioMaiuscula = p.upper;
    RadioMinuscula = p.lower;
    RadioIdentico = p.identical;
    connect(Word_Search, &QLineEdit::returnPressed, this, [this] {
        app::guarded(Word_Search, [this] {
            // The searched() hook may close the dialog, so the focus moves only while it is still
            // visible.
            search();
            if (isVisible())
                rowsView()->setFocus();
        });
    });
}

QString ColumnSearchDialog::Predicado(const QString& operador, const QString& valor) const
{
    return forms::predicado(operador, valor);
}

CaseMode ColumnSearchDialog::caseMode() const
{
    if (RadioMinuscula->isChecked())
        return CaseMode::Minusculas;
    if (RadioIdentico->isChecked())
        return CaseMode::Identico;
    // Upper case is the fallback whenever neither other button is checked.
    return CaseMode::Maiusculas;
}

QStringList ColumnSearchDialog::searchStatement(const QString& filterLine)
{
    return forms::withFilter(Query->sql(), filterLine);
}

void ColumnSearchDialog::search()
{
    // This and the next step can end the search, so both come before the statement changes.
    validateSearch();
    const SearchChoice choice = chosenSearch(ComboBox1, ComboBox2);
    app::WaitCursor wait;
    Query->setSql(searchStatement(forms::filterLine(choice.column, caseMode(), choice.operador, Word_Search->text())));
    Query->open();
    showSearchResult(L_Status, *Query, Word_Search->text());
    searched();
}

void ColumnSearchDialog::takeSingleMatch()
{
    if (Query->isEmpty())
        return;
    Query->first();
    // One row falls through to accept(); with two or more, first() runs again so that the first
    // row is current when the search ends.
    if (Query->hasAtLeast(2)) {
        Query->first();
        app::silentAbort();
    }
    accept();
}

} // namespace talmo::lookup
