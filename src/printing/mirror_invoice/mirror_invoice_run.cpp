#include "printing/mirror_invoice/mirror_invoice_run.h"

#include "platform/app/wait_cursor.h"
#include "platform/db/query.h"
#include "platform/format/tax_number.h"
#include "platform/textprint/print_dialog.h"
#include "platform/textprint/rdprint.h"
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

const QString kSelection = QStringLiteral(
    " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALMO.CLAUSULA_IN WHERE CHAVE = 1)");
const QString kOrder = QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA");

[[noreturn]] void missing(const char* name, const char* kind)
{
    throw std::runtime_error(std::string("Invoice window: component '") + name + "' (" + kind + ") not found");
}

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

void MirrorInvoiceRun::execute(InvoiceLayout& layout)
{
    m_calculoFaturamento = session::ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString();

    if (!printer().OpcoesPreview().Preview
        && !component<PrintDialog>(window(), "PrintDialog1", "printer dialog").Execute())
        return;

    layout.setUpPrinter(printer());
    const QPointer<RDprint> job = &printer();
    job->Abrir();
    try {
        app::WaitCursor busy;
        printInvoices(layout);
    } catch (...) {
        closeAfterFailure(job);
        throw;
    }
    job->Fechar();
}

void MirrorInvoiceRun::printInvoices(InvoiceLayout& layout)
{
    const QVariant base = window().property("SqlNotaBase");
    if (!base.isValid())
        missing("SqlNotaBase", "text");

    Query& notas = invoice();
    notas.close();
    notas.clearSql();
    notas.setSql(base.toString());
    notas.addSql(kSelection);
    notas.addSql(kOrder);
    notas.open();
    notas.first();

    while (!invoice().eof()) {
        layout.printInvoice(*this, printer());
        invoice().next();
        if (!invoice().eof())
            printer().NovaPagina();
    }
    invoice().close();
}

Query& MirrorInvoiceRun::reopenItems(bool textByOrigin) const
{
    Query& items = query("Q_Item_Nota");
    items.close();
    if (textByOrigin) {
        const bool fromOrder = invoice().fieldByName(QStringLiteral("ORIGEM")).asString() == u"A";
        const QStringList text = query(fromOrder ? "Q_Item_Nota_MetodoC" : "Q_Item_Nota_Servico").sql();
        items.clearSql();
        items.setSql(text);
    }
    items.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
        .setAsFloat(invoice().fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).asFloat());
    items.open();
    items.first();
    return items;
}

Query& MirrorInvoiceRun::reopenObservations() const
{
    Query& observations = query("Q_Observacao");
    observations.close();
    observations.clearSql();
    const bool plainLoad = query("Q_VerificaZezeduri").fieldByName(QStringLiteral("QUANTIDADE")).asFloat() <= 0
        && query("Q_VerificaDistribuicao").fieldByName(QStringLiteral("QUANTIDADE")).asFloat() <= 0;
    observations.setSql(query(plainLoad ? "Q_Observacao_MetodoC" : "Q_ObservacaoZezeduri").sql());
    observations.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
        .setAsFloat(invoice().fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).asFloat());
    observations.open();
    return observations;
}

void MirrorInvoiceRun::reopenParametersAndFreight() const
{
    Query& parameters = query("Q_Parametros");
    parameters.close();
    parameters.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(session::EmpresaAtual());
    parameters.open();

    // The freight type comes from the row the item block stopped on: the
    // invoice's last item, or none at all.
    const QString tipoFrete = query("Q_Item_Nota").fieldByName(QStringLiteral("TIPO_FRETE")).asString();
    Query& freight = query("Q_Frete");
    freight.close();
    freight.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
        .setAsFloat(invoice().fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).asFloat());
    freight.paramByName(QStringLiteral("TIPO_FRETE")).setAsString(tipoFrete);
    freight.open();
}

void printPieces(RDprint& printer, int& line, int column, const QString& text, std::initializer_list<TextPiece> pieces)
{
    for (const TextPiece& piece : pieces) {
        const QString part = text.mid(piece.first - 1, piece.last - piece.first + 1);
        if (part.isEmpty())
            continue;
        printer.Imp(line, column, part);
        ++line;
    }
}

QString customerTaxNumber(const QString& tipoPessoa, const QString& digits)
{
    return tipoPessoa == u"J" ? format::formatCnpj(digits) : format::formatCpf(digits);
}

} // namespace talmo::printing
