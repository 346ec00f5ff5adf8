#pragma once

#include "platform/report/document.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPixmap>
#include <QPointer>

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
    void generate();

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
    int pageCount() const { return m_document ? m_document->pageCount() : 0; }
    /// Shows a page; numbers out of range go to the first or last page.
    void gotoPage(int page);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(m_page - 1); }
    void nextPage() { gotoPage(m_page + 1); }
    void lastPage() { gotoPage(pageCount()); }

    /// "Página X de Y", or what the viewer is busy with ("Gerando o relatório...").
    QString statusText() const { return m_status; }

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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double pixelsPerMm() const;
    QSize pageSizePixels() const;
    void relayout();
    void setStatus(const QString& text);
    void updateStatus();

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
};

} // namespace talmo::report
