#pragma once

#include "lookup/lookup_dialog.h"

#include <memory>

class QPushButton;

namespace Ui {
class TF_PesquisaGlobal2;
}

// The lookup dialog over any query; one instance for the whole life of the
// library. It lists a caller's rows, searches and sorts them, and returns
// one column of the row the user confirms.
class TF_PesquisaGlobal2 : public talmo::lookup::LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    // The value of column `ResultField` (1-based) of the confirmed row, with
    // the column's own type; null on Cancel or an empty result. A statement
    // that fails to open raises the database's error and shows nothing.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    // Open for a caller that reaches the dialog through Qt's meta-object
    // system (the host): a failure goes to the message window, the result is then null.
    Q_INVOKABLE QVariant Executar(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  int Style);

    void B_PesquisaClick(QObject* Sender);

    QPushButton* B_Pesquisa = nullptr;

protected:
    void FormShow() override;

private:
    std::unique_ptr<Ui::TF_PesquisaGlobal2> ui;
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
