#pragma once

#include "platform/report/data_pipeline.h"
#include "platform/report/document.h"
#include "platform/report/page_viewer.h"
#include "platform/report/report_items.h"

#include <QMarginsF>
#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <climits>
#include <functional>
#include <vector>

class QPrinter;
class QWidget;

namespace talmo::report {
Q_NAMESPACE

/// Where Print sends the pages.
enum DeviceType { dtScreen, dtPrinter, dtPDF };
Q_ENUM_NS(DeviceType)

enum class Orientation { Portrait, Landscape };

enum class BandKind { Title, PageHeader, Detail, PageFooter, Summary, GroupHeader, GroupFooter };

/// A band: a horizontal strip of items printed as a unit, `height`
/// millimetres tall unless something in it stretches. Its before-print event
/// runs first (it may hide the band or change its items), then the band is laid
/// out with the data standing on the row it prints, then its after-print event
/// runs. A group footer's data stands on the last row of its group.
class Band : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void()>;

    Band(BandKind kind, Report* report, Group* group = nullptr);
    BandKind kind() const { return m_kind; }
    Report* report() const { return m_report; }
    Group* group() const { return m_group; }

    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    /// A stretched band that does not fit the rest of the page moves whole to
    /// the next one (when it fits a page) instead of going on there.
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool keep) { m_keepTogether = keep; }

    void setBeforePrint(Event handler) { m_beforePrint = std::move(handler); }
    void setAfterPrint(Event handler) { m_afterPrint = std::move(handler); }

    /// Components, created as children of the band, geometry in millimetres.
    Label* addLabel(const QString& name, const QRectF& mm, const QString& caption);
    DBText* addDBText(const QString& name, const QRectF& mm, const QString& field, const QString& format = {});
    DBCalc* addDBCalc(const QString& name, const QRectF& mm, const QString& field, Group* resetGroup = nullptr,
                      const QString& format = {});
    Variable* addVariable(const QString& name, const QRectF& mm, const QString& format = {});
    SystemVariable* addSystemVariable(const QString& name, const QRectF& mm, SystemVariable::VarType type);
    Line* addLine(const QString& name, const QLineF& mm);
    Shape* addShape(const QString& name, const QRectF& mm);
    Image* addImage(const QString& name, const QRectF& mm);
    SubReport* addSubReport(const QString& name, const QRectF& mm);

    /// In the order they were added.
    const std::vector<ReportItem*>& items() const { return m_items; }

private:
    friend class Generator;
    friend class ReportItem;
    template <class T, class... Args>
    T* make(const QString& name, const QRectF& mm, Args&&... args);

    BandKind m_kind;
    Report* m_report;
    Group* m_group;
    double m_height = 0;
    bool m_visible = true;
    bool m_keepTogether = false;
    Event m_beforePrint;
    Event m_afterPrint;
    std::vector<ReportItem*> m_items;
};

/// A group of consecutive rows with the same value of a break field, with a
/// header band printed when it starts and a footer band when it ends (both
/// empty until given a height).
class Group : public QObject {
    Q_OBJECT
public:
    Group(Report* report, const QString& breakField);
    QString breakField() const { return m_breakField; }
    void setBreakField(const QString& field) { m_breakField = field; }
    Band* header() const { return m_header; }
    Band* footer() const { return m_footer; }

    /// Each group after the first starts on a new page.
    bool newPage() const { return m_newPage; }
    void setNewPage(bool on) { m_newPage = on; }
    /// The header is printed again at the top of the following pages of the group.
    bool reprintHeaderOnSubsequentPages() const { return m_reprintHeader; }
    void setReprintHeaderOnSubsequentPages(bool on) { m_reprintHeader = on; }
    /// The group moves to a new page when it does not fit the rest of the page but fits one.
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool on) { m_keepTogether = on; }

private:
    friend class Generator;
    Report* m_report;
    QString m_breakField;
    Band* m_header;
    Band* m_footer;
    bool m_newPage = false;
    bool m_reprintHeader = false;
    bool m_keepTogether = false;
    // Run state.
    QVariant m_value;
    quint64 m_instance = 0;
    int m_position = -1;
    bool m_repeating = false;
};

/// A banded report built in code: bands, groups (outermost first), a data
/// pipeline walked row by row, events, page setup and an output device.
///
/// Print order on the pages: page header at the top of every page, title once,
/// then per row the group headers that start, the detail, the group footers
/// that end; the summary at the end; the page footer at the foot of every page.
/// A report without a data pipeline prints its detail once.
///
/// Each generation runs the report's before-print event first and its
/// after-print event last; running totals kept by events start over with it.
class Report : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void()>;

    explicit Report(QObject* parent = nullptr);
    ~Report() override;

    DataPipeline* dataPipeline() const { return m_pipeline; }
    void setDataPipeline(DataPipeline* pipeline) { m_pipeline = pipeline; }

    /// Bands of the report; each kind once. Page bands belong to the main report only.
    Band* addBand(BandKind kind, const QString& name, double heightMm);
    Band* band(BandKind kind) const;
    /// Adds a group inside the ones already added.
    Group* addGroup(const QString& name, const QString& breakField);
    const std::vector<Group*>& groups() const { return m_groups; }

    void setBeforePrint(Event handler) { m_beforePrint = std::move(handler); }
    void setAfterPrint(Event handler) { m_afterPrint = std::move(handler); }

    /// A4; margins in millimetres. Defaults: portrait, 6.35 mm every side.
    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    QMarginsF margins() const { return m_margins; }
    void setMargins(const QMarginsF& mm) { m_margins = mm; }
    QSizeF pageSizeMm() const;
    /// Shown as the print job's and the PDF's title.
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    DeviceType deviceType() const { return m_device; }
    void setDeviceType(DeviceType device) { m_device = device; }
    /// The file the PDF device writes.
    QString outputFileName() const { return m_outputFile; }
    void setOutputFileName(const QString& path) { m_outputFile = path; }
    /// The printer device asks for the printer first (default on).
    bool showPrintDialog() const { return m_showPrintDialog; }
    void setShowPrintDialog(bool on) { m_showPrintDialog = on; }
    /// The print dialog offers printing to a file (default off).
    bool allowPrintToFile() const { return m_allowPrintToFile; }
    void setAllowPrintToFile(bool on) { m_allowPrintToFile = on; }

    /// Generates the report and sends it to its device: the screen (its page
    /// viewer, or a preview window of its own, modal), the printer (after the
    /// print dialog, when shown) or a PDF file (written whole or not at all).
    /// Returns false when the user cancelled the print dialog. Errors of
    /// events, data and devices propagate; the wait cursor shows meanwhile.
    bool Print();
    /// Called during a generation each time a page is finished, with the
    /// document so far (its pages are finished ones; `finished` is false until
    /// the last). It may run the event loop; an exception it throws stops the
    /// generation, which then leaves document() as it was.
    using PageReady = std::function<void(const DocumentPtr& sofar)>;
    /// Generates the pages without sending them anywhere. Without `pageReady`
    /// the wait cursor shows meanwhile; with it the caller tells the user.
    DocumentPtr generate(const PageReady& pageReady = {});
    /// The pages of the last generation (null before the first).
    DocumentPtr document() const { return m_document; }
    bool isGenerating() const { return m_generating; }

    /// Prints pages already generated on a printer set up by the caller; a
    /// printer that prints to a PDF file replaces the file whole or not at all.
    static void printDocument(const Document& document, QPrinter& printer);
    /// Asks for the printer and prints: the print dialog of the report's
    /// settings over `parent`, then a fresh generation. "Print to File" in
    /// the dialog writes the pages chosen to that PDF, whole or not at all.
    /// False when cancelled.
    bool printWithDialog(QWidget* parent);

    /// The viewer the screen device generates into (set by the viewer).
    PageViewer* viewer() const { return m_viewer; }
    bool isSubReport() const { return m_subReport; }

private:
    friend class Generator;
    friend class PageViewer;
    friend class SubReport;
    // Pages `first` to `last` (from 1) as a PDF file replaced whole or not at all.
    static void writePdf(const Document& document, const QString& path, int first = 1, int last = INT_MAX);
    void previewOnScreen();

    QPointer<DataPipeline> m_pipeline;
    Band* m_bands[5] = {};
    std::vector<Group*> m_groups;
    Event m_beforePrint;
    Event m_afterPrint;
    Orientation m_orientation = Orientation::Portrait;
    QMarginsF m_margins{6.35, 6.35, 6.35, 6.35};
    QString m_title;
    DeviceType m_device = dtScreen;
    QString m_outputFile;
    bool m_showPrintDialog = true;
    bool m_allowPrintToFile = false;
    bool m_generating = false;
    bool m_subReport = false;
    DocumentPtr m_document;
    QPointer<PageViewer> m_viewer;
};

} // namespace talmo::report
