#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QTableView>
#include <functional>

class QSortFilterProxyModel;

namespace talmo::db {
class Query;
}

namespace talmo::widgets {

class GridColumnModel;

// A column of a grid-suite table view, bound to a field of the view's data
// set by name; unbound, it shows nothing. A check-box column shows a tick
// where the field holds `valueChecked` and, when editable, writes
// `valueChecked` or `valueUnchecked` on a click or the space bar.
class GridColumn : public QObject {
    Q_OBJECT
public:
    explicit GridColumn(QObject* parent = nullptr) : QObject(parent) {}

    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    int width() const { return m_width; }
    void setWidth(int width);
    Qt::Alignment headerAlignment() const { return m_headerAlignment; }
    void setHeaderAlignment(Qt::Alignment alignment);
    bool isCheckBox() const { return m_checkBox; }
    void setCheckBox(const QString& valueChecked, const QString& valueUnchecked);
    QString valueChecked() const { return m_checked; }
    QString valueUnchecked() const { return m_unchecked; }

signals:
    void changed();

private:
    QString m_fieldName;
    QString m_caption;
    bool m_visible = true;
    bool m_editable = false;
    int m_width = 64;
    Qt::Alignment m_headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_checkBox = false;
    QString m_checked;
    QString m_unchecked;
};

// The grid suite's table view over a data set: a fixed list of columns that
// bind to fields by name, rows the user may sort by clicking a title (the
// data set keeps its own order), the focused row kept in step with the data
// set's current record, and custom drawing of every cell.
class GridTableView : public QTableView {
    Q_OBJECT
public:
    explicit GridTableView(QWidget* parent = nullptr);
    ~GridTableView() override;

    // Adds a column at the end; the view owns it.
    GridColumn* addColumn(const QString& name);
    int gridColumnCount() const;
    // The column at `index`; an IndexError past the end.
    GridColumn* gridColumn(int index) const;

    void setDataSet(db::Query* query);
    db::Query* dataSet() const { return m_query; }

    // Columns share the grid's width, or keep their own widths.
    void setColumnAutoWidth(bool on);
    bool columnAutoWidth() const { return m_autoWidth; }
    // Without automatic widths: fits every visible column to its title and
    // contents, now and each time the data set reopens, none wider than two
    // thirds of the grid; the last visible column takes the rest of the width.
    void applyBestFit();

    // Rows in the order the grid shows them, as rows of the data set.
    int displayRowCount() const;
    int dataRow(int displayRow) const;
    int displayRow(int dataRow) const;
    // The focused row as a data set row, or -1.
    int focusedDataRow() const;

    struct CellStyle {
        QColor text;
        QColor background;
    };
    // Decides the colours of a cell before it is drawn; the grid then fills
    // the cell with the background and draws its text itself.
    using CustomDrawCell = std::function<void(int dataRow, int column, bool selected, CellStyle& style)>;
    CustomDrawCell OnCustomDrawCell;
    CellStyle cellStyle(int displayRow, int column) const;

signals:
    // A double click on a row of data.
    void rowDoubleClicked(int dataRow);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void applyColumns();
    void followDataSet();

    QPointer<db::Query> m_query;
    GridColumnModel* m_model = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
    QMetaObject::Connection m_rowChanged;
    bool m_autoWidth = true;
    bool m_bestFit = false;
    bool m_syncing = false;
};

} // namespace talmo::widgets
