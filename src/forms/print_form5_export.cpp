// The export operations of the report window: spreadsheet, PDF, the export
// destination dialog and opening a finished spreadsheet.
#include "forms/create_form.h"
#include "forms/print_form5.h"
#include "forms/relatorio_exportar.h"
#include "forms/sheet_export.h"
#include "platform/app/abort.h"
#include "platform/app/dialogs.h"
#include "platform/app/wait_cursor.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/files/safe_file.h"
#include "platform/format/formatter.h"
#include "platform/report/report.h"
#include "platform/xlsx/xls_file.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QUrl>

using talmo::app::MsgButtons;
using talmo::app::MsgResult;
using talmo::app::MsgType;

namespace {

const QString kSheetName = QStringLiteral("Relatório");
const QString kExportado = QStringLiteral("Relatório exportado com sucesso");

// True when nothing is at the path, or the user lets it be replaced. A
// destination no file may replace (a device, a FIFO) is refused first.
bool podeGravar(const QString& caminho)
{
    talmo::files::resolveTarget(caminho);
    if (!QFileInfo::exists(caminho))
        return true;
    return talmo::app::messageDlg(
               QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
               MsgType::Warning, MsgButtons::YesNo)
           == MsgResult::Yes;
}

// What the final message adds when texts did not fit their cells.
QString cortadas(int celulas)
{
    // An empty string lets callers append the result unconditionally: 0 adds nothing, 1 gives the
    // singular sentence and 2 the plural one with the count.
    if (celulas == 0)
        return {};
    const QString quantas = talmo::format::formatFloat(QStringLiteral("#,##0"), celulas);
    return celulas == 1
               ? QStringLiteral("\r\n\r\n1 célula tinha mais de 32.767 caracteres, o máximo de uma célula, e foi "
                                "cortada nesse limite.")
               : QStringLiteral("\r\n\r\n%1 células tinham mais de 32.767 caracteres, o máximo de uma célula, e "
                                "foram cortadas nesse limite.")
                     .arg(quantas);
}

// Turns the pointer into a reference, so a missing query ends as a DatabaseError instead of a null
// dereference inside writeSheet.
talmo::db::Query& registros(talmo::db::Query* Q_Registro)
{
    if (!Q_Registro)
        throw talmo::db::DatabaseError(QStringLiteral("Nenhuma consulta informada para exportar."));
    return *Q_Registro;
}

// Rows written so far, shown from the start for an export of many rows
// (smaller ones end before a window would be worth showing); its button
// cancels the export, which then ends silently and writes no file.
class ExportProgress {
public:
    // Compared with the total, not with the rows written: 9,999 rows never open the window, 10,000
    // open it on the first call.
    static constexpr int kShownFrom = 10000;

    ExportProgress() = default;
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;

    // The callback captures this, so the ExportProgress must outlive the writeSheet call that uses
    // it. The dialog is created inside the callback because the total is first known there.
    std::function<void(int, int)> callback()
    {
        return [this](int written, int total) {
            if (total < kShownFrom)
                return;
            if (!m_dialog) {
                m_dialog = std::make_unique<QProgressDialog>(QStringLiteral("Exportando registros..."),
                                                             QStringLiteral("Cancelar"), 0, total);
                m_dialog->setObjectName(QStringLiteral("ExportProgress"));
                m_dialog->setWindowTitle(QStringLiteral("Exportar"));
                m_dialog->setWindowModality(Qt::ApplicationModal);
                // Qt would otherwise hold the dialog back for its default delay.
                m_dialog->setMinimumDuration(0);
                // With auto close and auto reset on, the dialog would vanish when the last row is
                // reached, though the workbook still has to be committed. It goes when the
                // ExportProgress is destroyed.
                m_dialog->setAutoClose(false);
                m_dialog->setAutoReset(false);
                m_dialog->setValue(0);
            }
            // For a modal progress dialog setValue also processes pending events; that is how a
            // click on the cancel button gets through before wasCanceled is read.
            m_dialog->setValue(written);
            if (m_dialog->wasCanceled())
                talmo::app::silentAbort();
        };
    }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace

void TF_Print_Form5::exportar_excel(talmo::db::Query* Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (!podeGravar(caminho))
        return;
    // Kept outside the block because the message needs the count after the workbook is gone. The
    // block's end also removes the wait cursor and the progress window before the message appears.
    int cortes = 0;
    {
        talmo::app::WaitCursor wait;
        ExportProgress progress;
        talmo::xlsx::Workbook book(caminho, kSheetName);
        talmo::forms::writeSheet(registros(Q_Registro), book, {NumeroTotalColunas, true, progress.callback()});
        // An exception or a cancel in writeSheet skips this call, so the target is not replaced by
        // a half-written workbook.
        book.commit();
        cortes = book.cutTexts();
    }
    talmo::app::showInformation(kExportado + cortadas(cortes));
}

void TF_Print_Form5::exportar_excel2(talmo::db::Query* Q_Registro, const QString& caminho)
{
    int cortes = 0;
    // The overwrite question is inside the try as well, so a refused destination is told in the
    // same message as a failed write.
    try {
        if (!podeGravar(caminho))
            return;
        talmo::app::WaitCursor wait;
        ExportProgress progress;
        // create receives only the sheet name, so the file name must be set on XLS first; it is
        // read back below to open the file.
        XLS->setFileName(caminho);
        const auto book = XLS->create(kSheetName);
        // The 0 asks for every field of the query.
        talmo::forms::writeSheet(registros(Q_Registro), *book, {0, false, progress.callback()});
        book->commit();
        cortes = book->cutTexts();
    } catch (const talmo::app::Abort&) {
        // This handler has to stand before the one for std::exception, so that a cancelled export
        // is passed on silently and not reported as an error.
        throw;
    } catch (const std::exception& e) {
        talmo::app::showInformation(
            QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
                           "OpenOffice.\n\n")
            + QString::fromUtf8(e.what()));
        return;
    }
    // Outside the try, so trouble while asking or opening the file is not reported as a failed
    // export.
    if (talmo::app::messageBox(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?") + cortadas(cortes),
                               QStringLiteral(".:: Processo Concluído ::."), MsgType::Confirmation, MsgButtons::YesNo)
        == MsgResult::Yes)
        abrir_planilha(XLS->fileName());
}

void TF_Print_Form5::exportar_pdf(talmo::report::Report* ppRelatorio, const QString& caminho)
{
    // Checked before podeGravar, so the user is not asked about replacing a file when there is no
    // report to write.
    if (!ppRelatorio)
        throw talmo::report::ReportError(QStringLiteral("Nenhum relatório informado para exportar."));
    if (!podeGravar(caminho))
        return;
    {
        // The report goes back to its own device: a print after the export
        // still asks for the printer.
        const QPointer<talmo::report::Report> report(ppRelatorio);
        // The three settings are read before the first change, and through a QPointer because the
        // report might be freed while it prints.
        const auto device = report->deviceType();
        const QString file = report->outputFileName();
        const bool dialog = report->showPrintDialog();
        // Set up before the settings change, so they are put back on an exception from Print too.
        // It captures by reference, which holds because the saved values are declared earlier and
        // so destroyed later.
        const auto restore = qScopeGuard([&] {
            if (!report)
                return;
            report->setDeviceType(device);
            report->setOutputFileName(file);
            report->setShowPrintDialog(dialog);
        });
        talmo::app::WaitCursor wait;
        report->setDeviceType(talmo::report::dtPDF);
        report->setOutputFileName(caminho);
        report->setShowPrintDialog(false);
        report->Print();
    }
    talmo::app::showInformation(kExportado);
}

void TF_Print_Form5::exportar_relatorio(talmo::db::Query* Q_Registro, talmo::report::Report* ppRelatorio,
                                        int NumeroTotalColunas)
{
    // No parent: the dialog is freed here even if this window goes first.
    const auto dialog = talmo::forms::createForm<TF_RelatorioExportar>();
    // The dialog gets the caller's bare pointers, so the query and the report must live until exec
    // returns.
    dialog->Q_Registro = Q_Registro;
    dialog->ppRelatorio = ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    dialog->exec();
}

void TF_Print_Form5::abrir_planilha(const QString& caminho)
{
    // The path is made absolute first, since fromLocalFile would turn a relative one into a
    // relative URL. Success means that the desktop accepted the request, not that the spreadsheet
    // was opened.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(caminho).absoluteFilePath())))
        return;
    talmo::app::messageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique "
                                          "se algum destes softwares estão instalado!"),
                           QStringLiteral(".:: Advertência ::."), MsgType::Warning);
}
