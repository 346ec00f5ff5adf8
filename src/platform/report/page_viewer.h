#pragma once

#include "platform/report/document.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>

#include <climits>

namespace talmo::report {

class Report;

/// The screen device of a report: shows one generated page at a time,
/// scrolled inside the widget, on a background with space around the page.
///
/// A report whose device is dtScreen and whose viewer this is generates into
/// it when told to Print (or through generate()). Scrolling is the scroll
/// area's own: verticalScrollBar()->value() is the position, maximum() is the
/// range less the visible height, singleStep() the line step; likewise
/// horizontally. Keys: arrows and Page Up/Down scroll, and Page Down at the
/// bottom of a page goes on to the top of the next (Page Up at the top goes
/// back to the bottom of the previous); Ctrl+Home and Ctrl+End go to the first
/// and last page.
class PageViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum ZoomSetting { zsWholePage, zsPageWidth, zsPercentage };
    Q_ENUM(ZoomSetting)

    explicit PageViewer(QWidget* parent = nullptr);
    ~PageViewer() override;

    Report* report() const { return m_report; }
    /// Makes this the report's screen device.
    void setReport(Report* report);
    /// Generates the report into the viewer (its events run); errors propagate.
    /// The first page shows as soon as it is laid out and the user may page,
    /// zoom and search while the rest is generated; going past the last page
    /// laid out waits for it. cancelGeneration() (or hiding the viewer) stops
    /// the run with the silent abort and keeps none of its pages.
    void generate();
    bool isGenerating() const { return m_generating; }
    void cancelGeneration();

    DocumentPtr document() const { return m_document; }
    /// Shows pages already generated, from the first.
    void setDocument(DocumentPtr document);

    ZoomSetting zoomSetting() const { return m_zoomSetting; }
    void setZoomSetting(ZoomSetting setting);
    /// The zoom in effect, whatever the setting (100 = real size on this screen).
    int zoomPercentage() const;
    /// Switches to zsPercentage; kept between 10 and 400.
    void setZoomPercentage(int percent);

    /// The page shown, from 1 (0 when there is none).
    int absolutePageNo() const { return m_page; }
    /// The pages there are (while generating: laid out so far).
    int pageCount() const { return m_document ? m_document->pageCount() : 0; }
    /// Shows a page; numbers out of range go to the first or last page. While
    /// generating, a page not laid out yet is shown once it is.
    void gotoPage(int page);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(m_page - 1); }
    void nextPage() { gotoPage(m_page + 1); }
    /// While generating: the last page once it is laid out.
    void lastPage() { gotoPage(m_generating ? INT_MAX : pageCount()); }

    /// "Página X de Y", or what the viewer is busy with ("Gerando o relatório...").
    QString statusText() const { return m_status; }

    /// Marks a rectangle of a page (millimetres, as its ops) and scrolls it into
    /// view; a page of 0 clears the mark.
    void setMark(int page, const QRectF& mm);
    int markedPage() const { return m_markPage; }
    QRectF markRect() const { return m_mark; }

    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);
    /// Space around the page, in pixels.
    int pageSpacing() const { return m_spacing; }
    void setPageSpacing(int pixels);

    /// Prints the report: its print dialog, then a fresh generation (events
    /// run again) sent to the printer; the viewer then shows the new pages.
    /// False when the dialog was cancelled; errors propagate.
    bool print();

signals:
    void pageChanged();
    void statusChanged();
    /// While generating, once a page more is laid out (and the first one painted).
    void pagesAdded(int count);
    void generatingChanged(bool generating);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void hideEvent(QHideEvent* event) override;

private:
    double pixelsPerMm() const;
    QSize pageSizePixels() const;
    void relayout();
    void setStatus(const QString& text);
    void updateStatus();
    void pageLaidOut(const DocumentPtr& sofar);
    void showDocument(DocumentPtr document, int page);

    QPointer<Report> m_report;
    DocumentPtr m_document;
    int m_page = 0;
    ZoomSetting m_zoomSetting = zsPageWidth;
    int m_percent = 100;
    QColor m_background;
    int m_spacing = 30;
    QString m_status;
    QPixmap m_cache;
    int m_cachePage = -1;
    bool m_generating = false;
    bool m_cancelled = false;
    int m_wanted = 0; // a page asked for before it was laid out
    QElapsedTimer m_events;
    qint64 m_lastEvents = -1;
    int m_markPage = 0;
    QRectF m_mark;
};

} // namespace talmo::report
