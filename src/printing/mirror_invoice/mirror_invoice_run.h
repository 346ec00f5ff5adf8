#pragma once

#include <QString>

#include <initializer_list>

class QObject;

namespace talmo::db {
class Query;
}
namespace talmo::textprint {
class RDprint;
}

namespace talmo::printing {

class MirrorInvoiceRun;

// One customer's page layout: what is printed for the invoice on the current
// row of Q_Imprime_Nota.
class InvoiceLayout {
public:
    virtual ~InvoiceLayout() = default;
    // Page properties the layout needs before the report is opened.
    virtual void setUpPrinter(textprint::RDprint& printer) { (void)printer; }
    virtual void printInvoice(MirrorInvoiceRun& run, textprint::RDprint& printer) = 0;
};

// A piece of an observation text: characters first..last, counted from 1.
struct TextPiece {
    int first;
    int last;
};

// The print run over the host's invoice-printing window. The window is read
// through the host's variable at every use, and its components are found by
// name, so the host may rebuild the window between runs.
class MirrorInvoiceRun {
public:
    explicit MirrorInvoiceRun(QObject* const* hostWindow);

    // Prints every selected invoice in ascending invoice number, one layout
    // call per invoice, and returns once the report has been closed (printed
    // or previewed). Returns without opening anything when the user cancels
    // the printer dialog. An error while an invoice is laid out closes the
    // report with what was laid out and is rethrown as it was raised.
    void execute(InvoiceLayout& layout);

    // The host window's components; a missing one raises an error naming it.
    QObject& window() const;
    db::Query& query(const char* name) const;
    textprint::RDprint& printer() const;

    // The invoice on the current row of Q_Imprime_Nota.
    db::Query& invoice() const { return query("Q_Imprime_Nota"); }

    // The configuration value "calculo_faturamento" read when the run started.
    const QString& calculoFaturamento() const { return m_calculoFaturamento; }

    // Reopens Q_Item_Nota on the invoice, at its first row. With
    // `textByOrigin` its text is first replaced: orders (origin "A") take
    // the text of Q_Item_Nota_MetodoC, other invoices that of Q_Item_Nota_Servico.
    db::Query& reopenItems(bool textByOrigin) const;
    // Reopens Q_Observacao on the invoice with the text that fits its load.
    db::Query& reopenObservations() const;
    // Reopens Q_Parametros for the current company and Q_Frete for the
    // invoice and the freight type of the item query's current row.
    void reopenParametersAndFreight() const;

private:
    void printInvoices(InvoiceLayout& layout);

    QObject* const* m_hostWindow;
    QString m_calculoFaturamento;
};

// Prints the non-empty pieces of `text` on consecutive lines from `line`,
// advancing `line` once for every piece printed.
void printPieces(textprint::RDprint& printer, int& line, int column, const QString& text,
                 std::initializer_list<TextPiece> pieces);

// The customer's tax number: a CNPJ for a company ("J"), a CPF otherwise.
QString customerTaxNumber(const QString& tipoPessoa, const QString& digits);

} // namespace talmo::printing
