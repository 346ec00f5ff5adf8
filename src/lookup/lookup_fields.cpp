/*
 * Provides the steps that lookup dialogs share around a search: listing result columns, reading
 * the chosen column and operator, fetching the result value and reporting an empty result. List
 * positions are 1-based here, while field indexes are 0-based.
 */
#include "lookup/lookup_fields.h"

#include "platform/app/abort.h"
#include "platform/app/dialogs.h"
#include "platform/db/query.h"

#include <QComboBox>
#include <QLabel>
#include <QDialog>
#include <QBoxLayout>

namespace talmo::lookup {

QStringList fieldNames(db::Query& query)
{
    QStringList names;
    for (int i = 0; i < query.fieldCount(); ++i)
        names.append(query.field(i).fieldName());
    return names;
}

void selectPosition(QComboBox* list, int position)
{
    // In a list of three, position 2 selects index 1, while 0 or 4 gives -1, which chosenSearch
    // treats as nothing chosen.
    list->setCurrentIndex(position >= 1 && position <= list->count() ? position - 1 : -1);
}

SearchChoice chosenSearch(QComboBox* columns, QComboBox* operators)
{
    // The column is checked first, so with both lists empty the user hears only about the column.
    for (auto [list, message] : {std::pair{columns, "Escolha a coluna da pesquisa!"},
                                 std::pair{operators, "Escolha o operador da pesquisa!"}}) {
        if (list->currentIndex() >= 0 && !list->currentText().isEmpty())
            continue;
        app::showInformation(QString::fromUtf8(message));
        list->setFocus();
        app::silentAbort();
    }
    return {columns->currentText(), operators->currentText()};
}

QVariant fieldResult(db::Query& query, int index)
{
    // Fetched before the empty check, so an index outside the result fails even when there are no
    // rows.
    const db::Field& field = query.field(index);
    if (query.isEmpty() || field.isNull())
        return QVariant();
    // Date fields take their own accessor so that the caller gets a date-time rather than the raw
    // value.
    if (field.dataType() == db::FieldType::DateTime)
        return field.asDateTime();
    return field.value();
}

QLabel* addStatusLine(QDialog* dialog)
{
    auto* status = new QLabel(dialog); // owned by the dialog
    status->setObjectName(QStringLiteral("L_Status"));
    status->setStyleSheet(QStringLiteral("color: maroon;"));
    status->setContentsMargins(6, 2, 6, 2);
    if (auto* box = qobject_cast<QBoxLayout*>(dialog->layout()))
        box->addWidget(status);
    return status;
}

void showSearchResult(QLabel* status, const talmo::db::Query& query, const QString& text)
{
    // A query that is not open has found nothing out, so it clears the line just as found rows do.
    if (query.isActive() && query.isEmpty())
        status->setText(text.trimmed().isEmpty()
                            ? QStringLiteral("Nenhum registro encontrado.")
                            : QStringLiteral("Nenhum registro encontrado para \"%1\".").arg(text.trimmed()));
    else
        status->clear();
}

} // namespace talmo::lookup
