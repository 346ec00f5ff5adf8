#pragma once

#include <QStringList>
#include <QVariant>

class QComboBox;
class QDialog;
class QLabel;

namespace talmo::db {
class Query;
}

// Small steps every lookup dialog takes on its query and its lists.
namespace talmo::lookup {

// The field names of an open result, in result order.
QStringList fieldNames(talmo::db::Query& query);

// Selects a 1-based position of a list; a position outside it leaves the
// list without a selection.
void selectPosition(QComboBox* list, int position);

// The column and the operator chosen in a search panel's lists. When either
// list has nothing chosen the user is told which, that list takes the focus
// and the search ends silently: an empty name would only reach the database
// as an error that names nothing.
struct SearchChoice {
    QString column;
    QString operador;
};
SearchChoice chosenSearch(QComboBox* columns, QComboBox* operators);

// The value of field `index` (0-based) of the current row with the field's
// own type (a date as a date-time); null on an empty result. An IndexError
// when the result has no such field.
QVariant fieldResult(talmo::db::Query& query, int index);

// The status line under a dialog's controls, named "L_Status".
QLabel* addStatusLine(QDialog* dialog);
// After a search: says that it found nothing for `text`, or clears the line.
void showSearchResult(QLabel* status, const talmo::db::Query& query, const QString& text);

} // namespace talmo::lookup
