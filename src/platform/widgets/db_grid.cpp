/*
 * Shows a query's records as table rows and keeps two positions equal: the view's current index
 * and the query's record number. Control runs both ways: rowChanged from the query leads to
 * followDataSet, which moves the view, and a move in the view leads to currentChanged, which moves
 * the query. m_syncing is raised during either move so that one does not set off the other. The
 * row indicator stores no row of its own but asks currentRecord as it paints, so both paths
 * request its repaint.
 */
#include "platform/widgets/db_grid.h"

#include "platform/app/exception_guard.h"
#include "platform/app/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/db/query_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

#include <algorithm>

namespace talmo::widgets {

namespace {

// The row indicator: an empty header cell a row, with a triangle at the
// current record.
class RowIndicator final : public QHeaderView {
public:
    explicit RowIndicator(DBGrid* grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setFixedWidth(14);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.section = logicalIndex;
        option.text.clear();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        if (logicalIndex != m_grid->currentRecord())
            return;
        const QRectF mark(rect.center().x() - 2.5, rect.center().y() - 4.0, 5.0, 8.0);
        QPainterPath triangle;
        triangle.moveTo(mark.topLeft());
        triangle.lineTo(mark.right(), mark.center().y());
        triangle.lineTo(mark.bottomLeft());
        triangle.closeSubpath();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(triangle, palette().color(QPalette::WindowText));
        painter->restore();
    }

private:
    DBGrid* m_grid;
};

} // namespace

DBGrid::DBGrid(QWidget* parent) : QTableView(parent)
{
    setVerticalHeader(new RowIndicator(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    QHeaderView* titles = horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    QFont bold = titles->font();
    bold.setBold(true);
    titles->setFont(bold);
    titles->setStretchLastSection(true);
    connect(titles, &QHeaderView::sectionClicked, this, &DBGrid::titleClick);
}

void DBGrid::fitColumns()
{
    if (!m_source)
        return;
    QHeaderView* titles = horizontalHeader();
    // The cap has a floor of 300 pixels: a grid 900 wide allows 600 a column, one 360 wide allows
    // 300 rather than 240.
    const int widest = std::max(300, width() * 2 / 3);
    for (int c = 0; c < m_source->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        resizeColumnToContents(c);
        titles->resizeSection(c, std::min(titles->sectionSize(c), widest));
    }
}

DBGrid::~DBGrid() = default;

void DBGrid::setDataSource(db::QueryModel* source)
{
    QObject::disconnect(m_rowChanged);
    QObject::disconnect(m_reset);
    m_source = source;
    setModel(source);
    // Connected after setModel, so the view's own reset handlers, connected in there, run first
    // and fitColumns measures the new sections.
    if (source)
        m_reset = connect(source, &QAbstractItemModel::modelReset, this, [this] { fitColumns(); });
    if (db::Query* query = dataSet())
        m_rowChanged = connect(query, &db::Query::rowChanged, this, [this] { followDataSet(); });
    followDataSet();
}

db::QueryModel* DBGrid::dataSource() const
{
    return m_source;
}

db::Query* DBGrid::dataSet() const
{
    return m_source ? m_source->query() : nullptr;
}

int DBGrid::currentRecord() const
{
    const db::Query* query = dataSet();
    if (!query || !query->isActive() || query->fetchedCount() == 0)
        return -1;
    // recNo counts from 1 and view rows from 0, so record 1 is row 0.
    return query->recNo() - 1;
}

int DBGrid::firstVisibleColumn() const
{
    for (int c = 0; m_source && c < m_source->columnCount(); ++c)
        if (!isColumnHidden(c))
            return c;
    return 0;
}

// The query moved (opened, searched, stepped): the grid shows its record.
void DBGrid::followDataSet()
{
    if (m_syncing || !m_source)
        return;
    const int row = currentRecord();
    m_syncing = true;
    if (row < 0) {
        setCurrentIndex(QModelIndex());
    } else if (currentIndex().row() != row) {
        // Keeps the user's column while the row changes; without a current cell it starts at the
        // first column that is not hidden.
        const int column = currentIndex().isValid() ? currentIndex().column() : firstVisibleColumn();
        setCurrentIndex(m_source->index(row, column));
    }
    m_syncing = false;
    verticalHeader()->viewport()->update();
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // update() only schedules the painting, so the triangle is normally drawn after the move below
    // has changed the query's record.
    verticalHeader()->viewport()->update();
    db::Query* query = dataSet();
    if (m_syncing || !query || !current.isValid() || current.row() == currentRecord())
        return;
    m_syncing = true;
    app::guarded(this, [&] { query->moveTo(current.row()); });
    m_syncing = false;
}

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    db::Query* query = dataSet();
    const bool home = event->key() == Qt::Key_Home, end = event->key() == Qt::Key_End;
    // The modifiers must be exactly Ctrl; with Shift added, or with no active query, the key keeps
    // its usual table meaning. The query is moved rather than the view, and the view follows
    // through rowChanged.
    if (query && query->isActive() && (home || end) && event->modifiers() == Qt::ControlModifier) {
        app::guarded(this, [&] {
            if (end) {
                app::WaitCursor wait;
                query->last();
            } else {
                query->first();
            }
        });
        // Brings the row back into sight even when it was already current and had only been
        // scrolled away.
        scrollTo(currentIndex());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace talmo::widgets
