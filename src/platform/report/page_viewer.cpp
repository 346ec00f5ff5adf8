/*
 * Shows one generated page in a scroll area and runs the report that makes the pages. generate()
 * is called back in pageLaidOut() as pages arrive; there the viewer shows the first page, lets
 * waiting input events run and ends a cancelled run. Page changes go through gotoPage() or
 * showDocument(), which keep status and signals in step. Painting copies a cached pixmap of the
 * current page, so what changes the look of the page must reset m_cachePage or change the pixmap's
 * size.
 */
#include "platform/report/page_viewer.h"

#include "platform/app/abort.h"
#include "platform/report/page_painter.h"
#include "platform/report/report.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <utility>

namespace talmo::report {

namespace {

constexpr int kMinPercent = 10;
constexpr int kMaxPercent = 400;

// Runs a step however the scope ends.
class OnExit {
public:
    // The step runs in the destructor, also while an exception unwinds, so it must not throw
    // itself.
    explicit OnExit(std::function<void()> step) : m_step(std::move(step)) {}
    ~OnExit() { m_step(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    std::function<void()> m_step;
};

} // namespace

PageViewer::PageViewer(QWidget* parent) : QAbstractScrollArea(parent), m_background(palette().color(QPalette::Dark))
{
    // Always shown, so that the viewport keeps its width: zsPageWidth takes the scale from that
    // width, and a bar coming and going would change the scale again.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

PageViewer::~PageViewer()
{
    // The report may have been given to another viewer since; that viewer's link must stay.
    if (m_report && m_report->m_viewer == this)
        m_report->m_viewer = nullptr;
}

void PageViewer::setReport(Report* report)
{
    if (m_report && m_report->m_viewer == this)
        m_report->m_viewer = nullptr;
    m_report = report;
    if (report)
        report->m_viewer = this;
}

void PageViewer::generate()
{
    if (!m_report)
        throw ReportError(QStringLiteral("O visualizador não tem relatório."));
    if (m_generating)
        throw ReportError(QStringLiteral("O relatório já está sendo gerado."));
    // Set before showDocument() and the signals, so that the status reads as generating and a
    // second generate() from a slot is refused.
    m_generating = true;
    m_cancelled = false;
    m_wanted = 0;
    m_events.start();
    m_lastEvents = -1;
    showDocument(nullptr, 0);
    emit generatingChanged(true);
    setStatus(QStringLiteral("Gerando o relatório..."));
    // Busy, yet the user may page through what is there.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    // Runs on success and on error alike, after everything below; m_generating is cleared before
    // the signal, so slots see the viewer idle.
    const OnExit done([this] {
        QGuiApplication::restoreOverrideCursor();
        m_generating = false;
        emit generatingChanged(false);
        updateStatus();
    });
    DocumentPtr document;
    try {
        document = m_report->generate([this](const DocumentPtr& sofar) { pageLaidOut(sofar); });
    } catch (...) {
        // Nothing of a run that did not end stays on screen.
        showDocument(nullptr, 0);
        throw;
    }
    // Cleared ahead of gotoPage(): a wait for INT_MAX, left by lastPage(), is then clamped to the
    // real last page, not stored as a wait once more.
    m_generating = false;
    const int wanted = std::exchange(m_wanted, 0);
    if (m_document != document) {
        showDocument(document, 1);
    } else {
        // The same pages: only the page count in their texts is new.
        m_cachePage = -1;
        viewport()->update();
    }
    if (wanted > 0)
        gotoPage(wanted);
}

void PageViewer::pageLaidOut(const DocumentPtr& sofar)
{
    if (!m_document) {
        showDocument(sofar, 1);
        // On screen before the next page is started.
        viewport()->repaint();
    }
    // The wait is cleared as it is met. INT_MAX is above the page count, so a wait for the last
    // page stays until the run ends.
    if (m_wanted > 0 && m_wanted <= pageCount())
        gotoPage(std::exchange(m_wanted, 0));
    updateStatus();
    emit pagesAdded(pageCount());
    // The user's keys, clicks and paints a few times a second, and at once after
    // the first page; no timers: no other work of the application runs in the
    // middle of the report.
    if (m_lastEvents < 0 || m_events.elapsed() - m_lastEvents >= 50) {
        QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
        m_lastEvents = m_events.elapsed();
    }
    // An event handled just above may have set the flag; aborting here, not in that handler, ends
    // the run from inside the report's own call.
    if (m_cancelled)
        app::silentAbort();
}

void PageViewer::cancelGeneration()
{
    // Sets a flag only; the run goes on until pageLaidOut() next checks it.
    if (m_generating)
        m_cancelled = true;
}

void PageViewer::hideEvent(QHideEvent* event)
{
    cancelGeneration();
    QAbstractScrollArea::hideEvent(event);
}

void PageViewer::setDocument(DocumentPtr document)
{
    showDocument(std::move(document), 1);
}

void PageViewer::showDocument(DocumentPtr document, int page)
{
    const int before = m_page;
    m_document = std::move(document);
    m_page = pageCount() > 0 ? std::clamp(page, 1, pageCount()) : 0;
    // The page number alone cannot tell two documents apart: page 1 of the new one would be
    // painted from the old pixmap.
    m_cachePage = -1;
    m_markPage = 0;
    relayout();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    if (m_page > 0 || before > 0)
        emit pageChanged();
    updateStatus();
}

void PageViewer::setMark(int page, const QRectF& mm)
{
    m_markPage = page;
    m_mark = mm;
    // gotoPage() may not get there, as with a page not laid out yet; the mark is then kept without
    // scrolling, and paintEvent() shows it once that page is current.
    if (page > 0 && page != m_page)
        gotoPage(page);
    if (page > 0 && page == m_page) {
        const double k = pixelsPerMm();
        const QRect at = QRectF(m_spacing + mm.x() * k, m_spacing + mm.y() * k, mm.width() * k, mm.height() * k)
                             .toAlignedRect();
        QScrollBar* v = verticalScrollBar();
        QScrollBar* h = horizontalScrollBar();
        const QSize view = viewport()->size();
        // Scrolls just when the mark sticks out of the view, and leaves a third of the view above
        // it: a mark at 1500 in a view 600 high asks for 1300.
        if (at.top() < v->value() || at.bottom() > v->value() + view.height())
            v->setValue(at.top() - view.height() / 3);
        if (at.left() < h->value() || at.right() > h->value() + view.width())
            h->setValue(at.left() - view.width() / 3);
    }
    viewport()->update();
}

bool PageViewer::print()
{
    if (!m_report)
        throw ReportError(QStringLiteral("O visualizador não tem relatório."));
    if (m_generating)
        throw ReportError(QStringLiteral("Aguarde o fim da geração do relatório para imprimir."));
    const int page = m_page;
    bool printed = false;
    {
        setStatus(QStringLiteral("Imprimindo..."));
        const OnExit restore([this] { updateStatus(); });
        // Whoever previews may print to a PDF file, with or without a printer.
        const bool toFile = m_report->allowPrintToFile();
        // Events run while the dialog is open, so the report may be gone by the time the setting
        // is put back.
        const QPointer<Report> report = m_report;
        const OnExit back([report, toFile] {
            if (report)
                report->setAllowPrintToFile(toFile);
        });
        m_report->setAllowPrintToFile(true);
        printed = m_report->printWithDialog(this);
    }
    if (printed && m_report->document() && m_report->document() != m_document) {
        setDocument(m_report->document());
        gotoPage(page);
    }
    return printed;
}

void PageViewer::setZoomSetting(ZoomSetting setting)
{
    m_zoomSetting = setting;
    m_cachePage = -1;
    relayout();
    viewport()->update();
}

void PageViewer::setZoomPercentage(int percent)
{
    m_percent = std::clamp(percent, kMinPercent, kMaxPercent);
    setZoomSetting(zsPercentage);
}

int PageViewer::zoomPercentage() const
{
    const double real = logicalDpiX() / kMmPerInch;
    return int(std::lround(pixelsPerMm() / real * 100));
}

double PageViewer::pixelsPerMm() const
{
    const double real = logicalDpiX() / kMmPerInch;
    // Without a document an A4 page stands in, so the scale and the scroll ranges stay defined.
    const QSizeF page = m_document ? m_document->pageSizeMm : QSizeF(210, 297);
    // With a viewport 900 wide and 30 around the page, 840 are left; a page 210 mm wide then gets
    // 4 pixels to the millimetre, about 106 percent at 96 dpi.
    const QSize room = viewport()->size() - QSize(2 * m_spacing, 2 * m_spacing);
    double scale = real * m_percent / 100.0;
    if (m_zoomSetting == zsPageWidth)
        scale = room.width() / page.width();
    else if (m_zoomSetting == zsWholePage)
        scale = std::min(room.width() / page.width(), room.height() / page.height());
    // The clamp also keeps the scale above zero when the viewport is smaller than the spacing.
    return std::clamp(scale, real * kMinPercent / 100.0, real * kMaxPercent / 100.0);
}

QSize PageViewer::pageSizePixels() const
{
    const QSizeF page = m_document ? m_document->pageSizeMm : QSizeF(210, 297);
    const double k = pixelsPerMm();
    return QSize(int(std::lround(page.width() * k)), int(std::lround(page.height() * k)));
}

void PageViewer::relayout()
{
    const QSize page = pageSizePixels();
    const QSize view = viewport()->size();
    const int width = page.width() + 2 * m_spacing;
    const int height = page.height() + 2 * m_spacing;
    // A page 840 wide with 30 on each side takes 900; in a view 700 wide it scrolls from 0 to 200,
    // and in a wider view than 900 not at all.
    horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void PageViewer::gotoPage(int page)
{
    // Going on from page 3 of 3 while generating asks for page 4 and waits. A later request for a
    // page that exists ends the wait.
    if (m_generating && page > pageCount()) {
        m_wanted = page;
        updateStatus();
        return;
    }
    m_wanted = 0;
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 1, pageCount());
    if (page == m_page)
        return;
    m_page = page;
    viewport()->update();
    emit pageChanged();
    updateStatus();
}

void PageViewer::setBackgroundColor(const QColor& color)
{
    m_background = color;
    viewport()->update();
}

void PageViewer::setPageSpacing(int pixels)
{
    m_spacing = std::max(0, pixels);
    m_cachePage = -1;
    relayout();
    viewport()->update();
}

void PageViewer::setStatus(const QString& text)
{
    if (text == m_status)
        return;
    m_status = text;
    emit statusChanged();
}

void PageViewer::updateStatus()
{
    if (!m_generating) {
        setStatus(m_page > 0 ? QStringLiteral("Página %1 de %2").arg(m_page).arg(pageCount()) : QString());
        return;
    }
    if (m_page == 0) {
        setStatus(QStringLiteral("Gerando o relatório..."));
        return;
    }
    QString text = QStringLiteral("Página %1 de %2... gerando").arg(m_page).arg(pageCount());
    // INT_MAX is how lastPage() asks for a page whose number is not known yet, so it is not shown
    // as a number.
    if (m_wanted == INT_MAX)
        text += QStringLiteral(", aguardando a última página");
    else if (m_wanted > 0)
        text += QStringLiteral(", aguardando a página %1").arg(m_wanted);
    setStatus(text);
}

void PageViewer::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_background);
    if (!m_document || m_page <= 0)
        return;
    const QSize size = pageSizePixels();
    const QPoint origin(m_spacing - horizontalScrollBar()->value(), m_spacing - verticalScrollBar()->value());
    const qreal ratio = devicePixelRatioF();
    // Rebuilt for another page, size or pixel ratio; scrolling reuses it. Ratio 2 turns a page of
    // 840 by 1188 into 1680 by 2376 real pixels, while drawing goes on in logical ones.
    if (m_cachePage != m_page || m_cache.size() != size * ratio) {
        m_cache = QPixmap(size * ratio);
        m_cache.setDevicePixelRatio(ratio);
        m_cache.fill(Qt::white);
        QPainter pagePainter(&m_cache);
        PagePainter(*m_document).paint(pagePainter, m_page - 1, pixelsPerMm());
        m_cachePage = m_page;
    }
    painter.fillRect(QRect(origin + QPoint(4, 4), size), QColor(0, 0, 0, 90));
    painter.drawPixmap(origin, m_cache);
    painter.setPen(Qt::black);
    // The outline falls one pixel beyond the rectangle at the right and bottom, hence the -1.
    painter.drawRect(QRect(origin, size).adjusted(0, 0, -1, -1));
    // Drawn over the pixmap, not into it, so moving the mark needs no new cache.
    if (m_markPage == m_page && !m_mark.isEmpty()) {
        const double k = pixelsPerMm();
        const QRectF mark(origin.x() + m_mark.x() * k, origin.y() + m_mark.y() * k, m_mark.width() * k,
                          m_mark.height() * k);
        painter.setPen(QPen(QColor(230, 120, 0), 2));
        painter.setBrush(QColor(255, 230, 0, 90));
        painter.drawRect(mark.adjusted(-2, -1, 2, 1));
    }
}

void PageViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void PageViewer::scrollContentsBy(int, int)
{
    viewport()->update();
}

void PageViewer::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* v = verticalScrollBar();
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageDown:
        if (v->value() < v->maximum()) {
            v->triggerAction(QAbstractSlider::SliderPageStepAdd);
        } else if (m_page < pageCount() || m_generating) {
            nextPage();
            v->setValue(0);
        }
        return;
    case Qt::Key_PageUp:
        if (v->value() > 0) {
            v->triggerAction(QAbstractSlider::SliderPageStepSub);
        } else if (m_page > 1) {
            priorPage();
            // The page size belongs to the whole document, so the maximum holds for the page just
            // reached too.
            v->setValue(v->maximum());
        }
        return;
    case Qt::Key_Home:
        ctrl ? firstPage() : v->setValue(0);
        return;
    case Qt::Key_End:
        ctrl ? lastPage() : v->setValue(v->maximum());
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

} // namespace talmo::report
