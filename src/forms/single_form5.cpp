/*
 * Gives a window its exit button, its pop-up menu and its handling of Enter. The ways out form one
 * chain: the Sair1 action calls Sair1Click, which clicks B_Sair, whose handler B_SairClick closes
 * the window. The handlers are virtual and are called through lambdas, so a derived window changes
 * a step by overriding it, with no new connections.
 */
#include "forms/single_form5.h"

#include "forms/form5_frame.h"
#include "platform/app/application.h"
#include "platform/app/exception_guard.h"
#include "platform/widgets/key_preview.h"
#include "platform/widgets/speed_button.h"
#include "ui_single_form5.h"

#include <QAction>
#include <QFrame>
#include <QShowEvent>
#include <QMenu>

QPointer<TF_Single_Form5> F_Single_Form5;

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent), ui(std::make_unique<Ui::TF_Single_Form5>())
{
    auto* buttons = new QWidget(ToolBar1);
    ui->setupUi(buttons);
    addToolButton(buttons);
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeable(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);

    B_Sair = ui->B_Sair;
    Sair1 = ui->Sair1;

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    PopupMenu3->addAction(Sair1);
    // The shortcut must work while the menu is closed.
    addAction(Sair1);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the window's own coordinates, but popup expects screen coordinates.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu3->popup(mapToGlobal(pos)); });

    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
    connect(Sair1, &QAction::triggered, this, [this] { talmo::app::guarded(Sair1, [this] { Sair1Click(Sair1); }); });
    // The key travels by reference, so an override of FormKeyPress can change it for the code that
    // called.
    new talmo::widgets::KeyPreview(this, [this](QChar& key) {
        talmo::app::guarded(this, [this, &key] { FormKeyPress(this, key); });
    });
}

TF_Single_Form5::~TF_Single_Form5() = default;

void TF_Single_Form5::FormCreate(QObject* Sender)
{
    // Pending events are dispatched here, so an override that calls this first can receive events
    // before the rest of its own set-up has run.
    TF_Global_Form5::FormCreate(Sender);
    talmo::app::Application::processMessages();
}

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key)
{
    if (talmo::forms::enterMovesToNextField(this, Key))
        focusNextChild();
}

void TF_Single_Form5::B_SairClick(QObject*)
{
    close();
}

void TF_Single_Form5::Sair1Click(QObject*)
{
    // Clicking the button, instead of calling B_SairClick, keeps both exits alike: a handler put
    // in B_Sair's OnClick serves the menu and its shortcut too.
    B_Sair->click();
}

void TF_Single_Form5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // A spontaneous show event comes from the window system, as when a minimized window is
    // restored; FormShow must not run again for it.
    if (!event->spontaneous())
        talmo::app::guarded(this, [this] { FormShow(this); });
}
