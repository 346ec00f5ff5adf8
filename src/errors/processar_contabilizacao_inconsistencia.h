#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QTableView;

namespace talmo::db {
class Query;
class QueryModel;
} // namespace talmo::db

namespace Ui {
class TF_ProcessarContabilizacaoInconsistencia;
}

// Lists the inconsistencies the database recorded when its online accounting
// refused a posting. Created, shown and released by the message window.
class TF_ProcessarContabilizacaoInconsistencia : public QDialog {
    Q_OBJECT
public:
    // Opens Q_Inconsistencia; its failure ends the creation.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    talmo::db::QueryModel* DS_Inconsistencia = nullptr;
    talmo::db::Query* Q_Inconsistencia = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;
    QLabel* lbTotal = nullptr;

private:
    void atualizarGrade();

    std::unique_ptr<Ui::TF_ProcessarContabilizacaoInconsistencia> ui;
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
