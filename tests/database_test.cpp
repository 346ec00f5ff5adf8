// The database object and the buffered query over a host database folder.
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/query_model.h"
#include "host/library.h"
#include "support/host_db.h"
#include "support/model_check.h"

#include <QApplication>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSqlError>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

using namespace talmo::db;
using talmo::test::HostDb;
using talmo::test::LibraryScope;
using talmo::test::ModelCheck;

namespace {

// The caller owns the query, while the database is held by pointer and has to outlive it; here the
// fixture's member does. The name isn't decoration: messages raised by the query itself begin with
// it, as in "Q_Teste: Field 'nada' not found".
std::unique_ptr<Query> makeQuery(Database& database, const QString& name, const QString& sql)
{
    auto q = std::make_unique<Query>();
    q->setObjectName(name);
    q->setDatabase(&database);
    q->setSql(sql);
    return q;
}

// Members are destroyed in reverse order, so the database goes before the host whose connection it
// is bound to. Keep `host` declared first.
class QueryTest : public ::testing::Test {
protected:
    HostDb host{false};
    Database database;

    void SetUp() override
    {
        // The three rows are chosen for their gaps, and the tests count on them. Row 1 has a date
        // at midnight, row 2 a null name, a time of day and a two-byte blob (x'424D' is "BM"), row
        // 3 a null number and a null date.
        host.exec("CREATE TABLE talmo.t (id INTEGER, nome TEXT, valor REAL, data DATE, foto BLOB)");
        host.exec("INSERT INTO talmo.t VALUES (1, 'Ação', 10.5, '2026-12-01 00:00:00', NULL), "
                  "(2, NULL, 1234.25, '2026-12-02 14:30:00', x'424D'), (3, 'Zé', NULL, NULL, NULL)");
        // The database works over the connection the host already holds instead of opening its
        // own, which is why tests can look at the same tables through `host` or close the
        // connection underneath a query.
        database.bindHandle(&host.db());
    }
    std::unique_ptr<Query> query(const QString& sql) { return makeQuery(database, "Q_Teste", sql); }
};

TEST_F(QueryTest, BindsNamedParametersWithoutRegardToCaseAndByType)
{
    // Four marks in the text fold into two parameters, id and nome. With id = 2 both bounds meet
    // on one row, and the cleared nome binds as null, so the "is null" branch lets that row
    // through although its name is null.
    auto q = query("select id from talmo.t where id >= :ID and (nome = :Nome or :nome is null) and id <= :id");
    EXPECT_EQ(q->params().count(), 2);
    q->paramByName("id").setAsInteger(2);
    q->paramByName("NOME").clear();
    q->open();
    EXPECT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 2);
}

// Comments and literals hold no parameters, whatever marks they carry: the
// statement binds only its own. (Each text has a count of colon-words that
// differs from its one parameter, or a wrong count could pass unseen.)
TEST_F(QueryTest, CommentsAndLiteralsHoldNoParameters)
{
    // An apostrophe, a bracket or a backquote inside a comment must not open a quoted stretch.
    // Were the one in "don't" taken as an opening quote, the literal would run on to the quote
    // before 08:00 and swallow :de.
    const char* const statements[] = {
        "select id from talmo.t -- das 08:00\nwhere id >= :de -- as 18:00",
        "select id /* 08:00 :x */ from talmo.t where id >= :de",
        "select id from talmo.t -- don't\nwhere id >= :de and '08:00' <> '18:00'",
        "select id /* [ */ from talmo.t where id >= :de and 'a]b:c' <> ':x'",
        "select id /* ` */ from talmo.t where id >= :de and 'a`b:c' <> ':x'",
        "select id from talmo.t where \"ID\" >= :de and '::nome' = '::nome' -- :x :y",
        "select /*+ INDEX(t \"T_IDX\") :x :y */ id from talmo.t where id >= :de /* ? */",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        auto q = query(QString::fromUtf8(sql));
        EXPECT_EQ(q->params().count(), 1);
        // With :de = 2 the rows with ids 2 and 3 remain, so each statement has to answer 2.
        q->paramByName("de").setAsInteger(2);
        EXPECT_NO_THROW(q->open());
        // A query that failed to open isn't asked for its count; -1 stands in and can't match the
        // expected 2.
        EXPECT_EQ(q->isActive() ? q->recordCount() : -1, 2);
    }
}

TEST_F(QueryTest, KeepsParameterValuesWhenTheTextChanges)
{
    auto q = query("select :a x from dual");
    q->paramByName("a").setAsString("um");
    // Setting a new text rebuilds the parameter list but carries over values by name: :a keeps
    // "um" and only the new :b needs one. A list of strings is taken as the lines of one
    // statement.
    q->setSql(QStringList{"select :a || :b x", "from dual"});
    q->paramByName("b").setAsString("dois");
    q->open();
    EXPECT_EQ(q->fieldByName("x").asString(), "umdois");
    // Asking for a name the text doesn't hold throws instead of adding a parameter, so a misspelt
    // name shows up at once.
    EXPECT_THROW(q->paramByName("c"), DatabaseError);
}

TEST_F(QueryTest, NavigatesBothWaysOverTheBufferedRows)
{
    auto q = query("select id from talmo.t order by id");
    q->open();
    QList<int> seen;
    for (; !q->eof(); q->next())
        seen << q->field(0).asInteger();
    EXPECT_EQ(seen, QList<int>({1, 2, 3}));
    // Running off the end leaves the cursor on the last row with eof set, so one step back lands
    // on id 2, not on id 3.
    q->prior();
    EXPECT_EQ(q->field(0).asInteger(), 2);
    q->last();
    // recNo counts from 1, whereas moveTo and field take positions from 0.
    EXPECT_EQ(q->recNo(), 3);
    q->first();
    EXPECT_TRUE(q->bof());
    EXPECT_FALSE(q->eof());
}

TEST_F(QueryTest, FieldsByPositionAndByNameWithTypesAndNulls)
{
    auto q = query("select id, nome, valor, data, foto from talmo.t order by id");
    q->open();
    EXPECT_EQ(q->fieldCount(), 5);
    // The types are asked for on the first row, where `foto` is null; the remaining four columns
    // have values there.
    EXPECT_EQ(q->field(0).dataType(), FieldType::Integer);
    EXPECT_EQ(q->field(1).dataType(), FieldType::String);
    EXPECT_EQ(q->field(2).dataType(), FieldType::Float);
    EXPECT_EQ(q->field(3).dataType(), FieldType::DateTime);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Ação");
    // Texts come out in Brazilian form: 10.5 has a decimal comma, and a date at midnight drops its
    // time. Row 2, at 14:30, keeps it.
    EXPECT_EQ(q->fieldByName("valor").asString(), "10,5");
    EXPECT_EQ(q->fieldByName("data").asString(), "01/12/2026");
    q->next();
    EXPECT_TRUE(q->fieldByName("nome").isNull());
    // A null reads as an empty text, so only isNull tells it from a stored empty string. In the
    // same way a null number reads as 0.0 and a null date as an invalid one.
    EXPECT_EQ(q->fieldByName("nome").asString(), "");
    EXPECT_EQ(q->fieldByName("data").asString(), "02/12/2026 14:30:00");
    EXPECT_EQ(q->fieldByName("foto").asBytes(), QByteArray("BM"));
    q->next();
    EXPECT_EQ(q->fieldByName("valor").asFloat(), 0.0);
    EXPECT_FALSE(q->fieldByName("data").asDateTime().isValid());
    try {
        // Five columns make 0 to 4 the valid positions, so 5 is the first one past the end and is
        // the number the message repeats.
        q->field(5);
        FAIL();
    } catch (const IndexError& e) {
        EXPECT_EQ(e.message(), "List index out of bounds (5)");
    }
    try {
        q->fieldByName("nada");
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), "Q_Teste: Field 'nada' not found");
    }
    q->field(1).setDisplayName("Nome do cliente");
    EXPECT_EQ(q->field(1).displayName(), "Nome do cliente");
}

TEST_F(QueryTest, DatabaseErrorsCarryTheDatabaseMessage)
{
    auto q = query("select nada from talmo.t");
    try {
        q->open();
        FAIL();
    } catch (const DatabaseError& e) {
        // The server's own words come through without the query's name in front, unlike errors the
        // query raises itself. After the failure the query stays closed.
        EXPECT_EQ(e.message(), "no such column: nada");
    }
    EXPECT_FALSE(q->isActive());
}

TEST_F(QueryTest, CachedUpdatesStayInMemory)
{
    auto q = query("select id, nome from talmo.t order by id");
    q->open();
    // Without cached updates the buffered rows are read-only and setting a value throws. The mode
    // can be switched on while the query is open, and the same edit then goes through.
    EXPECT_THROW(q->fieldByName("nome").setValue("x"), DatabaseError);
    q->setCachedUpdates(true);
    q->fieldByName("nome").setValue("Alterado");
    // The values follow the order of the selected columns, here id and then nome. The new row
    // raises recordCount to 4 although the table still has 3.
    q->append({9, "Novo"});
    EXPECT_EQ(q->recordCount(), 4);
    q->first();
    EXPECT_EQ(q->fieldByName("nome").asString(), "Alterado");
    // The host reads the table directly, past the query's buffer, which proves that neither the
    // edit nor the new row was written.
    EXPECT_EQ(host.scalar("select nome from talmo.t where id = 1").toString(), "Ação");
    EXPECT_EQ(host.scalar("select count(*) from talmo.t").toInt(), 3);
    q->cancelUpdates();
    EXPECT_EQ(q->fieldByName("nome").asString(), "Ação");
}

TEST_F(QueryTest, ExecutesStatementsAndBlocks)
{
    // One value serves both uses of :id inside the block. With 1, the first statement deletes row
    // 1 and the second renames rows 2 and 3, so both counts below are 2; had only the DELETE run,
    // the second would be 0.
    auto q = query("BEGIN DELETE talmo.t WHERE id = :id; UPDATE talmo.t SET nome = 'x' WHERE id > :id; END;");
    q->paramByName("id").setAsInteger(1);
    q->execSql();
    EXPECT_EQ(host.scalar("select count(*) from talmo.t").toInt(), 2);
    EXPECT_EQ(host.scalar("select count(*) from talmo.t where nome = 'x'").toInt(), 2);
}

TEST_F(QueryTest, CloseDataSetsClosesEveryOpenQuery)
{
    auto a = query("select 1 from dual");
    auto b = query("select 2 from dual");
    a->open();
    b->open();
    // The database reaches its queries through the link that setDatabase made. They are only
    // closed, not destroyed: `a` and `b` still own them.
    database.closeDataSets();
    EXPECT_FALSE(a->isActive());
    EXPECT_FALSE(b->isActive());
}

TEST_F(QueryTest, UnbindingLeavesTheHostConnectionOpen)
{
    // Unbinding drops the database's link and nothing more. The connection belongs to the host,
    // which goes on using it.
    database.unbindHandle();
    EXPECT_FALSE(database.connected());
    EXPECT_TRUE(host.db().isOpen());
    EXPECT_EQ(host.scalar("select count(*) from talmo.t").toInt(), 3);
}

TEST_F(QueryTest, TheGridModelFollowsTheQuery)
{
    auto q = query("select id, nome from talmo.t order by id");
    // The model is built on a closed query on purpose: it has to show no rows, then follow opening
    // and closing through the query's signals without being told by the caller.
    QueryModel model(q.get());
    ModelCheck check(&model);
    EXPECT_EQ(model.rowCount(), 0);
    q->open();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "Ação");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "nome");
    q->close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(check.failures(), QStringList());
}

TEST_F(QueryTest, GridsSeeEveryCachedEdit)
{
    auto q = query("select id, nome from talmo.t order by id");
    q->setCachedUpdates(true);
    QueryModel model(q.get());
    ModelCheck check(&model);
    // A proxy keeps its own mapping: it goes stale on any change not signalled.
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&model);
    sorted.sort(1);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    q->open();

    // Opening leaves the cursor on row 0, so this edits id 1. The proxy compares texts by
    // character code, which puts "Ú" after "Z": the order becomes the null name, "Zé", "Úrsula".
    q->fieldByName("nome").setValue("Úrsula"); // row 0: sorts last now
    // One edit has to give exactly one signal for exactly that cell. The assertion stops the test
    // here because the next line reads the first recorded signal.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(0, 1));
    EXPECT_EQ(sorted.data(sorted.index(2, 1)).toString(), "Úrsula");

    q->append({9, "Abel"});
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(sorted.rowCount(), 4);
    // The null name still sorts first, so "Abel" comes second.
    EXPECT_EQ(sorted.data(sorted.index(1, 1)).toString(), "Abel");

    // Row 1 of the source is id 2, whatever order the proxy shows. After deleting it, id 3 moves
    // up into row 1 and the proxy drops from four rows to three.
    q->moveTo(1);
    q->deleteRow();
    EXPECT_EQ(sorted.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(1, 0)).toInt(), 3);

    q->cancelUpdates();
    // Cancelling takes out the appended row and brings back the deleted one, so the count stays 3
    // while the contents change. That is why the names are compared as well, in the source's
    // original order.
    EXPECT_EQ(sorted.rowCount(), 3);
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.data(model.index(row, 1)).toString();
    EXPECT_EQ(names, QStringList({"Ação", "", "Zé"}));
    EXPECT_EQ(check.failures(), QStringList());
}

TEST_F(QueryTest, CancellingUndoesEditsInAnyOrder)
{
    auto q = query("select id, nome from talmo.t order by id");
    q->open();
    q->setCachedUpdates(true);
    // Cancelling with no edits pending has to be harmless.
    q->cancelUpdates(); // nothing to undo
    q->moveTo(2);
    q->fieldByName("nome").setValue("um");
    // Two edits of one cell must go back to the stored "Zé", not to "um", the value before the
    // last edit.
    q->fieldByName("nome").setValue("dois");
    q->append({4, "quatro"});
    q->moveTo(0);
    q->deleteRow();
    // The edit and the second delete act on whichever row is current after the first delete. A row
    // both changed and deleted must return with its stored name, not with "tres".
    q->fieldByName("nome").setValue("tres");
    q->deleteRow();
    q->append({5, "cinco"});
    q->cancelUpdates();
    EXPECT_TRUE(q->bof());
    QStringList rows;
    for (; !q->eof(); q->next())
        rows << q->field(0).asString() + ":" + q->field(1).asString();
    EXPECT_EQ(rows, QStringList({"1:Ação", "2:", "3:Zé"}));
}

// Every failure names what failed, in the database's words when it has some.
TEST_F(QueryTest, ErrorsSayWhatFailed)
{
    // A null `before` means no preparation. It runs once per case, ahead of both ways of running
    // the statement.
    struct Case {
        const char* name;
        const char* sql;
        std::function<void(HostDb&)> before;
        const char* message;
    };
    // The case that closes the connection has to stay last: nothing in the loop opens it again, so
    // any case after it would fail with the closed message instead of its own.
    const Case cases[] = {
        {"two statements in one text", "select 1 from dual; select 2 from dual", nullptr,
         "Unable to execute multiple statements at a time"},
        {"the database's own text", "select nada from talmo.t", nullptr, "no such column: nada"},
        {"the host closed its connection", "select 1 from dual", [](HostDb& h) { h.db().close(); },
         "Q_Teste: The database connection has been closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before)
            c.before(host);
        // Opening and executing must report the same failure in the same words. Each gets a fresh
        // query, so the first failure can't colour the second.
        for (bool open : {true, false}) {
            auto q = query(c.sql);
            try {
                open ? q->open() : q->execSql();
                ADD_FAILURE() << "no error";
            } catch (const DatabaseError& e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            }
            EXPECT_FALSE(q->isActive());
        }
    }
}

// Where SQLite on its own answers otherwise than the production server.
TEST_F(QueryTest, CaseFunctionsNamesAndUnknownColumnsAnswerAsTheServerDoes)
{
    host.exec("CREATE TABLE talmo.cidade (nome TEXT)");
    host.exec("INSERT INTO talmo.cidade VALUES ('São Paulo'), ('SÃO JOSÉ'), ('Ñandú'), (NULL)");
    struct Case {
        const char* sql;
        QVariant expected;
    };
    // SQLite's built-in upper and lower change only ASCII letters, so the accented cases need the
    // database layer's own versions. In the table 'São Paulo' and 'SÃO JOSÉ' both match 'SÃO%',
    // which gives 2, and the null name matches nothing.
    const Case cases[] = {
        {"select upper('são josé ñ ü ç') from dual", QString("SÃO JOSÉ Ñ Ü Ç")},
        {"select lower('ÁÉÍÓÚ ÇÃ') from dual", QString("áéíóú çã")},
        {"select upper('abc') || lower('DEF') from dual", QString("ABCdef")},
        {"select upper(null) from dual", QVariant()},
        {"select upper(12) from dual", QString("12")},
        {"select count(*) from talmo.cidade where upper(nome) like 'SÃO%'", 2},
        {"select count(*) from talmo.cidade where lower(nome) like '%ñandú%'", 1},
    };
    for (const Case& c : cases) {
        auto q = query(c.sql);
        q->open();
        // A null is checked by isNull, not by comparison, so the type the empty value carries
        // doesn't matter.
        if (c.expected.isNull())
            EXPECT_TRUE(q->field(0).value().isNull()) << c.sql;
        else
            EXPECT_EQ(q->field(0).value(), c.expected) << c.sql;
    }

    // An alias keeps its double quotes, so it can be named again.
    auto named = query("select nome \"Nome \"\"X\"\"\" from talmo.cidade");
    named->open();
    // Inside a quoted name a doubled quote stands for one, so the SQL text "Nome ""X""" names the
    // column Nome "X".
    EXPECT_EQ(named->field(0).fieldName(), "Nome \"X\"");
    auto again = query("select * from (select nome \"Nome \"\"X\"\"\" from talmo.cidade) "
                       "where \"Nome \"\"X\"\"\" like 'S%' order by \"Nome \"\"X\"\"\"");
    again->open();
    EXPECT_EQ(again->recordCount(), 2);

    // A double-quoted name that is no column fails as on the server, instead
    // of being read as a text (which would order by a constant).
    for (const char* sql : {"select nome from talmo.cidade order by \"Nada\"",
                            "select * from talmo.cidade where upper(\"Nada\") like '%'"}) {
        auto q = query(sql);
        try {
            q->open();
            ADD_FAILURE() << sql << " opened";
        } catch (const DatabaseError& e) {
            // Only the core of the message is compared; how the missing name is written after it
            // is left open.
            EXPECT_TRUE(e.message().contains("no such column")) << e.message().toStdString();
        }
    }
}

TEST(LibraryEntries, OnAConnectionTheHostClosedSayItIsClosed)
{
    HostDb host(false);
    LibraryScope library;
    library.dbSync(host.db());
    // The connection is closed after the library was given it, so the entry point has to notice
    // the loss when called, not at dbSync.
    host.db().close();
    try {
        talmo::host::Ex_F_RComissoesLiquidacaoNovo(true);
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        // Only the end is compared, because the text in front names the object that failed, which
        // this test doesn't fix.
        EXPECT_TRUE(e.message().endsWith("The database connection has been closed")) << e.what();
    }
}

// A result larger than what opening fetches.
class LargeQueryTest : public ::testing::Test {
protected:
    // Tests below reach for rows 700, 900 and 951, so this can't be lowered freely. It must also
    // stay well above Query::kFetchBatch, or opening would leave nothing pending.
    static constexpr int kRows = 1000;
    HostDb host{false};
    Database database;

    void SetUp() override
    {
        createTable("talmo.big");
        database.bindHandle(&host.db());
    }
    // The recursive part counts from 1 to `rows`. Dates start after row 300 and their day, 10 + i
    // % 19, stays between 10 and 28, so it is valid and has two digits: row 301 gives 10 + 16, the
    // 26th.
    void createTable(const QString& name, int rows = kRows)
    {
        host.exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, nome TEXT, quando DATE)").arg(name));
        host.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                                 "INSERT INTO %1 SELECT i, 'Cliente ' || i, "
                                 "CASE WHEN i > 300 THEN '2026-12-' || (10 + i % 19) || ' 00:00:00' END FROM n")
                      .arg(name)
                      .arg(rows));
    }
    std::unique_ptr<Query> query(const QString& sql) { return makeQuery(database, "Q_Grande", sql); }
};

TEST_F(LargeQueryTest, OpeningFetchesTheFirstRowsAndNavigationTheRest)
{
    auto q = query("select id from talmo.big order by id");
    q->open();
    EXPECT_EQ(q->fetchedCount(), Query::kFetchBatch);
    EXPECT_TRUE(q->fetchPending());
    QList<int> seen;
    for (; !q->eof(); q->next())
        seen << q->field(0).asInteger();
    ASSERT_EQ(seen.size(), kRows);
    EXPECT_EQ(seen.first(), 1);
    EXPECT_EQ(seen.last(), kRows);
    EXPECT_FALSE(q->fetchPending());
    q->prior();
    EXPECT_EQ(q->field(0).asInteger(), kRows - 1);

    q->close();
    q->open();
    // Positions start at 0, so 899 is id 900. A jump beyond the fetched rows has to fetch up to
    // its target first, and position 1000 is refused because the last one is 999.
    q->moveTo(899);
    EXPECT_EQ(q->field(0).asInteger(), 900);
    EXPECT_FALSE(q->bof());
    EXPECT_THROW(q->moveTo(kRows), IndexError);
    EXPECT_EQ(q->value(950, 0).toInt(), 951);
    q->last();
    EXPECT_EQ(q->recNo(), kRows);
    EXPECT_EQ(q->recordCount(), kRows);
    q->first();
    EXPECT_TRUE(q->bof());
    EXPECT_EQ(q->field(0).asInteger(), 1);
}

TEST_F(LargeQueryTest, AskingForAtLeastNRowsFetchesNoMore)
{
    struct Case {
        int atLeast;
        bool answer;
        int fetched;
    };
    // Rows already held answer without fetching, one more than a batch fetches exactly one row,
    // and only asking for 1001 runs to the end and answers false.
    const Case cases[] = {{1, true, Query::kFetchBatch},   {2, true, Query::kFetchBatch},
                          {Query::kFetchBatch, true, Query::kFetchBatch},
                          {Query::kFetchBatch + 1, true, Query::kFetchBatch + 1},
                          {kRows, true, kRows},            {kRows + 1, false, kRows}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atLeast);
        auto q = query("select id, nome from talmo.big");
        q->open();
        EXPECT_EQ(q->hasAtLeast(c.atLeast), c.answer);
        EXPECT_EQ(q->fetchedCount(), c.fetched);
        EXPECT_FALSE(q->isEmpty());
    }
    auto none = query("select id from talmo.big where id < 0");
    // An empty result is known to be empty as soon as it opens: eof is set and nothing is left
    // pending.
    none->open();
    EXPECT_TRUE(none->isEmpty());
    EXPECT_TRUE(none->eof());
    EXPECT_FALSE(none->fetchPending());
}

// A statement left pending would keep the host from dropping the table it reads.
TEST_F(LargeQueryTest, NoStatementStaysPendingOnTheHostConnection)
{
    struct Case {
        const char* name;
        std::function<void(Query&)> action;
        int rowsLeft; // -1: closed
    };
    // Unbinding can't simply drop the statement: the query stays active and still has to give all
    // 1000 rows, so the rest must be in the buffer before the link goes.
    const Case cases[] = {
        {"closed", [](Query& q) { q.close(); }, -1},
        {"every row fetched", [](Query& q) { q.recordCount(); }, kRows},
        {"database unbound", [this](Query&) { database.unbindHandle(); }, kRows},
        {"small result", [](Query&) {}, 0},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own table, so one that couldn't be dropped doesn't spoil the next.
        const QString table = QStringLiteral("talmo.pendente_%1").arg(++serial);
        // One row less than a batch lets opening itself reach the end, which finishes the
        // statement without any further call.
        createTable(table, c.rowsLeft == 0 ? Query::kFetchBatch - 1 : kRows);
        // The unbinding case leaves the database without a connection; later cases need it back.
        if (!database.isBound())
            database.bindHandle(&host.db());
        auto q = query(QStringLiteral("select id from %1").arg(table));
        q->open();
        c.action(*q);
        EXPECT_NO_THROW(host.exec(QStringLiteral("DROP TABLE %1").arg(table)));
        if (c.rowsLeft > 0) {
            EXPECT_TRUE(q->isActive());
            // The table is gone by now, so these rows can only come from the query's buffer.
            EXPECT_EQ(q->recordCount(), c.rowsLeft);
        }
    }
}

TEST_F(LargeQueryTest, TheHostCommitsAndRollsBackWhileRowsArePending)
{
    for (bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        ASSERT_TRUE(host.db().transaction());
        host.exec("INSERT INTO talmo.clausula_in (chave, numero) VALUES (1, 42)");
        auto q = query("select id from talmo.big order by id");
        q->open();
        ASSERT_TRUE(q->fetchPending());
        EXPECT_TRUE(commit ? host.db().commit() : host.db().rollback()) << host.db().lastError().text().toStdString();
        EXPECT_EQ(q->recordCount(), kRows);
    }
    // Both rounds insert the same row, but only the committed one survives. The 1 shows that the
    // pending query neither blocked the commit nor kept the rollback from undoing the insert.
    EXPECT_EQ(host.scalar("select count(*) from talmo.clausula_in").toInt(), 1);
}

TEST_F(LargeQueryTest, AFailedFetchIsNeverTakenForTheEnd)
{
    // Ordering by the primary key needs no sort, so SQLite computes rows as they are asked for and
    // the bad number in row 700 fails only on reaching it. That makes opening succeed, as long as
    // a batch is smaller than 700.
    auto q = query("select id, TO_NUMBER(CASE WHEN id = 700 THEN 'x' ELSE id END) n from talmo.big order by id");
    QueryModel model(q.get());
    q->open();
    ASSERT_EQ(q->fetchedCount(), Query::kFetchBatch);
    // Asking again must raise the same error, not settle for the 699 rows already read as if they
    // were the whole result.
    for (int i = 0; i < 2; ++i) {
        try {
            q->recordCount();
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), "ORA-01722: invalid number");
        }
    }
    EXPECT_EQ(q->fetchedCount(), 699);
    EXPECT_FALSE(q->allFetched());
    // The model stops offering more rows after the failure, so a view has no cause to keep asking.
    EXPECT_FALSE(model.canFetchMore({}));
    // Position 698 is id 699, the last good row. The step after it throws instead of setting eof,
    // so a loop over the rows can't end quietly with part of the data.
    q->moveTo(698);
    EXPECT_THROW(q->next(), DatabaseError);
    EXPECT_THROW(q->last(), DatabaseError);
    q->close();
    // The failure belongs to the run that was closed; the same query object opens a new text
    // normally.
    q->setSql("select id from talmo.big");
    q->open();
    EXPECT_EQ(q->recordCount(), kRows);
}

TEST_F(LargeQueryTest, RowsAfterTheHostClosedItsConnectionAreAnError)
{
    auto q = query("select id from talmo.big order by id");
    q->open();
    host.db().close();
    try {
        q->recordCount();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), "Q_Grande: The database connection has been closed");
    }
    // Rows fetched before the connection closed stay in the buffer; only the request for further
    // ones fails.
    EXPECT_EQ(q->fetchedCount(), Query::kFetchBatch);
}

// A column's type comes from its declaration, else from its values; texts
// are looked at only until a column is known not to hold dates.
TEST_F(LargeQueryTest, ColumnTypesAreSettledFromDeclarationsAndValues)
{
    struct Case {
        const char* column;
        FieldType afterAllRows;
    };
    // Columns without a declared type go by their values. Date-like texts followed by 'x' or 7
    // fall back to String, while a column that began with 1.5 stays Float even when texts follow.
    const Case cases[] = {
        {"quando", FieldType::DateTime}, // declared DATE, null in the first rows
        {"CASE WHEN id > 300 THEN substr(quando, 1, 10) END", FieldType::DateTime},
        {"CASE WHEN id > 300 THEN id END", FieldType::Integer},
        {"CASE WHEN id < 500 THEN '2026-01-01' ELSE 'x' END", FieldType::String},
        {"CASE WHEN id < 500 THEN '2026-01-01' ELSE 7 END", FieldType::String},
        {"CASE WHEN id < 500 THEN 1.5 ELSE 'x' END", FieldType::Float},
        {"nome", FieldType::String},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        auto q = query(QStringLiteral("select %1 c from talmo.big order by id").arg(QString::fromUtf8(c.column)));
        QueryModel model(q.get());
        QSignalSpy retyped(q.get(), &Query::fieldTypeChanged);
        q->open();
        const FieldType atOpen = q->field(0).dataType();
        q->recordCount();
        EXPECT_EQ(q->field(0).dataType(), c.afterAllRows);
        // A type may change once while rows arrive, and not at all if it was right at opening. For
        // dates followed by 'x' it goes from DateTime to String, which is one signal.
        EXPECT_EQ(retyped.count(), atOpen == c.afterAllRows ? 0 : 1);
    }
}

TEST_F(LargeQueryTest, TheGridFetchesAsItIsScrolled)
{
    auto q = query("select id, nome, quando from talmo.big order by id");
    QueryModel model(q.get());
    ModelCheck check(&model);
    QTableView view;
    view.setModel(&model);
    view.resize(400, 300);
    view.show();
    q->open();
    // The view lays itself out and asks for rows from the event loop, so the counts mean something
    // only after the events have run.
    QApplication::processEvents();
    EXPECT_EQ(model.rowCount(), Query::kFetchBatch);
    EXPECT_TRUE(model.canFetchMore({}));
    view.scrollToBottom();
    QApplication::processEvents();
    EXPECT_GT(model.rowCount(), Query::kFetchBatch);
    // Position kFetchBatch is the first row of the second fetch, so its id is one higher.
    EXPECT_EQ(model.data(model.index(Query::kFetchBatch, 0)).toInt(), Query::kFetchBatch + 1);
    // What needs every row fetches the rest, and the grid sees it.
    EXPECT_EQ(q->recordCount(), kRows);
    EXPECT_EQ(model.rowCount(), kRows);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(check.failures(), QStringList());
}

TEST(DatabaseObject, ParameterLookupIsCaseInsensitiveAndTheFirstLineWins)
{
    Database db;
    // The final line break adds no fifth entry, and the repeated LANGUAGE line is kept in the list
    // though lookup stops at the first one, giving "2".
    db.setParams(QString("SERVER NAME=x\r\nlanguage=2\r\nLANGUAGE=3\r\nEMPTY=\r\n"));
    EXPECT_EQ(db.params().size(), 4);
    EXPECT_EQ(db.paramValue("Language"), "2");
    EXPECT_TRUE(db.hasParam("empty"));
    // A missing parameter reads as empty, just like the EMPTY line; hasParam is what separates the
    // two.
    EXPECT_EQ(db.paramValue("missing"), "");
    EXPECT_FALSE(db.hasParam("missing"));
}

TEST(DatabaseObject, AliasesResolveWithoutRegardToCase)
{
    Database db;
    db.setAliasName("Base_Teste");
    EXPECT_EQ(Database::findByAlias("base_TESTE"), &db);
    Query q;
    // An unknown name is accepted here and only reported on opening, when the query has to find
    // its database.
    q.setDatabaseName("nenhuma");
    q.setSql("select 1 from dual");
    try {
        q.open();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), "Unknown database: nenhuma");
    }
}

TEST(DatabaseObject, WithoutServerItCannotConnect)
{
    Database db;
    db.setParams(QStringList{"SERVER NAME=/nao/existe"});
    EXPECT_THROW(db.connection(), DatabaseError);
    EXPECT_FALSE(db.connected());
}

} // namespace

namespace {

TEST_F(QueryTest, TheGridShowsDatesAndNumbersAsTheClerkReadsThem)
{
    auto q = query("select id, nome, valor, data from talmo.t order by id");
    QueryModel model(q.get());
    // Captions and masks are set while the query is closed and has no fields yet, so they are kept
    // by column name, and "NOME" finds nome.
    model.setCaption("NOME", "Cliente");
    model.setDisplayFormat("valor", "#,##0.00");
    q->open();
    q->close();
    q->open(); // captions and masks outlive reopening
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Cliente");
    // In the mask the comma groups thousands and the point marks decimals, but the output swaps
    // them: 1234.25 shows as 1.234,25.
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "1.234,25");
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), "01/12/2026");
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), "02/12/2026 14:30:00");
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), "");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // The edit role gives the stored text, not the clerk's form, so code that reads values back
    // mustn't use the display role.
    EXPECT_EQ(model.data(model.index(1, 3), Qt::EditRole).toString(), "2026-12-02 14:30:00");
}

} // namespace
