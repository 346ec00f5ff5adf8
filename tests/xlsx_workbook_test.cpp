// The workbook writer: what a spreadsheet program reads back from its files,
// and files that appear only when complete.
#include "platform/xlsx/workbook.h"
#include "support/read_only_folder.h"
#include "support/xlsx_reader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

using talmo::test::XlsxReader;
using talmo::xlsx::Workbook;
using talmo::xlsx::WorkbookError;

namespace {

// The framework builds a new fixture for each test, so each one starts with its own empty
// temporary folder, which QTemporaryDir removes with its contents when the fixture is destroyed.
class XlsxWorkbook : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name = QStringLiteral("planilha.xlsx")) const { return dir.filePath(name); }

    // Returns empty bytes when the file can't be opened, so a missing file shows up as a failed
    // comparison with the expected text. It can't tell a missing file from an empty one.
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns void because ASSERT_TRUE leaves the function by a plain return. That ends only this
    // helper: the test is marked as failed but runs on.
    void writeFile(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Everything in the folder, hidden files too.
    QStringList entries() const
    {
        // Subfolders are not listed, only files. Sorting by name gives a fixed order to compare
        // with.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(XlsxWorkbook, CellsReadBackWithTheirKindsAndFormats)
{
    {
        Workbook book(path(), QStringLiteral("Relatório"));
        book.writeText(0, 0, QStringLiteral("Código"), Workbook::Style::Bold);
        book.writeText(0, 1, QStringLiteral("Emissão"), Workbook::Style::Bold);
        // Spaces at the ends, quotes, angle brackets and the ampersand each need care in XML:
        // unescaped markup would break the file, and unmarked outer blanks may be dropped on
        // reading.
        book.writeText(1, 0, QStringLiteral("  Açougue \"Boi\" <Gordo> & Cia\t"));
        EXPECT_TRUE(book.writeNumber(1, 2, -1234.5678));
        // Column 1 is written after column 2 of the same row: within a row the order of cells is
        // free.
        EXPECT_TRUE(book.writeDateTime(1, 1, QDateTime(QDate(2024, 2, 29), QTime(0, 0))));
        EXPECT_TRUE(book.writeDateTime(1, 3, QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10))));
        // Spreadsheets using the 1900 date system count a 29 February 1900 that never existed. 1
        // March 1900 is serial 61, the first date after that extra day, so an offset that is wrong
        // by one shows here.
        EXPECT_TRUE(book.writeDateTime(2, 1, QDateTime(QDate(1900, 3, 1), QTime(0, 0))));
        book.freezeRows(1);
        book.setColumnWidth(0, 20);
        // Far beyond the limit, and on a column that holds no cell. The width is expected to be
        // reduced to kMaxColumnWidth, not refused.
        book.setColumnWidth(4, 1000);
        book.commit();
    }
    const XlsxReader x(path());
    ASSERT_EQ(x.error(), "");
    EXPECT_EQ(x.sheetNames(), QStringList{"Relatório"});
    EXPECT_EQ(x.frozenRows(), 1);
    // The writer counts rows and columns from 0, the cell references from 1: rows 0 to 2 make
    // three rows, and (1, 2) is read back as C2.
    EXPECT_EQ(x.rowCount(), 3);

    ASSERT_TRUE(x.cell("A1"));
    EXPECT_EQ(x.cell("A1")->value, "Código");
    EXPECT_TRUE(x.cell("A1")->bold);
    const auto* text = x.cell("A2");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->kind, XlsxReader::Cell::Text);
    EXPECT_EQ(text->value, "  Açougue \"Boi\" <Gordo> & Cia\t") << "spaces, quotes and markup kept";
    EXPECT_FALSE(text->bold);

    const auto* number = x.cell("C2");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->kind, XlsxReader::Cell::Number);
    EXPECT_DOUBLE_EQ(number->number(), -1234.5678);
    EXPECT_EQ(number->format, "General");

    struct DateCell {
        const char* ref;
        QDateTime value;
        const char* format;
    };
    // The format follows the time of day: midnight gives a date alone, 13:45:10 gives date and
    // time.
    const DateCell dates[] = {
        {"B2", QDateTime(QDate(2024, 2, 29), QTime(0, 0)), "dd/mm/yyyy"},
        {"D2", QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10)), "dd/mm/yyyy hh:mm:ss"},
        {"B3", QDateTime(QDate(1900, 3, 1), QTime(0, 0)), "dd/mm/yyyy"},
    };
    for (const DateCell& d : dates) {
        SCOPED_TRACE(d.ref);
        const auto* c = x.cell(d.ref);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->kind, XlsxReader::Cell::Number) << "a date is a number with a date format";
        EXPECT_EQ(c->format, d.format);
        EXPECT_EQ(c->dateTime(), d.value);
    }
    ASSERT_TRUE(x.columnWidths().contains(0));
    EXPECT_NEAR(x.columnWidths().value(0), 20, 1);
    EXPECT_NEAR(x.columnWidths().value(4), Workbook::kMaxColumnWidth, 1) << "at most what a column can be";
}

TEST_F(XlsxWorkbook, ValuesNoCellCanHold)
{
    // The four UTF-8 bytes become two UTF-16 units, at indexes kMaxTextLength - 1 and
    // kMaxTextLength. Cutting at exactly the limit would keep half a pair, so the expected text is
    // one unit shorter than the limit.
    QString longText(Workbook::kMaxTextLength - 1, u'x');
    longText += QString::fromUtf8("\xF0\x9F\x90\x82"); // a surrogate pair across the limit
    longText += QStringLiteral("tail");
    {
        Workbook book(path(), QStringLiteral("Relatório"));
        EXPECT_FALSE(book.writeNumber(0, 0, std::numeric_limits<double>::infinity()));
        EXPECT_FALSE(book.writeNumber(0, 1, std::nan("")));
        // One day before 1 January 1900, where the 1900 date system starts. The next line tries an
        // invalid QDateTime.
        EXPECT_FALSE(book.writeDateTime(0, 2, QDateTime(QDate(1899, 12, 31), QTime(0, 0))));
        EXPECT_FALSE(book.writeDateTime(0, 3, QDateTime()));
        book.writeText(0, 4, longText);
        book.writeText(0, 5, QString(Workbook::kMaxTextLength, u'y'));
        EXPECT_EQ(book.cutTexts(), 1) << "a text that just fits is no cut";
        book.commit();
    }
    const XlsxReader x(path());
    ASSERT_EQ(x.error(), "");
    EXPECT_EQ(x.cells().keys(), QStringList({"E1", "F1"})) << "nothing written for what a cell cannot hold";
    EXPECT_EQ(x.cell("E1")->value, QString(Workbook::kMaxTextLength - 1, u'x')) << "cut before the pair, not inside it";
}

TEST_F(XlsxWorkbook, CellsThatCannotBeWrittenSayWhy)
{
    Workbook book(path(), QStringLiteral("Relatório"));
    // Starts row 5, which closes the rows above it: the first case then goes back to row 2 and
    // must be refused.
    book.writeText(5, 0, QStringLiteral("linha 6"));
    const struct {
        int row, column;
        const char* cell;
        const char* why;
    } cases[] = {
        {2, 0, "A3", "a linha 6 já foi gravada"},
        {5, -1, "R6C0", "16.384 colunas"},
        {Workbook::kMaxRows, 0, "R1048577C1", "1.048.576 linhas"},
        {5, Workbook::kMaxColumns, "R6C16385", "16.384 colunas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        try {
            book.writeText(c.row, c.column, QStringLiteral("fora"));
            FAIL() << "no error";
        } catch (const WorkbookError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.cell))) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.why))) << e.what();
        }
    }
    // The refused writes must leave the book usable. In particular, the row beyond the limit must
    // not count as the current row, or row 5 would now be closed.
    book.writeText(5, 1, QStringLiteral("a mesma linha"));
    book.writeText(6, 0, QStringLiteral("linha 7"));
    book.commit();
    // Read while the book is still alive: the file must be complete once commit returns, without
    // waiting for the destructor.
    EXPECT_EQ(XlsxReader(path()).row(6, 2), QStringList({"linha 6", "a mesma linha"}));
}

TEST_F(XlsxWorkbook, AnInvalidSheetNameIsToldAsSuch)
{
    const struct {
        QString name;
        const char* why;
    } cases[] = {
        {QStringLiteral("Relatório: maio/2024"), "invalid characters"},
        {QString(32, u'R'), "31 characters"},
        {QStringLiteral("'Relatório'"), "apostrophe"},
        {QStringLiteral("  "), "em branco"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        try {
            Workbook book(path(), c.name);
            FAIL() << "no error";
        } catch (const WorkbookError& e) {
            EXPECT_TRUE(e.message().contains(c.name)) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.why))) << e.what();
        }
        // The name is refused in the constructor, which must leave no file behind, neither the
        // target nor a partly written one.
        EXPECT_TRUE(entries().isEmpty());
    }
}

TEST_F(XlsxWorkbook, TheFileAppearsOnlyWhenComplete)
{
    writeFile(path(), "planilha anterior");
    // Permissions unlike the usual defaults, so that a replacement file created with default ones
    // would be noticed below.
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    {
        Workbook book(path(), QStringLiteral("Relatório"));
        book.writeText(0, 0, QStringLiteral("incompleta"));
        EXPECT_EQ(contents(path()), "planilha anterior") << "written beside the target meanwhile";
        // dropped without commit, as when an export fails halfway
    }
    EXPECT_EQ(contents(path()), "planilha anterior");
    EXPECT_EQ(entries(), QStringList{"planilha.xlsx"}) << "nothing of the dropped workbook stays behind";

    {
        Workbook book(path(), QStringLiteral("Relatório"));
        book.writeText(0, 0, QStringLiteral("nova"));
        book.commit();
        EXPECT_THROW(book.writeText(1, 0, QStringLiteral("depois")), WorkbookError) << "finished";
    }
    EXPECT_EQ(XlsxReader(path()).row(1, 1), QStringList{"nova"});
    // Qt also reports what the current user may do, in the 0x0700 bits. The mask drops those and
    // keeps owner, group and other, so the expected value is 0x6040.
    const auto ownerGroupOther = QFile::Permissions::fromInt(0x7077);
    EXPECT_EQ(QFile::permissions(path()) & ownerGroupOther,
              QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup))
        << "a replaced file keeps who may read it";
    EXPECT_EQ(entries(), QStringList{"planilha.xlsx"});
}

TEST_F(XlsxWorkbook, AFolderThatCannotBeWrittenLeavesTheEarlierFileAndSaysWhy)
{
    writeFile(path(), "planilha anterior");
    try {
        // Declared before the book, so it is destroyed after it. Both are gone before the catch
        // block runs. The error may come from the constructor or from commit; the test accepts
        // either.
        const talmo::test::ReadOnlyFolder readOnly(dir.path());
        Workbook book(path(), QStringLiteral("Relatório"));
        book.commit();
        FAIL() << "written into a read-only folder";
    } catch (const WorkbookError& e) {
        const QString message = e.message();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path()))) << e.what();
        // Leaves out the first letter to match both "Permission" and "permission".
        EXPECT_TRUE(message.contains("ermission")) << "the system's reason: " << e.what();
    }
    EXPECT_EQ(contents(path()), "planilha anterior");
    EXPECT_EQ(entries(), QStringList{"planilha.xlsx"});
}

TEST_F(XlsxWorkbook, ANameAsLongAsTheFolderAllows)
{
    // A temporary file beside the target can't be named by adding to this name, since one more
    // byte would exceed the limit.
    const QString name = QString(250, u'r') + QStringLiteral(".xlsx"); // 255 bytes, the most a name may have
    {
        Workbook book(path(name), QStringLiteral("Relatório"));
        book.writeText(0, 0, QStringLiteral("longo"));
        book.commit();
    }
    EXPECT_EQ(entries(), QStringList{name});
}

TEST_F(XlsxWorkbook, AFolderAsTheTargetIsRefused)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("pasta.xlsx"));
    // No write or commit follows, so the constructor itself must refuse: here because a folder has
    // the target's name, next because the parent folder doesn't exist.
    EXPECT_THROW(Workbook(path("pasta.xlsx"), QStringLiteral("Relatório")), WorkbookError);
    EXPECT_THROW(Workbook(path("falta/planilha.xlsx"), QStringLiteral("Relatório")), WorkbookError);
}

} // namespace
