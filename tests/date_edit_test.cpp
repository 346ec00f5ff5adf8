// The date field as a clerk uses it: entered by Tab, Shift+Tab, a click or
// after a warning, a date typed as eight digits with or without slashes, an
// incomplete date refused with a message instead of falling back in silence.
#include "forms/form5_frame.h"
#include "platform/app/exception_guard.h"
#include "platform/widgets/date_edit.h"
#include "platform/widgets/date_entry.h"
#include "platform/widgets/speed_button.h"
#include "support/modal.h"
#include "support/printers.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using talmo::test::ModalDriver;
using talmo::widgets::DateEdit;
using talmo::widgets::DateEntry;

namespace {

// The slashes' rules over the plain text: what the widget tests below cannot
// reach one key at a time.
TEST(DateEntryTyping, SlashesPadAndStepAndEditsStayInPlace)
{
    // `keys` is played one character at a time from `start` with the caret at `cursor`; '<' and
    // '>' are free for the deletions because a date never holds them.
    struct Case {
        const char* name;
        const char* start;
        int cursor;
        const char* keys; // '<' backspace, '>' delete
        const char* text;
    };
    // Positions count the slashes: in 01/11/2026 they stand at 2 and 5. Backspace from 6 skips the
    // slash and clears position 4, and delete at 2 skips it and clears position 3. In "1/2/2026"
    // each typed slash pads the digit before it, giving 01 and then 02.
    const Case cases[] = {
        {"eight digits", "__/__/____", 0, "01112026", "01/11/2026"},
        {"with slashes", "__/__/____", 0, "01/11/2026", "01/11/2026"},
        {"one-digit day and month", "__/__/____", 0, "1/2/2026", "01/02/2026"},
        {"a ninth digit is refused", "__/__/____", 0, "011120261", "01/11/2026"},
        {"backspace steps over a slash", "01/11/2026", 6, "<", "01/1_/2026"},
        {"delete at a slash clears the next digit", "01/11/2026", 2, ">", "01/_1/2026"},
        {"a new year in place", "01/11/2026", 10, "<<<<2027", "01/11/2027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DateEntry e;
        e.text = QString::fromUtf8(c.start);
        // With the caret and the selection start at the same place nothing is selected, so the
        // first key edits at the caret instead of replacing text.
        e.cursor = e.selStart = c.cursor;
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '<')
                e.backspace();
            else if (*k == '>')
                e.deleteForward();
            else
                e.type(QChar::fromLatin1(*k));
        }
        EXPECT_EQ(e.text, QString::fromUtf8(c.text));
    }
}

// A window with the two dates of a period between two other fields, and a
// report button that first has the field being left check itself.
class DateFieldTest : public ::testing::Test {
public:
    QDialog window;
    // The window owns the fields and deletes them. Qt's default tab order follows the order in
    // which they are created, not the layout, so keep these declarations in sequence: the tests
    // expect Tab to go from `inicio` to `fim`.
    QLineEdit* antes = new QLineEdit(&window);
    DateEdit* inicio = new DateEdit(&window);
    DateEdit* fim = new DateEdit(&window);
    QLineEdit* depois = new QLineEdit(&window);
    talmo::widgets::SpeedButton* relatorio = new talmo::widgets::SpeedButton(&window);
    int relatoriosFeitos = 0;
    QStringList messages;
    bool selectedWhenShown = false; // the date's text was all selected when the message came

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(antes), static_cast<QWidget*>(inicio), static_cast<QWidget*>(fim),
                           static_cast<QWidget*>(depois), static_cast<QWidget*>(relatorio)})
            layout->addWidget(w);
        relatorio->setText(QStringLiteral("&Visualizar"));
        // The count rises only if clearActiveControl returns normally. A field that refuses to be
        // left has to break off the handler there, which is how a report is held back.
        relatorio->OnClick = [this](QObject*) {
            talmo::forms::clearActiveControl(&window);
            ++relatoriosFeitos;
        };
        inicio->setDate(QDate(2025, 3, 15));
        fim->setDate(QDate(2025, 3, 31));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Answers the message boxes with OK and keeps their texts.
    ModalDriver answer{[this](QWidget* w) {
        // The text is kept before OK is clicked, because the click ends the box. Any other modal
        // window is simply closed, so a test can't hang waiting for an answer.
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            messages << box->text();
            box->button(QMessageBox::Ok)->click();
        } else {
            w->close();
        }
    }};

    void activate()
    {
        window.activateWindow();
        // In a helper a failed assertion leaves only the helper; the calling test goes on and
        // fails at its own checks.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // A message box comes and goes inside the call: the window is active again after it.
    void tab(QWidget* from, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(from, Qt::Key_Tab, modifiers);
        activate();
    }
    // Where a click at the n-th character of the date lands.
    QPoint at(DateEdit* field, int position)
    {
        // The caret's rectangle is the only measure used, so the caret is really moved to that
        // position and stays there until the click.
        field->setCursorPosition(position);
        return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    }
};

TEST_F(DateFieldTest, TakesTheWholeDateWhereverTheFieldWasEnteredAndTheCaretStands)
{
    // `enter` has to finish with the focus in `inicio`, by whatever route the case describes; the
    // typing that follows is the same for each.
    struct Case {
        const char* name;
        std::function<void(DateFieldTest&)> enter; // leaves the focus in `inicio`
        const char* typed;
        QDate date;
    };
    const Case cases[] = {
        {"Tab", [](DateFieldTest& t) { t.antes->setFocus(); QTest::keyClick(t.antes, Qt::Key_Tab); }, "01112026",
         QDate(2026, 11, 1)},
        {"Shift+Tab", [](DateFieldTest& t) { t.fim->setFocus(); QTest::keyClick(t.fim, Qt::Key_Tab, Qt::ShiftModifier); },
         "30112026", QDate(2026, 11, 30)},
        {"a click into the day",
         [](DateFieldTest& t) {
             t.antes->setFocus();
             QTest::mouseClick(t.inicio, Qt::LeftButton, {}, t.at(t.inicio, 1));
         },
         "30112026", QDate(2026, 11, 30)},
        {"a click into the year, slashes typed",
         [](DateFieldTest& t) {
             t.antes->setFocus();
             QTest::mouseClick(t.inicio, Qt::LeftButton, {}, t.at(t.inicio, 8));
         },
         "30/11/2026", QDate(2026, 11, 30)},
        {"sent back by the window with the caret in the year",
         [](DateFieldTest& t) {
             // The caret is put in the year before the focus comes back. Typing must still replace
             // the whole date, not fill in from position 8.
             t.inicio->setCursorPosition(8);
             t.inicio->setFocus(Qt::OtherFocusReason);
         },
         "01112026", QDate(2026, 11, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inicio->setDate(QDate(2025, 3, 15));
        // The round before left the focus in `fim`. Starting from `antes` makes each case begin
        // outside the date with a real entry into it.
        antes->setFocus();
        c.enter(*this);
        // Stops here if the entry failed, since the keys would otherwise be judged against a field
        // that never had the focus.
        ASSERT_EQ(QApplication::focusWidget(), inicio);
        QTest::keyClicks(inicio, QString::fromUtf8(c.typed));
        tab(inicio);
        EXPECT_EQ(inicio->date(), c.date);
        EXPECT_EQ(inicio->text(), c.date.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(QApplication::focusWidget(), fim);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    }
}

TEST_F(DateFieldTest, EnteredByTheKeyboardOrSentBackTheDateIsSelected)
{
    antes->setFocus();
    QTest::keyClick(antes, Qt::Key_Tab);
    EXPECT_EQ(inicio->selectedText(), "15/03/2025");
    // Leaving with an unchanged valid date raises no objection, so Shift+Tab from `fim` comes
    // straight back and selects the text anew.
    QTest::keyClick(inicio, Qt::Key_Tab);
    QTest::keyClick(fim, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(inicio->selectedText(), "15/03/2025");
    depois->setFocus();
    inicio->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(inicio->selectedText(), "15/03/2025");
}

TEST_F(DateFieldTest, MovingTheCaretFirstEditsInPlace)
{
    antes->setFocus();
    QTest::keyClick(antes, Qt::Key_Tab);
    // End drops the selection made on entry. The four backspaces then clear only the year,
    // 15/03/2025 becoming 15/03/____, and day and month survive the new digits.
    QTest::keyClick(inicio, Qt::Key_End);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(inicio, Qt::Key_Backspace);
    QTest::keyClicks(inicio, QStringLiteral("2027"));
    tab(inicio);
    EXPECT_EQ(inicio->date(), QDate(2027, 3, 15));
}

TEST_F(DateFieldTest, AnIncompleteOrImpossibleDateIsRefusedWithAMessage)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    // These are three ways to be wrong: five digits leave the year at "1___", 31/02 is complete
    // but no such day exists, and the last has no digits at all.
    const Case cases[] = {{"30111", "30/11/1___"}, {"31022026", "31/02/2026"}, {"", "__/__/____"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        inicio->setDate(QDate(2025, 3, 15));
        antes->setFocus();
        QTest::keyClick(antes, Qt::Key_Tab);
        if (*c.typed)
            QTest::keyClicks(inicio, QString::fromUtf8(c.typed));
        else
            QTest::keyClick(inicio, Qt::Key_Delete); // the whole date was selected
        tab(inicio);
        // Exactly one warning may come for one attempt to leave; the assertion also protects the
        // read of the first message below.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Data inválida: %1").arg(QString::fromUtf8(c.shown))))
            << messages[0].toStdString();
        EXPECT_EQ(QApplication::focusWidget(), inicio) << "the clerk is sent back to the date";
        EXPECT_EQ(inicio->selectedText(), inicio->text());
        // date() keeps the last valid value while the text shows what was typed, so the two differ
        // until the clerk corrects it.
        EXPECT_EQ(inicio->date(), QDate(2025, 3, 15)) << "nothing half typed is taken";
        // What comes next replaces it.
        QTest::keyClicks(inicio, QStringLiteral("01112026"));
        tab(inicio);
        EXPECT_EQ(inicio->date(), QDate(2026, 11, 1));
        // The corrected date leaves without a second warning, so the count is still the one from
        // the refusal.
        EXPECT_EQ(messages.size(), 1);
    }
}

TEST_F(DateFieldTest, AReportButtonDoesNothingWhileTheDateIsIncomplete)
{
    antes->setFocus();
    QTest::keyClick(antes, Qt::Key_Tab);
    QTest::keyClicks(inicio, QStringLiteral("3011"));
    // The click runs through the handler, the warning and its answer before returning, so the
    // window has to be made active again before the focus is checked.
    relatorio->click();
    activate();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(relatoriosFeitos, 0);
    EXPECT_EQ(QApplication::focusWidget(), inicio);

    // The refused "30/11/____" is selected again, so these eight digits replace it instead of
    // continuing in the year.
    QTest::keyClicks(inicio, QStringLiteral("30112026"));
    relatorio->click();
    EXPECT_EQ(relatoriosFeitos, 1);
    EXPECT_EQ(inicio->date(), QDate(2026, 11, 30));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(DateFieldTest, F4OpensACalendarWhoseDayIsTaken)
{
    antes->setFocus();
    QTest::keyClick(antes, Qt::Key_Tab);
    QTest::keyClick(inicio, Qt::Key_F4);
    QCalendarWidget* calendar = inicio->calendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 3, 15));
    // The calendar may pass the focus to an inner widget that handles the keys; the calendar
    // itself is the fallback when none has it. Right moves from the 15th to the 16th, and Return
    // takes that day and hides the calendar.
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Right);
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(inicio->date(), QDate(2025, 3, 16));
    // The focus has to return to the date, so the clerk can go on with Tab from there.
    EXPECT_EQ(QApplication::focusWidget(), inicio);
}

} // namespace
