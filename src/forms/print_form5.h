#pragma once

#include "platform/app/notify_event.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QFrame;

namespace talmo::db {
class Query;
}
namespace talmo::i18n {
class LangComponent;
}
namespace talmo::report {
class Report;
}
namespace talmo::textprint {
class PrintDialog;
}
namespace talmo::widgets {
class SpeedButton;
}
namespace talmo::xlsx {
class XlsFile;
}
namespace Ui {
class TF_Print_Form5;
}

// The base of the report windows: the report toolbar, Enter moving between
// fields, the texts in the language the data module's dispatcher selects, and
// a guard that keeps a report from starting twice.
//
// A derived window binds its report handler to B_Visualiza->OnClick and
// B_Imprime->OnClick in its constructor (one handler may serve both and tell
// them apart by the sender). Created through talmo::forms::createForm, the
// base's FormCreate then puts the guard in front of those handlers: the field
// being left validates itself first, a click while a report of this window is
// still being produced is ignored, and the guard is reset however the handler
// ends.
class TF_Print_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_SairClick(QObject* Sender);
    // Bound to the report buttons until a derived window binds its own; they
    // do nothing, so that derived handlers may call them as inherited.
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);
    // Printer set-up and close, for derived windows to bind.
    void B_ConfiguraClick(QObject* Sender);
    void ToolButton6Click(QObject* Sender);
    // Shows the report in a preview window of this window's, modally, and
    // releases the window once it closes, however the preview ended.
    void Preview(QObject* Sender, talmo::report::Report* Report);

    // The area under the toolbar, and the window's own controls put into it.
    QWidget* clientArea() const;
    void setClient(QWidget* content);
    // A toolbar button after the divider, or after the last one added.
    void addToolButton(QWidget* item);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QFrame* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    talmo::widgets::SpeedButton* B_Visualiza = nullptr;
    talmo::widgets::SpeedButton* B_Imprime = nullptr;
    talmo::widgets::SpeedButton* B_Exportar = nullptr; // hidden unless a window shows it
    talmo::widgets::SpeedButton* B_Envia = nullptr;    // hidden
    talmo::widgets::SpeedButton* B_Sair = nullptr;
    QFrame* ToolButton1 = nullptr;
    talmo::textprint::PrintDialog* PrintDialog1 = nullptr;
    talmo::i18n::LangComponent* siLang_F_Print_Form5 = nullptr;

    // Export. Each asks before replacing a file, and writes its file beside
    // the target and moves it into place once complete: a failure leaves an
    // earlier file as it was. Long exports show a progress that can cancel.
    //
    // The first NumeroTotalColunas fields (0: all) of the query's rows to a
    // workbook, the columns widened to their titles and values; then says so.
    // Failures propagate.
    void exportar_excel(talmo::db::Query* Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // Every field to a workbook through XLS, sheet "Relatório"; a failure is
    // told in a message. Then offers to open the file.
    void exportar_excel2(talmo::db::Query* Q_Registro, const QString& caminho);
    // The report rendered to a PDF file; then says so. The report's device,
    // file and print dialog are as before afterwards. Failures propagate.
    void exportar_pdf(talmo::report::Report* ppRelatorio, const QString& caminho);
    // Lets the user choose the format and the file: the export destination
    // dialog, modal.
    void exportar_relatorio(talmo::db::Query* Q_Registro, talmo::report::Report* ppRelatorio, int NumeroTotalColunas);

    talmo::xlsx::XlsFile* XLS = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows the file in the desktop's application for it, or tells that there is none.
    void abrir_planilha(const QString& caminho);
    void botaoRelatorio(QObject* Sender, const talmo::app::NotifyEvent& handler);

    std::unique_ptr<Ui::TF_Print_Form5> ui;
    bool BotaoClicado = false;
    talmo::app::NotifyEvent EventoVisualizaFilho;
    talmo::app::NotifyEvent EventoImprimeFilho;
    bool m_shown = false;
};

extern QPointer<TF_Print_Form5> F_Print_Form5;
