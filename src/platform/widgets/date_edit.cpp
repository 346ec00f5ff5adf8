#include "platform/widgets/date_edit.h"

#include "platform/app/abort.h"
#include "platform/app/dialogs.h"
#include "platform/app/exception_guard.h"
#include "platform/widgets/key_preview.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <utility>

namespace talmo::widgets {

namespace {

bool windowSwitch(Qt::FocusReason reason)
{
    // The window losing or regaining activation, or a popup opening, is no
    // move between fields.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

QIcon calendarIcon(const QPalette& palette)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const QColor ink = palette.color(QPalette::Text);
    p.setPen(ink);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, ink);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.fillRect(3 + col * 4, 8 + row * 3, 2, 2, ink);
    return QIcon(pixmap);
}

} // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent), m_date(QDate::currentDate())
{
    setText(DateEntry::textOf(m_date));
    setMaxLength(DateEntry::kLength);
    QAction* open = addAction(calendarIcon(palette()), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("calendarButton"));
    open->setToolTip(tr("Calendário (F4)"));
    connect(open, &QAction::triggered, this, &DateEdit::showCalendar);
}

DateEdit::~DateEdit() = default;

QDate DateEdit::date() const
{
    const QDate typed = DateEntry::parse(text());
    return typed.isValid() ? typed : m_date;
}

void DateEdit::setDate(const QDate& date)
{
    if (!date.isValid())
        return;
    setText(DateEntry::textOf(date));
    if (hasFocus())
        selectAll();
    accept(date);
}

void DateEdit::accept(const QDate& date)
{
    if (text() != DateEntry::textOf(date))
        setText(DateEntry::textOf(date));
    if (date == m_date)
        return;
    m_date = date;
    emit dateChanged(date);
}

DateEntry DateEdit::entry() const
{
    DateEntry e;
    e.text = text();
    if (e.text.size() != DateEntry::kLength || e.text[2] != u'/' || e.text[5] != u'/')
        e.text = DateEntry::textOf(DateEntry::parse(e.text));
    e.cursor = std::min(cursorPosition(), int(DateEntry::kLength));
    if (hasSelectedText()) {
        e.selStart = selectionStart();
        e.selLength = int(selectedText().size());
    } else {
        e.selStart = e.cursor;
    }
    e.fresh = m_fresh;
    return e;
}

void DateEdit::show(const DateEntry& e)
{
    if (e.text != text())
        setText(e.text);
    setCursorPosition(e.cursor);
    m_fresh = e.fresh;
}

QCalendarWidget* DateEdit::calendar() const
{
    return m_calendar;
}

void DateEdit::showCalendar()
{
    if (!isEnabled() || isReadOnly())
        return;
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this); // owned by the field
        m_calendar->setObjectName(QStringLiteral("calendar"));
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        m_calendar->installEventFilter(this);
        auto chosen = [this](const QDate& day) {
            m_calendar->hide();
            setDate(day);
            setFocus(Qt::PopupFocusReason);
            selectAll();
            m_fresh = true;
        };
        connect(m_calendar, &QCalendarWidget::clicked, this, chosen);
        connect(m_calendar, &QCalendarWidget::activated, this, chosen);
    }
    m_calendar->setSelectedDate(date());
    m_calendar->adjustSize();
    QPoint at = mapToGlobal(rect().bottomLeft());
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        if (at.y() + m_calendar->height() > room.bottom())
            at.setY(mapToGlobal(rect().topLeft()).y() - m_calendar->height());
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - m_calendar->width())));
    }
    m_calendar->move(at);
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_calendar && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_calendar->hide();
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_F4 || (key == Qt::Key_Down && event->modifiers() == Qt::AltModifier)) {
        showCalendar();
        return;
    }
    const QChar typed = characterOf(event);
    DateEntry e = entry();
    if (typed == QChar(8)) {
        e.backspace();
    } else if (key == Qt::Key_Delete) {
        e.deleteForward();
    } else if (typed == QChar(22)) { // Ctrl+V: a whole date, or nothing
        const QDate pasted = DateEntry::parse(QApplication::clipboard()->text());
        if (!pasted.isValid()) {
            QApplication::beep();
            return;
        }
        e.text = DateEntry::textOf(pasted);
        e.cursor = DateEntry::kLength;
        e.fresh = false;
    } else if (typed == QChar(24)) { // Ctrl+X
        copy();
        e.backspace();
    } else if (!typed.isNull() && typed.isPrint()) {
        if (!e.type(typed)) {
            QApplication::beep();
            return;
        }
    } else {
        // Moving the caret starts an edit in place.
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End)
            m_fresh = false;
        // Caret keys, Ctrl+A and Ctrl+C, and Enter, Esc and Tab for the window; any
        // other control key (undo, say) would change the text past the rules above.
        const bool passes = typed.isNull() || typed == QChar(1) || typed == QChar(3) || typed == QChar(13)
                            || typed == QChar(27);
        if (passes)
            QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    show(e);
}

void DateEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (m_takingFocusBack)
        return;
    if (windowSwitch(event->reason())) {
        // Back in the window where the user left it: the caret stays. A field
        // the window was sent to while a message box had it (setFocus after a
        // warning) gets the focus only now, and is entered as any other way.
        if (std::exchange(m_leftByWindowSwitch, false) || event->reason() == Qt::PopupFocusReason)
            return;
    }
    m_fresh = true;
    m_clickFocused = event->reason() == Qt::MouseFocusReason;
    // A click lands the caret where the user pointed; any other way in selects the date.
    if (!m_clickFocused)
        selectAll();
}

void DateEdit::mousePressEvent(QMouseEvent* event)
{
    // A click inside the field it already had places the caret for an edit in place.
    if (!m_clickFocused)
        m_fresh = false;
    m_clickFocused = false;
    QLineEdit::mousePressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_clickFocused = false;
    m_leftByWindowSwitch = event->reason() == Qt::ActiveWindowFocusReason;
    if (windowSwitch(event->reason()) || m_takingFocusBack || isReadOnly())
        return;
    // A window going away asks nothing more of its fields.
    if (!window()->isVisible())
        return;
    const QDate typed = entry().date();
    if (typed.isValid()) {
        accept(typed);
        if (OnExit)
            app::guarded(this, [this] { OnExit(this); });
        return;
    }
    refuse();
}

void DateEdit::refuse()
{
    app::guarded(this, [this] {
        const QString shown = text();
        app::showWarning(
            tr("Data inválida: %1\nDigite o dia, o mês e o ano com 8 dígitos (ddmmaaaa), por exemplo 01112026.")
                .arg(shown));
        takeFocusBack();
        // Whatever took the focus away (a report button) stops here.
        app::silentAbort();
    });
}

void DateEdit::takeFocusBack()
{
    m_takingFocusBack = true;
    setFocus(Qt::OtherFocusReason);
    m_takingFocusBack = false;
    selectAll();
    m_fresh = true;
}

} // namespace talmo::widgets
