#pragma once

namespace talmo::printing {

class MirrorInvoiceRun;
struct InvoiceRecord;

// Reads one invoice into its record, one step per piece of the host's window
// (or per query of the library's own). A layout calls the steps it needs in
// its order of work; each step reopens what the layout would reopen at that
// point and keeps what it reads.
class InvoiceReader {
public:
    InvoiceReader(const MirrorInvoiceRun& run, InvoiceRecord& record);

    const MirrorInvoiceRun& run() const { return m_run; }
    const InvoiceRecord& record() const { return m_record; }

    // The current row of Q_Imprime_Nota.
    void invoice();
    // Q_Parametros as it is open now: the host's row, or the previous invoice's.
    void parametersOnEntry();
    // Reopens Q_Item_Nota on the invoice and reads every row. With
    // `textByOrigin` its text is first replaced: orders (origin "A") take the
    // text of Q_Item_Nota_MetodoC, other invoices that of Q_Item_Nota_Servico.
    void items(bool textByOrigin);
    // Reopens Q_Observacao on the invoice with the text that fits its load.
    void observations();
    // Reopens Q_Parametros for the current company (only when
    // `closeParameters`: an open query otherwise stays on its row) and
    // Q_Frete for the invoice and the freight type of the item query's
    // current row.
    void parametersAndFreight(bool closeParameters = true);
    // Reopens Q_PesoNota and Q_PesquisaEmpresa on the invoice.
    void netWeightAndStates();
    // Reopens Q_Resumo on the invoice.
    void summary();
    // The activity branch of the invoice's company.
    void activityBranch();
    // tipo_frete of the row the user stands on in the host's invoice list.
    void listFreightType();
    void serverTime();
    // The host window's NumeroControle.
    void controlNumber();
    // The fiscal classifications of the invoice's products.
    void classifications();
    // The fiscal price-list price of every item read, where it has one.
    void priceList();
    // The driver of the invoice's load, when it has one.
    void driver();

private:
    double invoiceKey() const;

    const MirrorInvoiceRun& m_run;
    InvoiceRecord& m_record;
};

} // namespace talmo::printing
