#pragma once

#include "forms/single_form5.h"

class QFrame;
class QTableView;

namespace talmo::db {
class Query;
}
namespace talmo::textprint {
class PrintDialog;
}
namespace Ui {
class TF_Consult_Form5;
}

// A consultation window: a grid over a query that the user re-sorts on the
// server by clicking a column title, a find button and room for detail,
// print and chart buttons that derived windows bind or hide.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    // Takes the focus from the field being left, which validates itself;
    // derived windows call it first, then search.
    virtual void B_LocalizaClick(QObject* Sender);

    // Re-sorts the data set on the server by the clicked column: its text
    // gets a new ORDER BY part (the WHERE part is kept) and is reopened,
    // under the wait cursor. A failure to reopen propagates.
    void CliqueTitulo(talmo::db::Query* dataSet, const QString& fieldName);
    // Title clicks of a grid whose columns are the data set's fields.
    void bindTitleClick(QTableView* grid, talmo::db::Query* dataSet);

    QFrame* ToolButton1 = nullptr;
    talmo::widgets::SpeedButton* B_Localiza = nullptr;
    talmo::widgets::SpeedButton* b_detalhe = nullptr;
    talmo::widgets::SpeedButton* b_imprime = nullptr;
    talmo::widgets::SpeedButton* b_grafico = nullptr;
    talmo::textprint::PrintDialog* PrintDialog1 = nullptr;

private:
    std::unique_ptr<Ui::TF_Consult_Form5> ui;
};

extern QPointer<TF_Consult_Form5> F_Consult_Form5;
