#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QList>

#include <functional>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;

namespace talmo::db {
class Query;
class QueryModel;
} // namespace talmo::db
namespace talmo::widgets {
class DBGrid;
class SpeedButton;
} // namespace talmo::widgets

namespace talmo::lookup {

// What every lookup dialog is made of: its query, a read-only list of rows,
// a search panel with the typed text, OK and Cancel in the toolbar, the
// popup menu whose items carry the keys (search, Enter in the rows to
// confirm, Esc to cancel), a status line that speaks when a search finds
// nothing, and a first showing centred on the screen.
class LookupWindow : public QDialog {
    Q_OBJECT
public:
    ~LookupWindow() override;

    talmo::db::Query* Query = nullptr;
    QFrame* Panel1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    talmo::widgets::SpeedButton* B_OK = nullptr;
    talmo::widgets::SpeedButton* B_Cancela = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QLabel* L_Status = nullptr; // says when a search found nothing

protected:
    struct Frame {
        QTableView* rows;
        QFrame* panel;
        QLineEdit* text;
        talmo::widgets::SpeedButton* ok;
        talmo::widgets::SpeedButton* cancel;
    };

    explicit LookupWindow(QWidget* parent);
    // After the window definition is set up.
    void setUpFrame(const Frame& frame);
    QTableView* rowsView() const { return m_rows; }

    // A grid over the query through a data source named "DataSource1".
    talmo::db::QueryModel* bindGrid(talmo::widgets::DBGrid* grid);

    // A popup item that runs `run` (guarded) on its keys, placed before "OK":
    // keys anywhere in the dialog when `scope` is the dialog, else only while
    // the focus is inside `scope`.
    QAction* addSearchItem(const QString& caption, const QList<QKeySequence>& keys, QWidget* scope,
                           std::function<void()> run);

    // The button waits for a text; the keys search even without one.
    void enableWhileText(talmo::widgets::SpeedButton* button);

    // Where the focus goes and what runs each time the dialog shows.
    virtual void FormShow() = 0;
    void showEvent(QShowEvent* event) override;

private:
    QTableView* m_rows = nullptr;
    bool m_placed = false;
};

} // namespace talmo::lookup
