#pragma once

#include "forms/consult_form5.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class TF_Print_Form5;

namespace talmo::report {
class Report;
}
namespace talmo::widgets {
class SaveDialog;
}
namespace Ui {
class TF_RelatorioExportar;
}

// The export destination dialog: the user picks Excel or PDF and a file,
// and saves; the dialog stays open for another format or file. The export
// runs through a report window of its own (F_Print_Form5), made with the
// dialog and freed with it.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void b_arquivoClick(QObject* Sender);

    QLabel* Label1 = nullptr;
    QComboBox* cxComboFormaExportar = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* caminho = nullptr;
    talmo::widgets::SpeedButton* b_arquivo = nullptr;
    talmo::widgets::SaveDialog* SaveDialog1 = nullptr;

    // What to export, set before the dialog is shown.
    QPointer<talmo::db::Query> Q_Registro;
    QPointer<talmo::report::Report> ppRelatorio;
    int NumeroTotalColunas = 0; // carried for the caller; the Excel export writes every field

private:
    void criarJanelaImpressao();

    std::unique_ptr<Ui::TF_RelatorioExportar> ui;
    std::unique_ptr<TF_Print_Form5> m_printForm;
};

extern QPointer<TF_RelatorioExportar> F_RelatorioExportar;
