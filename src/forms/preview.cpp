/*
 * Runs a modal preview window around a page viewer. Execute binds a report, and showing the window
 * leads through FormShow and NumEdit1Enter to a queued generateWhenShown, which lays the report
 * out once per showing. The page box and the viewer follow each other: the viewer's page changes
 * are written into the box, and Enter, leaving the box or its paging keys move the viewer. An
 * event filter on the box sees those keys first. Searching goes on from a remembered match, and
 * saving is lent by a window set through setExportWindow.
 */
#include "forms/preview.h"

#include "forms/num_edit.h"
#include "forms/preview_keys.h"
#include "forms/toolbar_glyphs.h"
#include "platform/app/exception_guard.h"
#include "forms/print_form5.h"
#include "platform/app/dialogs.h"
#include "platform/db/query.h"
#include "platform/report/page_search.h"
#include "platform/report/page_viewer.h"
#include "platform/report/report.h"
#include "platform/widgets/speed_button.h"
#include "ui_preview.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QShowEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <climits>

using talmo::report::PageViewer;

QPointer<TF_Preview> F_Preview;

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TF_Preview>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("F_Preview"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    // Borrowed pointers: setupUi has created the widgets as descendants of this dialog, which
    // deletes them.
    ppViewer1 = ui->ppViewer1;
    Panel1 = ui->Panel1;
    L_Status = ui->L_Status;
    ToolBar1 = ui->ToolBar1;
    B_Sair = ui->B_Sair;
    B_Imprime = ui->B_Imprime;
    B_Salvar = ui->B_Salvar;
    B_Cancelar = ui->B_Cancelar;
    ToolButton7 = ui->ToolButton7;
    Panel2 = ui->Panel2;
    SpeedButton3 = ui->SpeedButton3;
    SpeedButton4 = ui->SpeedButton4;
    NumEdit1 = ui->NumEdit1;
    SpeedButton5 = ui->SpeedButton5;
    SpeedButton6 = ui->SpeedButton6;
    Panel3 = ui->Panel3;
    AdrockComboBox1 = ui->AdrockComboBox1;
    Panel4 = ui->Panel4;
    E_Localizar = ui->E_Localizar;
    B_Localizar = ui->B_Localizar;
    L_Localizado = ui->L_Localizado;
    Imprime1 = ui->Imprime1;
    Irparapgina1 = ui->Irparapgina1;
    Zoom1 = ui->Zoom1;
    Salvar1 = ui->Salvar1;
    Localizar1 = ui->Localizar1;
    LocalizarProxima1 = ui->LocalizarProxima1;
    LocalizarAnterior1 = ui->LocalizarAnterior1;
    Sair1 = ui->Sair1;

    talmo::forms::drawToolBarGlyphs(ToolBar1);
    B_Localizar->setIcon(talmo::forms::toolbarGlyph(talmo::forms::Glyph::Localiza));
    B_Cancelar->hide();
    B_Salvar->hide(); // until a report window lends its export operations
    SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    SpeedButton4->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    SpeedButton5->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    SpeedButton6->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));

    ppViewer1->setBackgroundColor(palette().color(QPalette::Dark));
    ppViewer1->setPageSpacing(30);
    ppViewer1->setZoomPercentage(100);
    ppViewer1->setZoomSetting(PageViewer::zsPageWidth);
    // The keyboard stays with the page box, whose keys page and scroll the viewer.
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    // Qt does not support exceptions leaving a slot, so this handler runs inside guarded.
    connect(ppViewer1, &PageViewer::pageChanged, this,
            [this] { talmo::app::guarded(ppViewer1, [this] { ppViewer1PageChange(ppViewer1); }); });
    connect(ppViewer1, &PageViewer::statusChanged, this,
            [this] { talmo::app::guarded(ppViewer1, [this] { ppViewer1StatusChange(ppViewer1); }); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = new QAction(PopupMenu1);
    N1->setObjectName(QStringLiteral("N1"));
    N1->setSeparator(true);
    N3 = new QAction(PopupMenu1);
    N3->setObjectName(QStringLiteral("N3"));
    N3->setSeparator(true);
    PopupMenu1->addActions({Imprime1, Salvar1, N1, Irparapgina1, Zoom1, Localizar1, LocalizarProxima1,
                            LocalizarAnterior1, N3, Sair1});
    Salvar1->setVisible(false);
    // The shortcuts must work while the menu is closed.
    addActions(menuShortcuts());
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click left unhandled by a child widget arrives here; the position is in the dialog's
    // coordinates, while popup wants screen ones.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });
    connect(Imprime1, &QAction::triggered, this, [this] { B_Imprime->click(); });
    connect(Irparapgina1, &QAction::triggered, this, [this] {
        NumEdit1->setFocus(Qt::ShortcutFocusReason);
        NumEdit1->selectAll();
    });
    connect(Zoom1, &QAction::triggered, this, [this] { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); });
    connect(Sair1, &QAction::triggered, this, [this] { B_Sair->click(); });
    connect(Salvar1, &QAction::triggered, this, [this] { B_Salvar->click(); });
    connect(Localizar1, &QAction::triggered, this, [this] {
        E_Localizar->setFocus(Qt::ShortcutFocusReason);
        E_Localizar->selectAll();
    });
    connect(LocalizarProxima1, &QAction::triggered, this,
            [this] { talmo::app::guarded(this, [this] { Localizar(true); }); });
    connect(LocalizarAnterior1, &QAction::triggered, this,
            [this] { talmo::app::guarded(this, [this] { Localizar(false); }); });
    connect(E_Localizar, &QLineEdit::returnPressed, this,
            [this] { talmo::app::guarded(E_Localizar, [this] { Localizar(true); }); });
    // A new text is looked for from the page shown.
    connect(E_Localizar, &QLineEdit::textEdited, this, [this] {
        // With m_found back at page 0, Localizar no longer goes on from the old match, and the
        // mark and message for it would be stale.
        m_found = {};
        L_Localizado->clear();
        ppViewer1->setMark(0, {});
    });
    connect(ppViewer1, &PageViewer::generatingChanged, this, &TF_Preview::generatingChanged);

    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    B_Salvar->OnClick = [this](QObject* sender) { B_SalvarClick(sender); };
    B_Cancelar->OnClick = [this](QObject* sender) { B_CancelarClick(sender); };
    B_Localizar->OnClick = [this](QObject*) { Localizar(true); };
    SpeedButton3->OnClick = [this](QObject*) { ppViewer1->firstPage(); };
    SpeedButton4->OnClick = [this](QObject*) { ppViewer1->priorPage(); };
    SpeedButton5->OnClick = [this](QObject*) { ppViewer1->nextPage(); };
    SpeedButton6->OnClick = [this](QObject*) { ppViewer1->lastPage(); };

    // A choice of the user only: selecting the first item on showing changes nothing.
    connect(AdrockComboBox1, &QComboBox::activated, this,
            [this] { talmo::app::guarded(AdrockComboBox1, [this] { AdrockComboBox1Change(AdrockComboBox1); }); });
    NumEdit1->OnExit = [this](QObject* sender) { NumEdit1Exit(sender); };
    // The filter gets the box's events before the box does, which lets eventFilter take paging
    // keys and menu shortcuts away from it.
    NumEdit1->installEventFilter(this);
}

// Defaulted here because unique_ptr needs the complete Ui::TF_Preview to delete it, and
// ui_preview.h is included here.
TF_Preview::~TF_Preview() = default;

// The constructor adds these actions to the dialog and eventFilter compares keys with them; an
// entry missing here would have no shortcut while the menu is closed.
QList<QAction*> TF_Preview::menuShortcuts() const
{
    return {Imprime1, Salvar1, Irparapgina1, Zoom1, Localizar1, LocalizarProxima1, LocalizarAnterior1, Sair1};
}

void TF_Preview::setExportWindow(TF_Print_Form5* window)
{
    m_exportWindow = window;
    B_Salvar->setVisible(window != nullptr);
    Salvar1->setVisible(window != nullptr);
}

// QDialog brings the close button, Esc and close through done, so stopping the layout here covers
// them as well as an accept.
void TF_Preview::done(int result)
{
    ppViewer1->cancelGeneration();
    QDialog::done(result);
}

void TF_Preview::generatingChanged(bool generating)
{
    B_Cancelar->setVisible(generating);
    // Printing and saving take the whole report.
    for (QWidget* w : {static_cast<QWidget*>(B_Imprime), static_cast<QWidget*>(B_Salvar)})
        w->setEnabled(!generating);
    // The actions need this too, since their shortcuts work without the buttons.
    Imprime1->setEnabled(!generating);
    Salvar1->setEnabled(!generating);
}

// Blocks until the window closes, and the report must live that long. A null report throws before
// the viewer is touched.
void TF_Preview::Execute(talmo::report::Report* report)
{
    if (!report)
        throw talmo::report::ReportError(QStringLiteral("Nenhum relatório para visualizar."));
    ppViewer1->setReport(report);
    // A report printed to the screen later must not land in a hidden viewer.
    const auto unbind = qScopeGuard([viewer = QPointer<PageViewer>(ppViewer1)] {
        // The viewer may have been destroyed along with the dialog while exec ran; the guard also
        // runs when exec is left by an exception.
        if (viewer)
            viewer->setReport(nullptr);
    });
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void TF_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as on restoring a minimised window, and
    // must not reset the page box or generate the report again.
    if (!event->spontaneous())
        talmo::app::guarded(this, [this] { FormShow(this); });
}

void TF_Preview::FormShow(QObject*)
{
    // Rearmed for each showing, and before setFocus, whose FocusIn event can already reach
    // NumEdit1Enter.
    Executed = false;
    AdrockComboBox1->setCurrentIndex(0);
    NumEdit1->setFocus(Qt::OtherFocusReason);
    NumEdit1->selectAll(); // a page number typed at once replaces it
    // A window that never gets the focus (no window manager, say) still shows its pages.
    QTimer::singleShot(0, this, [this] { talmo::app::guarded(NumEdit1, [this] { NumEdit1Enter(NumEdit1); }); });
}

void TF_Preview::NumEdit1Enter(QObject*)
{
    // Both the focus event and FormShow's timer come here; the flag lets the first through, so the
    // report is generated once.
    if (Executed)
        return;
    Executed = true;
    // After the event that brought the focus, so the window is on screen while the report runs.
    QTimer::singleShot(0, this, &TF_Preview::generateWhenShown);
}

void TF_Preview::generateWhenShown()
{
    // The window may have been closed between the queuing and this call.
    if (!isVisible())
        return;
    // guarded keeps the exception to itself, so this flag is how a failed generate shows.
    bool generated = false;
    talmo::app::guarded(ppViewer1, [this, &generated] {
        ppViewer1->generate();
        generated = true;
    });
    // The error has been shown; an empty preview has nothing left to offer.
    if (!generated)
        close();
}

void TF_Preview::NumEdit1Exit(QObject*)
{
    gotoBoxPage();
}

// With 12 pages finished, 40 goes to page 12, 0 goes to page 1 and 2.7 goes to page 2, and the box
// is corrected to match. While pages are still being made, 40 is passed on as it is and stays in
// the box. Without pages nothing happens.
void TF_Preview::gotoBoxPage()
{
    const int count = ppViewer1->pageCount();
    if (count == 0)
        return;
    // The box takes any number; the viewer has these pages, or waits for the one asked for.
    const double wanted = NumEdit1->value();
    if (ppViewer1->isGenerating() && wanted > count) {
        // Converting a double beyond the range of int is undefined, hence the cap before the cast.
        ppViewer1->gotoPage(wanted >= INT_MAX ? INT_MAX : int(wanted));
        return;
    }
    const int page = wanted >= count ? count : std::max(1, int(wanted));
    ppViewer1->gotoPage(page);
    // When 40 is typed on page 12 of 12 the viewer's page need not change, so the box is set here.
    if (NumEdit1->value() != page)
        NumEdit1->setValue(page);
}

// True means the key is used up and the box does not see it; false leaves it to the box for
// editing.
bool TF_Preview::NumEdit1KeyDown(QObject*, int Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        gotoBoxPage();
        return true;
    }
    const bool generating = ppViewer1->isGenerating();
    // lastPage is asked directly, as the page count known now is still growing. The keypad flag is
    // masked out so that End on the keypad counts too.
    if (generating && Key == Qt::Key_End && (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        ppViewer1->lastPage();
        return true;
    }
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    // While generating, the page after the last one laid out is there to wait for.
    const talmo::forms::ViewerPosition at{ppViewer1->absolutePageNo(),
                                          ppViewer1->pageCount() + (generating ? 1 : 0),
                                          v->value(),
                                          v->maximum(),
                                          v->singleStep(),
                                          h->value(),
                                          h->maximum(),
                                          h->singleStep()};
    const std::optional<talmo::forms::ViewerPosition> to = talmo::forms::pageBoxKey(Key, Shift, at);
    if (!to)
        return false;
    // The page goes first: a new page can change the scroll ranges, and a scroll bar clamps its
    // value to the range it has at that moment.
    if (to->page != at.page)
        ppViewer1->gotoPage(to->page);
    v->setValue(to->vertical);
    h->setValue(to->horizontal);
    return true;
}

// The entries are told apart by their text, so a renamed one stops working here. "75%" loses its
// last character and sets 75; a text that fits nothing leaves the zoom alone.
void TF_Preview::AdrockComboBox1Change(QObject*)
{
    const QString item = AdrockComboBox1->currentText();
    if (item == QStringLiteral("Largura da Página")) {
        ppViewer1->setZoomSetting(PageViewer::zsPageWidth);
    } else if (item == QStringLiteral("Página Inteira")) {
        ppViewer1->setZoomSetting(PageViewer::zsWholePage);
    } else if (item == QStringLiteral("Tamanho Normal")) {
        ppViewer1->setZoomPercentage(100);
    } else if (item.endsWith(QLatin1Char('%'))) {
        bool ok = false;
        const int percent = item.chopped(1).toInt(&ok);
        if (ok)
            ppViewer1->setZoomPercentage(percent);
    }
    // Back to the page box, so that the paging keys work again at once.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::ppViewer1PageChange(QObject*)
{
    // Rewriting the same number would drop what the user has selected in the
    // box; a viewer emptied for a new run keeps the number until its first page.
    if (ppViewer1->absolutePageNo() > 0 && NumEdit1->value() != ppViewer1->absolutePageNo())
        NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject*)
{
    L_Status->setText(ppViewer1->statusText());
    // Seen at once, also while the viewer is busy generating or printing.
    L_Status->repaint();
}

void TF_Preview::B_SairClick(QObject*)
{
    close();
}

void TF_Preview::B_ImprimeClick(QObject*)
{
    ppViewer1->print();
}

void TF_Preview::B_CancelarClick(QObject*)
{
    ppViewer1->cancelGeneration();
    close();
}

void TF_Preview::B_SalvarClick(QObject*)
{
    talmo::report::Report* report = ppViewer1->report();
    if (!m_exportWindow || !report || ppViewer1->isGenerating())
        return;
    const QString pdf = QStringLiteral("Arquivo PDF (*.pdf)");
    const QString sheet = QStringLiteral("Planilha do Excel (*.xlsx)");
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setWindowTitle(QStringLiteral("Salvar o relatório"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The toolkit's own dialog, as the report windows use; the export asks before replacing a file.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters({pdf, sheet});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The suffix is added to a name typed without one, so it has to follow the chosen filter.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, sheet](const QString& filter) {
        dialog.setDefaultSuffix(filter == sheet ? QStringLiteral("xlsx") : QStringLiteral("pdf"));
    });
    if (!m_lastSaveFolder.isEmpty())
        dialog.setDirectory(m_lastSaveFolder);
    // A title such as "Vendas 01/02" is offered as "Vendas 01-02.pdf"; left in, the slash would be
    // read as a folder.
    QString name = report->title().isEmpty() ? report->objectName() : report->title();
    name.replace(QRegularExpression(QStringLiteral("[\\/:*?\"<>|]")), QStringLiteral("-"));
    dialog.selectFile(name.trimmed().isEmpty() ? QStringLiteral("relatorio.pdf") : name.trimmed() + QStringLiteral(".pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    m_lastSaveFolder = QFileInfo(path).absolutePath();
    // The ending of the path decides, not the filter: .xlsx in upper or lower case gives a
    // spreadsheet, and another ending gives a PDF.
    if (path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        talmo::report::DataPipeline* pipeline = report->dataPipeline();
        talmo::db::Query* rows = pipeline ? pipeline->dataSet() : nullptr;
        if (!rows) {
            talmo::app::showWarning(QStringLiteral("Este relatório não tem registros para gravar em planilha."));
            return;
        }
        m_exportWindow->exportar_excel2(rows, path);
    } else {
        m_exportWindow->exportar_pdf(report, path);
    }
}

// Looks for the trimmed text in the pages laid out so far, marks the match and reports it in
// L_Localizado. It goes on from the last match while the text is the same, and wraps around once
// when nothing lies ahead. An empty text just moves the focus to the search box.
void TF_Preview::Localizar(bool forward)
{
    const QString needle = E_Localizar->text().trimmed();
    if (needle.isEmpty()) {
        E_Localizar->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    const talmo::report::DocumentPtr document = ppViewer1->document();
    if (!document)
        return;
    using talmo::report::TextMatch;
    const talmo::report::PageSearch search(*document);
    // Going on from the last text found; a new search from the page shown.
    TextMatch from;
    if (m_found.page > 0 && needle == m_foundText) {
        from.page = m_found.page;
        from.index = m_found.index;
    } else if (ppViewer1->absolutePageNo() > 0) {
        from.page = ppViewer1->absolutePageNo();
        // Index -1 lies before the first match of the page and INT_MAX behind the last, so matches
        // on the page shown are included either way.
        from.index = forward ? -1 : INT_MAX;
    }
    TextMatch match = forward ? search.next(needle, from) : search.previous(needle, from);
    bool startedOver = false;
    // The empty position makes the second search start at the beginning, or at the end when going
    // back; startedOver then words the message accordingly.
    if (!match.found() && from.found()) {
        match = forward ? search.next(needle, {}) : search.previous(needle, {});
        startedOver = match.found();
    }
    const QString more = ppViewer1->isGenerating() ? QStringLiteral(" nas páginas já geradas") : QString();
    if (!match.found()) {
        m_found = {};
        ppViewer1->setMark(0, {});
        L_Localizado->setText(QStringLiteral("\"%1\" não encontrado%2.").arg(needle, more));
        QApplication::beep();
        return;
    }
    m_found = {match.page, match.index};
    m_foundText = needle;
    ppViewer1->setMark(match.page, match.rect);
    L_Localizado->setText(startedOver ? QStringLiteral("\"%1\": página %2 (a busca recomeçou %3)")
                                            .arg(needle)
                                            .arg(match.page)
                                            .arg(forward ? QStringLiteral("do início") : QStringLiteral("do fim"))
                                      : QStringLiteral("\"%1\": página %2").arg(needle).arg(match.page));
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != NumEdit1)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Whatever brought the focus, the first time generates the report.
        talmo::app::guarded(NumEdit1, [this] { NumEdit1Enter(NumEdit1); });
        // The event still goes on to the box, which needs it to switch to editing.
        break;
    case QEvent::ShortcutOverride: {
        // The edit would keep Ctrl+Z (undo) and the like for itself: the menu's shortcuts win.
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* action : menuShortcuts()) {
            if (action->shortcut() == pressed) {
                // An ignored override leaves the key to the shortcut system, and true keeps the
                // box from accepting it.
                event->ignore();
                return true;
            }
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        bool used = false;
        talmo::app::guarded(NumEdit1,
                            [&] { used = NumEdit1KeyDown(NumEdit1, key->key(), key->modifiers()); });
        // If the handler threw, used is still false and the key goes on to the box.
        return used;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
