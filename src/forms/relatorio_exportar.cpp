/*
 * Lets the user choose a format and a path, then passes the caller's query or report to a print
 * window that does the export. The constructor turns the inherited window into a save dialog,
 * FormCreate makes the print window, and FormShow puts the format back to Excel. B_LocalizaClick
 * then needs a path that is not blank and a print window before it chooses between the two
 * exports.
 */
#include "forms/relatorio_exportar.h"

#include "forms/create_form.h"
#include "forms/print_form5.h"
#include "forms/toolbar_glyphs.h"
#include "platform/app/dialogs.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/widgets/save_dialog.h"
#include "platform/widgets/speed_button.h"
#include "ui_relatorio_exportar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

QPointer<TF_RelatorioExportar> F_RelatorioExportar;

namespace {

// Indexes into cxComboFormaExportar: the order of its entries and these values must change
// together.
constexpr int kExcel = 0;
constexpr int kPdf = 1;

// The PDF goes where the path says, with ".pdf" after it unless it is there
// already: "relatorio.xlsx" becomes "relatorio.xlsx.pdf", "relatorio.pdf"
// stays as it is.
QString caminhoPdf(const QString& caminho)
{
    // The case is ignored, so "RELATORIO.PDF" also stays as it is.
    if (caminho.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return caminho;
    return caminho + QLatin1String(".pdf");
}

} // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent)
    : TF_Consult_Form5(parent), ui(std::make_unique<Ui::TF_RelatorioExportar>())
{
    // The dialog's own fields are laid out on a separate widget, since the window already carries
    // the controls of the base class.
    auto* content = new QWidget(this);
    ui->setupUi(content);
    setClient(content);
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    Label1 = ui->Label1;
    cxComboFormaExportar = ui->cxComboFormaExportar;
    Label11 = ui->Label11;
    caminho = ui->caminho;
    b_arquivo = ui->b_arquivo;

    // The inherited search button serves as the save button, which is why the export sits in
    // B_LocalizaClick.
    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    B_Localiza->setIcon(talmo::forms::toolbarGlyph(talmo::forms::Glyph::Salvar));
    b_detalhe->hide();
    b_imprime->hide();
    b_arquivo->setAutoRaise(true);
    b_arquivo->setIcon(talmo::forms::toolbarGlyph(talmo::forms::Glyph::Pasta));

    SaveDialog1 = new talmo::widgets::SaveDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setDefaultExt(QStringLiteral("xlsx"));

    B_Localiza->OnClick = [this](QObject* sender) { B_LocalizaClick(sender); };
    b_arquivo->OnClick = [this](QObject* sender) { b_arquivoClick(sender); };
    resize(460, 125);
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::FormCreate(QObject* Sender)
{
    TF_Consult_Form5::FormCreate(Sender);
    criarJanelaImpressao();
}

// m_printForm owns the window, while F_Print_Form5 merely points to it; a second dialog that runs
// this makes the global point to its own window.
void TF_RelatorioExportar::criarJanelaImpressao()
{
    m_printForm = talmo::forms::createForm<TF_Print_Form5>();
    F_Print_Form5 = m_printForm.get();
}

void TF_RelatorioExportar::FormShow(QObject* Sender)
{
    TF_Consult_Form5::FormShow(Sender);
    cxComboFormaExportar->setCurrentIndex(kExcel);
}

void TF_RelatorioExportar::b_arquivoClick(QObject*)
{
    // The file dialog starts from the path already typed, and cancelling it leaves that text as it
    // was.
    SaveDialog1->setFileName(caminho->text());
    if (SaveDialog1->Execute())
        caminho->setText(SaveDialog1->fileName());
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho->text().trimmed().isEmpty()) {
        talmo::app::showInformation(
            QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus();
        return;
    }
    // Without this, a save before FormCreate has run would call through a null pointer.
    if (!m_printForm)
        criarJanelaImpressao();
    // Any index other than kPdf exports to Excel, including -1, when nothing is selected.
    if (cxComboFormaExportar->currentIndex() == kPdf)
        m_printForm->exportar_pdf(ppRelatorio, caminhoPdf(caminho->text()));
    else
        m_printForm->exportar_excel2(Q_Registro, caminho->text());
}
