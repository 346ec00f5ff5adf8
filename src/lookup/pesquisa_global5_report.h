#pragma once

#include "lookup/column_search_dialog.h"
#include "lookup/pesquisa_style.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class QCheckBox;

namespace Ui {
class TF_PesquisaGlobal5Report;
}
namespace talmo::widgets {
class GridColumn;
class GridTableView;
class SpeedButton;
} // namespace talmo::widgets

// How a caller describes a call of the report lookup; LimparParametros puts
// every field back to the value given here.
struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;     // 1-based, counted without the selection column
    QVariant DefaultField = 2;    // 1-based position in the column list
    QVariant DefaultOperator = 3; // 1-based position in the operator list ("Contendo")
    QString nomeCampoAtivo;       // the active-flag column, in capitals; empty: none
    pgStyle Style = pgWordSearch; // carried along; the search panel always shows
    bool utilizaMultiplasSelecao = false;
};

// The report lookup; one instance for the whole life of the library. It
// lists a caller's rows, searches them, can restrict them to active or
// inactive records by a flag column (inactive rows in red) and returns the
// chosen values as texts: one row, or in multi-select mode every row whose
// SEL column the user ticked. Ticks stay in memory and are never written.
class TF_PesquisaGlobal5Report : public talmo::lookup::ColumnSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    // The caller fills it before every Open: each Open ends by resetting it.
    TParametrosPesquisa parametrosPesquisa;
    void LimparParametros();

    // The chosen values on OK (possibly none); nothing on Cancel. A failure
    // resets the parameters and raises its error: no list is ever taken
    // from a call that failed.
    std::optional<QStringList> Open();

    // Open for a caller that reaches the dialog through Qt's meta-object
    // system (the host), with the parameters by field name: the list, or
    // null on Cancel; a failure goes to the message window.
    Q_INVOKABLE QVariant Executar(const QVariantMap& parametros);

    void B_LocalizaClick(QObject* Sender);
    void b_SelecionarTodosClick(QObject* Sender);
    void b_DesmarcarTodosClick(QObject* Sender);
    void b_InverterSelecaoClick(QObject* Sender);

    QFrame* cxGrid1 = nullptr;
    talmo::widgets::GridTableView* cxGrid1DBTableView1 = nullptr;
    talmo::widgets::GridColumn* grdColunSelecionado = nullptr;
    talmo::widgets::GridColumn* grdAtivo = nullptr;
    QFrame* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    QFrame* pnlMultiplasSelecao = nullptr;
    talmo::widgets::SpeedButton* b_SelecionarTodos = nullptr;
    talmo::widgets::SpeedButton* b_DesmarcarTodos = nullptr;
    talmo::widgets::SpeedButton* b_InverterSelecao = nullptr;
    talmo::widgets::SpeedButton* B_Localiza = nullptr;
    QAction* Localizar1 = nullptr;

public slots:
    void done(int result) override;

protected:
    void FormShow() override;
    void validateSearch() override;
    QStringList searchStatement(const QString& filterLine) override;
    void searched() override;

private:
    void PrepararConsulta();
    void showAndSearch();
    QStringList chosenValues();
    void writeSelection(int (*value)(int sel));
    void drawCell(int dataRow, bool selected, QColor& text, QColor& background) const;
    bool activeFilterShown() const;

    std::unique_ptr<Ui::TF_PesquisaGlobal5Report> ui;
    QString m_activeField; // the result's name of the active flag column
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
