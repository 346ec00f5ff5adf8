/*
 * Drives one print run: settles the destination, opens the report, has the layout read and place
 * the invoices row by row, and closes the report on success and on an error while printing. The
 * window's components are found by name through the host's pointer, while the opened report is
 * held by a guarded pointer so that it can still be closed if the window changes. The current row
 * of Q_Imprime_Nota decides which invoice is read.
 */
#include "printing/mirror_invoice/mirror_invoice_run.h"

#include "platform/app/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/textprint/print_dialog.h"
#include "platform/textprint/rdprint.h"
#include "printing/mirror_invoice/invoice_reader.h"
#include "printing/mirror_invoice/invoice_record.h"
#include "session/session_queries.h"

#include <QObject>
#include <QPointer>
#include <QtGlobal>

#include <stdexcept>

namespace talmo::printing {

using db::Query;
using textprint::PrintDialog;
using textprint::RDprint;

namespace {

// Starts with AND, so the window's base text has to end inside a WHERE clause and carry no ORDER
// BY of its own. The invoices wanted must stand in CLAUSULA_IN under key 1 before the query is
// opened.
const QString kSelection = QStringLiteral(
    " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALMO.CLAUSULA_IN WHERE CHAVE = 1)");
const QString kOrder = QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA");

[[noreturn]] void missing(const char* name, const char* kind)
{
    throw std::runtime_error(std::string("Invoice window: component '") + name + "' (" + kind + ") not found");
}

// Throws instead of returning null, so callers use the reference unchecked. It is good only while
// the window keeps that component, which is why it is looked up again rather than stored.
template <class T>
T& component(QObject& window, const char* name, const char* kind)
{
    QObject* found = window.findChild<QObject*>(QLatin1String(name));
    if (!found)
        missing(name, kind);
    T* typed = qobject_cast<T*>(found);
    if (!typed)
        throw std::runtime_error(std::string("Invoice window: component '") + name + "' is not a " + kind);
    return *typed;
}

// The report we opened is closed even if the window changed meanwhile; a
// failure to close must not hide the error that interrupted the run, which
// is the one the caller has to see.
void closeAfterFailure(const QPointer<RDprint>& job)
{
    if (!job || !job->isOpen())
        return;
    try {
        job->Fechar();
    } catch (const std::exception& e) {
        qCritical("%s", e.what());
    }
}

} // namespace

MirrorInvoiceRun::MirrorInvoiceRun(QObject* const* hostWindow) : m_hostWindow(hostWindow) {}

QObject& MirrorInvoiceRun::window() const
{
    if (!m_hostWindow || !*m_hostWindow)
        throw std::invalid_argument("Invoice window not assigned");
    return **m_hostWindow;
}

Query& MirrorInvoiceRun::query(const char* name) const
{
    return component<Query>(window(), name, "query");
}

RDprint& MirrorInvoiceRun::printer() const
{
    return component<RDprint>(window(), "RDprint", "printer component");
}

QVariant MirrorInvoiceRun::windowValue(const char* name, const char* kind) const
{
    // property() gives an invalid value for a name the window does not have; an empty text is
    // still valid and passes.
    const QVariant value = window().property(name);
    if (!value.isValid())
        missing(name, kind);
    return value;
}

void MirrorInvoiceRun::execute(const InvoiceLayout& layout)
{
    m_calculoFaturamento = session::ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString();

    PrintDialog* chosen = nullptr;
    // With preview on, no dialog is shown and `chosen` stays null, so the destination is left
    // alone. A cancelled dialog returns before Abrir(), when there is no report to close.
    if (!printer().OpcoesPreview().Preview) {
        chosen = &component<PrintDialog>(window(), "PrintDialog1", "printer dialog");
        if (!chosen->Execute())
            return;
    }

    layout.setUpPrinter(printer());
    // The guarded pointer turns null if the component is destroyed, which closeAfterFailure tests
    // before using it.
    const QPointer<RDprint> job = &printer();
    job->Abrir();
    // The pages go where the dialog said: the file chosen, or that printer.
    if (chosen)
        job->setJobDestination(chosen->printerName(), chosen->outputFileName());
    // The final Fechar() stays outside this block: an error from it goes straight to the caller,
    // with no second attempt to close.
    try {
        app::WaitCursor busy;
        printInvoices(layout);
    } catch (...) {
        closeAfterFailure(job);
        throw;
    }
    job->Fechar();
}

void MirrorInvoiceRun::printInvoices(const InvoiceLayout& layout)
{
    const QVariant base = windowValue("SqlNotaBase", "text");

    Query& notas = invoice();
    notas.close();
    notas.clearSql();
    notas.setSql(base.toString());
    notas.addSql(kSelection);
    notas.addSql(kOrder);
    notas.open();
    notas.first();

    bool first = true;
    // With no invoice selected the loop is skipped and the report closes without a placed page.
    while (!invoice().eof()) {
        // A fresh record for each invoice keeps values of the one before from carrying over.
        InvoiceRecord record;
        InvoiceReader reader(*this, record);
        layout.read(reader);
        // The next page starts once the invoice has been read: an invoice
        // that fails to read leaves no blank form in the printer.
        if (!first)
            printer().NovaPagina();
        layout.place(record, printer());
        first = false;
        invoice().next();
    }
    invoice().close();
}

} // namespace talmo::printing
