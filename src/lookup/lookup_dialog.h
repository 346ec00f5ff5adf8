#pragma once

#include "lookup/column_search_dialog.h"
#include "lookup/pesquisa_style.h"

#include <QVariant>

namespace talmo::widgets {
class DBGrid;
class SpeedButton;
} // namespace talmo::widgets

namespace talmo::lookup {

// What the two lookup dialogs over a caller's SELECT share: the statement
// wrapped as a derived table with the filter and order markers after it,
// listed in a grid whose title click rewrites only the order.
class LookupDialog : public ColumnSearchDialog {
    Q_OBJECT
public:
    ~LookupDialog() override;

    talmo::db::QueryModel* DataSource1 = nullptr;
    talmo::widgets::DBGrid* DBGrid1 = nullptr;

protected:
    struct Controls {
        talmo::widgets::DBGrid* grid;
        QFrame* panel;
        QComboBox* columns;
        QComboBox* operators;
        QLineEdit* text;
        QRadioButton* upper;
        QRadioButton* lower;
        QRadioButton* identical;
        talmo::widgets::SpeedButton* ok;
        talmo::widgets::SpeedButton* cancel;
        QWidget* searchButton;
    };

    explicit LookupDialog(QWidget* parent);
    // After the window definition is set up: binds the shared behaviour to
    // its controls; `searchCaption` is the popup item that runs the search (F3).
    void setUpControls(const Controls& controls, const QString& searchCaption);

    // The steps of Open; the dialog's own steps come through the hooks below.
    QVariant openLookup(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                        const QString& orderField);

    bool openedForSearch() const { return m_openedForSearch; }

    // Fills the column list from the opened result and preselects `defaultField` (1-based).
    virtual void fillColumnList(int defaultField);
    // After every opening of the query.
    virtual void queryOpened() {}

    QAction* m_searchAction = nullptr;

private:
    void titleClick(int column);

    QWidget* m_searchButton = nullptr;
    bool m_openedForSearch = false;
};

} // namespace talmo::lookup
