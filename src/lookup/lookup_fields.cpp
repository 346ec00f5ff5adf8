#include "lookup/lookup_fields.h"

#include "platform/db/query.h"

#include <QComboBox>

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
    list->setCurrentIndex(position >= 1 && position <= list->count() ? position - 1 : -1);
}

QVariant fieldResult(db::Query& query, int index)
{
    const db::Field& field = query.field(index);
    if (query.isEmpty() || field.isNull())
        return QVariant();
    if (field.dataType() == db::FieldType::DateTime)
        return field.asDateTime();
    return field.value();
}

} // namespace talmo::lookup
