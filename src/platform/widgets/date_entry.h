#pragma once

#include <QDate>
#include <QString>

namespace talmo::widgets {

// What typing does to the text of a date field, "dd/mm/yyyy" with '_' for a
// digit not typed yet. Widget-free: the field copies its text, caret and
// selection in, hands over the key and shows what comes back.
//
// Digits fill the date from the caret on, stepping over the slashes, so that
// "01112026" and "01/11/2026" give the same date. While `fresh` (the field has
// just been entered, or a warning sent the user back to it), the first
// character typed starts the date anew wherever the caret stands. A slash
// typed after a single digit of the day or the month pads it with a zero.
struct DateEntry {
    static constexpr QChar kBlank = u'_';
    static constexpr int kLength = 10;

    QString text = blank();
    int cursor = 0;
    int selStart = 0;
    int selLength = 0;
    bool fresh = false;

    static QString blank();
    // The text of a date; blank for an invalid one.
    static QString textOf(const QDate& date);
    // A date typed or pasted in any of the forms the field takes
    // ("ddmmyyyy", "dd/mm/yyyy", "dd.mm.yyyy", "dd-mm-yyyy", blanks around
    // it); invalid for anything else.
    static QDate parse(const QString& text);

    // A digit or a separator ('/', '.', '-'). False when it was refused
    // (nothing changed): past the year, or a separator with nothing to close.
    bool type(QChar c);
    void backspace();
    void deleteForward();

    bool isBlank() const { return text == blank(); }
    bool isComplete() const { return !text.contains(kBlank); }
    // The date the text shows; invalid while incomplete or not a real day.
    QDate date() const;

private:
    void clearSelection();
};

} // namespace talmo::widgets
