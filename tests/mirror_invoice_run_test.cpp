/*
 * Runs complete invoice prints against a host fixture and checks what they leave behind: pages,
 * placements, query texts and the cursor. A test first inserts its rows, then makes the selection
 * and only then starts the run. Some tests pass in a recording layout that notes the state at each
 * read and place call, while others go through host.printConfirmed() and look at the printed page.
 * The run shows modal windows, so a ModalDriver has to exist before it starts in order to answer
 * them.
 */
#include "mirror_invoice_fixture.h"

#include "platform/db/errors.h"
#include "platform/textprint/preview_dialog.h"
#include "printing/mirror_invoice/invoice_reader.h"
#include "printing/mirror_invoice/invoice_record.h"
#include "printing/mirror_invoice/mirror_invoice_run.h"

#include <QCursor>
#include <QGuiApplication>

#include <functional>

using namespace talmo;
using printing::InvoiceReader;
using printing::InvoiceRecord;
using printing::MirrorInvoiceRun;
using test::MirrorInvoiceHost;
using test::ModalDriver;

namespace {

// Reads the invoice row, lays out the invoice number at (1, 1) and records
// what the run looked like at that moment.
struct RecordingLayout : printing::InvoiceLayout {
    // Runs after the invoice row has been read and the cursor noted. An exception thrown in here
    // leaves through read(), which is how the error test makes one invoice fail.
    std::function<void(InvoiceReader&)> extraRead;
    std::function<void(const InvoiceRecord&, textprint::RDprint&)> extraPlace;
    // The three lists are mutable because read() and place() are const overrides that still have
    // to record.
    mutable QStringList numbers;
    mutable QList<int> pagesSeen;
    // Gets its entry in read(), while the other two lists get theirs in place(). An invoice that
    // fails during reading therefore leaves an entry here and none there.
    mutable QList<bool> waitCursor;

    void read(InvoiceReader& reader) const override
    {
        reader.invoice();
        // overrideCursor() is null when no override is set, so it is tested before the shape is
        // asked for; without an override the entry is false.
        waitCursor << (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
        if (extraRead)
            extraRead(reader);
    }
    void place(const InvoiceRecord& record, textprint::RDprint& printer) const override
    {
        const QString number = record.invoice.text(QStringLiteral("NOTA_SAIDA"));
        numbers << number;
        // Noted before anything is drawn, so the first invoice must already see page 1. A break
        // made after each invoice would still give 1, 2, 3 here, and only the final page count
        // would show the extra page.
        pagesSeen << printer.pageCount();
        // Exactly one placement per invoice, so a test can tell from a page's placement count what
        // was laid out on it; extraPlace adds its own on top.
        printer.Imp(1, 1, number);
        if (extraPlace)
            extraPlace(record, printer);
    }
};

// The key is what selections and items refer to, the number is what gets printed and sorted by.
// The default origin "S" makes an invoice that is not an order.
void addInvoice(MirrorInvoiceHost& host, qint64 key, int number, const QString& origem = QStringLiteral("S"))
{
    host.insert(QStringLiteral("talmo.esp_nota"),
                {{QStringLiteral("sequencial_nota_saida"), key}, {QStringLiteral("nota_saida"), number},
                 {QStringLiteral("origem"), origem}, {QStringLiteral("codigo_empresa"), 1}});
}

// tipo is stored in the column classe. Freight type and total are the same for each item, so items
// differ just by order, class and description.
void addItem(MirrorInvoiceHost& host, qint64 key, int ordem, const QString& tipo, const QString& descricao)
{
    host.insert(QStringLiteral("talmo.esp_item"),
                {{QStringLiteral("sequencial_nota_saida"), key}, {QStringLiteral("ordem"), ordem},
                 {QStringLiteral("classe"), tipo}, {QStringLiteral("descricao"), descricao},
                 {QStringLiteral("tipo_frete"), 1}, {QStringLiteral("total_item"), 10}});
}

// An exception from execute() passes straight through, and the check that the dialog appeared is
// then skipped, so the caller sees the run's own error.
void runConfirmed(MirrorInvoiceHost& host, printing::InvoiceLayout& layout)
{
    ModalDriver confirm([](QWidget* shown) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(shown)) {
            dialog->accept();
        } else {
            // Another window is closed as well as reported; left open, it would keep the run
            // waiting in its modal loop.
            ADD_FAILURE() << "unexpected modal window";
            shown->close();
        }
    });
    MirrorInvoiceRun(host.variable()).execute(layout);
    EXPECT_TRUE(confirm.appeared()) << "the printer dialog was not shown";
}

int placementCount(const textprint::RDprint& printer)
{
    int count = 0;
    for (const auto& page : printer.pages())
        count += int(page.placements.size());
    return count;
}

} // namespace

TEST(MirrorInvoiceRun, CancellingThePrinterDialogOpensNothing)
{
    MirrorInvoiceHost host;
    addInvoice(host, 1, 10);
    host.select({1});
    // Copied before the run, so the comparison at the end shows that a cancelled run leaves the
    // query text as it was.
    const QStringList designText = host.query("Q_Imprime_Nota").sql();
    RecordingLayout layout;

    // Other windows are closed too, but they count. The expected count of 1 therefore means the
    // printer dialog was the only window.
    ModalDriver cancel([](QWidget* shown) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(shown))
            dialog->reject();
        else
            shown->close();
    });
    MirrorInvoiceRun(host.variable()).execute(layout);

    EXPECT_EQ(cancel.count(), 1);
    EXPECT_TRUE(layout.numbers.isEmpty());
    EXPECT_FALSE(host.printer().isOpen());
    // No page at all, unlike the empty selection further down, which opens a report and leaves one
    // blank page.
    EXPECT_EQ(host.printer().pageCount(), 0) << "a report was opened";
    EXPECT_EQ(host.query("Q_Imprime_Nota").sql(), designText);
    EXPECT_FALSE(host.query("Q_Imprime_Nota").isActive());
}

// Keys 1, 2, 3 and 5 carry the numbers 30, 10, 20 and 15, and the selection is given as 5, 1, 3,
// 2. Neither key order nor selection order produces 10, 15, 30, so only sorting by number passes.
TEST(MirrorInvoiceRun, PrintsTheSelectionInInvoiceNumberOrderOnePagePerInvoice)
{
    MirrorInvoiceHost host;
    addInvoice(host, 1, 30);
    addInvoice(host, 2, 10);
    addInvoice(host, 3, 20);
    addInvoice(host, 4, 5); // not selected
    // Hides the invoice with key 3, which is selected below. Four invoices are selected and three
    // are printed.
    host.db().exec(QStringLiteral("UPDATE talmo.esp_nota SET visivel = 0 WHERE nota_saida = 20"));
    addInvoice(host, 5, 15);
    host.select({5, 1, 3, 2});
    RecordingLayout layout;

    runConfirmed(host, layout);

    // 20 is selected but outside the window's base text.
    EXPECT_EQ(layout.numbers, (QStringList{"10", "15", "30"}));
    EXPECT_EQ(layout.pagesSeen, (QList<int>{1, 2, 3})) << "a page break before the first invoice or a missing one";
    EXPECT_EQ(host.printer().pageCount(), 3) << "a page break after the last invoice";
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(host.printer().page(i).placements.size(), 1u) << "page " << i + 1;
    EXPECT_EQ(layout.waitCursor, (QList<bool>{true, true, true}));
    // Override cursors apply to the whole application, so one left over would outlive the run.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    db::Query& notas = host.query("Q_Imprime_Nota");
    EXPECT_FALSE(notas.isActive());
    const QStringList text = notas.sql();
    // The lines below index up to text[3], so any other count has to stop the test here.
    ASSERT_EQ(text.size(), 4);
    EXPECT_EQ(text[0], QStringLiteral("SELECT NOTA_SAIDA.* FROM talmo.esp_nota NOTA_SAIDA"));
    // The selected keys reach the statement through a table, under the CHAVE the selection was
    // stored with, and not as a list in the text.
    EXPECT_EQ(text[2],
              QStringLiteral(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TALMO.CLAUSULA_IN WHERE CHAVE = 1)"));
    EXPECT_EQ(text[3], QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA"));
}

TEST(MirrorInvoiceRun, AnEmptySelectionOpensAndClosesAnEmptyReport)
{
    MirrorInvoiceHost host;
    addInvoice(host, 1, 10);
    host.select({});
    // Puts invoice 1 under CHAVE 0. A run that used 0 as the key of an empty selection would find
    // it and print number 10.
    host.db().exec(QStringLiteral("INSERT INTO talmo.clausula_in (chave, numero) VALUES (0, 1)"));
    RecordingLayout layout;

    runConfirmed(host, layout);

    EXPECT_TRUE(layout.numbers.isEmpty());
    EXPECT_FALSE(host.printer().isOpen());
    // Opening the report creates its first page, so an empty run leaves one page without
    // placements and not zero pages.
    EXPECT_EQ(host.printer().pageCount(), 1);
    EXPECT_EQ(placementCount(host.printer()), 0);
}

TEST(MirrorInvoiceRun, AnErrorClosesTheReportWithWhatWasLaidOutAndReachesTheCallerUnchanged)
{
    MirrorInvoiceHost host;
    addInvoice(host, 1, 10, QStringLiteral("A"));
    addInvoice(host, 2, 20, QStringLiteral("S"));
    addItem(host, 1, 1, QStringLiteral("P"), QStringLiteral("PRODUTO"));
    // Under METODO_C the origin decides the item query: the first invoice, origin A, uses one text
    // and the second, origin S, uses the one broken below.
    host.db().exec(QStringLiteral("UPDATE talmo.config_talmo SET calculo_faturamento = 'METODO_C'"));
    host.select({1, 2});
    // Only the second invoice (not an order) takes this text.
    const QString broken = QStringLiteral("SELECT coluna_inexistente FROM talmo.esp_item WHERE sequencial_nota_saida = :SEQUENCIAL_NOTA_SAIDA");
    host.query("Q_Item_Nota_Servico").setSql(broken);
    // The expected message comes from running the same broken text in a query of its own, so no
    // database wording is fixed in the test.
    std::string expected;
    {
        db::Query probe;
        probe.setSql(broken);
        probe.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsInteger(2);
        try {
            probe.open();
        } catch (const db::DatabaseError& e) {
            expected = e.what();
        }
    }
    // Had the probe succeeded, there would be no message to compare with.
    ASSERT_FALSE(expected.empty());
    RecordingLayout layout;
    layout.extraRead = [](InvoiceReader& reader) { reader.items(true); };
    // Adds a second placement, so a finished invoice shows as two on its page: its number and this
    // text.
    layout.extraPlace = [](const InvoiceRecord&, textprint::RDprint& printer) { printer.Imp(2, 1, QStringLiteral("itens")); };

    try {
        runConfirmed(host, layout);
        FAIL() << "the error did not reach the caller";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()), expected);
    }

    EXPECT_FALSE(host.printer().isOpen()) << "the print job was left open";
    // The second invoice failed while it was read: no page was started for it.
    ASSERT_EQ(host.printer().pageCount(), 1);
    EXPECT_EQ(host.printer().page(0).placements.size(), 2u) << "the first invoice is not in the closed report";
    // A successful run closes this query, but after an error it stays open on the row that failed,
    // here number 20.
    EXPECT_TRUE(host.query("Q_Imprime_Nota").isActive());
    EXPECT_EQ(host.query("Q_Imprime_Nota").fieldByName(QStringLiteral("NOTA_SAIDA")).asInteger(), 20);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(MirrorInvoiceRun, PreviewShowsThePagesWithoutThePrinterDialog)
{
    MirrorInvoiceHost host;
    addInvoice(host, 1, 10);
    addInvoice(host, 2, 20);
    host.select({1, 2});
    host.printer().OpcoesPreview().Preview = true;
    RecordingLayout layout;
    QStringList shown;
    // Starts as true so that the check below fails if no window ever appears.
    bool waitCursorInPreview = true;
    ModalDriver closePreview([&](QWidget* window) {
        shown << QString::fromLatin1(window->metaObject()->className());
        waitCursorInPreview = QGuiApplication::overrideCursor() != nullptr;
        window->close();
    });

    MirrorInvoiceRun(host.variable()).execute(layout);

    // A list with this single name proves both that the preview came up and that no printer dialog
    // did.
    EXPECT_EQ(shown, QStringList{QStringLiteral("talmo::textprint::PreviewDialog")});
    EXPECT_FALSE(waitCursorInPreview) << "the preview is shown under the wait cursor";
    EXPECT_EQ(layout.numbers, (QStringList{"10", "20"}));
    EXPECT_EQ(host.printer().pageCount(), 2);
    EXPECT_FALSE(host.printer().isOpen());
}

struct ItemChoiceCase {
    const char* calculo;
    const char* origem;
    const char* itemText; // the query whose text Q_Item_Nota runs
    // In printed order, which need not follow ordem: the service text gives FRETE before SEGURO
    // although SEGURO has the lower ordem.
    QStringList descriptions;
};

// The method is compared with its case, so "metodo_c" falls back to the general item text. For
// METODO_C and METODO_F origin A takes one text, and the other origins tried, S and B, take the
// service text.
TEST(MirrorInvoiceRun, ItemQueryByOriginOnlyForMethodsCAndF)
{
    const ItemChoiceCase cases[] = {
        {"METODO_C", "A", "Q_Item_Nota_MetodoC", {"CARNE"}},
        {"METODO_C", "S", "Q_Item_Nota_Servico", {"FRETE", "SEGURO"}},
        {"METODO_F", "A", "Q_Item_Nota_MetodoC", {"CARNE"}},
        {"METODO_F", "B", "Q_Item_Nota_Servico", {"FRETE", "SEGURO"}},
        {"NORMAL", "A", "Q_Item_Nota", {"CARNE", "SEGURO", "FRETE"}},
        {"metodo_c", "S", "Q_Item_Nota", {"CARNE", "SEGURO", "FRETE"}},
    };
    for (const ItemChoiceCase& c : cases) {
        SCOPED_TRACE(std::string(c.calculo) + " / " + c.origem);
        // A new host for each case, because the run replaces the text of Q_Item_Nota and the next
        // case would start from the replaced one.
        MirrorInvoiceHost host;
        addInvoice(host, 7, 70, QString::fromLatin1(c.origem));
        addItem(host, 7, 1, QStringLiteral("P"), QStringLiteral("CARNE"));
        addItem(host, 7, 2, QStringLiteral("S"), QStringLiteral("SEGURO"));
        addItem(host, 7, 3, QStringLiteral("S"), QStringLiteral("FRETE"));
        host.db().exec(QStringLiteral("UPDATE talmo.config_talmo SET calculo_faturamento = ?"), {QString::fromLatin1(c.calculo)});
        host.select({7});
        const QStringList expectedText = host.query(c.itemText).sql();

        host.printConfirmed();

        QStringList printed;
        for (const auto& p : host.printer().page(0).placements)
            if (p.coluna == 15 && p.linha >= 28 && p.linha < 35)
                printed << p.texto;
        EXPECT_EQ(printed, c.descriptions);
        EXPECT_EQ(host.query("Q_Item_Nota").sql(), expectedText);
    }
}

TEST(MirrorInvoiceRun, ObservationTextByLoad)
{
    struct Case {
        int zezeduri;
        int distribuicao;
        const char* expected;
    };
    // Either figure above zero selects the "Z" text. Minus one counts like zero, so -1/0 still
    // gives the "M" text.
    for (const Case& c : {Case{0, 0, "METODO C"}, Case{-1, 0, "METODO C"}, Case{1, 0, "ZEZEDURI"}, Case{0, 2, "ZEZEDURI"}}) {
        SCOPED_TRACE(testing::Message() << c.zezeduri << "/" << c.distribuicao);
        MirrorInvoiceHost host;
        addInvoice(host, 1, 10);
        // Both groups exist for the invoice in every case, so the result depends on the load
        // figures and not on which rows are there.
        host.insert(QStringLiteral("talmo.esp_obs"), {{"sequencial_nota_saida", 1}, {"grupo", "M"}, {"ordem", 1}, {"observacao", "METODO C"}});
        host.insert(QStringLiteral("talmo.esp_obs"), {{"sequencial_nota_saida", 1}, {"grupo", "Z"}, {"ordem", 1}, {"observacao", "ZEZEDURI"}});
        host.db().exec(QStringLiteral("UPDATE talmo.esp_carga SET zezeduri = ?, distribuicao = ?"), {c.zezeduri, c.distribuicao});
        // Comes after the update, so the queries opened here run against the changed load.
        host.openHostQueries();
        host.select({1});
        RecordingLayout layout;
        QStringList observations;
        layout.extraRead = [](InvoiceReader& reader) { reader.observations(); };
        layout.extraPlace = [&](const InvoiceRecord& record, textprint::RDprint&) { observations << record.observations; };
        runConfirmed(host, layout);
        EXPECT_EQ(observations, QStringList{QString::fromLatin1(c.expected)});
    }
}

TEST(MirrorInvoiceRun, AMissingComponentIsNamedAndTheReportStillCloses)
{
    MirrorInvoiceHost host;
    addInvoice(host, 1, 10);
    host.select({1});
    delete &host.query("Q_Frete");

    try {
        host.printConfirmed();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // Only the quoted component name is required; the rest of the message may change.
        EXPECT_NE(std::string(e.what()).find("'Q_Frete'"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(host.printer().isOpen());
}

TEST(MirrorInvoiceRun, ReadsTheHostsVariableAtEachUse)
{
    MirrorInvoiceHost host;
    addInvoice(host, 1, 10);
    host.select({1});
    host.printConfirmed();
    ASSERT_EQ(host.printer().pageCount(), 1);

    // The host rebuilt its window: the components now live in another one.
    QWidget rebuilt;
    // The new window needs the base text property as well as the components, since both belong to
    // the window the host's variable names.
    rebuilt.setProperty("SqlNotaBase", host.window().property("SqlNotaBase"));
    for (QObject* child : host.window().children())
        child->setParent(&rebuilt);
    host.variableRef() = &rebuilt;
    addInvoice(host, 2, 20);
    host.select({1, 2});
    host.printConfirmed();
    // Two pages and not three: the second print starts a new report instead of adding to the
    // one-page report before it.
    EXPECT_EQ(host.printer().pageCount(), 2);

    host.variableRef() = &host.window();
    // A window without the components gives a runtime_error, while a null variable is reported
    // separately as an invalid_argument with a fixed text.
    EXPECT_THROW(host.printConfirmed(), std::runtime_error);
    host.variableRef() = nullptr;
    try {
        host.printConfirmed();
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invoice window not assigned");
    }
    for (QObject* child : rebuilt.children())
        child->setParent(&host.window());
}
