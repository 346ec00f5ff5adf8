#pragma once

#include "forms/print_form5.h"
#include "reports/commission/commission_queries.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class TNumEdit;

namespace talmo::db {
class Database;
class Query;
} // namespace talmo::db
namespace talmo::report {
class Report;
}
namespace talmo::reports {
class CommissionReports;
struct CommissionHeader;
} // namespace talmo::reports
namespace talmo::widgets {
class DateEdit;
class SpeedButton;
} // namespace talmo::widgets
namespace Ui {
class TF_RComissoesLiquidacaoNovo;
}

// The commission-by-settlement window: the clerk picks company, sales team,
// agent, settlement period and rate, previews or prints the analytic or the
// synthetic report, looks at the layout of the commission file, and writes
// one agent's file.
//
// Create it with talmo::forms::createForm, so that the report buttons are
// guarded. A validation shows its message, puts the focus back on the field
// and ends the action silently.
class TF_RComissoesLiquidacaoNovo : public TF_Print_Form5 {
    Q_OBJECT
public:
    // `database`: where its statements run; the data module's by default.
    explicit TF_RComissoesLiquidacaoNovo(QWidget* parent = nullptr, talmo::db::Database* database = nullptr);
    ~TF_RComissoesLiquidacaoNovo() override;

    void FormShow(QObject* Sender) override;
    void edtEquipeVendaExit(QObject* Sender);
    void edtEquipeVendaKeyPress(QObject* Sender, QChar& Key);
    void btnEquipeVendaClick(QObject* Sender);
    void edtAgenteVendaExit(QObject* Sender);
    void btnAgenteVendaClick(QObject* Sender);
    void NumEdit2Exit(QObject* Sender);
    // B_Visualiza previews, B_Imprime prints.
    void B_VisualizaClick(QObject* Sender) override;
    void B_ExportarClick(QObject* Sender);
    void b_layout_arquivoClick(QObject* Sender);
    // Writes the chosen agent's file; false when it was not written (the
    // clerk has been told why).
    bool CriarArquivo(int qtdColunas, const QString& caminhoArquivo, const QString& NomeArquivo);

    // For a host that drives the window through the meta-object system: the
    // report of the print option to a PDF file, and the agent's commission
    // file, with the filter as the controls stand. Empty when done, else what
    // went wrong (validation messages are shown as for a click).
    Q_INVOKABLE QString GerarPdf(const QString& caminho);
    Q_INVOKABLE QString GerarArquivo(const QString& caminho);

    // What the controls stand for now.
    talmo::reports::CommissionFilter filtro() const;
    talmo::reports::CommissionHeader cabecalho() const;
    // The file name the save dialog proposes.
    Q_INVOKABLE QString nomeArquivoPadrao() const;

    QComboBox* DBLookupComboBox1 = nullptr;
    QLineEdit* edtEquipeVenda = nullptr;
    talmo::widgets::SpeedButton* btnEquipeVenda = nullptr;
    QLabel* txtEquipeVenda = nullptr;
    TNumEdit* edtAgenteVenda = nullptr;
    talmo::widgets::SpeedButton* btnAgenteVenda = nullptr;
    QLabel* txtAgenteVenda = nullptr;
    talmo::widgets::DateEdit* cxDateEdit1 = nullptr;
    talmo::widgets::DateEdit* cxDateEdit2 = nullptr;
    TNumEdit* NumEdit2 = nullptr;
    QLabel* lbAliquota = nullptr;
    QGroupBox* rgOpcaoImpressao = nullptr;
    QGroupBox* rgAgrupamento = nullptr;
    QCheckBox* ckbQuebrarPaginaAgenteVenda = nullptr;
    QLabel* LbGauge = nullptr;
    QProgressBar* Gauge1 = nullptr;
    talmo::widgets::SpeedButton* b_layout_arquivo = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
    talmo::db::Query* Q_Empresa = nullptr;
    talmo::report::Report* ppLayout = nullptr;
    talmo::reports::CommissionReports* Relatorios = nullptr;

    double FIDEquipeVenda = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing keeps the clerk's choices for the next opening.
    void hideEvent(QHideEvent* event) override;

private:
    enum class Destino { Tela, Impressora, Pdf };
    // The end date before the start: the clerk is told, the action ends.
    void verificarPeriodo();
    void executarRelatorio(QObject* Sender, Destino destino, const QString& arquivoPdf = {});
    QString texto(const char* fonte) const;
    int indiceSelecionado(const QGroupBox* grupo) const;
    QVariant pesquisar(const QString& sql, int DefaultField, int DefaultOperator);
    // The company, period, rate, kind, grouping and page break the connected
    // user left the window with, back in the controls; and kept again.
    void restaurarEscolhas();
    void guardarEscolhas();
    QString usuario();

    std::unique_ptr<Ui::TF_RComissoesLiquidacaoNovo> ui;
    talmo::db::Database* m_database;
    QString m_ultimaPasta;
    QString m_usuario;
    bool m_saindo = false;
};

// Refers to the window of the latest call; empty once that window is freed.
extern QPointer<TF_RComissoesLiquidacaoNovo> F_RComissoesLiquidacaoNovo;
