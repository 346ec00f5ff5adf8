#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class TF_Print_Form5;
class TNumEdit;

namespace talmo::report {
class PageViewer;
class Report;
} // namespace talmo::report
namespace talmo::widgets {
class SpeedButton;
}
namespace Ui {
class TF_Preview;
}

// The library's report preview: generates a report into its page viewer once
// it is shown and lets the user page, zoom, scroll with the keyboard from the
// page box, find a text (Ctrl+F, then F3), print, and save the report as a PDF
// or a spreadsheet.
//
// The first page shows as soon as it is laid out; while the rest is generated
// the status line counts the pages and "Cancelar" (or Esc) stops the run and
// closes the window, keeping nothing of it. Printing and saving wait for the
// whole report.
//
// The caller creates it, calls Execute and releases it afterwards. Errors of
// the report (generating or printing) go to the application's handler; a
// report that fails to generate closes the window, as there is nothing to show.
class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Shows `report` in the viewer, maximised and modal; returns once the
    // window is closed, with the report no longer bound to the viewer.
    void Execute(talmo::report::Report* report);

    // True once the report was generated in this showing of the window.
    bool executed() const { return Executed; }

    // The report window whose export operations save the report shown; without
    // one the window offers no saving.
    void setExportWindow(TF_Print_Form5* window);

    void FormShow(QObject* Sender);
    void NumEdit1Enter(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);
    // True when the key was a paging key of the box (it is then used up).
    bool NumEdit1KeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    void AdrockComboBox1Change(QObject* Sender);
    void ppViewer1PageChange(QObject* Sender);
    void ppViewer1StatusChange(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void B_SalvarClick(QObject* Sender);
    void B_CancelarClick(QObject* Sender);
    // The next (previous) text of the pages holding the text of the find box,
    // from the page shown on, starting over at the end; marked and shown.
    void Localizar(bool forward = true);
    // The page of the text the last search found; 0 when it found none.
    int foundPage() const { return m_found.page; }
    // Closing stops a generation still running.
    void done(int result) override;

    talmo::report::PageViewer* ppViewer1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* L_Status = nullptr;
    QFrame* ToolBar1 = nullptr;
    talmo::widgets::SpeedButton* B_Sair = nullptr;
    talmo::widgets::SpeedButton* B_Imprime = nullptr;
    talmo::widgets::SpeedButton* B_Salvar = nullptr;
    talmo::widgets::SpeedButton* B_Cancelar = nullptr; // shown while the report is generated
    QFrame* ToolButton7 = nullptr;
    QFrame* Panel2 = nullptr;
    talmo::widgets::SpeedButton* SpeedButton3 = nullptr; // first page
    talmo::widgets::SpeedButton* SpeedButton4 = nullptr; // previous page
    TNumEdit* NumEdit1 = nullptr;
    talmo::widgets::SpeedButton* SpeedButton5 = nullptr; // next page
    talmo::widgets::SpeedButton* SpeedButton6 = nullptr; // last page
    QFrame* Panel3 = nullptr;
    QComboBox* AdrockComboBox1 = nullptr;
    QFrame* Panel4 = nullptr;
    QLineEdit* E_Localizar = nullptr;
    talmo::widgets::SpeedButton* B_Localizar = nullptr;
    QLabel* L_Localizado = nullptr; // what the last search found
    QMenu* PopupMenu1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Irparapgina1 = nullptr;
    QAction* Zoom1 = nullptr;
    QAction* Salvar1 = nullptr;
    QAction* Localizar1 = nullptr;
    QAction* LocalizarProxima1 = nullptr;
    QAction* LocalizarAnterior1 = nullptr;
    QAction* N3 = nullptr;
    QAction* Sair1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Found {
        int page = 0;
        int index = -1;
    };
    void generateWhenShown();
    void gotoBoxPage();
    void generatingChanged(bool generating);
    QList<QAction*> menuShortcuts() const;

    std::unique_ptr<Ui::TF_Preview> ui;
    bool Executed = false;
    QPointer<TF_Print_Form5> m_exportWindow;
    Found m_found;
    QString m_foundText;
    QString m_lastSaveFolder;
};

extern QPointer<TF_Preview> F_Preview;
