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

    // The value of column `ResultField` (1-based) of the confirmed row, with
    // the column's own type; null on Cancel or an empty result. `OrderField`
    // names the column of the first order (empty: none). A statement that
    // fails to open raises the database's error and shows nothing.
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
    void focusOnShow() override;

private:
    std::unique_ptr<Ui::TF_PesquisaGlobal5> ui;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
