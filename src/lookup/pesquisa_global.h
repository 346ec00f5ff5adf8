#pragma once

#include "lookup/lookup_window.h"

#include <QVariant>
#include <QVector>
#include <memory>

class QPushButton;
class QRadioButton;

namespace Ui {
class TF_PesquisaGlobal;
}

// The word-search lookup dialog; one instance for the whole life of the
// library. The caller's statement compares a column with the parameter
// :WordSearch; the dialog fills that parameter from the typed text in one of
// three matching modes and returns one column of the confirmed row, keeping
// all of its columns for GetResults.
class TF_PesquisaGlobal : public talmo::lookup::LookupWindow {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // Set by the caller before Open, with the text and parameters of Query.
    int ResultField = 1;
    bool WordSearch = false;

    // The value of column ResultField of the confirmed row, with the column's
    // own type; null otherwise.
    QVariant Open();
    // Column `index` (1-based) of the last confirmed row; an IndexError
    // outside that row's columns.
    QVariant GetResults(int index) const;

    // Open for a caller that reaches the dialog through Qt's meta-object
    // system (the host): sets the statement, its parameters, ResultField and
    // WordSearch, and returns every column of the confirmed row (null on
    // Cancel). A failure goes to the message window.
    Q_INVOKABLE QVariant Executar(const QString& SQL, const QVariantMap& Params, int ResultField, bool WordSearch);

    void B_PesquisaClick(QObject* Sender);

    talmo::db::QueryModel* DataSource1 = nullptr;
    talmo::widgets::DBGrid* DBGrid1 = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QPushButton* B_Pesquisa = nullptr;
    QAction* Localizar1 = nullptr;
    QAction* Pesquisar1 = nullptr;

protected:
    void FormShow() override;

private:
    void search();
    QString pattern() const;

    std::unique_ptr<Ui::TF_PesquisaGlobal> ui;
    QVector<QVariant> Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
