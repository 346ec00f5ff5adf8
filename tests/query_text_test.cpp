// Editing a query's text at the WHERE and ORDER BY marker lines.
#include "forms/query_text.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace talmo::forms;

namespace {

const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");

TEST(QueryTextMarkers, LastMatchingLineWinsAMissingOneIsLineZero)
{
    struct Case {
        QStringList lines;
        int found; // findMarker of the ORDER BY marker
    };
    const Case cases[] = {
        {{"select * from t"}, -1},
        {{"select * from t", W, O, "ORDER BY \"A\""}, 2},
        // The caller's own SQL quoting the marker text loses to the wrapper's line.
        {{"SELECT * FROM (", "select '/* Clausula ORDER BY */' x from dual", ")", W, O}, 4},
        {{"x -- /* Clausula ORDER BY */ y", "z"}, 0},
        {{"/* clausula order by */"}, -1}, // the marker is matched as written
        {{}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(" | ").toStdString());
        EXPECT_EQ(findMarker(c.lines, orderByMarker()), c.found);
        EXPECT_EQ(markerLine(c.lines, orderByMarker()), std::max(c.found, 0));
    }
    EXPECT_EQ(whereMarker(), W);
    EXPECT_EQ(orderByMarker(), O);
}

TEST(QueryTextMarkers, NamesAreQuotedWithInnerQuotesDoubled)
{
    EXPECT_EQ(quotedName("CODIGO"), "\"CODIGO\"");
    EXPECT_EQ(quotedName("Razão Social"), "\"Razão Social\"");
    EXPECT_EQ(quotedName("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(quotedName("\"; drop table t; --"), "\"\"\"; drop table t; --\"");
    EXPECT_EQ(orderByLine("Nome \"X\""), "ORDER BY \"Nome \"\"X\"\"\"");
}

TEST(QueryTextMarkers, TitleClickReplacesOnlyTheOrderPart)
{
    struct Case {
        const char* name;
        QStringList before;
        QString field;
        QStringList after;
    };
    const Case cases[] = {
        {"no marker: WHERE marker, ORDER BY marker and line appended",
         {"select codigo, nome", "  from t"},
         "NOME",
         {"select codigo, nome", "  from t", W, O, "ORDER BY \"NOME\""}},
        {"second click keeps the WHERE part and replaces the order",
         {"select codigo, nome", "  from t", W, O, "ORDER BY \"NOME\""},
         "CODIGO",
         {"select codigo, nome", "  from t", W, O, "ORDER BY \"CODIGO\""}},
        {"a filter line stays",
         {"SELECT * FROM (", "select * from t", ")", W, "WHERE \"NOME\" LIKE '%a%' ", O},
         "Código",
         {"SELECT * FROM (", "select * from t", ")", W, "WHERE \"NOME\" LIKE '%a%' ", O, "ORDER BY \"Código\""}},
        {"marker in the middle: everything after it goes, trailing text too",
         {"select * from t", O, "ORDER BY \"A\"", "  , \"B\"", "for update"},
         "B",
         {"select * from t", O, "ORDER BY \"B\""}},
        {"marker written inside a longer line counts as that line",
         {"select * from t", "order by 1 " + O},
         "X",
         {"select * from t", O, "ORDER BY \"X\""}},
        {"quote in the field name",
         {"select 1 \"a\"\"b\" from dual"},
         "a\"b",
         {"select 1 \"a\"\"b\" from dual", W, O, "ORDER BY \"a\"\"b\""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withOrderBy(c.before, c.field), c.after) << c.name;
}

} // namespace
