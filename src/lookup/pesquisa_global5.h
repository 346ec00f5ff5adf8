#pragma once

#include "lookup/lookup_dialog.h"

#include <memory>

namespace Ui {
class TF_PesquisaGlobal5;
}
namespace talmo::widgets {
class SpeedButton;
}

// The lookup dialog the report windows use; one instance for the whole life
// of the library. Beyond listing, searching and sorting a caller's rows it
// starts in a given order, hides ROWID columns (which may still be returned)
// and takes the only row a search finds as the user's choice.
class TF_PesquisaGlobal5 : public talmo::lookup::LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // Shows the rows of `SQL` (any SELECT; it runs as a derived table) and
    // returns the value of column `ResultField` (1-based, ROWID counted) of
    // the row the user confirms, with the column's own type; null on Cancel,
    // Esc or an empty result.
    // - `DefaultField`: 1-based place of the column preselected in the search
    //   panel (ROWID counted); outside the list, none.
    // - `DefaultOperator`: 1-based place in "Iniciado", "Finalizado",
    //   "Contendo", "=", "<", "<=", ">", ">=", "<>"; outside the list, none.
    // - `Style`: pgWordSearch shows the search panel; pgSingle only the rows.
    // - `OrderField`: the result column the rows start ordered by, as the
    //   statement names it (alias); empty: the statement's own order.
    // A search that finds exactly one row returns it at once. A column named
    // ROWID is hidden from grid and column list, yet can be returned.
    // A statement that fails to open raises the database's error
    // (talmo::db::DatabaseError) and shows nothing; the dialog is modal and
    // its rows are closed however the call ends.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);

    // Open for a caller that reaches the dialog through Qt's meta-object
    // system (the host): a failure goes to the message window, the result is then null.
    Q_INVOKABLE QVariant Executar(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  int Style, const QString& OrderField);

    void B_LocalizaClick(QObject* Sender);

    talmo::widgets::SpeedButton* B_Localiza = nullptr;
    QAction* Localizar1 = nullptr;

protected:
    void fillColumnList(int defaultField) override;
    void queryOpened() override;
    void searched() override;
    void FormShow() override;

private:
    std::unique_ptr<Ui::TF_PesquisaGlobal5> ui;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
