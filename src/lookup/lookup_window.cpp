/*
 * Builds the common frame of a lookup dialog: its query, toolbar buttons, popup menu with
 * shortcuts, status line and first placement. A subclass calls setUpFrame once its controls exist,
 * and only then addSearchItem or enableWhileText, which use the popup menu and the search text it
 * stores. Each showing by the program ends in the subclass's FormShow.
 */
#include "lookup/lookup_window.h"

#include "lookup/lookup_fields.h"
#include "platform/app/exception_guard.h"
#include "platform/db/query.h"
#include "platform/db/query_model.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/speed_button.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>

namespace talmo::lookup {

LookupWindow::LookupWindow(QWidget* parent) : QDialog(parent)
{
    // setWindowFlags replaces the whole set, so each wanted title bar button has to be named.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMaximizeButtonHint);
    Query = new db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
}

LookupWindow::~LookupWindow() = default;

void LookupWindow::setUpFrame(const Frame& f)
{
    m_rows = f.rows;
    Panel1 = f.panel;
    Word_Search = f.text;
    B_OK = f.ok;
    B_Cancela = f.cancel;

    // Appends to the dialog's box layout, so that layout must already exist.
    L_Status = addStatusLine(this);
    B_OK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    B_Cancela->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    B_OK->OnClick = [this](QObject*) { accept(); };
    B_Cancela->OnClick = [this](QObject*) { reject(); };

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    OK1 = PopupMenu1->addAction(QStringLiteral("OK"));
    OK1->setObjectName(QStringLiteral("OK1"));
    // Return is the main key and Enter the one on the numeric keypad; Qt tells them apart.
    OK1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = PopupMenu1->addAction(QStringLiteral("Cancela"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(Qt::Key_Escape);
    // Esc anywhere in the dialog; Enter confirms in the rows only, since in
    // the search text it searches.
    addAction(Cancela1);
    // Limits the keys to the widget holding the action, here the rows.
    OK1->setShortcutContext(Qt::WidgetShortcut);
    m_rows->addAction(OK1);
    connect(OK1, &QAction::triggered, this, &QDialog::accept);
    connect(Cancela1, &QAction::triggered, this, &QDialog::reject);
    // The rows and the panel open the same menu; the position arrives in the coordinates of the
    // clicked widget, hence the mapping.
    for (QWidget* w : {static_cast<QWidget*>(m_rows), static_cast<QWidget*>(Panel1)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { PopupMenu1->exec(w->mapToGlobal(at)); });
    }
}

db::QueryModel* LookupWindow::bindGrid(widgets::DBGrid* grid)
{
    auto* source = new db::QueryModel(Query, this);
    source->setObjectName(QStringLiteral("DataSource1"));
    grid->setDataSource(source);
    return source;
}

QAction* LookupWindow::addSearchItem(const QString& caption, const QList<QKeySequence>& keys, QWidget* scope,
                                     std::function<void()> run)
{
    auto* item = new QAction(caption, PopupMenu1);
    // The caption without its mnemonic mark, plus "1": "&Abc" becomes "Abc1".
    item->setObjectName(QString(caption).remove(u'&') + u'1');
    item->setShortcuts(keys);
    PopupMenu1->insertAction(OK1, item);
    // An action's default context is the whole window, which already suits a scope that is the
    // dialog itself.
    if (scope != this)
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut context is judged by the widgets an action belongs to, so the scope must hold
    // it as well as the menu.
    scope->addAction(item);
    connect(item, &QAction::triggered, this, [this, run = std::move(run)] { app::guarded(this, run); });
    return item;
}

void LookupWindow::enableWhileText(widgets::SpeedButton* button)
{
    // Fires only on a change of text, so the button's state before the first change is not set
    // here.
    connect(Word_Search, &QLineEdit::textChanged, this,
            [button](const QString& text) { button->setEnabled(!text.isEmpty()); });
}

void LookupWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window, and
    // must not run FormShow again.
    if (event->spontaneous())
        return;
    // Centred once only, so a dialog shown again stays where the user moved it.
    if (!m_placed) {
        m_placed = true;
        // With an available area of 1920 by 1080 at the origin and a 400 by 300 dialog, the
        // centres (959, 539) and (199, 149) give the position (760, 390).
        if (const QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
    app::guarded(this, [this] { FormShow(); });
}

} // namespace talmo::lookup
