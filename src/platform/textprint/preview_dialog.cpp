/*
 * Shows recorded pages one at a time in a scroll area and lets the user page, zoom and print.
 * PageView draws a page and sizes itself from that page and the zoom, while PreviewDialog decides
 * which page and zoom it gets. The zoom either follows the viewport's width on each resize or
 * stays at a factor the user picked. Dialog and view refer to the caller's pages without copying
 * them, so the vector must outlive the dialog and stay unchanged while it is open.
 */
#include "platform/textprint/preview_dialog.h"

#include "ui_preview_dialog.h"

#include "platform/textprint/page_render.h"
#include "platform/textprint/print_dialog.h"
#include "platform/textprint/rdprint.h"

#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>

namespace talmo::textprint {

// One page drawn at a zoom factor of the screen's true size.
class PageView : public QWidget {
public:
    PageView(const PageSetup& setup, QWidget* parent) : QWidget(parent), m_setup(setup) {}

    // The page is borrowed, not owned. With null the widget keeps its size and paints a blank
    // white sheet.
    void setPage(const Page* page)
    {
        m_page = page;
        updateSize();
    }
    void setZoom(double zoom)
    {
        m_zoom = zoom;
        updateSize();
    }
    double zoom() const { return m_zoom; }
    // On a screen of 96 logical dots per inch, a zoom of 1.25 gives 120, one pixel for each
    // geometry unit.
    double dotsPerInch() const { return logicalDpiX() * m_zoom; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (m_page)
            renderPage(painter, *m_page, m_setup, dotsPerInch());
    }

private:
    void updateSize()
    {
        if (!m_page)
            return;
        const QSizeF inches = pageSizeInches(*m_page, m_setup);
        // Rounded up so that a fraction of a pixel at the right or bottom edge is not lost.
        resize(qCeil(inches.width() * dotsPerInch()), qCeil(inches.height() * dotsPerInch()));
        // Needed when paging between pages of equal size: the resize then changes nothing and
        // would not cause a repaint.
        update();
    }

    PageSetup m_setup;
    const Page* m_page = nullptr;
    double m_zoom = 1.0;
};

namespace {
// Zooming in multiplies by this step and zooming out divides by it, so one click each way returns
// to the same zoom unless a limit was hit.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
} // namespace

PreviewDialog::PreviewDialog(const std::vector<Page>& pages, const PageSetup& setup, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::PreviewDialog>()), m_pages(pages), m_setup(setup)
{
    m_ui->setupUi(this);
    m_ui->SA_Pagina->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_setup, m_ui->SA_Pagina);
    m_view->setObjectName(QStringLiteral("PV_Pagina"));
    // The scroll area takes ownership of the view, so m_view is a plain pointer that is never
    // deleted here.
    m_ui->SA_Pagina->setWidget(m_view);
    // The page is fitted when the viewport gets its size, which happens after
    // the dialog's own first resize, once the layout has placed it.
    m_ui->SA_Pagina->viewport()->installEventFilter(this);

    // Large enough to read a page at once: most of the screen, centred on it.
    if (const QScreen* s = screen()) {
        const QRect available = s->availableGeometry();
        QRect frame(QPoint(), available.size() * 0.9);
        frame.moveCenter(available.center());
        setGeometry(frame);
    }

    connect(m_ui->B_Primeira, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_ui->B_Anterior, &QPushButton::clicked, this, [this] { showPage(m_current - 1); });
    connect(m_ui->B_Proxima, &QPushButton::clicked, this, [this] { showPage(m_current + 1); });
    connect(m_ui->B_Ultima, &QPushButton::clicked, this, [this] { showPage(int(m_pages.size()) - 1); });
    connect(m_ui->B_ZoomMais, &QPushButton::clicked, this, [this] { setZoom(m_view->zoom() * kZoomStep); });
    connect(m_ui->B_ZoomMenos, &QPushButton::clicked, this, [this] { setZoom(m_view->zoom() / kZoomStep); });
    connect(m_ui->B_Zoom100, &QPushButton::clicked, this, [this] { setZoom(1.0); });
    // Switches the fitted mode back on, so later resizes of the viewport adjust the zoom again.
    connect(m_ui->B_AjustarLargura, &QPushButton::clicked, this, [this] {
        m_fitWidth = true;
        fitWidth();
    });
    connect(m_ui->B_Imprimir, &QPushButton::clicked, this, &PreviewDialog::print);
    connect(m_ui->B_Fechar, &QPushButton::clicked, this, &QDialog::accept);

    m_ui->B_Imprimir->setEnabled(!m_pages.empty());
    // Sets the label, the buttons and the page; the fitted zoom follows with the viewport's resize
    // event.
    showPage(0);
}

// Defined here because Ui::PreviewDialog is only declared in the header, and the unique_ptr needs
// the complete type to delete it.
PreviewDialog::~PreviewDialog() = default;

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and then passed on, so the scroll area still handles its own
    // resize.
    if (watched == m_ui->SA_Pagina->viewport() && event->type() == QEvent::Resize && m_fitWidth)
        fitWidth();
    return QDialog::eventFilter(watched, event);
}

void PreviewDialog::showPage(int index)
{
    const int count = int(m_pages.size());
    // The buttons pass m_current plus or minus one unchecked, and the range is enforced here. The
    // inner max keeps the upper limit at 0 for an empty report, since std::clamp needs limits in
    // order.
    m_current = std::clamp(index, 0, std::max(0, count - 1));
    m_view->setPage(count ? &m_pages[std::size_t(m_current)] : nullptr);
    // Shown from 1 although the index starts at 0; an empty report shows 0 of 0.
    m_ui->L_Pagina->setText(tr("Página %1 de %2").arg(count ? m_current + 1 : 0).arg(count));
    m_ui->B_Primeira->setEnabled(m_current > 0);
    m_ui->B_Anterior->setEnabled(m_current > 0);
    m_ui->B_Proxima->setEnabled(m_current < count - 1);
    m_ui->B_Ultima->setEnabled(m_current < count - 1);
    m_ui->SA_Pagina->verticalScrollBar()->setValue(0);
}

void PreviewDialog::setZoom(double zoom)
{
    // A zoom chosen by the user ends the fitted mode, or the next resize would undo it.
    m_fitWidth = false;
    m_view->setZoom(std::clamp(zoom, kMinZoom, kMaxZoom));
}

void PreviewDialog::fitWidth()
{
    if (m_pages.empty())
        return;
    // The page grid's width, the same on every page: paging keeps the zoom.
    const double pageInches = double(pageWidthUnits(m_setup)) / kUnitsPerInch;
    const int room = m_ui->SA_Pagina->viewport()->width();
    // Calls the view directly, because the dialog's own setZoom would clear m_fitWidth. Eighty
    // columns at 10 cpi are 8 inches, or 768 pixels at 96 dpi, so a viewport 1152 pixels wide
    // gives a zoom of 1.5.
    m_view->setZoom(std::clamp(room / (pageInches * m_view->logicalDpiX()), kMinZoom, kMaxZoom));
}

void PreviewDialog::print()
{
    // The printer object lives for this call only: the choice made here does not change the
    // process-wide printer that raw printing uses.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An exception must not cross the event loop: the user sees the printer's message here.
    try {
        // A file chosen in the dialog is written whole or not at all.
        if (const QString file = chosenOutputFile(printer); !file.isEmpty())
            writeOutput(file, OutputKind::Pdf, m_pages, m_setup);
        else
            printPages(printer, m_pages, m_setup);
    } catch (const PrintError& error) {
        // Both writeOutput and printPages report failure as PrintError, so this handler serves
        // either path, and the preview stays open for another try.
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(error.what()));
    }
}

} // namespace talmo::textprint
