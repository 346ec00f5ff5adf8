/*
 * Free functions that hold the window behaviour shared by the framework: filling the toolbar and
 * client area, placing a window at its first show, handling Enter and leaving the active field.
 * They keep no state and work on the widgets passed in.
 */
#include "forms/form5_frame.h"

#include "platform/app/exception_guard.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

namespace talmo::forms {

void addToToolBar(QWidget* toolBar, QWidget* item)
{
    auto* layout = qobject_cast<QBoxLayout*>(toolBar->layout());
    Q_ASSERT(layout);
    // With four items, the spacer included, the new one goes in at index 3; an empty layout gives
    // 0.
    layout->insertWidget(std::max(0, layout->count() - 1), item);
}

void setClient(QWidget* clientArea, QWidget* content)
{
    auto* layout = qobject_cast<QBoxLayout*>(clientArea->layout());
    Q_ASSERT(layout);
    layout->addWidget(content);
}

void settleOnFirstShow(QWidget* window, bool sizeable)
{
    if (!sizeable)
        window->setFixedSize(window->size());
    const QScreen* screen = window->screen();
    if (!screen || window->testAttribute(Qt::WA_Moved))
        return;
    const QRect available = screen->availableGeometry();
    // Moves by the distance between the two centres, so the title bar and borders count in the
    // centring.
    window->move(window->pos() + available.center() - window->frameGeometry().center());
    window->setAttribute(Qt::WA_Moved, false); // not a place the window was given
}

namespace {

// Climbs from the widget through its parents, because the focus may be on an editor inside the
// grid. The window itself is not tested.
template <class T>
T* enclosing(QWidget* widget, const QWidget* window)
{
    for (QWidget* w = widget; w && w != window; w = w->parentWidget())
        if (auto* found = qobject_cast<T*>(w))
            return found;
    return nullptr;
}

} // namespace

bool enterMovesToNextField(QWidget* window, QChar& key)
{
    if (key != QChar(13))
        return false;
    QWidget* active = window->focusWidget();
    if (auto* grid = enclosing<QAbstractItemView>(active, window)) {
        QAbstractItemModel* model = grid->model();
        if (model) {
            const QModelIndex current = grid->currentIndex();
            // With six columns, column 5 goes back to 0 in the same row; with no current cell,
            // column -1 becomes 0 and row -1 becomes 0.
            const int next = current.column() < model->columnCount() - 1 ? current.column() + 1 : 0;
            grid->setCurrentIndex(model->index(std::max(current.row(), 0), next));
        }
        return false;
    }
    if (enclosing<QPlainTextEdit>(active, window) || enclosing<QTextEdit>(active, window))
        return false;
    key = QChar();
    return true;
}

void clearActiveControl(QWidget* window)
{
    QWidget* active = window->focusWidget();
    if (!active)
        return;
    // Must exist before the focus is cleared: it holds an exception raised inside Qt's event
    // delivery until it can be thrown again from here.
    app::ExceptionCapture capture;
    active->clearFocus();
    capture.rethrowIfCaught();
}

} // namespace talmo::forms
