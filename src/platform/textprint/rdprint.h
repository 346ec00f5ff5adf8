#pragma once

#include "platform/textprint/page_model.h"

#include <QObject>

namespace talmo::textprint {

/// Where a closed report goes when it is not previewed.
enum class OutputKind { PageDump, EscP, Pdf };

/// Character-page printer component of a window: texts are placed at a line and
/// column of a page, and closing the report previews it, prints it raw to the
/// current printer in ESC/P, or writes it to a file.
///
/// Page properties are read when the report is opened. The page model of the
/// last report stays readable after Fechar until the next Abrir.
class RDprint : public QObject {
    Q_OBJECT
    Q_PROPERTY(int TamanhoQteLinhas READ TamanhoQteLinhas WRITE setTamanhoQteLinhas)
    Q_PROPERTY(int TamanhoQteColunas READ TamanhoQteColunas WRITE setTamanhoQteColunas)
    Q_PROPERTY(talmo::textprint::Lpp TamanhoQteLPP READ TamanhoQteLPP WRITE setTamanhoQteLPP)
    Q_PROPERTY(talmo::textprint::Pitch FonteTamanhoPadrao READ FonteTamanhoPadrao WRITE setFonteTamanhoPadrao)

public:
    struct PreviewOptions {
        bool Preview = false;
    };

    explicit RDprint(QObject* parent = nullptr);
    ~RDprint() override;

    int TamanhoQteLinhas() const { return m_setup.linhas; }
    /// Throws PrintError for fewer than one line or more than 999 (the last
    /// line a text can be placed on).
    void setTamanhoQteLinhas(int linhas);
    int TamanhoQteColunas() const { return m_setup.colunas; }
    /// Throws PrintError for fewer than one column or more than 5461 (the
    /// widest page an ESC/P printer can address at 5 characters per inch).
    void setTamanhoQteColunas(int colunas);
    Lpp TamanhoQteLPP() const { return m_setup.lpp; }
    void setTamanhoQteLPP(Lpp lpp) { m_setup.lpp = lpp; }
    Pitch FonteTamanhoPadrao() const { return m_setup.defaultPitch; }
    void setFonteTamanhoPadrao(Pitch pitch) { m_setup.defaultPitch = pitch; }
    PreviewOptions& OpcoesPreview() { return m_preview; }
    const PreviewOptions& OpcoesPreview() const { return m_preview; }

    /// Starts a report at page 1. Throws PrintError when one is already open.
    void Abrir();
    /// Places a text in the default font. Texts outside lines 1-999 or columns
    /// 1-TamanhoQteColunas are dropped. Throws PrintError when no report is open.
    void Imp(int linha, int coluna, const QString& texto);
    /// Places a text in the font of a font value (see Font::fromValue).
    void ImpF(int linha, int coluna, const QString& texto, int fonte);
    void NovaPagina();
    /// Closes the report, then previews it (modal), writes the output file or
    /// prints it raw. The report is closed even when that fails (PrintError).
    void Fechar();

    bool isOpen() const { return m_open; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const Page& page(int index) const { return m_pages.at(static_cast<std::size_t>(index)); }
    const std::vector<Page>& pages() const { return m_pages; }
    /// The page properties of the last report opened.
    const PageSetup& pageSetup() const { return m_jobSetup; }

    /// Makes Fechar write a file instead of printing (the preview still wins).
    void setOutputFile(const QString& path, OutputKind kind);
    void clearOutputFile();

    /// What a print dialog chose for the open report: a file to write it to as
    /// a PDF, whole or not at all, or the printer queue it goes to raw (empty:
    /// the current printer). An output file set on the component by its window
    /// still wins. Holds for this report only: Abrir and Fechar forget it.
    void setJobDestination(const QString& printer, const QString& file);

private:
    void place(int linha, int coluna, const QString& texto, const Font& fonte);
    void requireOpen(const char* operation) const;
    void preview();

    PageSetup m_setup{};
    PageSetup m_jobSetup{};
    PreviewOptions m_preview;
    std::vector<Page> m_pages;
    bool m_open = false;
    QString m_outputPath;
    OutputKind m_outputKind = OutputKind::PageDump;
    QString m_jobPrinter;
    QString m_jobFile;
};

/// Writes the pages in the given format, whole or not at all: on failure an
/// earlier file stays as it was, nothing else is left behind, and PrintError
/// carries the system's message. A destination that is no regular file (a
/// device, a FIFO) is refused; a link is written through.
void writeOutput(const QString& path, OutputKind kind, const std::vector<Page>& pages, const PageSetup& setup);

} // namespace talmo::textprint
