#pragma once

#include "printing/mirror_invoice/layout_text.h"
#include "printing/mirror_invoice/mirror_invoice_run.h"

#include <QString>

#include <span>

namespace talmo::printing {

class RecordRow;

// The tesma family (tesma, vantorelia, quemira): one design of blocks, each
// layout with its own positions. The blocks are written once, below, and
// every position comes from the layout's FamilyPositions.

struct FamilyItemColumns {
    int code;
    int description;
    int quantity;
    int classification;
    int situation;
    int unit;
    int weight;
    int unitValue;
    int total;
    int rate;
};

// The tax line and the totals line share their columns.
struct FamilyTotalsColumns {
    int base;
    int icms;
    int substitutionBase;
    int substitution;
    int total;
};

struct FamilyPositions {
    std::span<const FieldCell> header;
    Cell invoiceNumber;
    Cell nature; // compressed, ends before the nature code
    Cell natureCode;
    Cell customerTaxNumber;

    int firstItemLine;
    FamilyItemColumns items;
    int discountLabelColumn;
    int discountAmountColumn;
    int observationColumn;

    int taxLine;
    int totalsLine;
    FamilyTotalsColumns totals;

    std::span<const FieldCell> carrier;
    Cell plate;
    Cell volumeCount;
    Cell grossWeight;
    Cell netWeight;

    Cell summaryHeader; // its rows follow on the lines below
    int priceListHeaderLine;
    int priceListLastLine;

    Cell order;
    Cell load;
    Cell dueDates;
    Cell agent;
    Cell driver;
};

class FamilyLayout : public InvoiceLayout {
public:
    explicit FamilyLayout(const FamilyPositions& positions) : m_at(positions) {}

    void read(InvoiceReader& reader) const override;
    void place(const InvoiceRecord& record, textprint::RDprint& printer) const override;

protected:
    const FamilyPositions& positions() const { return m_at; }

    // Places one row of the item query on `line` (a text may take further
    // lines and leaves `line` on its last); returns the carriage returns its
    // text passed.
    virtual int placeItem(const RecordRow& item, int& line, textprint::RDprint& printer) const;
    // What the net-weight column of a product row holds.
    virtual QString weightText(const RecordRow& item) const;
    // After the row observations: `used` counts the lines of the running
    // blocks so far (items, discount lines, observation pieces, and the
    // carriage returns passed in item texts and body observations).
    virtual void afterObservations(const InvoiceRecord& record, int& line, int used, textprint::RDprint& printer) const;

private:
    void placeHeader(const InvoiceRecord& record, textprint::RDprint& printer) const;
    void placeRunningBlocks(const InvoiceRecord& record, textprint::RDprint& printer) const;
    void placeTotalsAndCarrier(const InvoiceRecord& record, textprint::RDprint& printer) const;
    void placeSummaryAndPriceList(const InvoiceRecord& record, textprint::RDprint& printer) const;
    void placeOrder(const InvoiceRecord& record, textprint::RDprint& printer) const;

    const FamilyPositions& m_at;
};

} // namespace talmo::printing
