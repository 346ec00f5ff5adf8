// A query's rows as a worksheet: cells typed by their fields, the title row,
// widths, and what happens around the rows (progress, position, errors).
#include "forms/sheet_export.h"
#include "platform/db/errors.h"
#include "platform/xlsx/workbook.h"
#include "report_fixture.h"
#include "support/xlsx_reader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using talmo::forms::SheetExportOptions;
using talmo::forms::writeSheet;
using talmo::test::XlsxReader;
using talmo::xlsx::Workbook;
using Cell = XlsxReader::Cell;

namespace {

// A double keeps about 15 to 17 significant digits, so this key would lose its tail if it were
// ever turned into a number.
const QString kKey = QStringLiteral("35240612345678000190550010000012341000012345");

// Fills one table with three rows: a complete one, one of nulls only, and one with values at or
// beyond what a cell can hold. The titles take sheet row 1, so these land in sheet rows 2, 3 and
// 4, which the cell references of the tests count on.
class SheetExport : public talmo::test::ReportFixture {
protected:
    QTemporaryDir dir;
    // Built from dir, which therefore has to be declared before it.
    QString file = dir.filePath(QStringLiteral("vendas.xlsx"));

    void SetUp() override
    {
        ReportFixture::SetUp();
        exec("create table venda (codigo text, chave text, fracao text, cliente text, valor real, quantidade integer, "
             "grande integer, emissao date, baixa date)");
        exec("insert into venda values ('00123', ?, '1/2', 'Frigorífico Boi Gordo Ltda', 1234567.891, 42, "
             "1234567890123456789, '2024-02-29', '2024-03-01 13:45:10')",
             {kKey});
        exec("insert into venda values (null, null, null, null, null, null, null, null, null)");
        // 1e999 is beyond the range of a double and is stored as infinity, which the sheet later
        // shows as the text "inf" in E4.
        exec("insert into venda values ('7', null, null, null, 1e999, -1234567890123, 999999999999999, '1899-12-31', "
             "null)");
    }
    // Ordering by rowid keeps the rows as inserted. The query is opened before its first field is
    // renamed, since the fields are taken from the open query, and only that one gets a display
    // name, so the title row shows both kinds of title. The object name turns up in the error for
    // a closed query.
    talmo::db::Query* vendas(const QString& where = {})
    {
        auto* q = query("select * from venda " + where + " order by rowid");
        q->setObjectName("Q_Vendas");
        q->open();
        q->field(0).setDisplayName(QStringLiteral("Código"));
        return q;
    }
    // Exports to the fixture's one file and reads it back; the commit has to come before the
    // reader opens that path. A second call in the same test replaces the earlier sheet.
    XlsxReader exported(talmo::db::Query* q, const SheetExportOptions& options = {}, int* written = nullptr)
    {
        Workbook book(file, QStringLiteral("Relatório"));
        const int rows = writeSheet(*q, book, options);
        if (written)
            *written = rows;
        book.commit();
        return XlsxReader(file);
    }
};

TEST_F(SheetExport, CellsTakeTheirFieldsTypesNotWhatTheirTextsLookLike)
{
    int written = 0;
    const XlsxReader x = exported(vendas(), {}, &written);
    ASSERT_EQ(x.error(), "");
    // The returned count leaves out the title row, while rowCount includes it: 3 and 4.
    EXPECT_EQ(written, 3);
    EXPECT_EQ(x.rowCount(), 4);
    EXPECT_EQ(x.frozenRows(), 1) << "the titles stay in view";
    EXPECT_EQ(x.row(1, 9), QStringList({"Código", "chave", "fracao", "cliente", "valor", "quantidade", "grande",
                                        "emissao", "baixa"}))
        << "display names, then field names";
    for (const char* ref : {"A1", "E1", "I1"})
        EXPECT_TRUE(x.cell(ref)->bold) << ref;

    struct Expected {
        const char* ref;
        Cell::Kind kind;
        QString value;
        const char* format;
    };
    // Date cells hold days counted from 1899-12-30, with the time as a fraction: 2024-02-29 is
    // 45351, and 13:45:10 is 49510 of 86400 seconds, or 0.573032. What a number cell would distort
    // or cannot hold is expected as text: the 19-digit integer, infinity and the date before the
    // first valid one.
    const Expected cells[] = {
        {"A2", Cell::Text, "00123", "General"},  // a code keeps its zeros
        {"B2", Cell::Text, kKey, "General"},     // 44 digits, not 3.5E+43
        {"C2", Cell::Text, "1/2", "General"},    // not the 1st of February
        {"D2", Cell::Text, "Frigorífico Boi Gordo Ltda", "General"},
        {"E2", Cell::Number, "1234567.891", "General"},
        {"F2", Cell::Number, "42", "General"},
        {"G2", Cell::Text, "1234567890123456789", "General"}, // more digits than a cell keeps
        {"H2", Cell::Number, "45351", "dd/mm/yyyy"},
        {"I2", Cell::Number, "45352.573032407", "dd/mm/yyyy hh:mm:ss"},
        {"A4", Cell::Text, "7", "General"},
        {"E4", Cell::Text, "inf", "General"}, // no number cell can hold it
        {"F4", Cell::Number, "-1234567890123", "General"},
        {"G4", Cell::Number, "999999999999999", "General"}, // 15 digits still are a number
        {"H4", Cell::Text, "31/12/1899", "General"},        // before the first date a cell holds
    };
    for (const Expected& e : cells) {
        SCOPED_TRACE(e.ref);
        const Cell* c = x.cell(e.ref);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->kind, e.kind);
        // A time is a rounded fraction of a day, so numbers get a tolerance; 1e-6 of a day is less
        // than a tenth of a second. Texts must match exactly.
        if (e.kind == Cell::Number)
            EXPECT_NEAR(c->number(), e.value.toDouble(), 1e-6);
        else
            EXPECT_EQ(c->value, e.value);
        EXPECT_EQ(c->format, e.format);
        EXPECT_FALSE(c->bold);
    }
    EXPECT_EQ(x.cell("H2")->dateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(x.cell("I2")->dateTime(), QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10)));

    for (int c = 0; c < 9; ++c)
        EXPECT_FALSE(x.cell(XlsxReader::columnName(c) + "3")) << "a null field leaves its cell empty, column " << c;
    // Nulls in a row that also has values are left out in the same way as in the row of nulls.
    for (const char* ref : {"B4", "C4", "D4", "I4"})
        EXPECT_FALSE(x.cell(ref)) << ref;
}

TEST_F(SheetExport, Widths)
{
    // The keys are column numbers from zero. Column 1 holds the 44-digit key, so 44 + 10 = 54;
    // column 5 holds "-1234567890123", so 14 + 10 = 24. Columns 0 and 2 come to only 15 and 13 and
    // are expected to get no width of their own.
    struct Case {
        const char* name;
        bool fit;
        QMap<int, double> widths;
    };
    const Case cases[] = {
        // Title length + 3, or the longest value's length + 10, whichever is
        // wider than the default; nulls widen nothing.
        {"fitted to titles and values", true, {{1, 54}, {3, 36}, {4, 21}, {5, 24}, {6, 29}, {7, 20}, {8, 29}}},
        // Only the dates, so that they show instead of "####".
        {"dates only", false, {{7, 11}, {8, 19}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetExportOptions options;
        options.fitWidths = c.fit;
        const XlsxReader x = exported(vendas(), options);
        ASSERT_EQ(x.error(), "");
        // Comparing the key lists makes a width set on an unexpected column fail too, not just a
        // wrong or absent one.
        EXPECT_EQ(x.columnWidths().keys(), c.widths.keys());
        for (auto it = c.widths.begin(); it != c.widths.end(); ++it)
            EXPECT_NEAR(x.columnWidths().value(it.key()), it.value(), 0.75) << "column " << it.key();
    }
}

TEST_F(SheetExport, NoRowsGiveTheTitleRowAlone)
{
    // Starts at -1 so that the 0 expected below has to come from writeSheet.
    int written = -1;
    const XlsxReader x = exported(vendas("where 1 = 0"), {}, &written);
    ASSERT_EQ(x.error(), "");
    EXPECT_EQ(written, 0);
    EXPECT_EQ(x.rowCount(), 1);
    EXPECT_EQ(x.row(1, 2), QStringList({"Código", "chave"}));
}

TEST_F(SheetExport, LeadingColumns)
{
    SheetExportOptions options;
    options.columns = 2;
    const XlsxReader x = exported(vendas(), options);
    ASSERT_EQ(x.error(), "");
    for (const QString& ref : x.cells().keys())
        EXPECT_TRUE(ref.startsWith('A') || ref.startsWith('B')) << ref.toStdString();
    EXPECT_EQ(x.row(2, 2), QStringList({"00123", kKey}));
}

TEST_F(SheetExport, RefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        bool open;
        int columns;
        const char* message;
    };
    // The message names the index that was out of reach: ten columns need index 9, but the nine
    // fields end at index 8.
    const Case cases[] = {
        {"more columns than fields", true, 10, "List index out of bounds (9)"},
        {"negative column count", true, -1, "List index out of bounds (-1)"},
        {"closed query", false, 0, "Q_Vendas: Cannot perform this operation on a closed dataset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* q = vendas();
        if (!c.open)
            q->close();
        Workbook book(file, QStringLiteral("Relatório"));
        SheetExportOptions options;
        options.columns = c.columns;
        int progress = 0;
        options.progress = [&](int, int) { ++progress; };
        try {
            writeSheet(*q, book, options);
            ADD_FAILURE() << "exported";
        } catch (const talmo::db::DatabaseError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(progress, 0);
    }
}

TEST_F(SheetExport, ProgressAndThePositionOfTheQuery)
{
    // 1100 rows pass the reporting step of 512 twice and leave a rest of 76, so the last report
    // comes from the end of the export and not from a full step.
    auto* q = query("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1100) select i from n");
    q->open();
    // moveTo counts from zero and recNo from one, so row 6 here is record 7 below.
    q->moveTo(6);
    QList<std::pair<int, int>> told;
    SheetExportOptions options;
    options.progress = [&](int written, int total) { told.append({written, total}); };
    const XlsxReader x = exported(q, options);
    EXPECT_EQ(told, (QList<std::pair<int, int>>{{512, 1100}, {1024, 1100}, {1100, 1100}}));
    EXPECT_EQ(x.rowCount(), 1101);
    EXPECT_EQ(x.row(1101, 1), QStringList{"1100"});
    EXPECT_EQ(q->recNo(), 7) << "the current row is the same afterwards";

    // A progress that stops the export (the user cancelled) ends it there.
    options.progress = [](int written, int) {
        if (written >= 512)
            throw std::runtime_error("cancelled");
    };
    Workbook book(file, QStringLiteral("Relatório"));
    EXPECT_THROW(writeSheet(*q, book, options), std::runtime_error);
    // The position is put back even when the export is left by an exception from the progress
    // callback.
    EXPECT_EQ(q->recNo(), 7);
}

} // namespace
