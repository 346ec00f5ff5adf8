// The simple and root windows of the framework: definition, Enter and Esc.
#include "forms/create_form.h"
#include "forms/global_form5.h"
#include "forms/num_edit.h"
#include "forms/single_form5.h"
#include "platform/widgets/speed_button.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using talmo::forms::createForm;
using talmo::widgets::SpeedButton;

namespace {

// A window as a derived one is built: its own fields in the client area.
class JanelaSimples : public TF_Single_Form5 {
public:
    // The member initializers have created the fields before this body runs, and adding them to
    // the layout makes content their parent. The order of the list is the order in which Enter
    // walks through them: edit1, memo, grid, numero, edit2.
    explicit JanelaSimples(QWidget* parent = nullptr) : TF_Single_Form5(parent)
    {
        auto* content = new QWidget(this);
        auto* layout = new QVBoxLayout(content);
        for (QWidget* w : std::initializer_list<QWidget*>{edit1, memo, grid, numero, edit2})
            layout->addWidget(w);
        edit1->setObjectName("edit1");
        edit2->setObjectName("edit2");
        model.setRowCount(2);
        model.setColumnCount(3);
        grid->setModel(&model);
        setClient(content);
        resize(400, 400);
    }
    // Counts the calls after the base class has done its part; one show of the window must give
    // one call.
    void FormShow(QObject* Sender) override
    {
        TF_Single_Form5::FormShow(Sender);
        ++shows;
    }

    QLineEdit* edit1 = new QLineEdit;
    QPlainTextEdit* memo = new QPlainTextEdit;
    QTableView* grid = new QTableView;
    TNumEdit* numero = new TNumEdit;
    QLineEdit* edit2 = new QLineEdit;
    QStandardItemModel model;
    int shows = 0;
};

class SingleForm : public ::testing::Test {
protected:
    std::unique_ptr<JanelaSimples> w = createForm<JanelaSimples>();

    // A widget gets the keyboard focus only in an active window, so without this wait the focus
    // checks and the key tests would depend on timing.
    void SetUp() override
    {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void focus(QWidget* field)
    {
        field->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(field->hasFocus());
    }
};

TEST(GlobalForm, DefinitionOfTheRootWindow)
{
    auto w = createForm<TF_Global_Form5>();
    EXPECT_EQ(w->objectName(), "F_Global_Form5");
    EXPECT_EQ(w->windowTitle(), "<Inserir um Título>");
    EXPECT_EQ(w->Panel_ToolBar->maximumHeight(), 37);
    EXPECT_EQ(w->Panel_TopToolBar->maximumHeight(), 5);
    EXPECT_EQ(w->ToolBar1->maximumHeight(), 26);
    EXPECT_EQ(w->Bevel_Panel->maximumHeight(), 3);
    EXPECT_EQ(w->Panel_Separator_1->maximumWidth(), 1);
    EXPECT_TRUE(w->findChildren<SpeedButton*>().isEmpty());
    w->show();
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "single border: not sizeable";
}

TEST_F(SingleForm, DefinitionOfTheExitButtonAndMenu)
{
    EXPECT_EQ(w->B_Sair->text(), "&Sair");
    EXPECT_EQ(w->B_Sair->toolTip(), "Fechar a tela");
    EXPECT_FALSE(w->B_Sair->icon().isNull());
    // Without a focus policy the button takes no focus by click or Tab, so the field being edited
    // keeps it.
    EXPECT_EQ(w->B_Sair->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w->findChild<SpeedButton*>("B_Sair"), w->B_Sair);
    EXPECT_EQ(w->PopupMenu3->actions(), QList<QAction*>{w->Sair1});
    EXPECT_EQ(w->Sair1->text(), "&Sair");
    // The Escape shortcut of this action is what the Esc tests below depend on.
    EXPECT_EQ(w->Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    EXPECT_NE(w->minimumSize(), w->maximumSize()) << "sizeable";
    EXPECT_EQ(w->shows, 1);
}

TEST_F(SingleForm, EnterInAPlainFieldMovesToTheNextAndTypesNothing)
{
    focus(w->edit1);
    w->edit1->setText("abc");
    QTest::keyClick(w->edit1, Qt::Key_Return);
    EXPECT_TRUE(w->memo->hasFocus());
    EXPECT_EQ(w->edit1->text(), "abc");
    // The first Enter moved the focus on to the memo, so it has to be brought back. Qt reports the
    // keypad's key as Key_Enter and the main one as Key_Return, so a handler must know both.
    focus(w->edit1);
    QTest::keyClick(w->edit1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(w->memo->hasFocus()) << "the keypad's Enter too";
}

TEST_F(SingleForm, EnterInAMemoMakesANewLine)
{
    focus(w->memo);
    QTest::keyClicks(w->memo, "um");
    QTest::keyClick(w->memo, Qt::Key_Return);
    QTest::keyClicks(w->memo, "dois");
    EXPECT_EQ(w->memo->toPlainText(), "um\ndois");
    EXPECT_TRUE(w->memo->hasFocus());
}

TEST_F(SingleForm, EnterInAGridCyclesItsColumns)
{
    focus(w->grid);
    // Starts in the second row at column 0 of three; four Enters give 1, 2, 0, 1, wrapping round
    // within the row instead of going down to the next.
    w->grid->setCurrentIndex(w->model.index(1, 0));
    QList<int> columns;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(w->grid, Qt::Key_Return);
        columns << w->grid->currentIndex().column();
    }
    EXPECT_EQ(columns, QList<int>({1, 2, 0, 1}));
    EXPECT_EQ(w->grid->currentIndex().row(), 1);
    EXPECT_TRUE(w->grid->hasFocus());
}

TEST_F(SingleForm, EnterLeavingANumericEditRunsItsRangeCheck)
{
    // With the range 1 to 9, "12" is refused once and the focus stays. The 5 typed next must
    // replace that text: appended it would make 125, which is out of range again, while 5 alone
    // lets Enter move on to edit2.
    w->numero->setMinValue(1);
    w->numero->setMaxValue(9);
    int refused = 0;
    w->numero->OnOutOfRange = [&](QObject*) { ++refused; };
    focus(w->numero);
    QTest::keyClicks(w->numero, "12");
    QTest::keyClick(w->numero, Qt::Key_Return);
    EXPECT_TRUE(w->numero->hasFocus());
    EXPECT_EQ(refused, 1);
    QTest::keyClick(w->numero, Qt::Key_5);
    QTest::keyClick(w->numero, Qt::Key_Return);
    EXPECT_TRUE(w->edit2->hasFocus());
    EXPECT_EQ(w->numero->value(), 5);
}

TEST_F(SingleForm, EscClosesTheWindowThroughItsMenu)
{
    int clicks = 0;
    // Assigning OnClick puts this handler in the place of any earlier one, so it has to call
    // B_SairClick itself for the window to close.
    w->B_Sair->OnClick = [&](QObject* sender) {
        ++clicks;
        w->B_SairClick(sender);
    };
    focus(w->edit1);
    QTest::keyClick(w->edit1, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(clicks, 1) << "Esc clicks B_Sair";
}

TEST_F(SingleForm, EscClosesAModalWindow)
{
    // exec() does not return until the window closes, so the key press is queued beforehand and
    // delivered by the event loop that exec() runs.
    QTimer::singleShot(0, w.get(), [this] { QTest::keyClick(w->edit2, Qt::Key_Escape); });
    focus(w->edit2);
    EXPECT_EQ(w->exec(), QDialog::Rejected);
}

// The counterpart of the tests above: with no Sair1 action to carry the Escape shortcut, the key
// must leave the window open even while a field inside it has the focus.
TEST(GlobalForm, EscDoesNotCloseAWindowWithoutTheCloseMenu)
{
    auto w = createForm<TF_Global_Form5>();
    auto* edit = new QLineEdit(w->clientArea());
    w->clientArea()->layout()->addWidget(edit);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
}

} // namespace
