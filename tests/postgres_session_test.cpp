// The library's Oracle SQL on a PostgreSQL host database, through the
// library's own query objects: what orafce and the dialect must make of it.
// Needs the throwaway server of scripts/pg.sh.
#include "hostdb/host_database.h"
#include "hostdb/postgres_host.h"
#include "platform/app/clock.h"
#include "platform/db/database.h"
#include "platform/db/date_text.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "support/host_db.h"
#include "support/printers.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>
#include <time.h>

using namespace talmo;
using talmo::test::Engine;
using talmo::test::HostDb;

namespace {

// The suite shares one host database session, while each test gets its own database object bound
// to that connection. Statements built by query go through the library's dialect and query
// objects; hostdb::exec and HostDb::scalar use the raw connection, to set up rows or look behind
// the library. Because the session outlives a test, rows, clock offset and role changed on it are
// put back at the end of the test, by a rollback or an explicit reset.
class PostgresSessionTest : public ::testing::Test {
protected:
    static inline std::unique_ptr<HostDb> s_host;
    db::Database database;

    static void SetUpTestSuite() { s_host = std::make_unique<HostDb>(Engine::Postgres, false); }
    static void TearDownTestSuite() { s_host.reset(); }

    // Binds by address, so s_host must outlive the binding. GoogleTest runs the suite's teardown
    // after the last TearDown, which gives that order.
    void SetUp() override { database.bindHandle(&s_host->db()); }
    void TearDown() override { database.disconnect(); }

    // Returned unopened, so that the caller can set parameters first and then choose open for a
    // result or execSql for a statement without one. The query points at the fixture's database
    // and must not be used after the test.
    std::unique_ptr<db::Query> query(const QString& sql)
    {
        auto q = std::make_unique<db::Query>();
        q->setDatabase(&database);
        q->setSql(sql);
        return q;
    }
    // First column of the first row as a variant, which keeps a null apart from an empty string;
    // text gives the library's string form instead, such as "3,5" for 3.5.
    QVariant value(const QString& sql)
    {
        auto q = query(sql);
        q->open();
        return q->field(0).value();
    }
    QString text(const QString& sql)
    {
        auto q = query(sql);
        q->open();
        return q->field(0).asString();
    }
    // Turns an expected database error into its message. The fixed answer "no error" lets a test
    // demand some failure without knowing its words; an exception of another type is not caught
    // and fails the test.
    QString failure(const QString& sql)
    {
        try {
            query(sql)->open();
        } catch (const db::DatabaseError& e) {
            return e.message();
        }
        return QStringLiteral("no error");
    }
};

TEST_F(PostgresSessionTest, TheDialectIsChosenByTheDriver)
{
    EXPECT_EQ(database.dialect().name(), QStringLiteral("Oracle on PostgreSQL"));
}

TEST_F(PostgresSessionTest, OracleFormsGiveOraclesAnswers)
{
    struct Case {
        const char* sql;
        const char* text;
    };
    // Several rows have answers that PostgreSQL alone would not give. An empty text counts as
    // null, so nvl('', 'vazio') falls through to 'vazio', yet replace with '' must still delete
    // the hyphens. Numbers stay decimal: trunc(2.679, 2) is 2.67 and round(2.675, 2) is 2.68,
    // together 5,35, where a binary 2.675 could round down to 2.67. One month after 31 January
    // 2026 is cut to 28 February.
    const Case cases[] = {
        {"select 7 / 2 from dual", "3,5"},
        {"select nvl(null, 1.5) + nvl(2, 0) from dual", "3,5"},
        {"select decode(2, 1, 'um', 2, 'dois', 'outro') from dual", "dois"},
        {"select to_char(to_date('2026-11-30', 'YYYY-MM-DD') + 1, 'DD/MM/YYYY') from dual", "01/12/2026"},
        {"select add_months(to_date('2026-01-31', 'YYYY-MM-DD'), 1) from dual", "28/02/2026"},
        {"select trunc(2.679, 2) + round(2.675, 2) from dual", "5,35"},
        {"select lpad(to_char(7), 5, '0') || ' - ' || 'x' from dual", "00007 - x"},
        {"select sum(v) from (select 0.1 v from dual union all select 0.2 from dual)", "0,3"},
        {"select count(*) from (select 1 a from dual union all select 2 from dual) where a > 0", "2"},
        {"select 1 from dual minus select 2 from dual", "1"},
        {"select upper('ação') from dual", "AÇÃO"},
        {"select nvl('', 'vazio') from dual", "vazio"},
        {"select replace('a-b-c', '-', '') from dual", "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(QString::fromUtf8(c.sql)), QString::fromUtf8(c.text)) << c.sql;
}

TEST_F(PostgresSessionTest, TheSessionsCompanyLoginAndClock)
{
    // The company is kept in the server session, so the function read afterwards sees the 3
    // because both statements run on the same connection.
    auto set = query(QStringLiteral("BEGIN TALMO.PKG_TALMO.SET_EMPRESA(:empresa); END;"));
    set->paramByName(QStringLiteral("empresa")).setAsFloat(3);
    set->execSql();
    // Called without parentheses, as Oracle allows for a function that takes no arguments.
    EXPECT_EQ(value(QStringLiteral("select TALMO.PKG_TALMO.Get_Empresa EMPRESA from dual")).toInt(), 3);
    EXPECT_EQ(text(QStringLiteral("select TRIM(USER) from dual")), QStringLiteral("FATURAMENTO"));

    // Oracle's SYSDATE has no fractions of a second, so it may lie just below a local reading that
    // has them. Starting two seconds early accepts server times from two seconds before to three
    // seconds after that reading.
    const QDateTime before = db::wallClock(QDateTime::currentDateTime()).addSecs(-2);
    auto now = query(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    now->open();
    const QDateTime server = now->fieldByName(QStringLiteral("Data")).asDateTime();
    EXPECT_GE(server, before);
    EXPECT_LE(server, before.addSecs(5));
    // Three hours and one minute, 10860 seconds: the query must show the server clock moved by
    // that much.
    hostdb::setServerClockOffset(s_host->db(), 3 * 3600 + 60);
    // The open result still holds the first time; closing and opening again runs the statement
    // anew. Time passes between the two readings, hence the tolerance of three seconds below.
    now->close();
    now->open();
    EXPECT_NEAR(double(server.secsTo(now->fieldByName(QStringLiteral("Data")).asDateTime())), 3 * 3600 + 60, 3);
    // The offset belongs to the shared session's database and would shift the dates of later
    // tests.
    hostdb::setServerClockOffset(s_host->db(), 0);
}

TEST_F(PostgresSessionTest, AnEmptyTextIsNoValueStoredBoundOrWritten)
{
    // The rollback at the end takes the customer away again, so that the table is empty for the
    // other tests that insert into it.
    s_host->db().transaction();
    hostdb::exec(s_host->db(), QStringLiteral("INSERT INTO talmo_fin.cliente (codigo_cliente, nome, nome_fantazia) VALUES (?, ?, ?)"),
                 {1, QStringLiteral("Açougue Central"), QString("")});
    auto bound = query(QStringLiteral("select count(*) from talmo_fin.cliente where :vazio is null"));
    bound->paramByName(QStringLiteral("vazio")).setAsString(QString(""));
    bound->open();
    // The row just inserted is counted if the bound empty text reads as null; otherwise the
    // condition is false and the count is 0.
    EXPECT_EQ(bound->field(0).asInteger(), 1);
    // The trade name was stored as an empty text. It must come back as null for nvl to pick the
    // name.
    EXPECT_EQ(text(QStringLiteral("select nvl(nome_fantazia, nome) from talmo_fin.cliente")), QStringLiteral("Açougue Central"));
    EXPECT_TRUE(value(QStringLiteral("select trim('   ') from dual")).isNull());
    s_host->db().rollback();
}

TEST_F(PostgresSessionTest, DatesAreTheServersWallClockWhateverTheComputersZone)
{
    // A zone far from the server's: nothing may shift a stored date.
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "Pacific/Kiritimati");
    // The C library reads TZ again at this call; setting the variable alone may leave the old zone
    // in use.
    tzset();
    auto q = query(QStringLiteral("select to_date('2026-11-01 00:30:00', 'YYYY-MM-DD HH24:MI:SS') d, "
                                  "to_char(:dia, 'DD/MM/YYYY HH24:MI') t from dual where :dia >= to_date('2026-11-01', 'YYYY-MM-DD')"));
    // The name :dia stands twice in the statement and is set once, so one value has to reach both
    // places.
    q->paramByName(QStringLiteral("dia")).setAsDateTime(QDateTime(QDate(2026, 11, 1), QTime(23, 59)));
    q->open();
    ASSERT_FALSE(q->isEmpty());
    // Half past midnight and one minute to midnight are chosen to expose a shift: one hour back
    // turns the first into 31 October, and one minute forward turns the second into 2 November.
    EXPECT_EQ(q->field(0).asString(), QStringLiteral("01/11/2026 00:30:00"));
    EXPECT_EQ(q->field(0).asDateTime().date(), QDate(2026, 11, 1));
    EXPECT_EQ(q->field(0).asDateTime().time(), QTime(0, 30));
    EXPECT_EQ(q->field(1).asString(), QStringLiteral("01/11/2026 23:59"));
    if (saved.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

TEST_F(PostgresSessionTest, TextsSortByTheirBytesAsOnTheEmbeddedEngine)
{
    // Keeps the six names inside a transaction, so that the rollback below removes them.
    s_host->db().transaction();
    int code = 0;
    for (const char* name : {"Ácido", "Zebu", "avião", "Avião", "Óleo", "Ovo"})
        hostdb::exec(s_host->db(), QStringLiteral("INSERT INTO talmo_fin.cliente (codigo_cliente, nome) VALUES (?, ?)"),
                     {++code, QString::fromUtf8(name)});
    auto q = query(QStringLiteral("select nome from talmo_fin.cliente order by nome"));
    q->open();
    QStringList names;
    for (; !q->eof(); q->next())
        names << q->field(0).asString();
    // The order of the UTF-8 bytes: A is 41, O is 4F, Z is 5A, a is 61, and Á and Ó begin with C3.
    // Capitals therefore come before small letters and accented capitals after both, where a
    // Portuguese collation would put Ácido among the A's.
    EXPECT_EQ(names, QStringList({"Avião", "Ovo", "Zebu", "avião", "Ácido", "Óleo"}));
    s_host->db().rollback();
}

TEST_F(PostgresSessionTest, ServerErrorsCarryTheServersOwnMessage)
{
    EXPECT_EQ(failure(QStringLiteral("select 1 / 0 from dual")), QStringLiteral("division by zero"));
    EXPECT_EQ(failure(QStringLiteral("select to_number('doze') from dual")),
              QStringLiteral("invalid input syntax for type numeric: \"doze\""));
    // The error window's text for them.
    EXPECT_EQ(text(QStringLiteral("select talmo.pkg_erro.mensagem_erro('invalid input syntax for type numeric: \"doze\"') "
                                  "from dual")),
              QStringLiteral("Número inválido."));
    // The relation's name, talmo.nada, must survive the translation into the clerk's message.
    EXPECT_EQ(text(QStringLiteral("select talmo.pkg_erro.mensagem_erro('relation \"talmo.nada\" does not exist') from dual")),
              QStringLiteral("Tabela ou visão inexistente: talmo.nada."));
}

// A window keeps a long result open, reading it as the grid scrolls, while
// other statements run on the same session: the server keeps no statement
// pending on it, so nothing is lost.
TEST_F(PostgresSessionTest, AnOpenResultSurvivesTheNextStatement)
{
    // Five batches, so that one fetch cannot bring the whole result and reading must go on after
    // the other statement has run.
    const int rows = 5 * db::Query::kFetchBatch;
    auto open = query(QStringLiteral("select n from generate_series(1, :n) n"));
    open->paramByName(QStringLiteral("n")).setAsInteger(rows);
    open->open();
    EXPECT_EQ(text(QStringLiteral("select 'outro' from dual")), QStringLiteral("outro"));
    int read = 0;
    // The numbers run from 1 without gaps, so a row lost or read twice upsets the comparison from
    // that point on.
    for (; !open->eof(); open->next())
        EXPECT_EQ(open->field(0).asInteger(), ++read);
    // A result that ended early would pass the loop without complaint; the total catches it.
    EXPECT_EQ(read, rows);
}

// Clerks print at once: each print run reads the invoices its own session chose.
TEST_F(PostgresSessionTest, EachSessionReadsItsOwnSelection)
{
    // Both sessions use the same key 1, so nothing but the session itself can keep their numbers
    // apart.
    const QString select = QStringLiteral("SELECT NUMERO FROM TALMO.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO");
    // An SQL error comes back as text, so that a failed comparison shows its cause.
    const auto numbers = [&](const QSqlDatabase& db) {
        QSqlQuery q(db);
        if (!q.exec(select))
            return QStringLiteral("error: ") + q.lastError().text();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out.join(u',');
    };
    // Replaces the session's choice: the old numbers go first, and an empty list therefore just
    // clears it.
    const auto choose = [](const QSqlDatabase& db, const QVariantList& keys) {
        hostdb::exec(db, QStringLiteral("DELETE FROM TALMO.CLAUSULA_IN WHERE CHAVE = 1"));
        for (const QVariant& key : keys)
            hostdb::exec(db, QStringLiteral("INSERT INTO TALMO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, ?)"), {key});
    };
    {
        QSqlDatabase other = s_host->openSecondSession(QStringLiteral("selection"), QStringLiteral("FATURAMENTO"));
        choose(s_host->db(), {11, 12});
        choose(other, {21});
        EXPECT_EQ(numbers(s_host->db()), QStringLiteral("11,12"));
        EXPECT_EQ(numbers(other), QStringLiteral("21"));
        // Clearing one's own choice leaves the other's.
        choose(s_host->db(), {});
        EXPECT_EQ(numbers(other), QStringLiteral("21"));
        // Asked while the session is still open; the number is what the loop below looks for in
        // the server's activity list.
        const QVariant pid = HostDb::scalar(other, QStringLiteral("SELECT pg_backend_pid()"));
        other.close();
        // The server ends a session a moment after its client leaves.
        while (HostDb::scalar(s_host->db(), QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() > 0)
            QThread::msleep(20);
    }
    // A closed session's rows go with the next write.
    choose(s_host->db(), {13});
    // Counts in the underlying table, since the name TALMO.CLAUSULA_IN shows a session its own
    // rows. One row means that 13 is there and the closed session's 21 is gone.
    EXPECT_EQ(HostDb::scalar(s_host->db(), QStringLiteral("SELECT count(*) FROM talmo.clausula_in_sessao")).toInt(), 1);
    choose(s_host->db(), {});
}

TEST_F(PostgresSessionTest, TheRoleNeedsItsPassword)
{
    {
        // The password is written over an administrator's connection, because the library's own
        // session is refused even reading that table, as checked below. The block ends the
        // handle's life before the connection is removed.
        QSqlDatabase admin = hostdb::openPostgresAdmin(test::testServer().withDatabase(s_host->databaseName()),
                                                       QStringLiteral("role-admin"));
        hostdb::exec(admin, QStringLiteral("INSERT INTO talmo.role_senha (role, senha) VALUES ('TALMO_USER', 'certa')"));
        admin.close();
    }
    // Qt wants every QSqlDatabase handle of a connection gone before its name is removed, or it
    // warns that the connection is still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("role-admin"));
    // The library's own connection sets the role with its password.
    EXPECT_EQ(failure(QStringLiteral("SET ROLE TALMO_USER IDENTIFIED BY \"errada\"")),
              QStringLiteral("ORA-01979: missing or invalid password for role 'TALMO_USER'"));
    EXPECT_EQ(failure(QStringLiteral("SET ROLE NINGUEM IDENTIFIED BY \"x\"")),
              QStringLiteral("ORA-01919: role 'NINGUEM' does not exist"));
    // Nobody but that check reads the passwords.
    EXPECT_NE(failure(QStringLiteral("select senha from talmo.role_senha")), QStringLiteral("no error"));
    query(QStringLiteral("SET ROLE TALMO_USER IDENTIFIED BY \"certa\""))->execSql();
    // The role changes PostgreSQL's current_user, written in lower case, while Oracle's USER must
    // go on naming the login.
    EXPECT_EQ(text(QStringLiteral("select current_user from dual")), QStringLiteral("talmo_user"));
    EXPECT_EQ(text(QStringLiteral("select user from dual")), QStringLiteral("FATURAMENTO"));
    // Drops the role again for the tests that follow on this session; the false makes the setting
    // last beyond the current transaction.
    query(QStringLiteral("select set_config('role', 'none', false) from dual"))->open();
}

TEST_F(PostgresSessionTest, LookupFormsRunOnTheServer)
{
    s_host->db().transaction();
    hostdb::exec(s_host->db(), QStringLiteral("INSERT INTO talmo_fin.cliente (codigo_cliente, nome) VALUES (7, 'Zebu Carnes')"));
    // The lookup dialogs wrap the caller's statement without naming it, and
    // may list the row's address.
    auto q = query(QStringLiteral("SELECT * FROM (\nselect rowid, codigo_cliente, nome from talmo_fin.cliente\n)\n"
                                  "/* Clausula WHERE */\nWHERE codigo_cliente = 7\n/* Clausula ORDER BY */"));
    // Opening it proves three things at once: the inner select passes without an alias, the
    // comments between the clauses do no harm, and rowid, which PostgreSQL does not have, is
    // answered.
    q->open();
    EXPECT_EQ(q->field(0).fieldName().toUpper(), QStringLiteral("ROWID"));
    EXPECT_EQ(q->fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("Zebu Carnes"));
    s_host->db().rollback();
}

} // namespace
