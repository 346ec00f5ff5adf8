// Oracle SQL as the PostgreSQL dialect hands it to the server (no server needed).
#include "platform/db/dialect_postgres.h"
#include "support/printers.h"

#include <QDateTime>
#include <QSet>
#include <QSqlError>
#include <gtest/gtest.h>

using talmo::db::OracleOnPostgres;

namespace {

// One Oracle text and the statements it must become. The name ends up in the test's name, so it
// has to be unique and made of letters, digits and underscores.
struct Case {
    const char* name;
    const char* oracle;
    // A list, because one BEGIN ... END block can turn into several statements, which are compared
    // in the order they are to run.
    std::vector<const char*> postgres;
};

// The translation is a function from text to text, so the fixture holds no connection and sets
// nothing up.
class PostgresDialectTest : public ::testing::TestWithParam<Case> {};

// The functions the host database's server has, as the dialect reads them.
const QSet<QString> kRoutines = {"TALMO.PKG_TALMO_SET_EMPRESA", "TALMO.PKG_TALMO_GET_EMPRESA", "TALMO.SET_NLS_PARAMETERS",
                                 "TALMO.PKG_ERRO_MENSAGEM_ERRO", "TALMO.TRANSFORMA_VALOR",
                                 "TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL_GRAVA_INCONSISTENCIA",
                                 "TALMO_VEN.PKG_COMISSAO_CALCULA_PREMIO_SOBRE_PRECO"};

TEST_P(PostgresDialectTest, TranslatesOnlyWhatTheServerDoesNotTake)
{
    const Case& c = GetParam();
    QStringList expected;
    for (const char* s : c.postgres)
        expected << QString::fromUtf8(s);
    // The set of routines is passed in where a live dialect would have to ask a server. It decides
    // which dotted names are calls: TALMO.PKG_TALMO.Get_Empresa matches its upper-case entry once
    // the last dot is an underscore, and gains "()" while keeping its own letter case.
    // talmo_fis.empresa has no entry and stays a table.
    EXPECT_EQ(OracleOnPostgres::translateWith(QString::fromUtf8(c.oracle), kRoutines), expected);
}

// Compared character by character, so the odd spacing counts. A comment shrinks to one space,
// which leaves three between "select" and "a" in the hint case, and '' becomes NULL with a space
// wherever it would touch a word. The factor 1.0 stands before the slash, so 7 / 2 is worked out
// as 7 * 1.0 / 2 and gives 3.5, not 3. In replace the '' stays, because PostgreSQL's replace
// returns null as soon as one argument is null.
const Case kCases[] = {
    // What orafce and PostgreSQL take as written.
    {"as_written", "select decode(a, 1, 'x', 'y'), to_char(d, 'DD/MM/YYYY'), trunc(d), add_months(d, 1) from dual",
     {"select decode(a, 1, 'x', 'y'), to_char(d, 'DD/MM/YYYY'), trunc(d), add_months(d, 1) from dual"}},
    {"session_delete", "delete talmo.talmo_session where name like '*BDE*%'",
     {"delete FROM talmo.talmo_session where name like '*BDE*%'"}},
    // Package routines are functions of their owner's schema.
    {"company_block", "BEGIN TALMO.PKG_TALMO.SET_EMPRESA(:empresa); END;", {"SELECT TALMO.PKG_TALMO_SET_EMPRESA(:empresa)"}},
    {"procedure_without_arguments", "BEGIN TALMO.SET_NLS_PARAMETERS; END;", {"SELECT TALMO.SET_NLS_PARAMETERS()"}},
    {"two_statements",
     "BEGIN  TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;  DELETE TALMO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
     {"SELECT TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL_grava_inconsistencia()",
      "DELETE FROM TALMO_FIS.INCONSISTENCIA_CONTABILIZACAO"}},
    {"function_without_parentheses", "select TALMO.PKG_TALMO.Get_Empresa EMPRESA from dual",
     {"select TALMO.PKG_TALMO_Get_Empresa() EMPRESA from dual"}},
    {"function_in_a_condition", "SELECT LOGOTIPO FROM TALMO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = TALMO.PKG_TALMO.GET_EMPRESA",
     {"SELECT LOGOTIPO FROM TALMO_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = TALMO.PKG_TALMO_GET_EMPRESA()"}},
    {"package_function_called", "select TALMO_VEN.PKG_COMISSAO.CALCULA_PREMIO_SOBRE_PRECO(t.id, :linha, :cond) p from t",
     {"select TALMO_VEN.PKG_COMISSAO_CALCULA_PREMIO_SOBRE_PRECO(t.id, :linha, :cond) p from t"}},
    {"schema_function", "select NVL(TALMO.TRANSFORMA_VALOR(i.complemento), 0) v from i",
     {"select COALESCE(TALMO.TRANSFORMA_VALOR(i.complemento), 0) v from i"}},
    {"tables_and_columns_stay", "select e.razao_social from talmo_fis.empresa e where talmo_fis.empresa.x = 1",
     {"select e.razao_social from talmo_fis.empresa e where talmo_fis.empresa.x = 1"}},
    {"role", "SET ROLE TALMO_USER IDENTIFIED BY \"s3cr'et\"", {"SELECT ORA_SET_ROLE('TALMO_USER', 's3cr''et')"}},
    // The server's clock and the login.
    {"server_time", "SELECT SYSDATE \"Data\" FROM DUAL", {"SELECT oracle.sysdate() \"Data\" FROM DUAL"}},
    {"login", "select 1 from t where t.username = TRIM(USER) and t.x = user",
     {"select 1 from t where t.username = TRIM(UPPER(SESSION_USER::TEXT COLLATE \"default\")) and t.x = "
      "UPPER(SESSION_USER::TEXT COLLATE \"default\")"}},
    {"user_column_stays", "select t.user, username from t", {"select t.user, username from t"}},
    // NVL over mixed number types, which orafce's refuses.
    {"nvl", "select NVL(a, 0) + nvl (b, 1.5) from t", {"select COALESCE(a, 0) + COALESCE (b, 1.5) from t"}},
    // Oracle divides integers without truncating.
    {"division", "select a / 100, (b*2)/c from t", {"select a  * 1.0 / 100, (b*2) * 1.0 /c from t"}},
    // Comments go: the driver takes a quote in one for a literal.
    {"comments", "select /*+ it's */ a from t -- a/b's\nwhere b = :b", {"select   a from t  \nwhere b = :b"}},
    // '' is no value.
    {"empty_text", "select nvl(a, '') x from t where b = ''", {"select COALESCE(a, NULL ) x from t where b = NULL"}},
    {"empty_text_beside_words", "select 1 from t where a=''or b=1 or''<=c", {"select 1 from t where a= NULL or b=1 or NULL <=c"}},
    {"quotes_stay", "select 'it''s', '''' from t", {"select 'it''s', '''' from t"}},
    {"replace_removes", "select replace(a, 'x', ''), replace(b, 'y'), replace(c, 'z', d) from t",
     {"select replace(a, 'x', ''), replace(b, 'y', ''), replace(c, 'z', d) from t"}},
    // Oracle's concatenation skips a part with no value.
    {"concatenation", "select 'CEP ' || NVL(e.cep, '') || ' - ' || e.cidade CIDADE, a || b x, c from e",
     {"select NULLIF(CONCAT('CEP ', COALESCE(e.cep, NULL ), ' - ', e.cidade), '') CIDADE, NULLIF(CONCAT(a, b), '') x, c from e"}},
    {"concatenation_of_sums_calls_and_cases",
     "select f(a || b) || -x + 1 || case when y then 'a' || y else '' end || z.w(1) over (partition by q) from t "
     "where k = 'x' || :p",
     {"select NULLIF(CONCAT(f(NULLIF(CONCAT(a, b), '')), -x + 1, case when y then NULLIF(CONCAT('a', y), '') else NULL end, "
      "z.w(1) over (partition by q)), '') from t where k = NULLIF(CONCAT('x', :p), '')"}},
    {"concatenation_after_a_parameter", "select :a:b || c from t", {"select :a NULLIF(CONCAT(:b, c), '') from t"}},
    {"concatenation_after_a_colon", "select a :-b || c from t", {"select a : NULLIF(CONCAT(-b, c), '') from t"}},
    // A literal left open takes in the rest of the text: nothing is written after it.
    {"concatenation_before_an_open_literal", "select a || 'abc from \"x /* y", {"select a || 'abc from \"x /* y"}},
    // Derived tables need a name on PostgreSQL.
    {"derived_table", "SELECT * FROM (\nselect a from t\n)\n/* Clausula WHERE */\nWHERE a = 1",
     {"SELECT * FROM (\nselect a from t\n) ORA_DERIVED_1\n \nWHERE a = 1"}},
    {"derived_table_at_the_end", "select * from (select 1 a from dual)", {"select * from (select 1 a from dual) ORA_DERIVED_1"}},
    {"named_derived_table", "select X.* from (select 1 a from dual) X join (select 2 b from dual) y on 1 = 1",
     {"select X.* from (select 1 a from dual) X join (select 2 b from dual) y on 1 = 1"}},
    {"subquery_in_a_condition", "select 1 from t where a in (select b from u)", {"select 1 from t where a in (select b from u)"}},
    // Oracle's other forms.
    {"minus", "select a from t minus select a from u", {"select a from t EXCEPT select a from u"}},
    {"oracle_types", "select cast(null as number) n, CAST(x AS VARCHAR2(10)), cast(:d as date), y as number from t",
     {"select cast(null as NUMERIC) n, CAST(x AS VARCHAR(10)), cast(:d as oracle.date), y as number from t"}},
    {"rowid", "select rowid, codigo from c where rowid = :r", {"select ctid AS ROWID, codigo from c where ctid = :r"}},
    {"qualified_rowid", "select c.rowid from c", {"select c.ctid AS ROWID from c"}},
    {"sequences", "select talmo.seq_nota.nextval, seq_x.CURRVAL from dual",
     {"select nextval('talmo.seq_nota'), currval('seq_x') from dual"}},
    // A parameter whose place gives it no type.
    {"untyped_parameters", "select 1 from t where to_char(a) = TO_CHAR (:tipo) and (:x is null or :y IS NOT NULL)",
     {"select 1 from t where to_char(a) = CAST(:tipo AS TEXT) and (CAST(:x AS TEXT) is null or CAST(:y AS TEXT) IS NOT NULL)"}},
    {"literals_and_parameters_stay", "select 'SYSDATE / USER', :DATA_INI from dual where x = 'nvl(a, '''')'",
     {"select 'SYSDATE / USER', :DATA_INI from dual where x = 'nvl(a, '''')'"}},
};

// The case's own name replaces the running number, so a failure reads as Forms/PostgresDialectTest
// with the name at its end, and new rows do not rename old tests.
INSTANTIATE_TEST_SUITE_P(Forms, PostgresDialectTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PostgresDialect, ParametersBindWithTheTypeTheyHold)
{
    // Built without a connection: the choice of placeholder and of bound value rests on the
    // QVariant alone.
    const OracleOnPostgres d;
    // Hides the Case of the statement table above for the length of this test.
    struct Case {
        QVariant value;
        // The text put into the SQL in place of the parameter. The cast tells the server the type,
        // which PostgreSQL may otherwise fail to infer or infer differently.
        QString placeholder;
        // What is handed to the driver. It can differ in type from the value: a date is bound as
        // text and turned back into a date by the cast in its placeholder.
        QVariant bound;
    };
    // The two halves must agree for each value. 3.0 is whole, so it is cast to BIGINT and bound as
    // the integer 3, while 2.675 keeps its fraction under NUMERIC. A null date still gets the date
    // cast but is bound as a null string, so the server knows the type even with no value. Plain
    // text gets no cast and leaves the type to the server.
    const Case cases[] = {
        {QDateTime(QDate(2026, 11, 1), QTime(13, 5, 9)), "CAST(? AS oracle.date)", QString("2026-11-01 13:05:09")},
        {QDate(2026, 11, 30), "CAST(? AS oracle.date)", QString("2026-11-30 00:00:00")},
        {QVariant(QMetaType(QMetaType::QDateTime)), "CAST(? AS oracle.date)", QVariant(QMetaType(QMetaType::QString))},
        {7, "CAST(? AS BIGINT)", 7},
        {true, "CAST(? AS BIGINT)", 1},
        // A whole number given as a float binds as an integer: a key column keeps its index.
        {3.0, "CAST(? AS BIGINT)", qint64(3)},
        {2.675, "CAST(? AS NUMERIC)", 2.675},
        {QString("abc"), "?", QString("abc")},
        {QString(""), "?", QVariant(QMetaType(QMetaType::QString))}, // '' is no value
        {QVariant(), "?", QVariant()},
    };
    for (const Case& c : cases) {
        // Names the value in a failure message, since the loop runs all the cases within one test.
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(d.placeholder(c.value), c.placeholder);
        const QVariant bound = d.parameterValue(c.value);
        // Checked apart from equality, because a null QString and an empty one compare equal.
        // Without this line, binding '' as empty text would pass for binding no value.
        EXPECT_EQ(bound.isNull(), c.bound.isNull());
        EXPECT_EQ(bound, c.bound);
    }
}

// The way back from the server: the values read must follow the same rules as the parameters sent,
// with empty text as null and dates free of zones.
TEST(PostgresDialect, ResultsReadAsOnOracle)
{
    const OracleOnPostgres d;
    // '' is no value.
    EXPECT_TRUE(d.resultValue(QString("")).isNull());
    // Text that is not empty passes through unchanged.
    EXPECT_EQ(d.resultValue(QString("x")), QString("x"));
    // A date is the wall clock the server holds, whatever the computer's zone.
    const QVariant date = d.resultValue(QDateTime(QDate(2026, 11, 1), QTime(0, 0)));
    // UTC serves here as a label that keeps later zone arithmetic away; the digits must not be
    // converted. The input is midnight in the computer's zone, and a true conversion at 14 hours
    // ahead of UTC would show 10:00 on 31 October, which the next two checks would catch.
    EXPECT_EQ(date.toDateTime().timeSpec(), Qt::UTC);
    EXPECT_EQ(date.toDateTime().date(), QDate(2026, 11, 1));
    EXPECT_EQ(date.toDateTime().time(), QTime(0, 0));
}

TEST(PostgresDialect, ErrorsSayTheServersMessageAndNameALostConnection)
{
    struct Case {
        const char* text;
        // The server's five-character SQLSTATE. It is empty when the connection dropped before the
        // server could send one.
        const char* state;
        const char* expected;
    };
    // The expected text is the first line without its severity word, so the LINE excerpt, the
    // caret and the state in parentheses are gone. An ordinary error such as 22012 says no more
    // than that. A shutdown by the administrator (57P01), or a connection closed with no state at
    // all, is put behind a sentence naming the database, host and port.
    const Case cases[] = {
        {"ERROR:  division by zero\n(22012)", "22012", "division by zero"},
        {"ERROR:  invalid input syntax for type numeric: \"x\"\nLINE 1: select 'x'::numeric\n               ^\n(22P02)",
         "22P02", "invalid input syntax for type numeric: \"x\""},
        {"FATAL:  terminating connection due to administrator command\n(57P01)", "57P01",
         "Lost the connection to the PostgreSQL database 'talmo' at /tmp/pg port 5433: terminating connection due to "
         "administrator command"},
        {"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally\n", "",
         "Lost the connection to the PostgreSQL database 'talmo' at /tmp/pg port 5433: server closed the connection "
         "unexpectedly"},
    };
    // Never opened: it only carries the database name, host and port that the message for a lost
    // connection quotes. It has a name of its own, so the default connection is left alone.
    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("error-text"));
    connection.setDatabaseName(QStringLiteral("talmo"));
    connection.setHostName(QStringLiteral("/tmp/pg"));
    connection.setPort(5433);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The server's text goes in as the database text and the state as the native error code.
        // The driver's own sentence is there to be ignored, as no expected message contains it.
        const QSqlError error(QStringLiteral("QPSQL: Unable to create query"), QString::fromUtf8(c.text),
                              QSqlError::StatementError, QString::fromLatin1(c.state));
        // The last argument, "refused", must not show up either: every case here has a server text
        // to report.
        EXPECT_EQ(OracleOnPostgres().errorText(error, connection, QStringLiteral("refused")), QString::fromUtf8(c.expected));
    }
    // The handle has to let go of the connection first, as Qt warns that a connection is still in
    // use when it is removed while a QSqlDatabase refers to it.
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("error-text"));
}

} // namespace
