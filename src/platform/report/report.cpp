/*
 * Builds a report from bands, groups and items and sends its generated pages to the screen, a
 * printer or a PDF file. Qt parenting owns the tree: a report holds its bands and groups, a group
 * its two bands, a band its items. Print() chooses the device; the printer and PDF branches call
 * generate(), which has Generator lay out the pages, and then paint them through PagePainter,
 * while the screen branch leaves both to a PageViewer. printDocument() passes PDF output on to
 * writePdf(), so both routes to a file go through SafeFile.
 */
#include "platform/report/report.h"

#include "platform/app/wait_cursor.h"
#include "platform/files/safe_file.h"
#include "platform/report/generator.h"
#include "platform/report/page_painter.h"
#include "platform/report/page_viewer.h"
#include "platform/report/screen_preview.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <optional>

namespace talmo::report {

namespace {

// Clears a flag however the scope ends.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    // A copy would clear the flag when it died, while the first guard's scope was still running.
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

// QPageLayout turns the page itself, so the size is given upright along with the orientation: 297
// x 210 becomes 210 x 297 plus Landscape. Margins are zero because the document's size is that of
// the whole page.
QPageLayout pageLayoutOf(const QSizeF& size)
{
    const bool landscape = size.width() > size.height();
    const QPageSize pageSize(landscape ? size.transposed() : size, QPageSize::Millimeter);
    return QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

} // namespace

// A group's band is a child of the group and dies with it; other bands belong to the report. The
// cast gives both branches of the conditional one pointer type.
Band::Band(BandKind kind, Report* report, Group* group)
    : QObject(group ? static_cast<QObject*>(group) : report), m_kind(kind), m_report(report), m_group(group)
{
}

// Shared by the add methods below. The order of the calls is the order items() returns.
template <class T, class... Args>
T* Band::make(const QString& name, const QRectF& mm, Args&&... args)
{
    auto* item = new T(this, std::forward<Args>(args)...); // owned by the band
    item->setObjectName(name);
    item->setGeometry(mm);
    m_items.push_back(item);
    return item;
}

Label* Band::addLabel(const QString& name, const QRectF& mm, const QString& caption)
{
    Label* label = make<Label>(name, mm);
    label->setCaption(caption);
    return label;
}

DBText* Band::addDBText(const QString& name, const QRectF& mm, const QString& field, const QString& format)
{
    DBText* text = make<DBText>(name, mm);
    text->setDataField(field);
    text->setDisplayFormat(format);
    return text;
}

DBCalc* Band::addDBCalc(const QString& name, const QRectF& mm, const QString& field, Group* resetGroup,
                        const QString& format)
{
    DBCalc* calc = make<DBCalc>(name, mm);
    calc->setDataField(field);
    calc->setResetGroup(resetGroup);
    calc->setDisplayFormat(format);
    return calc;
}

Variable* Band::addVariable(const QString& name, const QRectF& mm, const QString& format)
{
    Variable* variable = make<Variable>(name, mm);
    variable->setDisplayFormat(format);
    return variable;
}

SystemVariable* Band::addSystemVariable(const QString& name, const QRectF& mm, SystemVariable::VarType type)
{
    return make<SystemVariable>(name, mm, type);
}

Line* Band::addLine(const QString& name, const QLineF& mm)
{
    Line* line = make<Line>(name, QRectF());
    line->setLine(mm);
    return line;
}

Shape* Band::addShape(const QString& name, const QRectF& mm)
{
    return make<Shape>(name, mm);
}

Image* Band::addImage(const QString& name, const QRectF& mm)
{
    return make<Image>(name, mm);
}

SubReport* Band::addSubReport(const QString& name, const QRectF& mm)
{
    SubReport* sub = make<SubReport>(name, mm);
    // An item named "Itens" holds a report named "ItensReport", the name addBand() shows when a
    // band is added twice.
    sub->report()->setObjectName(name + QStringLiteral("Report"));
    return sub;
}

Group::Group(Report* report, const QString& breakField)
    : QObject(report), m_report(report), m_breakField(breakField),
      m_header(new Band(BandKind::GroupHeader, report, this)), m_footer(new Band(BandKind::GroupFooter, report, this))
{
}

Report::Report(QObject* parent) : QObject(parent) {}

Report::~Report() = default;

Band* Report::addBand(BandKind kind, const QString& name, double heightMm)
{
    // m_bands has five slots, for the kinds Title (0) to Summary (4). The group kinds are 5 and 6
    // and would index past its end, here and in band().
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter)
        throw ReportError(QStringLiteral("Bandas de grupo são criadas com o grupo."));
    if (m_subReport && (kind == BandKind::PageHeader || kind == BandKind::PageFooter))
        throw ReportError(QStringLiteral("Um sub-relatório não tem cabeçalho nem rodapé de página."));
    // A reference into the array, so the assignment below fills the slot.
    Band*& slot = m_bands[int(kind)];
    if (slot)
        throw ReportError(QStringLiteral("O relatório %1 já tem a banda %2.").arg(objectName(), slot->objectName()));
    slot = new Band(kind, this); // owned by the report
    slot->setObjectName(name);
    slot->setHeight(heightMm);
    return slot;
}

Band* Report::band(BandKind kind) const
{
    // Null also comes back for a kind that was not added yet.
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter)
        return nullptr;
    return m_bands[int(kind)];
}

Group* Report::addGroup(const QString& name, const QString& breakField)
{
    auto* group = new Group(this, breakField); // owned by the report
    group->setObjectName(name);
    // Position is nesting depth: the first group added is the outermost.
    m_groups.push_back(group);
    return group;
}

QSizeF Report::pageSizeMm() const
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    return m_orientation == Orientation::Landscape ? a4.transposed() : a4;
}

DocumentPtr Report::generate(const PageReady& pageReady)
{
    // pageReady may run the event loop, so a user action can call this again while the first run
    // is still going.
    if (m_generating)
        throw ReportError(QStringLiteral("O relatório já está sendo gerado."));
    if (m_subReport)
        throw ReportError(QStringLiteral("Um sub-relatório é gerado com o relatório que o contém."));
    // Taken only after the checks: a refused second call must not clear the flag of the run in
    // progress.
    FlagGuard busy(m_generating);
    std::optional<app::WaitCursor> wait;
    if (!pageReady)
        wait.emplace();
    DocumentPtr document = Generator(*this, pageReady).run();
    // Reached only when the run succeeds; an exception leaves the earlier document in place.
    m_document = document;
    return document;
}

void Report::printDocument(const Document& document, QPrinter& printer)
{
    if (document.pages.empty())
        return;
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(document.pageSizeMm));
    if (!document.title.isEmpty())
        printer.setDocName(document.title);
    int first = 1;
    int last = document.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // Of ten pages, a range of 3 to 20 prints 3 to 10, and one starting at 12 prints nothing.
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last)
        return;
    // A file chosen in the print dialog gets the care of any other file.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // Must come before the painter begins, which would let the printer open the file itself.
        writePdf(document, printer.outputFileName(), first, last);
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Não foi possível iniciar a impressão em %1.").arg(printer.printerName()));
    const PagePainter pages(document);
    const double dotsPerMm = printer.resolution() / kMmPerInch;
    // Page numbers count from 1, indexes from 0. begin() already opened the first page, so pages 3
    // to 5 paint indexes 2 to 4 with two newPage() calls.
    for (int i = first; i <= last; ++i) {
        if (i > first && !printer.newPage())
            throw ReportError(QStringLiteral("A impressora %1 recusou uma nova página.").arg(printer.printerName()));
        pages.paint(painter, i - 1, dotsPerMm);
    }
    // Ending the job can still fail after every page was painted.
    if (!painter.end())
        throw ReportError(QStringLiteral("A impressão em %1 falhou.").arg(printer.printerName()));
}

bool Report::printWithDialog(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    const QSizeF size = pageSizeMm();
    printer.setPageLayout(pageLayoutOf(size));
    if (!m_title.isEmpty())
        printer.setDocName(m_title);
    if (m_showPrintDialog) {
        QPrintDialog dialog(&printer, parent ? parent->window() : QApplication::activeWindow());
        dialog.setOption(QAbstractPrintDialog::PrintToFile, m_allowPrintToFile);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // Runs after the dialog, so cancelling costs no generation and leaves document() unchanged.
    const DocumentPtr document = generate();
    // The cursor shown by generate() ended with it; this one covers the printing.
    app::WaitCursor wait;
    printDocument(*document, printer);
    return true;
}

void Report::writePdf(const Document& document, const QString& path, int first, int last)
{
    if (path.isEmpty())
        throw ReportError(QStringLiteral("Informe o nome do arquivo PDF."));
    first = std::max(1, first);
    // The default last page, INT_MAX, comes down to the page count here.
    last = std::min(last, document.pageCount());
    try {
        // Written whole or not at all: a failed run leaves the earlier file as it was.
        files::SafeFile file(path);
        {
            // The inner scope destroys the painter and then the writer before commit(), so nothing
            // still writes to the device when the file is replaced.
            QPdfWriter writer(&file.device());
            writer.setResolution(int(kDotsPerInch));
            writer.setCreator(QStringLiteral("talmo-reports"));
            writer.setTitle(document.title);
            writer.setPageLayout(pageLayoutOf(document.pageSizeMm));
            QPainter painter;
            if (!painter.begin(&writer))
                throw ReportError(QStringLiteral("Não foi possível gerar o PDF %1.").arg(path));
            const PagePainter pages(document);
            for (int i = first; i <= last; ++i) {
                if (i > first && !writer.newPage())
                    throw ReportError(QStringLiteral("Não foi possível gerar o PDF %1.").arg(path));
                // The scale must match the resolution set on the writer, or the pages come out the
                // wrong size.
                pages.paint(painter, i - 1, kDotsPerInch / kMmPerInch);
            }
            painter.end();
        }
        file.commit();
    } catch (const files::FileError& e) {
        // Callers then get file failures as the same error type as the report's own.
        throw ReportError(e.message());
    }
}

void Report::previewOnScreen()
{
    ScreenPreview preview(this, QApplication::activeWindow());
    preview.viewer()->generate();
    // Modal: Print() returns only once the window is closed.
    preview.exec();
}

bool Report::Print()
{
    switch (m_device) {
    case dtScreen:
        // With a viewer attached the pages go there and no window opens.
        if (m_viewer) {
            m_viewer->generate();
        } else {
            previewOnScreen();
        }
        return true;
    case dtPrinter:
        // The only device whose result can be false, when the dialog is cancelled.
        return printWithDialog(nullptr);
    case dtPDF: {
        // writePdf() checks this too, but only after the whole report would have been generated.
        if (m_outputFile.isEmpty())
            throw ReportError(QStringLiteral("Informe o nome do arquivo PDF."));
        try {
            files::resolveTarget(m_outputFile); // a destination it may never replace, before the run
        } catch (const files::FileError& e) {
            throw ReportError(e.message());
        }
        const DocumentPtr document = generate();
        app::WaitCursor wait;
        writePdf(*document, m_outputFile);
        return true;
    }
    }
    // Reached only if m_device holds none of the three values.
    return false;
}

} // namespace talmo::report
