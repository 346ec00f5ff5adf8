#pragma once

#include "lookup/lookup_window.h"

class QComboBox;
class QRadioButton;

namespace talmo::forms {
enum class CaseMode;
}

namespace talmo::lookup {

// A lookup whose statement carries the filter and order markers and is
// searched by column, operator, text and case mode: a search rewrites only
// the filter region, Enter in the search text searches and then hands the
// focus to the rows.
class ColumnSearchDialog : public LookupWindow {
    Q_OBJECT
public:
    // The predicate of a search for an operator text and a value.
    QString Predicado(const QString& operador, const QString& valor) const;

    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;

protected:
    struct SearchPanel {
        QComboBox* columns;
        QComboBox* operators;
        QRadioButton* upper;
        QRadioButton* lower;
        QRadioButton* identical;
    };

    using LookupWindow::LookupWindow;
    // After setUpFrame.
    void setUpSearchPanel(const SearchPanel& panel);

    talmo::forms::CaseMode caseMode() const;
    void search();

    // Before anything changes: may refuse the search (silent abort).
    virtual void validateSearch() {}
    // The statement a search opens, given its filter line.
    virtual QStringList searchStatement(const QString& filterLine);
    // After a search has opened its rows.
    virtual void searched() {}

    // A single match is the user's choice; with more, the first row is
    // current and the search ends silently.
    void takeSingleMatch();
};

} // namespace talmo::lookup
