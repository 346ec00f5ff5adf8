/*
 * Orders an open query by one of its columns: the text is rewritten and reopened, and a failure
 * puts the earlier text back before the click is aborted.
 */
#include "lookup/ordenar_por_coluna.h"

#include "forms/query_text.h"
#include "platform/app/abort.h"
#include "platform/app/dialogs.h"
#include "platform/app/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/widgets/db_grid.h"

#include <optional>

namespace talmo::lookup {

void OrdenarPorColuna(widgets::DBGrid* grid, int column)
{
    std::optional<app::WaitCursor> wait(std::in_place);
    db::Query* query = grid->dataSet();
    if (!query || !query->isActive() || column < 0 || column >= query->fieldCount())
        return;
    const QStringList before = query->sql();
    // Parameter values stay with names the new text keeps.
    query->setSql(QStringList{forms::orderedByColumn(query->sqlText(), query->field(column).fieldName())});
    try {
        query->open();
    } catch (const std::exception&) {
        // The cursor object goes first, so that the message box does not wait for its answer under
        // a wait cursor.
        wait.reset();
        app::messageDlg(QStringLiteral("Erro no filtro!"), app::MsgType::Error);
        query->setSql(before);
        query->open();
        app::silentAbort();
    }
}

} // namespace talmo::lookup
