// The database object and the buffered query over a host database folder.
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/query_model.h"
#include "support/host_db.h"

#include <gtest/gtest.h>

using namespace talmo::db;
using talmo::test::HostDb;

namespace {

class QueryTest : public ::testing::Test {
protected:
    HostDb host{false};
    Database database;

    void SetUp() override
    {
        host.exec("CREATE TABLE talmo.t (id INTEGER, nome TEXT, valor REAL, data DATE, foto BLOB)");
        host.exec("INSERT INTO talmo.t VALUES (1, 'Ação', 10.5, '2026-12-01 00:00:00', NULL), "
                  "(2, NULL, 1234.25, '2026-12-02 14:30:00', x'424D'), (3, 'Zé', NULL, NULL, NULL)");
        database.bindHandle(&host.db());
    }
    std::unique_ptr<Query> query(const QString& sql)
    {
        auto q = std::make_unique<Query>();
        q->setObjectName("Q_Teste");
        q->setDatabase(&database);
        q->setSql(sql);
        return q;
    }
};

TEST_F(QueryTest, BindsNamedParametersWithoutRegardToCaseAndByType)
{
    auto q = query("select id from talmo.t where id >= :ID and (nome = :Nome or :nome is null) and id <= :id");
    EXPECT_EQ(q->params().count(), 2);
    q->paramByName("id").setAsInteger(2);
    q->paramByName("NOME").clear();
    q->open();
    EXPECT_EQ(q->recordCount(), 1);
    EXPECT_EQ(q->fieldByName("ID").asInteger(), 2);
}

TEST_F(QueryTest, KeepsParameterValuesWhenTheTextChanges)
{
    auto q = query("select :a x from dual");
    q->paramByName("a").setAsString("um");
    q->setSql(QStringList{"select :a || :b x", "from dual"});
    q->paramByName("b").setAsString("dois");
    q->open();
    EXPECT_EQ(q->fieldByName("x").asString(), "umdois");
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
    q->prior();
    EXPECT_EQ(q->field(0).asInteger(), 2);
    q->last();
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
    EXPECT_EQ(q->field(0).dataType(), FieldType::Integer);
    EXPECT_EQ(q->field(1).dataType(), FieldType::String);
    EXPECT_EQ(q->field(2).dataType(), FieldType::Float);
    EXPECT_EQ(q->field(3).dataType(), FieldType::DateTime);
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Ação");
    EXPECT_EQ(q->fieldByName("valor").asString(), "10,5");
    EXPECT_EQ(q->fieldByName("data").asString(), "01/12/2026");
    q->next();
    EXPECT_TRUE(q->fieldByName("nome").isNull());
    EXPECT_EQ(q->fieldByName("nome").asString(), "");
    EXPECT_EQ(q->fieldByName("data").asString(), "02/12/2026 14:30:00");
    EXPECT_EQ(q->fieldByName("foto").asBytes(), QByteArray("BM"));
    q->next();
    EXPECT_EQ(q->fieldByName("valor").asFloat(), 0.0);
    EXPECT_FALSE(q->fieldByName("data").asDateTime().isValid());
    try {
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
        EXPECT_EQ(e.message(), "no such column: nada");
    }
    EXPECT_FALSE(q->isActive());
}

TEST_F(QueryTest, CachedUpdatesStayInMemory)
{
    auto q = query("select id, nome from talmo.t order by id");
    q->open();
    EXPECT_THROW(q->fieldByName("nome").setValue("x"), DatabaseError);
    q->setCachedUpdates(true);
    q->fieldByName("nome").setValue("Alterado");
    q->append({9, "Novo"});
    EXPECT_EQ(q->recordCount(), 4);
    q->first();
    EXPECT_EQ(q->fieldByName("nome").asString(), "Alterado");
    EXPECT_EQ(host.scalar("select nome from talmo.t where id = 1").toString(), "Ação");
    EXPECT_EQ(host.scalar("select count(*) from talmo.t").toInt(), 3);
    q->cancelUpdates();
    EXPECT_EQ(q->fieldByName("nome").asString(), "Ação");
}

TEST_F(QueryTest, ExecutesStatementsAndBlocks)
{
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
    database.closeDataSets();
    EXPECT_FALSE(a->isActive());
    EXPECT_FALSE(b->isActive());
}

TEST_F(QueryTest, UnbindingLeavesTheHostConnectionOpen)
{
    database.unbindHandle();
    EXPECT_FALSE(database.connected());
    EXPECT_TRUE(host.db().isOpen());
    EXPECT_EQ(host.scalar("select count(*) from talmo.t").toInt(), 3);
}

TEST_F(QueryTest, TheGridModelFollowsTheQuery)
{
    auto q = query("select id, nome from talmo.t order by id");
    QueryModel model(q.get());
    EXPECT_EQ(model.rowCount(), 0);
    q->open();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "Ação");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "nome");
    q->close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(DatabaseObject, ParameterLookupIsCaseInsensitiveAndTheFirstLineWins)
{
    Database db;
    db.setParams(QString("SERVER NAME=x\r\nlanguage=2\r\nLANGUAGE=3\r\nEMPTY=\r\n"));
    EXPECT_EQ(db.params().size(), 4);
    EXPECT_EQ(db.paramValue("Language"), "2");
    EXPECT_TRUE(db.hasParam("empty"));
    EXPECT_EQ(db.paramValue("missing"), "");
    EXPECT_FALSE(db.hasParam("missing"));
}

TEST(DatabaseObject, AliasesResolveWithoutRegardToCase)
{
    Database db;
    db.setAliasName("Base_Teste");
    EXPECT_EQ(Database::findByAlias("base_TESTE"), &db);
    Query q;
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
    model.setCaption("NOME", "Cliente");
    model.setDisplayFormat("valor", "#,##0.00");
    q->open();
    q->close();
    q->open(); // captions and masks outlive reopening
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Cliente");
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "1.234,25");
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), "01/12/2026");
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), "02/12/2026 14:30:00");
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), "");
    EXPECT_EQ(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model.data(model.index(1, 3), Qt::EditRole).toString(), "2026-12-02 14:30:00");
}

} // namespace
