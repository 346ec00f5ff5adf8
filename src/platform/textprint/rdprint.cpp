/*
 * Records texts page by page while a report is open and sends the pages to one destination when it
 * closes. Abrir copies the page properties and starts the first page, Imp and ImpF add to the last
 * page, and NovaPagina begins another. Fechar then picks the preview, the component's output file,
 * the job's file or raw printing, in that order. writeOutput needs no component and also serves
 * the preview dialog.
 */
#include "platform/textprint/rdprint.h"

#include "platform/files/safe_file.h"
#include "platform/textprint/escp.h"
#include "platform/textprint/page_dump.h"
#include "platform/textprint/page_render.h"
#include "platform/textprint/preview_dialog.h"
#include "platform/textprint/raw_print.h"

#include <QWidget>

#include <utility>

namespace talmo::textprint {

namespace {
constexpr int kLastLine = 999;
// The widest page ESC $ can address (65535/60 inch) at 5 characters per inch;
// wider ones would also overflow the page geometry.
constexpr int kMaxColunas = 65535 * 2 / 24;
}

RDprint::RDprint(QObject* parent) : QObject(parent) {}

RDprint::~RDprint() = default;

void RDprint::setTamanhoQteLinhas(int linhas)
{
    // A page longer than the lines a text can be placed on holds nothing more.
    if (linhas < 1 || linhas > kLastLine)
        throw PrintError(QStringLiteral("Quantidade de linhas inválida: %1 (a página tem de 1 a %2 linhas)")
                             .arg(linhas)
                             .arg(kLastLine));
    m_setup.linhas = linhas;
}

void RDprint::setTamanhoQteColunas(int colunas)
{
    // The limit is 65535 * 2 / 24 = 5461: the 2 turns 1/60 inch into 1/120, and 24 is the width of
    // a 5 cpi cell. It holds for each default pitch, because the pitch can still be set
    // afterwards.
    if (colunas < 1 || colunas > kMaxColunas)
        throw PrintError(QStringLiteral("Quantidade de colunas inválida: %1 (a página tem de 1 a %2 colunas)")
                             .arg(colunas)
                             .arg(kMaxColunas));
    m_setup.colunas = colunas;
}

void RDprint::Abrir()
{
    if (m_open)
        throw PrintError(QStringLiteral("%1: já existe um relatório aberto.").arg(objectName()));
    // From here the report uses this copy, so setters called while it is open affect only the next
    // one.
    m_jobSetup = m_setup;
    // Drops the previous report's pages and leaves one empty page; place relies on there being a
    // last page.
    m_pages.assign(1, Page{});
    m_open = true;
    m_jobPrinter.clear();
    m_jobFile.clear();
}

void RDprint::Imp(int linha, int coluna, const QString& texto)
{
    // Comes before the range check in place, so a closed report throws even for a position that
    // would be dropped.
    requireOpen("Imp");
    place(linha, coluna, texto, Font{});
}

void RDprint::ImpF(int linha, int coluna, const QString& texto, int fonte)
{
    requireOpen("ImpF");
    place(linha, coluna, texto, Font::fromValue(fonte));
}

void RDprint::NovaPagina()
{
    requireOpen("NovaPagina");
    // Growing the vector can move the pages, so references obtained from page() do not survive
    // this call.
    m_pages.emplace_back();
}

void RDprint::Fechar()
{
    requireOpen("Fechar");
    // Cleared before any output starts, so Abrir works again even if the output throws.
    m_open = false;
    // Taken and emptied in one step before output, so a failed job leaves no destination behind
    // for the next.
    const QString printer = std::exchange(m_jobPrinter, QString());
    const QString file = std::exchange(m_jobFile, QString());
    // The first destination that applies wins. The process-wide printer is read only in the last
    // branch, at closing time, so a printer chosen while the report was open is used.
    if (m_preview.Preview)
        preview();
    else if (!m_outputPath.isEmpty())
        writeOutput(m_outputPath, m_outputKind, m_pages, m_jobSetup);
    else if (!file.isEmpty())
        writeOutput(file, OutputKind::Pdf, m_pages, m_jobSetup);
    else
        sendRaw(escpBytes(m_pages, m_jobSetup), printer.isEmpty() ? currentPrinterName() : printer);
}

void RDprint::setJobDestination(const QString& printer, const QString& file)
{
    requireOpen("setJobDestination");
    m_jobPrinter = printer;
    m_jobFile = file;
}

void RDprint::setOutputFile(const QString& path, OutputKind kind)
{
    // Stays set across reports until clearOutputFile, unlike the destination of a single job.
    m_outputPath = path;
    m_outputKind = kind;
}

void RDprint::clearOutputFile()
{
    m_outputPath.clear();
}

void RDprint::place(int linha, int coluna, const QString& texto, const Font& fonte)
{
    // Checked against the open report's own column count, not the current property. A text that
    // starts inside the page is stored whole; cutting it at the edge is left to printableText.
    if (linha < 1 || linha > kLastLine || coluna < 1 || coluna > m_jobSetup.colunas)
        return;
    m_pages.back().placements.push_back(Placement{linha, coluna, fonte, texto});
}

void RDprint::requireOpen(const char* operation) const
{
    if (!m_open)
        throw PrintError(QStringLiteral("%1.%2: nenhum relatório aberto.").arg(objectName(), QLatin1String(operation)));
}

void RDprint::preview()
{
    auto* owner = qobject_cast<QWidget*>(parent());
    // The dialog refers to m_pages directly; exec returns only after it closes, so the reference
    // lasts long enough.
    PreviewDialog dialog(m_pages, m_jobSetup, owner ? owner->window() : nullptr);
    dialog.exec();
}

void writeOutput(const QString& path, OutputKind kind, const std::vector<Page>& pages, const PageSetup& setup)
{
    try {
        files::SafeFile file(path);
        switch (kind) {
        case OutputKind::PageDump: file.device().write(pageDump(pages).toUtf8()); break;
        case OutputKind::EscP: file.device().write(escpBytes(pages, setup)); break;
        case OutputKind::Pdf: writePdf(file.device(), pages, setup); break;
        }
        // Reached only when the content was produced without an exception; a PrintError from
        // writePdf skips it and passes to the caller unchanged.
        file.commit();
    } catch (const files::FileError& e) {
        // Converted so that callers have a single exception type to catch for failed output.
        throw PrintError(e.message());
    }
}

} // namespace talmo::textprint
