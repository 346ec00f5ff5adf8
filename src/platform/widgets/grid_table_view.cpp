/*
 * Shows a query's records under columns that the program defines, each bound to a field by name.
 * Values pass from the query through GridColumnModel, then through a sorting proxy, to the view,
 * where CellDelegate paints them in the colours cellStyle returns. Because of the proxy there are
 * two row numbers: display rows, as sorted on screen, and data rows, as the query counts them;
 * dataRow and displayRow convert between them, and the query and the view's listeners get data
 * rows. Moves go both ways between followDataSet and currentChanged, with m_syncing raised to stop
 * the echo.
 */
#include "platform/widgets/grid_table_view.h"

#include <algorithm>

#include "platform/app/exception_guard.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>

namespace talmo::widgets {

void GridColumn::setFieldName(const QString& name)
{
    // Like the other setters, this emits changed even for an equal value, and each emission makes
    // the view rebind and lay out its columns again.
    m_fieldName = name;
    emit changed();
}

void GridColumn::setCaption(const QString& caption)
{
    m_caption = caption;
    emit changed();
}

void GridColumn::setVisible(bool visible)
{
    m_visible = visible;
    emit changed();
}

void GridColumn::setEditable(bool editable)
{
    m_editable = editable;
    emit changed();
}

void GridColumn::setWidth(int width)
{
    m_width = width;
    emit changed();
}

void GridColumn::setHeaderAlignment(Qt::Alignment alignment)
{
    m_headerAlignment = alignment;
    emit changed();
}

void GridColumn::setCheckBox(const QString& valueChecked, const QString& valueUnchecked)
{
    // All three members are set before the one signal, so a listener does not meet a check box
    // column with its old texts.
    m_checkBox = true;
    m_checked = valueChecked;
    m_unchecked = valueUnchecked;
    emit changed();
}

// The rows of the data set under the view's columns: each column finds its
// field by name whenever the data set opens or the binding changes.
class GridColumnModel final : public QAbstractTableModel {
public:
    explicit GridColumnModel(QObject* parent) : QAbstractTableModel(parent) {}

    const std::vector<GridColumn*>& columns() const { return m_columns; }

    void addColumn(GridColumn* column)
    {
        const int at = int(m_columns.size());
        beginInsertColumns({}, at, at);
        m_columns.push_back(column);
        // Binding comes before endInsertColumns because the views may read the new column as soon
        // as that is announced, and m_fields must already have an entry for it.
        bind();
        endInsertColumns();
    }

    void setDataSet(db::Query* query)
    {
        beginResetModel();
        // The old query's connections go first; otherwise its later signals would still open
        // resets and insertions on this model.
        for (const auto& c : m_connections)
            disconnect(c);
        m_connections.clear();
        m_query = query;
        if (query) {
            // The query's signals come in pairs, and each "about to" signal opens a change that
            // its partner must close. Rebinding happens inside the reset, before endResetModel
            // lets the views read again.
            m_connections = {
                connect(query, &db::Query::rowsAboutToBeReset, this, [this] { beginResetModel(); }),
                connect(query, &db::Query::rowsReset, this, [this] {
                    bind();
                    endResetModel();
                }),
                connect(query, &db::Query::rowsAboutToBeInserted, this,
                        [this](int first, int last) { beginInsertRows({}, first, last); }),
                connect(query, &db::Query::rowsInserted, this, [this] { endInsertRows(); }),
                connect(query, &db::Query::rowsAboutToBeRemoved, this,
                        [this](int first, int last) { beginRemoveRows({}, first, last); }),
                connect(query, &db::Query::rowsRemoved, this, [this] { endRemoveRows(); }),
                connect(query, &db::Query::valueChanged, this, [this](int row, int field) {
                    // Does not stop at the first match, since several columns may show the same
                    // field.
                    for (int c = 0; c < columnCount(); ++c)
                        if (m_fields[size_t(c)] == field)
                            emit dataChanged(index(row, c), index(row, c));
                }),
                connect(query, &db::Query::fieldTypeChanged, this, [this] { everythingChanged(); }),
            };
        }
        bind();
        endResetModel();
    }

    // A column's binding or caption changed.
    void columnsChanged()
    {
        bind();
        everythingChanged();
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

    int fieldOf(int column) const
    {
        // Gives -1 for a column that is out of range or has no field; callers treat both as
        // nothing to show or write.
        return column >= 0 && column < int(m_fields.size()) ? m_fields[size_t(column)] : -1;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Counts only the rows fetched so far; canFetchMore tells the view that others are
        // pending.
        return parent.isValid() || !m_query || !m_query->isActive() ? 0 : m_query->fetchedCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    bool canFetchMore(const QModelIndex& parent) const override
    {
        return !parent.isValid() && m_query && m_query->isActive() && m_query->fetchPending();
    }
    void fetchMore(const QModelIndex& parent) override
    {
        // Nothing is inserted here: new rows enter the model through the query's row signals
        // connected in setDataSet.
        if (canFetchMore(parent))
            app::guarded(this, [this] { m_query->fetchMore(); });
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const GridColumn* column = m_columns[size_t(index.column())];
        // Only a check box column that is editable and bound to a field can be ticked; the
        // delegate and setData both rely on this flag.
        if (column->isCheckBox() && column->isEditable() && fieldOf(index.column()) >= 0)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const int field = index.isValid() ? fieldOf(index.column()) : -1;
        if (field < 0 || !m_query || field >= m_query->fieldCount())
            return {};
        const GridColumn* column = m_columns[size_t(index.column())];
        const db::Field& f = m_query->field(field);
        switch (role) {
        case Qt::EditRole:
            // The raw value, which the proxy sorts by: the integers 9 and 10 keep their numeric
            // order, while as texts "10" would come before "9".
            return m_query->value(index.row(), field);
        case Qt::DisplayRole:
            return column->isCheckBox() ? QVariant() : QVariant(db::Field::textOf(m_query->value(index.row(), field), f.dataType()));
        case Qt::CheckStateRole:
            if (!column->isCheckBox())
                return {};
            // Any text other than the checked one shows as unchecked, even if it differs from the
            // unchecked one too.
            return db::Field::textOf(m_query->value(index.row(), field), f.dataType()) == column->valueChecked()
                ? Qt::Checked
                : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            if (f.dataType() == db::FieldType::Integer || f.dataType() == db::FieldType::Float)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Ticking a box is the only way to write through this model; every other role is refused.
        if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable))
            return false;
        const GridColumn* column = m_columns[size_t(index.column())];
        const QString text = value.toInt() == Qt::Checked ? column->valueChecked() : column->valueUnchecked();
        bool written = false;
        app::guarded(this, [&] {
            db::Field& f = m_query->field(fieldOf(index.column()));
            bool number = false;
            const qint64 n = text.toLongLong(&number);
            // The field is written on the query's current record, so the query must stand on the
            // clicked row first.
            m_query->moveTo(index.row());
            // A text such as "1" is written as the number 1 unless the field is a string; one such
            // as "S" is not a number and stays text.
            f.setValue(number && f.dataType() != db::FieldType::String ? QVariant(n) : QVariant(text));
            // Set last, so the result is true only when both the move and the write have returned.
            written = true;
        });
        return written;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return QAbstractTableModel::headerData(section, orientation, role);
        const GridColumn* column = m_columns[size_t(section)];
        if (role == Qt::DisplayRole)
            return column->caption();
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(column->headerAlignment());
        return {};
    }

private:
    void bind()
    {
        // Starts with every column unbound, so a closed query, an empty name or an unknown field
        // leaves -1 and not an index from an earlier binding.
        m_fields.assign(m_columns.size(), -1);
        if (!m_query || !m_query->isActive())
            return;
        for (size_t c = 0; c < m_columns.size(); ++c)
            if (const db::Field* f = m_columns[c]->fieldName().isEmpty() ? nullptr
                                                                          : m_query->findField(m_columns[c]->fieldName()))
                m_fields[c] = f->index();
    }

    void everythingChanged()
    {
        // An empty model has no valid corner cells to report. Reporting changed data instead of a
        // reset lets the view keep its current row and selection.
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    // Not owned here: GridTableView::addColumn makes the view the parent of each column.
    std::vector<GridColumn*> m_columns;
    QPointer<db::Query> m_query;
    // Parallel to m_columns: the field index of each column, or -1.
    std::vector<int> m_fields;
    std::vector<QMetaObject::Connection> m_connections;
};

namespace {

// Draws every cell in the colours the view's custom drawing decides; check
// boxes sit in the middle of their cell and tick on a click anywhere in it.
class CellDelegate final : public QStyledItemDelegate {
public:
    CellDelegate(GridTableView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const GridTableView::CellStyle style = m_view->cellStyle(index.row(), index.column());
        painter->fillRect(o.rect, style.background);
        if (!(o.features & QStyleOptionViewItem::HasCheckIndicator)) {
            // The highlight colours are replaced too, so that a selected cell keeps the colours
            // from cellStyle instead of the palette's own selection colours.
            o.palette.setColor(QPalette::Text, style.text);
            o.palette.setColor(QPalette::HighlightedText, style.text);
            o.palette.setColor(QPalette::Highlight, style.background);
            o.backgroundBrush = style.background;
            o.state &= ~QStyle::State_HasFocus;
            QStyledItemDelegate::paint(painter, o, index);
            return;
        }
        // The box is drawn by hand because the standard delegate would place it at the side of the
        // cell rather than in the middle.
        QStyleOptionButton box;
        const QStyle* s = m_view->style();
        const QSize size(s->pixelMetric(QStyle::PM_IndicatorWidth), s->pixelMetric(QStyle::PM_IndicatorHeight));
        box.rect = QRect(QPoint(0, 0), size);
        box.rect.moveCenter(o.rect.center());
        box.state = QStyle::State_Enabled | (o.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        s->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, m_view);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (!(model->flags(index) & Qt::ItemIsUserCheckable))
            return false;
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The release must still be inside the cell, so dragging off it before letting go
            // cancels the tick.
            toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            return false;
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        }
        if (!toggle)
            return false;
        const bool checked = model->data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
        // The model here is the sorting proxy, which maps the index to its data row before
        // GridColumnModel::setData writes.
        return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

private:
    GridTableView* m_view;
};

} // namespace

GridTableView::GridTableView(QWidget* parent) : QTableView(parent)
{
    m_model = new GridColumnModel(this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_model);
    // Sorts by the raw values that the model returns for this role, not by the displayed texts.
    m_sorted->setSortRole(Qt::EditRole);
    m_sorted->setDynamicSortFilter(true);
    setModel(m_sorted);
    setItemDelegate(new CellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The data set's own order until the user clicks a title.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Switching sorting on sorts at once by the header's indicator, which is why the indicator is
    // cleared first; with section -1 the proxy keeps the source order.
    setSortingEnabled(true);
    // Data sets reopen often; the columns keep their look.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { applyColumns(); });
}

GridTableView::~GridTableView() = default;

int GridTableView::gridColumnCount() const
{
    return int(m_model->columns().size());
}

GridColumn* GridTableView::addColumn(const QString& name)
{
    auto* column = new GridColumn(this);
    column->setObjectName(name);
    // The column joins the model before its changed signal is connected and before applyColumns,
    // which goes through the model's columns.
    m_model->addColumn(column);
    connect(column, &GridColumn::changed, this, [this] {
        m_model->columnsChanged();
        applyColumns();
    });
    applyColumns();
    return column;
}

GridColumn* GridTableView::gridColumn(int index) const
{
    // With three columns, 0 to 2 are accepted; -1 and 3 throw.
    if (index < 0 || index >= gridColumnCount())
        throw db::IndexError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_model->columns()[size_t(index)];
}

void GridTableView::setDataSet(db::Query* query)
{
    QObject::disconnect(m_rowChanged);
    m_query = query;
    m_model->setDataSet(query);
    if (query)
        m_rowChanged = connect(query, &db::Query::rowChanged, this, [this] { followDataSet(); });
    // The model reset has cleared the current cell, so the view is placed on the new query's
    // record here without waiting for its next move.
    followDataSet();
}

void GridTableView::setColumnAutoWidth(bool on)
{
    m_autoWidth = on;
    // The last call wins: turning automatic width on drops an earlier best fit, while a best fit
    // asked for during automatic width takes effect once that is turned off.
    if (on)
        m_bestFit = false;
    applyColumns();
}

void GridTableView::applyBestFit()
{
    m_bestFit = true;
    applyColumns();
}

void GridTableView::applyColumns()
{
    QHeaderView* header = horizontalHeader();
    const bool fit = m_bestFit && !m_autoWidth;
    const int widest = std::max(300, width() * 2 / 3);
    for (int c = 0; c < gridColumnCount(); ++c) {
        const GridColumn* column = m_model->columns()[size_t(c)];
        setColumnHidden(c, !column->isVisible());
        if (m_autoWidth) {
            header->setSectionResizeMode(c, QHeaderView::Stretch);
        } else {
            // The mode is set before the size because a section in Stretch mode cannot be resized
            // from code. Each call starts again from the column's own width, so a width dragged by
            // the user lasts only until the next one.
            header->setSectionResizeMode(c, QHeaderView::Interactive);
            header->resizeSection(c, column->width());
            if (fit && column->isVisible()) {
                resizeColumnToContents(c);
                header->resizeSection(c, std::min(header->sectionSize(c), widest));
            }
        }
    }
    // The last column takes the remaining width only with best fit; under fixed widths the space
    // stays empty.
    header->setStretchLastSection(fit);
}

int GridTableView::displayRowCount() const
{
    return m_sorted->rowCount();
}

int GridTableView::dataRow(int displayRow) const
{
    // If data rows 0, 1 and 2 hold 30, 10 and 20 and are sorted ascending, display row 0 is data
    // row 1. A row out of range gives -1.
    return m_sorted->mapToSource(m_sorted->index(displayRow, 0)).row();
}

int GridTableView::displayRow(int dataRow) const
{
    // The reverse of dataRow: in the same example data row 0 is display row 2. Column 0 serves
    // only to build an index, so without columns the result is -1.
    return m_sorted->mapFromSource(m_model->index(dataRow, 0)).row();
}

int GridTableView::focusedDataRow() const
{
    return currentIndex().isValid() ? dataRow(currentIndex().row()) : -1;
}

GridTableView::CellStyle GridTableView::cellStyle(int row, int column) const
{
    const bool selected = selectionModel() && selectionModel()->isRowSelected(row, QModelIndex());
    CellStyle style{palette().color(selected ? QPalette::HighlightedText : QPalette::Text),
                    palette().color(selected ? QPalette::Highlight : QPalette::Base)};
    // The callback receives the data row, not the display row, and a style already filled with the
    // palette's colours for the selection state.
    if (OnCustomDrawCell)
        OnCustomDrawCell(dataRow(row), column, selected, style);
    return style;
}

void GridTableView::followDataSet()
{
    if (m_syncing || !m_query)
        return;
    const int row = m_query->isActive() && m_query->fetchedCount() > 0 ? m_query->recNo() - 1 : -1;
    // Already on that record: leaving the current cell alone keeps the user's column.
    if (row == focusedDataRow())
        return;
    m_syncing = true;
    if (row < 0) {
        setCurrentIndex(QModelIndex());
    } else {
        int column = currentIndex().isValid() ? currentIndex().column() : 0;
        // With columns 0 and 1 hidden, a start at 0 ends at 2. The search stops at the last column
        // even if that one is hidden.
        while (column < gridColumnCount() - 1 && isColumnHidden(column))
            ++column;
        setCurrentIndex(m_sorted->index(displayRow(row), column));
    }
    m_syncing = false;
}

void GridTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !m_query || !current.isValid())
        return;
    const int row = dataRow(current.row());
    // Moves the query only when the view's record differs from its own; the comparison uses data
    // rows, since after sorting the display row says nothing about the record number.
    if (row < 0 || (m_query->fetchedCount() > 0 && row == m_query->recNo() - 1))
        return;
    m_syncing = true;
    app::guarded(this, [&] { m_query->moveTo(row); });
    m_syncing = false;
}

void GridTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The cell is looked up after the base class has handled the event, so the row reported is the
    // one under the pointer at that moment.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid())
        emit rowDoubleClicked(dataRow(index.row()));
}

} // namespace talmo::widgets
