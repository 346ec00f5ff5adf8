#pragma once

#include "platform/app/notify_event.h"
#include "platform/widgets/date_entry.h"

#include <QDate>
#include <QLineEdit>
#include <QPointer>

class QCalendarWidget;

namespace talmo::widgets {

// The date field of every window: "dd/mm/yyyy" typed as eight digits (the
// slashes may be typed or left out) from wherever the caret stands. Entered
// by the keyboard, or sent back after a warning, it selects the whole date;
// the first character typed after entering it starts the date anew. F4,
// Alt+Down or the button at its right end open a calendar.
//
// Leaving it with an incomplete date or a day that does not exist is refused
// with a message: the field keeps the focus with its text selected, and the
// action that took the focus away (a report button) ends silently. The
// field never falls back on an earlier date by itself.
class DateEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged USER true)
public:
    explicit DateEdit(QWidget* parent = nullptr);
    ~DateEdit() override;

    // The date the field holds: the one typed when it is complete and real,
    // else the last one it accepted.
    QDate date() const;
    void setDate(const QDate& date);

    // Opens the calendar under the field.
    void showCalendar();
    QCalendarWidget* calendar() const;

    // Called, inside the exception guard, once the field was left with a valid date.
    talmo::app::NotifyEvent OnExit;

signals:
    void dateChanged(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    DateEntry entry() const;
    void show(const DateEntry& entry);
    void accept(const QDate& date);
    void refuse();
    void takeFocusBack();

    QDate m_date;
    bool m_fresh = false;
    bool m_takingFocusBack = false;
    bool m_clickFocused = false;
    bool m_leftByWindowSwitch = false;
    QPointer<QCalendarWidget> m_calendar;
};

} // namespace talmo::widgets
