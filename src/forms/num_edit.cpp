/*
 * A line edit for numbers that filters what is entered and shows a formatted number while it lacks
 * the focus. Keys, pastes and drops are tried on a NumEditState copy of the text and selection,
 * and reach the edit only if the result is accepted and fits the box. Gaining the focus normalizes
 * and selects the text; leaving checks the range and takes the focus back when the value is
 * outside it. The raw text stays the only store of the value, and formatting for display happens
 * in painting.
 */
#include "forms/num_edit.h"

#include "platform/app/exception_guard.h"
#include "platform/widgets/key_preview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <memory>

using talmo::forms::NumEditState;

namespace {

bool windowSwitch(Qt::FocusReason reason)
{
    // The window losing or regaining activation, or a menu opening, is no
    // move between fields: no enter or exit handling.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(NumEditState::fixedText(0, FDecimals));
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal != (QLineEdit::alignment() & Qt::AlignHorizontal_Mask))
        QLineEdit::setAlignment(horizontal | Qt::AlignVCenter);
    selectAllWhenFocused();
}

void TNumEdit::setDecimals(int decimals)
{
    // Read before the decimals change, then written back with the new number of places.
    const double v = value();
    FDecimals = std::clamp(decimals, 0, 255);
    setText(NumEditState::fixedText(v, FDecimals));
    selectAllWhenFocused();
    update();
}

void TNumEdit::setShowSeparator(bool on)
{
    if (on == FShowSeparator)
        return;
    FShowSeparator = on;
    update();
}

double TNumEdit::value() const
{
    return NumEditState::parse(text());
}

void TNumEdit::setValue(double v)
{
    setText(NumEditState::fixedText(v, FDecimals));
    selectAllWhenFocused();
    update();
}

QString TNumEdit::formattedText() const
{
    // Both forms are built from the parsed value, so a half-typed text is shown as a complete
    // number.
    return FShowSeparator ? NumEditState::numberText(value(), FDecimals) : NumEditState::fixedText(value(), FDecimals);
}

bool TNumEdit::inRange() const
{
    // Two zero limits mean no limit at all. With 0 and 100, both ends are accepted and 100.5 is
    // not.
    if (FMinValue == 0 && FMaxValue == 0)
        return true;
    const double v = value();
    return FMinValue <= v && v <= FMaxValue;
}

NumEditState TNumEdit::state() const
{
    NumEditState s;
    s.text = text();
    s.decimals = FDecimals;
    if (hasSelectedText()) {
        s.selStart = selectionStart();
        s.selLength = int(selectedText().size());
    } else {
        // Without a selection the start stands for the caret, which is also how apply reads it
        // back.
        s.selStart = cursorPosition();
    }
    return s;
}

void TNumEdit::apply(const NumEditState& s)
{
    // setText discards the undo history and moves the caret, so it is skipped when only the
    // selection changed.
    if (s.text != text())
        setText(s.text);
    if (s.selLength > 0)
        setSelection(s.selStart, s.selLength);
    else
        setCursorPosition(s.selStart);
}

void TNumEdit::selectAllWhenFocused()
{
    if (hasFocus())
        selectAll();
}

bool TNumEdit::fits(const QString& candidate) const
{
    // The box does not scroll: what is wider than its inside cannot be typed.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                             .marginsRemoved(textMargins());
    // Four pixels are held back: an inside width of 100 takes text up to 96 wide.
    return fontMetrics().horizontalAdvance(candidate) <= inside.width() - 4;
}

void TNumEdit::insertChecked(const QString& clip, const NumEditState& at)
{
    // Works on a copy, so a refused paste beeps and leaves text and selection untouched.
    NumEditState s = at;
    if (!s.paste(clip) || !fits(s.text)) {
        QApplication::beep();
        return;
    }
    apply(s);
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    // Shift+Insert pastes as Ctrl+V does, through the same key handling.
    QChar key = event->matches(QKeySequence::Paste) ? NumEditState::Paste : talmo::widgets::characterOf(event);
    // Enter, Esc and Tab type nothing here: they belong to the window. A
    // read-only edit only copies; the sign key must not change it either.
    if (key.isNull() || key == QChar(13) || key == QChar(27) || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    // The handler gets the key by reference and can replace it or swallow it by setting it to
    // null. If it throws, handled stays false and the key is dropped.
    if (OnKeyPress) {
        bool handled = false;
        talmo::app::guarded(this, [&] {
            OnKeyPress(this, key);
            handled = true;
        });
        if (!handled || key.isNull())
            return;
    }
    NumEditState s = state();
    const NumEditState::KeyResult r = s.keyPress(key);
    // The state may already have changed the text or selection even when it returns no key to
    // insert, so it is applied before the result is examined.
    apply(s);
    if (r.beep)
        QApplication::beep();
    if (r.key.isNull())
        return;
    if (r.key == NumEditState::Backspace || r.key == NumEditState::Copy || r.key == NumEditState::Cut) {
        // These go to the base class with the original event, which does the deleting and the
        // clipboard work.
        QLineEdit::keyPressEvent(event);
    } else if (r.key == NumEditState::Paste) {
        insertChecked(QGuiApplication::clipboard()->text(), s);
    } else {
        // This copy only measures the result; the real insertion below goes through the edit
        // itself and so can be undone.
        NumEditState typed = s;
        typed.type(r.key);
        if (!fits(typed.text)) {
            QApplication::beep();
            return;
        }
        insert(QString(r.key));
    }
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    if (windowSwitch(event->reason()) || m_takingFocusBack) {
        QLineEdit::focusInEvent(event);
        return;
    }
    setText(NumEditState::fixedText(value(), FDecimals));
    QLineEdit::focusInEvent(event);
    if (OnEnter)
        talmo::app::guarded(this, [this] { OnEnter(this); });
    // Comes after OnEnter, so a value the handler puts in is selected too.
    selectAll();
    m_clickFocused = event->reason() == Qt::MouseFocusReason;
}

// The base class handles the loss of focus and OnExit runs only when the value is in range.
// Otherwise the user is told, by OnOutOfRange or a beep, and the focus returns here.
void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    m_clickFocused = false;
    if (windowSwitch(event->reason()) || m_takingFocusBack) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (inRange()) {
        update();
        QLineEdit::focusOutEvent(event);
        if (OnExit)
            talmo::app::guarded(this, [this] { OnExit(this); });
        return;
    }
    if (OnOutOfRange)
        talmo::app::guarded(this, [this] { OnOutOfRange(this); });
    else
        QApplication::beep();
    // The flag makes the focus events caused by this call skip the enter and exit handling, so
    // OnEnter does not run again and the range is not checked again.
    m_takingFocusBack = true;
    setFocus(Qt::OtherFocusReason);
    m_takingFocusBack = false;
    selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    // The click that gave the focus lands the caret; the whole number is selected after it.
    const bool selectAfter = m_clickFocused && event->button() == Qt::LeftButton;
    m_clickFocused = false;
    QLineEdit::mousePressEvent(event);
    if (selectAfter)
        selectAll();
}

// Pasting the selection with the middle button would bypass the checks of the base class's text,
// so it is done here, at the character under the mouse.
void TNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() != Qt::MiddleButton || isReadOnly() || !clipboard->supportsSelection()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    NumEditState at = state();
    at.selStart = cursorPositionAt(event->position().toPoint());
    at.selLength = 0;
    insertChecked(clipboard->text(QClipboard::Selection), at);
}

void TNumEdit::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        // The paste entry is recognised by its object name or, failing that, by its translated
        // text.
        if (action->objectName() != QLatin1String("edit-paste") && !action->text().startsWith(QLineEdit::tr("&Paste")))
            continue;
        // Removes the built-in paste first; otherwise one choice would paste twice, once
        // unchecked.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] {
            talmo::app::guarded(this, [this] { insertChecked(QGuiApplication::clipboard()->text(), state()); });
        });
    }
    menu->exec(event->globalPos());
}

void TNumEdit::dropEvent(QDropEvent* event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    NumEditState at = state();
    at.selStart = cursorPositionAt(event->position().toPoint());
    at.selLength = 0;
    // insertChecked returns no result, so comparing the text tells whether the drop was taken.
    const QString before = text();
    insertChecked(event->mimeData()->text(), at);
    if (text() == before) {
        event->ignore();
        return;
    }
    // Reported as a copy, so the source of the drag does not remove its own text.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    // While editing, the base class paints the raw text with caret and selection; the formatted
    // number is drawn only without the focus.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect client = rect();
    if (hasFrame()) {
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
        const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
        client = client.adjusted(frame, frame, -frame, -frame);
    } else {
        painter.fillRect(client, palette().brush(QPalette::Base));
    }
    const QString shown = formattedText();
    const QFontMetrics metrics(font());
    const talmo::forms::TextPlacement place =
        talmo::forms::placeText(client, hasFrame() ? talmo::forms::EditBorder::Sunken : talmo::forms::EditBorder::None,
                                QLineEdit::alignment(), metrics.horizontalAdvance(shown), textMargins().left() + 1);
    painter.setClipRect(place.area);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    // Vertically where the edit itself puts its text, so focusing does not make it jump.
    const int y = place.area.y() + (place.area.height() - metrics.height()) / 2;
    // drawText takes the baseline, hence the ascent. In an area 20 high with a font height of 14
    // the text starts 3 below the top, unless the placement asks for a lower start.
    painter.drawText(QPoint(place.origin.x(), std::max(y, place.origin.y()) + metrics.ascent()), shown);
}
