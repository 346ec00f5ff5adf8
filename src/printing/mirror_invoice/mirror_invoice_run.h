#pragma once

#include <QString>
#include <QVariant>

class QObject;

namespace talmo::db {
class Query;
}
namespace talmo::textprint {
class RDprint;
}

namespace talmo::printing {

class InvoiceReader;
struct InvoiceRecord;

// One customer's page layout. The run has the layout read the invoice on the
// current row of Q_Imprime_Nota into a record, then place it: reading is all
// the database work, placing only puts text of the record on the pages.
class InvoiceLayout {
public:
    virtual ~InvoiceLayout() = default;
    // Page properties the layout needs before the report is opened.
    virtual void setUpPrinter(textprint::RDprint& printer) const { (void)printer; }
    // Reads what the layout prints, in the layout's own order of work: the
    // host's queries are reopened in that order and each value is taken as
    // it stands at that point.
    virtual void read(InvoiceReader& reader) const = 0;
    // Places the invoice from the current page on.
    virtual void place(const InvoiceRecord& record, textprint::RDprint& printer) const = 0;
};

// The print run over the host's invoice-printing window. The window is read
// through the host's variable at every use, and its components are found by
// name, so the host may rebuild the window between runs.
class MirrorInvoiceRun {
public:
    explicit MirrorInvoiceRun(QObject* const* hostWindow);

    // Prints every selected invoice in ascending invoice number, one page
    // (or more, for a layout that breaks pages) per invoice, and returns once
    // the report has been closed (printed or previewed). Returns without
    // opening anything when the user cancels the printer dialog. An error
    // while an invoice is read or placed closes the report with the invoices
    // already placed and is rethrown as it was raised.
    void execute(const InvoiceLayout& layout);

    // The host window's components; a missing one raises an error naming it.
    QObject& window() const;
    db::Query& query(const char* name) const;
    textprint::RDprint& printer() const;
    // A value member of the window; a missing one raises an error naming it.
    QVariant windowValue(const char* name, const char* kind) const;

    // The invoice on the current row of Q_Imprime_Nota.
    db::Query& invoice() const { return query("Q_Imprime_Nota"); }

    // The configuration value "calculo_faturamento" read when the run started.
    const QString& calculoFaturamento() const { return m_calculoFaturamento; }

private:
    void printInvoices(const InvoiceLayout& layout);

    QObject* const* m_hostWindow;
    QString m_calculoFaturamento;
};

} // namespace talmo::printing
