/*
 * The base dialog: it loads the toolbar and client area, exposes them to derived windows and
 * passes the layout work to the shared form functions. The first real show settles size and
 * position, once per window.
 */
#include "forms/global_form5.h"

#include "forms/form5_frame.h"
#include "forms/toolbar_glyphs.h"
#include "ui_global_form5.h"

#include <QKeyEvent>

QPointer<TF_Global_Form5> F_Global_Form5;

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TF_Global_Form5>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_Global_Form5"));
    // The flags are given in full and include no maximize button; a window that wants one adds it
    // afterwards.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Panel_ToolBar = ui->Panel_ToolBar;
    Panel_TopToolBar = ui->Panel_TopToolBar;
    ToolBar1 = ui->ToolBar1;
    Panel_Separator_1 = ui->Panel_Separator_1;
    Bevel_Panel = ui->Bevel_Panel;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
}

TF_Global_Form5::~TF_Global_Form5() = default;

void TF_Global_Form5::FormCreate(QObject*) {}

QWidget* TF_Global_Form5::clientArea() const
{
    return ui->clientArea;
}

void TF_Global_Form5::setClient(QWidget* content)
{
    talmo::forms::setClient(ui->clientArea, content);
}

void TF_Global_Form5::addToolButton(QWidget* item)
{
    talmo::forms::addToToolBar(ToolBar1, item);
    // Drawn after the insertion so that the new item's buttons are included.
    talmo::forms::drawToolBarGlyphs(ToolBar1);
}

void TF_Global_Form5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window; neither those nor a later show may move the window again.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    talmo::forms::settleOnFirstShow(this, m_sizeable);
}

void TF_Global_Form5::keyPressEvent(QKeyEvent* event)
{
    // Esc closes only the windows that have a close shortcut.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return;
    QDialog::keyPressEvent(event);
}
