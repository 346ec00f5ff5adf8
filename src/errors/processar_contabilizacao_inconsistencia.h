#pragma once

#include "forms/single_form5.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class ColunasInconsistencia;
class QFrame;
class QLabel;
class QTableView;

namespace talmo::db {
class Query;
class QueryModel;
} // namespace talmo::db
namespace talmo::i18n {
class LangComponent;
}
namespace talmo::report {
class DataPipeline;
class Label;
class Report;
} // namespace talmo::report
namespace talmo::widgets {
class SpeedButton;
}
namespace Ui {
class TF_ProcessarContabilizacaoInconsistencia;
}

// Lists the inconsistencies the database recorded when its online accounting
// refused a posting, and prints them. Created through talmo::forms::createForm,
// shown and released by the message window.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    // Opens Q_Inconsistencia; its failure ends the creation.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // The company and period lines of the report, read from the session; a
    // failure leaves the lines not yet read empty.
    void FormCreate(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender);
    void RelatorioBeforePrint(QObject* Sender);

    talmo::db::QueryModel* DS_Inconsistencia = nullptr;
    talmo::db::Query* Q_Inconsistencia = nullptr;
    QFrame* ToolButton1 = nullptr;
    talmo::widgets::SpeedButton* B_Imprime = nullptr;
    talmo::report::Report* Relatorio = nullptr;
    talmo::report::DataPipeline* Q_Relatorio = nullptr;
    talmo::report::Label* pplbEmpresa = nullptr;
    talmo::report::Label* pplbPeriodo = nullptr;
    QFrame* cxGrid1 = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;
    QLabel* lbTotal = nullptr; // the footer's count, under "Empresa"
    talmo::i18n::LangComponent* siLang_F_ProcessarContabilizacaoInconsistencia = nullptr;

private:
    void montarRelatorio();
    void atualizarGrade();
    void posicionarTotal();
    void traduzirTextos();

    struct TextoTraduzido {
        QPointer<talmo::report::Label> label;
        QString origem;
    };

    std::unique_ptr<Ui::TF_ProcessarContabilizacaoInconsistencia> ui;
    ColunasInconsistencia* m_colunas = nullptr;
    QFrame* m_rodape = nullptr;
    std::vector<TextoTraduzido> m_textosRelatorio;
    QString sEmpresaContabil;
    QString sPeriodoContabil;
};

extern QPointer<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;
