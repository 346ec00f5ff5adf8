// Editing a query's text at the WHERE and ORDER BY marker lines.
#include "forms/query_text.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using namespace talmo::forms;

namespace {

// Pins how a query's text is edited when a user searches or clicks a column title. Most of the
// functions work on a list of lines holding two marker comments: a search puts its WHERE line
// after the first marker and a title click its ORDER BY line after the second, so one can be
// replaced without losing the other. The last test covers a query held in a single string, where
// the clauses are found by scanning the SQL itself. Results are compared exactly, down to trailing
// blanks.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");

TEST(QueryTextMarkers, LastMatchingLineWinsAMissingOneIsLineZero)
{
    struct Case {
        QStringList lines;
        int found; // findMarker of the ORDER BY marker
    };
    // Results are zero-based line indexes. In the third case the caller's text has the marker at
    // index 1 and the wrapper at 4; stopping at the first match would cut the query inside the
    // caller's SQL.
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
        // markerLine turns the -1 of a missing marker into 0, which is also its answer for a
        // marker on the first line, so findMarker is needed to tell the two apart.
        EXPECT_EQ(markerLine(c.lines, orderByMarker()), std::max(c.found, 0));
    }
    // W and O are spelled out independently of the functions, so a changed marker text fails here.
    EXPECT_EQ(whereMarker(), W);
    EXPECT_EQ(orderByMarker(), O);
}

TEST(QueryTextMarkers, NamesAreQuotedWithInnerQuotesDoubled)
{
    EXPECT_EQ(quotedName("CODIGO"), "\"CODIGO\"");
    EXPECT_EQ(quotedName("Razão Social"), "\"Razão Social\"");
    EXPECT_EQ(quotedName("a\"b"), "\"a\"\"b\"");
    // The typed quote is doubled, so the result opens with three: the delimiter and the pair that
    // stands for the character.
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
    // The text is cut at the ORDER BY marker, and the bare marker plus one new order line follow
    // what is kept. When that marker is missing, the WHERE marker is appended with it; when it
    // stands alone, as in the fourth case, no WHERE marker is added. In the fifth case the old
    // "order by 1" shares the marker's line and goes with it, or the query would end up with two
    // order clauses.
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

namespace {

TEST(LookupSearchText, PredicateFormsWithTheValueTrimmedAndQuotesDoubled)
{
    struct Case {
        const char* operador;
        QString valor;
        QString predicado;
    };
    // Three operator words select a LIKE form and so the side of the percent sign; other texts are
    // copied in front of the literal, which is why contendo comes out unchanged. The value loses
    // its outer blanks and tabs and any zero character, and its quotes are doubled: a leading
    // typed quote gives three in a row, the first opening the literal.
    const Case cases[] = {
        {"Contendo", "abc", "LIKE '%abc%' "},
        {"Iniciado", "abc", "LIKE 'abc%' "},
        {"Finalizado", "abc", "LIKE '%abc' "},
        {"=", "abc", "= 'abc' "},
        {"<>", "10", "<> '10' "},
        {">=", "2026-01-01", ">= '2026-01-01' "},
        {"Contendo", "  D'Ávila \t", "LIKE '%D''Ávila%' "},
        {"Contendo", "", "LIKE '%%' "},
        {"Contendo", "' OR '1'='1", "LIKE '%'' OR ''1''=''1%' "},
        {"=", "'); DELETE FROM x; --", "= '''); DELETE FROM x; --' "},
        {"Contendo", QString("ab") + QChar(0) + "c'", "LIKE '%abc''%' "},
        {"contendo", "a", "contendo 'a' "}, // operator texts are matched as written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valor.toStdString());
        EXPECT_EQ(predicado(c.operador, c.valor), c.predicado);
    }
}

TEST(LookupSearchText, CaseModesFoldEveryLetterAndQuoteTheColumn)
{
    struct Case {
        CaseMode mode;
        QString field;
        QString typed;
        const char* operador;
        QString line;
    };
    // Both sides are folded alike: the database folds the column through Upper or Lower, while the
    // typed text is folded beforehand, accents included. Identico leaves both as they are.
    const Case cases[] = {
        {CaseMode::Maiusculas, "Nome Fantasia", "abc", "Contendo", "WHERE Upper(\"Nome Fantasia\") LIKE '%ABC%' "},
        {CaseMode::Maiusculas, "CIDADE", "são", "Iniciado", "WHERE Upper(\"CIDADE\") LIKE 'SÃO%' "},
        {CaseMode::Maiusculas, "X", "ação", "Contendo", "WHERE Upper(\"X\") LIKE '%AÇÃO%' "},
        {CaseMode::Minusculas, "X", "AÇÃO Ü", "Contendo", "WHERE Lower(\"X\") LIKE '%ação ü%' "},
        {CaseMode::Identico, "Código", "Ab", "=", "WHERE \"Código\" = 'Ab' "},
        {CaseMode::Identico, "a\"b", "x", "Finalizado", "WHERE \"a\"\"b\" LIKE '%x' "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(filterLine(c.field, c.mode, c.operador, c.typed), c.line);
    }
}

TEST(LookupSearchText, ASearchReplacesOnlyTheFilterAndKeepsTheOrder)
{
    const QStringList opened{"SELECT * FROM (", "select * from t", ")", W, O};
    const QString f1 = "WHERE Upper(\"NOME\") LIKE '%A%' ";
    const QString f2 = "WHERE \"CODIGO\" = '1' ";
    // The same query goes through search, sort and search again, so the last step shows f2 pushing
    // out f1 while the ORDER BY line survives.
    const QStringList searched = withFilter(opened, f1);
    EXPECT_EQ(searched, QStringList({"SELECT * FROM (", "select * from t", ")", W, f1, O}));
    const QStringList sorted = withOrderBy(searched, "CODIGO");
    EXPECT_EQ(sorted, QStringList({"SELECT * FROM (", "select * from t", ")", W, f1, O, "ORDER BY \"CODIGO\""}));
    EXPECT_EQ(withFilter(sorted, f2),
              QStringList({"SELECT * FROM (", "select * from t", ")", W, f2, O, "ORDER BY \"CODIGO\""}));
    // The caller's own SQL quoting a marker loses to the wrapper's lines.
    const QStringList quoting{"SELECT * FROM (", "select '/* Clausula WHERE */' a from t", ")", W, O};
    EXPECT_EQ(withFilter(quoting, f1),
              QStringList({"SELECT * FROM (", "select '/* Clausula WHERE */' a from t", ")", W, f1, O}));
    // A typed text holding a marker stays inside its literal: later searches
    // still find the wrapper's ORDER BY marker after it.
    const QStringList odd = withFilter(opened, filterLine("NOME", CaseMode::Identico, "=", O));
    // The typed marker text is at index 4 and the real marker at 5. Taking the first match would
    // leave the old filter line behind f2.
    EXPECT_EQ(withFilter(odd, f2), QStringList({"SELECT * FROM (", "select * from t", ")", W, f2, O}));
}

TEST(LookupSearchText, ActiveFlagConditionAndWordSearchPatterns)
{
    // The second argument asks for the value 1, the third for 0; with both set no condition is
    // written.
    EXPECT_EQ(activeFilterLine("ATIVO", true, false), " AND \"ATIVO\" = 1 ");
    EXPECT_EQ(activeFilterLine("ativo", false, true), " AND \"ativo\" = 0 ");
    EXPECT_EQ(activeFilterLine("ATIVO", true, true), "");

    struct Case {
        QString typed;
        WordSearchMode mode;
        QString pattern;
    };
    const Case cases[] = {
        {"", WordSearchMode::Conteudo, "%%"},
        {"", WordSearchMode::IniciadoPor, "%"},
        {"  abc ", WordSearchMode::IniciadoPor, "ABC%"},
        {"abc", WordSearchMode::FinalizadoPor, "%ABC"},
        {"ação", WordSearchMode::Conteudo, "%AÇÃO%"},
        {"d'avila", WordSearchMode::Conteudo, "%D'AVILA%"}, // a parameter value: nothing to escape
    };
    for (const Case& c : cases)
        EXPECT_EQ(wordSearchPattern(c.typed, c.mode), c.pattern) << c.typed.toStdString();
}

TEST(LookupSearchText, TitleClickOnAFreeFormQueryTogglesAndKeepsTheFilter)
{
    // The function receives just the query text and the column, so the direction to flip must be
    // read back from the order clause already in the text.
    const QString asc = " ASC /* ORDER ASC */", desc = " DESC /* ORDER DESC */";
    struct Case {
        const char* name;
        QString before;
        QString field;
        QString after;
    };
    // An ascending order by the clicked column turns into DESC; another column, a list such as b,
    // c, or no order gives ASC. Keywords inside brackets, literals, quoted names or comments do
    // not count. The kept filter gets its WHERE rewritten in lower case. The line break after a --
    // comment has to survive, or the comment would swallow the clause that follows.
    const Case cases[] = {
        {"no where, no order: ascending", "select * from t", "NOME", "select * from t order by \"NOME\"" + asc},
        {"second click: descending", "select * from t order by \"NOME\"" + asc, "NOME",
         "select * from t order by \"NOME\"" + desc},
        {"third click: ascending again", "select * from t order by \"NOME\"" + desc, "NOME",
         "select * from t order by \"NOME\"" + asc},
        {"another column starts ascending", "select * from t order by \"NOME\"" + asc, "CODIGO",
         "select * from t order by \"CODIGO\"" + asc},
        {"filter kept, blanks and line ends around it stripped", "select * from t\nwhere nome like :WordSearch\n", "NOME",
         "select * from t where nome like :WordSearch order by \"NOME\"" + asc},
        {"filter and order", "select * from t where a = 1 order by b, c", "A",
         "select * from t where a = 1 order by \"A\"" + asc},
        {"a bare order by the column counts as ascending", "select * from t order by \"NOME\"", "NOME",
         "select * from t order by \"NOME\"" + desc},
        {"where and order by inside brackets are not the statement's",
         "select x, row_number() over (order by y) n from (select * from t where z = 1) s", "X",
         "select x, row_number() over (order by y) n from (select * from t where z = 1) s order by \"X\"" + asc},
        {"nor inside literals, quoted names and comments",
         "select 'where' w, \"order by\" o /* where */ from t -- order by 1\nwhere o = 'x order by y'", "W",
         "select 'where' w, \"order by\" o /* where */ from t -- order by 1\n where o = 'x order by y' order by \"W\"" + asc},
        {"words only: a column named somewhere_id", "select somewhere_id, reorder_by from t", "REORDER_BY",
         "select somewhere_id, reorder_by from t order by \"REORDER_BY\"" + asc},
        {"upper-case keywords and line breaks between ORDER and BY", "SELECT * FROM T WHERE A>0 ORDER\n  BY B", "B",
         "SELECT * FROM T where A>0 order by \"B\"" + asc},
        {"whatever followed the order goes", "select * from t order by a for update", "A",
         "select * from t order by \"A\"" + asc},
        {"after a closing line comment on a line of its own", "select * from t where a = 1 -- only a", "A",
         "select * from t where a = 1 -- only a\n order by \"A\"" + asc},
        {"quote in the name", "select 1 \"a\"\"b\" from dual", "a\"b",
         "select 1 \"a\"\"b\" from dual order by \"a\"\"b\"" + asc},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orderedByColumn(c.before, c.field), c.after) << c.name;
}

} // namespace
