// The numeric edit: reading its text, its two displays, the rules for typed
// keys (as a table over the plain state), and the control around them.
#include "forms/num_edit.h"
#include "forms/num_edit_state.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

using talmo::forms::EditBorder;
using talmo::forms::NumEditState;
using talmo::forms::placeText;

namespace {

struct ParseCase {
    const char* text;
    // Parsing has no failure result: a text without digits reads as 0.
    double value;
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsDigitsAndTheFirstSeparatorOnly)
{
    EXPECT_DOUBLE_EQ(NumEditState::parse(QString::fromUtf8(GetParam().text)), GetParam().value)
        << GetParam().text;
}

// Points are dropped and the first comma starts the decimals, later commas being skipped, so
// "12,3,4" reads as 12.34. A minus counts only as the very first character: "-12,5" is negative
// and "--7" is -7, but "1-2" is 12 and "R$ -3" is 3.
INSTANTIATE_TEST_SUITE_P(Texts, ParseTest,
                         ::testing::Values(ParseCase{"1.234,56", 1234.56}, ParseCase{"12,3,4", 12.34},
                                           ParseCase{"-", 0}, ParseCase{"abc", 0}, ParseCase{"", 0},
                                           ParseCase{"-12,5", -12.5}, ParseCase{"1-2", 12}, ParseCase{",5", 0.5},
                                           ParseCase{"5,", 5}, ParseCase{"-0,00", 0}, ParseCase{"R$ -3", 3},
                                           ParseCase{"--7", -7}));

// Both forms use a decimal comma and a fixed number of decimals, padding with zeros or rounding as
// needed. They differ only in the points between thousands: 1234.56 is "1234,56" in one and
// "1.234,56" in the other.
TEST(NumEditFormats, FixedAndGroupedFormsRoundToTheDecimals)
{
    EXPECT_EQ(NumEditState::fixedText(1234.56, 2), "1234,56");
    EXPECT_EQ(NumEditState::numberText(1234.56, 2), "1.234,56");
    EXPECT_EQ(NumEditState::numberText(-1234567.891, 2), "-1.234.567,89");
    EXPECT_EQ(NumEditState::fixedText(2.6, 0), "3");
    EXPECT_EQ(NumEditState::numberText(1234, 0), "1.234");
    EXPECT_EQ(NumEditState::fixedText(0.005, 2), "0,01");
    EXPECT_EQ(NumEditState::fixedText(0, 3), "0,000");
}

TEST(NumEditFormats, HundredsOfDigitsStillReadBackAsANumber)
{
    // Four hundred nines exceed the largest double, about 1.8e308, so a plain conversion would
    // overflow to infinity. The result has to stay finite and still be huge.
    const double v = NumEditState::parse(QString(400, u'9'));
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_GT(v, 1e300);
}

// One key typed into a given state: the text and caret afterwards, and whether it beeped.
struct KeyCase {
    const char* name;
    const char* text;
    // With selLength 0 this is the caret; otherwise it is where the selection begins.
    int selStart;
    int selLength;
    // With 0 decimals both the comma and the point are refused.
    int decimals;
    char16_t key;
    const char* textAfter;
    int caretAfter;
    // Independent of whether the text changed: a minus on "0" and the paste key change nothing and
    // stay silent.
    bool beep;
};

// Control keys arrive as characters: Ctrl with a letter gives the letter's place in the alphabet,
// so A is 1 and V is 22, and Backspace is 8.
constexpr char16_t kBackspace = 8;
constexpr char16_t kPaste = 22;
constexpr char16_t kCtrlA = 1;

// A separator typed at 1 in "12345" gives "1," plus the first two of the remaining digits, "1,23";
// the rest is cut. When the decimals are full, a digit typed among them pushes the last one out: 9
// behind the comma of "1,23" gives "1,92". At the very end there is nothing to push out, so the
// key is refused. A minus toggles the sign and the caret moves with its digit, from 1 in "123" to
// 2 in "-123", unless the whole text is selected, in which case it replaces the text.
const KeyCase kKeyCases[] = {
    {"digit at the end", "12", 2, 0, 2, u'3', "123", 3, false},
    {"point becomes the decimal comma", "12", 2, 0, 2, u'.', "12,", 3, false},
    {"comma typed", "12", 2, 0, 2, u',', "12,", 3, false},
    {"letter refused", "12", 2, 0, 2, u'a', "12", 2, true},
    {"blank refused", "12", 2, 0, 2, u' ', "12", 2, true},
    {"Ctrl+A refused", "12", 2, 0, 2, kCtrlA, "12", 2, true},
    {"paste goes through", "12", 2, 0, 2, kPaste, "12", 2, false},
    {"no decimals: comma refused", "12", 2, 0, 0, u',', "12", 2, true},
    {"no decimals: point refused", "12", 2, 0, 0, u'.', "12", 2, true},
    {"minus on zero changes nothing", "0", 1, 0, 2, u'-', "0", 1, false},
    {"minus on 5 gives -5, caret beside the 5", "5", 1, 0, 2, u'-', "-5", 2, false},
    {"minus on -5 gives 5", "-5", 2, 0, 2, u'-', "5", 1, false},
    {"minus in front of -5", "-5", 0, 0, 2, u'-', "5", 0, false},
    {"minus mid-number keeps the caret by its digit", "123", 1, 0, 2, u'-', "-123", 2, false},
    {"minus over the whole text replaces it", "5", 0, 1, 2, u'-', "-", 1, false},
    {"minus over part of the text toggles the sign", "123", 1, 1, 2, u'-', "-123", 2, false},
    {"digit in front of the minus refused", "-5", 0, 0, 2, u'1', "-5", 0, true},
    {"Backspace in front of the minus refused", "-5", 0, 0, 2, kBackspace, "-5", 0, true},
    {"digit over a selected minus accepted", "-5", 0, 1, 2, u'1', "15", 1, false},
    {"second separator moves the caret behind the first", "1,23", 0, 0, 2, u',', "1,23", 2, false},
    {"separator cuts the digits beyond the decimals", "12345", 1, 0, 2, u',', "1,23", 2, false},
    {"separator with few digits after the caret", "123", 1, 0, 2, u',', "1,23", 2, false},
    {"separator over the whole text replaces it", "1,23", 0, 4, 2, u',', ",", 1, false},
    {"full decimals, caret at the end: digit refused", "1,23", 4, 0, 2, u'4', "1,23", 4, true},
    {"full decimals, caret behind the comma", "1,23", 2, 0, 2, u'9', "1,92", 3, false},
    {"full decimals, caret between 2 and 3", "1,23", 3, 0, 2, u'9', "1,29", 4, false},
    {"full decimals, Backspace between 2 and 3", "1,23", 3, 0, 2, kBackspace, "1,3", 2, false},
    {"full decimals, digit before the comma", "1,23", 1, 0, 2, u'5', "15,23", 2, false},
    {"full decimals, a selected decimal is replaced", "1,23", 3, 1, 2, u'9', "1,29", 4, false},
    {"one decimal of two: digit at the end", "1,2", 3, 0, 2, u'5', "1,25", 4, false},
};

class KeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, TypedKey)
{
    const KeyCase& c = GetParam();
    NumEditState s;
    s.text = QString::fromUtf8(c.text);
    s.selStart = c.selStart;
    s.selLength = c.selLength;
    s.decimals = c.decimals;
    // type() changes the state in place and returns whether to beep, so true means the key was
    // refused.
    const bool beep = s.type(QChar(c.key));
    EXPECT_EQ(s.text, QString::fromUtf8(c.textAfter)) << c.name;
    EXPECT_EQ(s.selStart, c.caretAfter) << c.name;
    EXPECT_EQ(beep, c.beep) << c.name;
}

// Tests are named by index because gtest accepts no blanks or punctuation in parameter names; the
// readable name appears in the failure messages.
INSTANTIATE_TEST_SUITE_P(Cases, KeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return "case" + std::to_string(info.index); });

// A text pasted into a given state: taken whole, or refused whole.
struct PasteCase {
    const char* name;
    const char* text;
    int selStart;
    int selLength;
    int decimals;
    const char* clip;
    // When false, text and caret must both be exactly as before; no part of the clip is kept.
    bool taken;
    const char* textAfter;
    int caretAfter;
};

// The clip is judged by the text it would produce. "99" over the middle of "1234" gives "1994"
// with the caret behind it at 3. "34" at the end of "1,2" would make three decimals, and "-3"
// inside "12" would put a minus in the middle, so both are refused. Points are accepted only as
// proper thousands separators: "1.234,56" goes in as "1234,56", but "12.5" is refused and not read
// as twelve and a half.
const PasteCase kPasteCases[] = {
    {"a number goes in whole", "", 0, 0, 0, "1234", true, "1234", 4},
    {"blanks around it are ignored", "", 0, 0, 2, " 12,5 \n", true, "12,5", 4},
    {"thousands grouped rightly are dropped", "0,00", 0, 4, 2, "1.234,56", true, "1234,56", 7},
    {"over the selection", "1234", 1, 2, 0, "99", true, "1994", 3},
    {"a minus in front", "", 0, 0, 2, "-7,5", true, "-7,5", 4},
    {"an exponent is no number of the field", "", 0, 0, 0, "1e5", false, "", 0},
    {"words and blanks inside", "12", 2, 0, 0, "1 OR 1=1", false, "12", 2},
    {"a minus inside the number", "12", 1, 0, 0, "-3", false, "12", 1},
    {"in front of a minus", "-12", 0, 0, 0, "3", false, "-12", 0},
    {"a second decimal separator", "1,2", 1, 0, 2, "3,4", false, "1,2", 1},
    {"more decimals than the field keeps", "1,2", 3, 0, 2, "34", false, "1,2", 3},
    {"a separator where no decimals are kept", "12", 2, 0, 0, ",5", false, "12", 2},
    {"thousands separators in the wrong places", "", 0, 0, 2, "12.5", false, "", 0},
    {"no digit at all", "5", 1, 0, 2, "-", false, "5", 1},
};

class PasteTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PasteTest, PastedText)
{
    const PasteCase& c = GetParam();
    NumEditState s;
    s.text = QString::fromUtf8(c.text);
    s.selStart = c.selStart;
    s.selLength = c.selLength;
    s.decimals = c.decimals;
    // True means taken here, the reverse of type(), where true reports a refusal.
    EXPECT_EQ(s.paste(QString::fromUtf8(c.clip)), c.taken) << c.name;
    EXPECT_EQ(s.text, QString::fromUtf8(c.textAfter)) << c.name;
    EXPECT_EQ(s.selStart, c.caretAfter) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PasteTest, ::testing::ValuesIn(kPasteCases),
                         [](const ::testing::TestParamInfo<PasteCase>& info) { return "case" + std::to_string(info.index); });

struct PlaceCase {
    QRect client;
    EditBorder border;
    Qt::Alignment alignment;
    int textWidth;
    // Measured in the same coordinates as client, so a client rectangle that starts at 2 moves the
    // origin by 2 as well.
    QPoint origin;
};

TEST(NumEditPainting, TextPlacementByAlignmentAndBorder)
{
    // Right alignment, with border: 100 wide less 30 of text, 3 of margin and 1 more gives x = 66.
    // Without a border the margin is 2, which gives 67, and y drops from 1 to 0. Centring ignores
    // the margins: (100 - 30) / 2 = 35. For the shifted client the right edge is 2 + 96 = 98,
    // which gives 64.
    const PlaceCase cases[] = {
        // inset 1 with a border, left margin = inset + the edit's own margin of 2
        {QRect(0, 0, 100, 20), EditBorder::Sunken, Qt::AlignRight, 30, QPoint(100 - 30 - 3 - 1, 1)},
        {QRect(0, 0, 100, 20), EditBorder::Sunken, Qt::AlignHCenter, 30, QPoint(35, 1)},
        {QRect(0, 0, 100, 20), EditBorder::Sunken, Qt::AlignLeft, 30, QPoint(3, 1)},
        {QRect(0, 0, 100, 20), EditBorder::None, Qt::AlignRight, 30, QPoint(100 - 30 - 2 - 1, 0)},
        {QRect(2, 2, 96, 16), EditBorder::Sunken, Qt::AlignLeft, 30, QPoint(5, 3)},
        {QRect(2, 2, 96, 16), EditBorder::Sunken, Qt::AlignRight, 30, QPoint(98 - 30 - 3 - 1, 3)},
    };
    for (const PlaceCase& c : cases) {
        const auto p = placeText(c.client, c.border, c.alignment, c.textWidth, 2);
        EXPECT_EQ(p.origin, c.origin) << c.client.x() << " " << int(c.alignment);
        // The area is the client rectangle unchanged, whatever the alignment or border.
        EXPECT_EQ(p.area, c.client);
    }
}

// The control in a window with a second field to move to.
class NumEditControl : public ::testing::Test {
protected:
    // Declared first because the two fields below are created as its children; it also deletes
    // them, so nothing here does.
    QWidget window;
    TNumEdit* edit = new TNumEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    int exits = 0;
    int enters = 0;
    int outOfRange = 0;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->setObjectName("NumEdit1");
        edit->setMinimumWidth(160);
        edit->OnExit = [this](QObject*) { ++exits; };
        edit->OnEnter = [this](QObject*) { ++enters; };
        window.show();
        window.activateWindow();
        // Keyboard focus needs an active window; without one hasFocus() stays false and the focus
        // tests could not work.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Tests begin with the focus on the other field, so that moving to the edit is a real
        // entry.
        other->setFocus();
        // Showing the window and moving the focus may already have called the handlers, so
        // counting starts here.
        enters = exits = 0;
    }
    void focusEdit()
    {
        // Entering by Tab reason stands for keyboard entry, after which the whole text is
        // selected. The click that focuses has a test of its own.
        edit->setFocus(Qt::TabFocusReason);
        // A failure here ends only this helper and not the test that called it.
        ASSERT_TRUE(edit->hasFocus());
    }
    // Does not guarantee that the focus moves: an edit whose value is out of range keeps it.
    void leave() { other->setFocus(Qt::TabFocusReason); }
    // The first condition matters for an empty edit, where selected text and text are both empty
    // and would compare equal.
    bool allSelected() const { return edit->hasSelectedText() && edit->selectedText() == edit->text(); }
};

TEST_F(NumEditControl, DefaultsOfANewEdit)
{
    // alignment() also carries the vertical flags, so they are masked off before comparing.
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(edit->decimals(), 2);
    EXPECT_TRUE(edit->showSeparator());
    // Minimum and maximum both 0 mean that there is no range, as the {0, 0} case of the range test
    // shows.
    EXPECT_EQ(edit->minValue(), 0);
    EXPECT_EQ(edit->maxValue(), 0);
    EXPECT_EQ(edit->value(), 0);
    EXPECT_EQ(edit->text(), "0,00");
}

TEST_F(NumEditControl, PlainNumberWhileFocusedFormattedOtherwise)
{
    // Grouped text may be written from code; it is the value that counts, and entering the edit
    // rewrites it without points.
    edit->setText("1.234,56");
    EXPECT_DOUBLE_EQ(edit->value(), 1234.56);
    EXPECT_EQ(edit->formattedText(), "1.234,56");
    focusEdit();
    EXPECT_EQ(edit->text(), "1234,56");
    EXPECT_TRUE(allSelected());
    EXPECT_EQ(enters, 1);
    leave();
    EXPECT_EQ(edit->text(), "1234,56") << "leaving changes only the display";
    EXPECT_EQ(edit->formattedText(), "1.234,56");
    EXPECT_EQ(exits, 1);
    // Switches off only the thousands points; the decimal comma and the two decimals stay.
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->formattedText(), "1234,56");
}

TEST_F(NumEditControl, TypingGoesThroughTheRules)
{
    focusEdit();
    // Focusing selected "0,00", so the first digit replaces it. The point becomes a comma, 5 and 6
    // fill the decimals, and 7 and 8 are refused.
    QTest::keyClicks(edit, "1234.5678");
    EXPECT_EQ(edit->text(), "1234,56") << "the third decimal is refused at the end";
    // Between the 4 and the comma. The minus inserted in front moves the caret from 4 to 5, so it
    // stays by the same digit.
    edit->setCursorPosition(4);
    QTest::keyClick(edit, Qt::Key_Minus);
    EXPECT_EQ(edit->text(), "-1234,56");
    EXPECT_EQ(edit->cursorPosition(), 5);
    QTest::keyClick(edit, Qt::Key_Minus);
    EXPECT_EQ(edit->text(), "1234,56");
    // Between the two decimals of "1234,56": the 9 goes in there and pushes the 6 out.
    edit->setCursorPosition(6);
    QTest::keyClick(edit, Qt::Key_9);
    EXPECT_EQ(edit->text(), "1234,59");
    // Back between the decimals, where Backspace removes the 5 and the 9 moves up.
    edit->setCursorPosition(6);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "1234,9");
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->text(), "1234,9");
}

TEST_F(NumEditControl, ReadOnlyEditKeepsItsNumber)
{
    edit->setValue(5);
    edit->setReadOnly(true);
    focusEdit();
    // Drops the selection made on focusing, so each key meets a plain caret in a position where a
    // writable edit would accept the minus.
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Minus);
    QTest::keyClicks(edit, "7,");
    EXPECT_EQ(edit->text(), "5,00");
}

TEST_F(NumEditControl, KeyPressHandlerSeesTheKeyFirst)
{
    // The handler gets the key by reference and may change it before the rules see it; a null
    // character cancels it. For "171" the ones become twos and the 7 disappears, leaving "22".
    edit->OnKeyPress = [](QObject*, QChar& key) {
        if (key == u'7')
            key = QChar();
        else if (key == u'1')
            key = u'2';
    };
    focusEdit();
    QTest::keyClicks(edit, "171");
    EXPECT_EQ(edit->text(), "22");
}

TEST_F(NumEditControl, NoTypingPastTheVisibleWidth)
{
    edit->setMinimumWidth(0);
    edit->setFixedWidth(60);
    focusEdit();
    // Forty digits are far wider than 60 pixels, so the edit has to stop accepting them before the
    // end.
    QTest::keyClicks(edit, QString(40, u'8'));
    EXPECT_LT(edit->text().size(), 40);
    // Without this lower bound an edit that refused nearly everything would pass too.
    EXPECT_GT(edit->text().size(), 2);
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->width());
}

// However the text comes in (Ctrl+V, Shift+Insert, the context menu), what
// is not a number of the field's kind changes nothing.
TEST_F(NumEditControl, APasteThatIsNoNumberIsRefusedWhole)
{
    // Without decimals "12,5" is not a number of this field either; with two decimals it would be
    // accepted.
    edit->setDecimals(0);
    const std::function<void()> ways[] = {
        [&] { QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier); },
        [&] { QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier); },
        [&] {
            // Queued before the event is sent, so it runs from the event loop once the menu is
            // open.
            QTimer::singleShot(0, edit, [] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                QAction* paste = nullptr;
                // The action is matched by the beginning of its text, because the menu may add the
                // shortcut behind it.
                for (QAction* a : menu->actions())
                    if (a->text().startsWith(QLineEdit::tr("&Paste")))
                        paste = a;
                // Not an ASSERT, which would return from the lambda and leave the menu open.
                EXPECT_NE(paste, nullptr);
                if (paste)
                    paste->trigger();
                menu->close();
            });
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(edit, &event);
            // The menu took the window's activation with it.
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        },
    };
    for (const auto& paste : ways) {
        for (const char* clip : {"1e5", "1 OR 1=1", "12,5", "-"}) {
            SCOPED_TRACE(clip);
            focusEdit();
            edit->setText("7");
            edit->setCursorPosition(1);
            QGuiApplication::clipboard()->setText(QString::fromUtf8(clip));
            paste();
            EXPECT_EQ(edit->text(), "7");
        }
        // The counter-check: the same way of pasting has to work for a real number. Otherwise a
        // paste that never arrived would look like a refusal above. "15" behind the 7 gives "715"
        // with the caret at 3.
        edit->setText("7");
        edit->setCursorPosition(1);
        QGuiApplication::clipboard()->setText("15");
        paste();
        EXPECT_EQ(edit->text(), "715");
        EXPECT_EQ(edit->cursorPosition(), 3);
    }
}

TEST_F(NumEditControl, OutOfRangeKeepsTheFocusAndSkipsTheExit)
{
    struct Range {
        double min, max;
        const char* typed;
        bool refused;
    };
    // Both limits are inclusive: 10 passes with a maximum of 10 and 11 does not. With both limits
    // 0 even -99 passes.
    const Range ranges[] = {
        {1, 10, "11", true}, {1, 10, "10", false}, {0, 10, "-1", true}, {0, 10, "0", false}, {0, 0, "-99", false},
    };
    edit->OnOutOfRange = [this](QObject*) { ++outOfRange; };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.typed);
        edit->setMinValue(r.min);
        edit->setMaxValue(r.max);
        focusEdit();
        // The digits go in first, replacing the selected text, and the minus then toggles the
        // sign: "1" becomes "-1".
        QTest::keyClicks(edit, QString::fromLatin1(r.typed).remove(u'-'));
        if (QByteArray(r.typed).startsWith('-'))
            QTest::keyClick(edit, Qt::Key_Minus);
        // Reset just before leaving, so that only this attempt is counted.
        exits = outOfRange = 0;
        leave();
        EXPECT_EQ(edit->hasFocus(), r.refused);
        EXPECT_EQ(outOfRange, r.refused ? 1 : 0);
        EXPECT_EQ(exits, r.refused ? 0 : 1);
        if (r.refused) {
            EXPECT_TRUE(allSelected());
            EXPECT_EQ(edit->text(), QString::fromLatin1(r.typed)) << "the typed text stays";
        }
        // Lifting the limits lets a refused edit go, so that the next round enters it afresh with
        // its text selected.
        edit->setMinValue(0);
        edit->setMaxValue(0);
        leave();
    }
}

// The text is rewritten from its rounded form and nothing finer is kept: 2,60 becomes 3, and going
// to three decimals gives 3,000 and not 2,600.
TEST_F(NumEditControl, DecimalsRewriteTheTextRounded)
{
    edit->setValue(2.6);
    EXPECT_EQ(edit->text(), "2,60");
    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), "3");
    EXPECT_EQ(edit->formattedText(), "3");
    edit->setDecimals(3);
    EXPECT_EQ(edit->text(), "3,000");
}

TEST_F(NumEditControl, ValueWrittenWhileFocusedIsSelected)
{
    focusEdit();
    // While focused the new value is shown in the plain form and selected, so that the next key
    // replaces it.
    edit->setValue(-42.5);
    EXPECT_EQ(edit->text(), "-42,50");
    EXPECT_TRUE(allSelected());
    EXPECT_DOUBLE_EQ(edit->value(), -42.5);
}

TEST_F(NumEditControl, ClickThatFocusesSelectsAllLaterClicksPlaceTheCaret)
{
    edit->setValue(1234.5);
    // Near the right edge, where right-aligned text sits. The second click uses the same point, so
    // only the focus differs between them.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 12, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_TRUE(allSelected());
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 12, edit->height() / 2));
    EXPECT_FALSE(edit->hasSelectedText());
}

// Columns holding dark pixels inside the frame: where the text was drawn.
std::pair<int, int> inkColumns(const QImage& image)
{
    // Starting values for an image without dark pixels: last stays below first, so the width
    // computed from them cannot pass for drawn text.
    int first = image.width(), last = -1;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < 110) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(NumEditControl, UnfocusedPaintDrawsTheFormattedValueAtItsAlignment)
{
    edit->setValue(98765.4);
    const QFontMetrics metrics(edit->font());
    const int grouped = metrics.horizontalAdvance("98.765,40");
    // The measurement below can tell the two forms apart only if the point adds width in this
    // font.
    ASSERT_GT(grouped, metrics.horizontalAdvance("98765,40"));

    // SetUp left the focus on the other field, so this paints the unfocused display.
    auto [first, last] = inkColumns(edit->grab().toImage());
    // Ink and advance width differ by the space around the outer glyphs, hence the tolerance.
    EXPECT_NEAR(last - first + 1, grouped, 3) << "the grouped text, not the plain one";
    EXPECT_GT(first, edit->width() / 2) << "right-aligned";

    edit->setAlignment(Qt::AlignLeft);
    std::tie(first, last) = inkColumns(edit->grab().toImage());
    EXPECT_LT(last, edit->width() / 2);
}

TEST_F(NumEditControl, AlignmentCanChange)
{
    edit->setAlignment(Qt::AlignHCenter);
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    focusEdit();
    edit->setAlignment(Qt::AlignLeft);
    // Changing the alignment of a focused edit must not lose the selection, or the next key would
    // insert instead of replace.
    EXPECT_TRUE(allSelected());
}

} // namespace
