#pragma once

namespace talmo::widgets {
class DBGrid;
}

namespace talmo::lookup {

// The title-click sort of a grid over a free-form query (one without the
// lookup markers): the statement keeps its filter and its parameter values
// and is ordered by the clicked column, ascending on the first click,
// descending on the next, and so on. When the rewritten statement fails,
// "Erro no filtro!" is shown, the previous statement comes back and is
// reopened, and the click ends silently. Nothing happens for a grid whose
// data source is not a query.
void OrdenarPorColuna(talmo::widgets::DBGrid* grid, int column);

} // namespace talmo::lookup
