#pragma once

#include "lookup/pesquisa_style.h"

#include <QDialog>
#include <QVariant>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;

namespace talmo::db {
class Query;
class QueryModel;
} // namespace talmo::db
namespace talmo::widgets {
class DBGrid;
class SpeedButton;
} // namespace talmo::widgets
namespace talmo::forms {
enum class CaseMode;
}

namespace talmo::lookup {

// What the two lookup dialogs over a caller's SELECT share: the statement
// wrapped as a derived table with the filter and order markers after it, the
// search panel (column, operator, text, case mode) that rewrites only the
// filter, the title click that rewrites only the order, and the keys and
// popup items that search, confirm and cancel.
class LookupDialog : public QDialog {
    Q_OBJECT
public:
    ~LookupDialog() override;

    // The predicate of a search for an operator text and a value.
    QString Predicado(const QString& operador, const QString& valor) const;

    talmo::db::Query* Query = nullptr;
    talmo::db::QueryModel* DataSource1 = nullptr;
    talmo::widgets::DBGrid* DBGrid1 = nullptr;
    QFrame* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    talmo::widgets::SpeedButton* B_OK = nullptr;
    talmo::widgets::SpeedButton* B_Cancela = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QLabel* L_Status = nullptr; // says when a search found nothing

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
    // its controls; `searchCaption` is the popup item that runs the search.
    void setUpControls(const Controls& controls, const QString& searchCaption);

    // The steps of Open; the dialog's own steps come through the hooks below.
    QVariant openLookup(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                        const QString& orderField);

    // The search with the panel's column, operator, text and case mode.
    void search();
    talmo::forms::CaseMode caseMode() const;
    bool openedForSearch() const { return m_openedForSearch; }

    // Fills the column list from the opened result and preselects `defaultField` (1-based).
    virtual void fillColumnList(int defaultField);
    // After every opening of the query.
    virtual void queryOpened() {}
    // After a search has opened its rows.
    virtual void searched() {}
    // Where the focus goes when the dialog shows.
    virtual void focusOnShow() = 0;

    void showEvent(QShowEvent* event) override;

    QAction* m_searchAction = nullptr;

private:
    void titleClick(int column);
    QVariant result(int resultField);

    QWidget* m_searchButton = nullptr;
    bool m_openedForSearch = false;
    bool m_placed = false;
};

} // namespace talmo::lookup
