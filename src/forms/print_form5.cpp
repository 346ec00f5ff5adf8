/*
 * Sets up the report window and runs its report handlers behind a guard. The constructor binds the
 * buttons to the virtual click methods, a derived constructor may bind its own handlers over them,
 * and FormCreate then stores what is bound and puts botaoRelatorio in front. Both report buttons
 * share BotaoClicado, so a running visualisation also blocks printing and the other way round.
 * Preview runs a nested modal window that does not outlive the call.
 */
#include "forms/print_form5.h"

#include "forms/form5_frame.h"
#include "forms/preview.h"
#include "forms/toolbar_glyphs.h"
#include "platform/app/abort.h"
#include "platform/app/application.h"
#include "platform/app/exception_guard.h"
#include "platform/i18n/lang_component.h"
#include "platform/textprint/print_dialog.h"
#include "platform/widgets/key_preview.h"
#include "platform/widgets/speed_button.h"
#include "platform/xlsx/xls_file.h"
#include "session/data_module_library.h"
#include "ui_print_form5.h"

#include <QKeyEvent>
#include <QScopeGuard>

QPointer<TF_Print_Form5> F_Print_Form5;

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TF_Print_Form5>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Panel_ToolBar = ui->Panel_ToolBar;
    Panel_TopToolBar = ui->Panel_TopToolBar;
    ToolBar1 = ui->ToolBar1;
    Bevel_Panel = ui->Bevel_Panel;
    B_Visualiza = ui->B_Visualiza;
    B_Imprime = ui->B_Imprime;
    B_Exportar = ui->B_Exportar;
    B_Envia = ui->B_Envia;
    B_Sair = ui->B_Sair;
    ToolButton1 = ui->ToolButton1;
    talmo::forms::drawToolBarGlyphs(ToolBar1);

    PrintDialog1 = new talmo::textprint::PrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    PrintDialog1->setPageNumbers(true);

    XLS = new talmo::xlsx::XlsFile(this);
    XLS->setObjectName(QStringLiteral("XLS"));

    siLang_F_Print_Form5 = new talmo::i18n::LangComponent(this);
    siLang_F_Print_Form5->setObjectName(QStringLiteral("siLang_F_Print_Form5"));
    // The data module may be absent; the component then gets no dispatcher here.
    if (DataModule_Library)
        siLang_F_Print_Form5->setDispatcher(DataModule_Library->siLangDispatcher_Main);

    // The lambdas call virtual methods, so a derived window that merely overrides B_VisualizaClick
    // is reached without binding anything.
    B_Visualiza->OnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
    new talmo::widgets::KeyPreview(this, [this](QChar& key) {
        talmo::app::guarded(this, [this, &key] { FormKeyPress(this, key); });
    });
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::FormCreate(QObject*)
{
    talmo::app::Application::processMessages();
    // Must run once, after the derived constructor has bound its handlers. A second call would
    // store the guard as its own handler: the click would then meet BotaoClicado already set and
    // abort before a report ran.
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this](QObject* sender) { botaoRelatorio(sender, EventoVisualizaFilho); };
    B_Imprime->OnClick = [this](QObject* sender) { botaoRelatorio(sender, EventoImprimeFilho); };
    BotaoClicado = false;
    // The whole window stands now: its texts in the language already chosen.
    siLang_F_Print_Form5->translate();
}

void TF_Print_Form5::botaoRelatorio(QObject* Sender, const talmo::app::NotifyEvent& handler)
{
    // Done before the flag is set, so an exception raised while the field is left does not touch
    // BotaoClicado.
    talmo::forms::clearActiveControl(this);
    if (BotaoClicado)
        talmo::app::silentAbort();
    BotaoClicado = true;
    // The handler may run nested event loops in which the window is freed.
    const auto reset = qScopeGuard([self = QPointer<TF_Print_Form5>(this)] {
        if (self)
            self->BotaoClicado = false;
    });
    // The handler is copied because the reference points at a member of this window; the copy
    // stays alive while it runs even if the window is freed. An empty handler is skipped.
    if (const talmo::app::NotifyEvent run = handler)
        run(Sender);
}

void TF_Print_Form5::FormShow(QObject*) {}

void TF_Print_Form5::FormKeyPress(QObject*, QChar& Key)
{
    if (talmo::forms::enterMovesToNextField(this, Key))
        focusNextChild();
}

void TF_Print_Form5::B_SairClick(QObject*)
{
    close();
}

void TF_Print_Form5::B_VisualizaClick(QObject*) {}

void TF_Print_Form5::B_ImprimeClick(QObject*) {}

void TF_Print_Form5::Preview(QObject*, talmo::report::Report* Report)
{
    // If this window is destroyed during Execute, the preview goes with it as its child and the
    // pointer turns null, so the release below deletes nothing twice.
    const QPointer<TF_Preview> preview = new TF_Preview(this); // owned by this window until released
    F_Preview = preview;
    preview->setExportWindow(this);
    const auto release = qScopeGuard([preview] { delete preview.data(); });
    preview->Execute(Report);
}

void TF_Print_Form5::B_ConfiguraClick(QObject*)
{
    PrintDialog1->Execute();
}

void TF_Print_Form5::ToolButton6Click(QObject*)
{
    close();
}

QWidget* TF_Print_Form5::clientArea() const
{
    return ui->clientArea;
}

void TF_Print_Form5::setClient(QWidget* content)
{
    talmo::forms::setClient(ui->clientArea, content);
}

void TF_Print_Form5::addToolButton(QWidget* item)
{
    talmo::forms::addToToolBar(ToolBar1, item);
    // The constructor drew the glyphs before this button existed, so the bar is drawn again.
    talmo::forms::drawToolBarGlyphs(ToolBar1);
}

void TF_Print_Form5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; they must not run FormShow again.
    if (event->spontaneous())
        return;
    // Settling happens on the first show only, while FormShow runs each time the program shows the
    // window.
    if (!m_shown) {
        m_shown = true;
        talmo::forms::settleOnFirstShow(this, false);
    }
    talmo::app::guarded(this, [this] { FormShow(this); });
}

// QDialog's own handler would turn a plain Esc into reject(), so that key must not reach it.
void TF_Print_Form5::keyPressEvent(QKeyEvent* event)
{
    // A report window has no Esc shortcut: Esc leaves it open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return;
    QDialog::keyPressEvent(event);
}
