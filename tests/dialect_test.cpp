/*
 * Checks how Oracle statements are turned into SQLite ones, first by comparing text and then by
 * running the result. A table of cases feeds one parameterised test, which translates on an
 * in-memory connection carrying the host's routines and compares the whole list of statements that
 * comes back. The remaining tests look at the tokenizer's parameter search and round trip, at
 * which connections know the routines, at rows that hold empty text, and at the Oracle driver's
 * dialect. A routine name is rewritten only when the routines were installed on the connection
 * handed to translate, so that has to happen first.
 */
#include "hostdb/host_database.h"
#include "platform/db/dialect.h"
#include "platform/db/sql_tokenizer.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using talmo::db::OracleOnSqlite;

namespace {

// A SQLite connection prepared for the dialect, with or without the host
// database's routines.
class Connection {
public:
    // The serial keeps the names apart, "dialect-1" and then "dialect-2", because addDatabase
    // replaces a connection whose name is already in use and the routine test holds three open at
    // once.
    explicit Connection(bool withRoutines) : m_name(QStringLiteral("dialect-%1").arg(++s_serial))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(QStringLiteral(":memory:"));
        m_db.open();
        // The steps are open, prepare, then install. With withRoutines false the connection is
        // prepared but leaves routine names as they are written, which the tests further down
        // depend on.
        OracleOnSqlite().prepareConnection(m_db);
        if (withRoutines)
            talmo::hostdb::installRoutines(m_db);
    }
    ~Connection()
    {
        m_db.close();
        // QSqlDatabase is a shared handle. The member has to let go of the connection before
        // removeDatabase, which otherwise warns that the connection is still in use.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    const QSqlDatabase& db() const { return m_db; }

private:
    static inline int s_serial = 0;
    QString m_name;
    QSqlDatabase m_db;
};

// One translation to check. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores. The sqlite list has one entry for each statement
// expected, since a block can give several.
struct Case {
    const char* name;
    const char* oracle;
    std::vector<const char*> sqlite;
};

// googletest builds a new fixture for each case, so the cases share no database.
class DialectTest : public ::testing::TestWithParam<Case> {
protected:
    Connection connection{true};
};

TEST_P(DialectTest, TranslatesOracleForms)
{
    const Case& c = GetParam();
    QStringList expected;
    for (const char* s : c.sqlite)
        expected << QString::fromUtf8(s);
    // The lists are compared whole: a statement too many, too few or out of order fails as surely
    // as a wrong text.
    EXPECT_EQ(OracleOnSqlite().translate(QString::fromUtf8(c.oracle), connection.db()), expected);
}

// A routine call becomes one name with its dots turned to underscores, in upper case, and a block
// is split at its semicolons. Concatenation needs both wrappers: with 'x' and NULL the COALESCE
// calls give 'x' || '', which is 'x', while NULL and NULL give '', which NULLIF turns back into
// NULL.
const Case kCases[] = {
    // The statements the library sends as they stand.
    {"session_rows", "select * from talmo.talmo_session where name like '*BDE*%' order by n_value",
     {"select * from talmo.talmo_session where name like '*BDE*%' order by n_value"}},
    {"session_delete", "delete talmo.talmo_session where name like '*BDE*%'",
     {"delete FROM talmo.talmo_session where name like '*BDE*%'"}},
    {"nls_block", "BEGIN TALMO.SET_NLS_PARAMETERS; END;", {"SELECT TALMO_SET_NLS_PARAMETERS()"}},
    {"company_block", "BEGIN TALMO.PKG_TALMO.SET_EMPRESA(:empresa); END;",
     {"SELECT TALMO_PKG_TALMO_SET_EMPRESA(:empresa)"}},
    {"role", "SET ROLE TALMO_USER IDENTIFIED BY \"s3cr'et\"", {"SELECT ORA_SET_ROLE('TALMO_USER', 's3cr''et')"}},
    {"current_company", "select TALMO.PKG_TALMO.Get_Empresa EMPRESA from dual",
     {"select TALMO_PKG_TALMO_GET_EMPRESA() EMPRESA"}},
    {"server_time", "SELECT SYSDATE \"Data\" FROM DUAL", {"SELECT ORA_SYSDATE() \"Data\""}},
    {"error_text", "select talmo.pkg_erro.mensagem_erro(:1) mensagem from dual",
     {"select TALMO_PKG_ERRO_MENSAGEM_ERRO(:1) mensagem"}},
    {"record_block", "BEGIN  TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;",
     {"SELECT TALMO_FIS_PKG_INCONSISTENCIA_CONTABIL_GRAVA_INCONSISTENCIA()"}},
    {"clear_block",
     "BEGIN  TALMO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE TALMO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
     {"SELECT TALMO_FIS_PKG_INCONSISTENCIA_CONTABIL_ZERA_INCONSISTENCIA()",
      "DELETE FROM TALMO_FIS.INCONSISTENCIA_CONTABILIZACAO"}},
    {"premium", "select TALMO_VEN.PKG_COMISSAO.CALCULA_PREMIO_SOBRE_PRECO(t.id, :linha, :cond) p from t",
     {"select TALMO_VEN_PKG_COMISSAO_CALCULA_PREMIO_SOBRE_PRECO(t.id, :linha, :cond) p from t"}},
    {"value", "select TALMO.TRANSFORMA_VALOR(i.texto) v from i", {"select TALMO_TRANSFORMA_VALOR(i.texto) v from i"}},
    {"user", "select 1 from f where f.username = USER", {"select 1 from f where f.username = ORA_USER()"}},
    // What must never change.
    {"literal_untouched", "select 'SYSDATE from dual USER' x from t", {"select 'SYSDATE from dual USER' x from t"}},
    {"dual_between_literals", "select 'a'FROM DUAL'b'", {"select 'a' 'b'"}},
    {"quoted_identifier_untouched", "select \"USER\", \"SYSDATE\" from t", {"select \"USER\", \"SYSDATE\" from t"}},
    {"comment_untouched", "select /*PRG#7780*/ C.tabela_pauta -- USER from dual\n  FROM talmo.config_talmo C",
     {"select /*PRG#7780*/ C.tabela_pauta -- USER from dual\n  FROM talmo.config_talmo C"}},
    {"qualified_column_named_user", "select f.user, f.sysdate from f", {"select f.user, f.sysdate from f"}},
    {"dual_as_schema_prefix", "select x from dual.t", {"select x from dual.t"}},
    {"delete_with_from", "DELETE FROM t WHERE a = 1", {"DELETE FROM t WHERE a = 1"}},
    {"trailing_semicolon", "select 1 from dual;", {"select 1"}},
    {"block_with_literal_semicolon", "BEGIN UPDATE t SET a = 'x;y'; DELETE t; END;",
     {"UPDATE t SET a = 'x;y'", "DELETE FROM t"}},
    {"lower_case_block", "begin talmo.pkg_talmo.set_empresa(7); end;", {"SELECT TALMO_PKG_TALMO_SET_EMPRESA(7)"}},
    // An empty text is no value, as on the production server.
    {"empty_text_sorts_as_null", "select a from t order by t.a nulls last, b desc nulls first, c",
     {"select a from t order by NULLIF((t.a), '') nulls last, NULLIF((b), '') desc nulls first, c"}},
    {"empty_text_sorts_as_null_in_a_window",
     "select row_number() over (partition by a order by f(x, y) nulls last) from t",
     {"select row_number() over (partition by a order by NULLIF((f(x, y)), '') nulls last) from t"}},
    {"empty_text_compared_is_null", "select 1 from t where a = '' or '' <> b or c || '' = 'x' or d = '' || e",
     {"select 1 from t where a = NULL or NULL <> b or NULLIF(COALESCE(c, '') || COALESCE('', ''), '') = 'x' or d = "
      "NULLIF(COALESCE('', '') || COALESCE(e, ''), '')"}},
    // A concatenation skips a part with no value.
    {"concatenation", "select 'CEP ' || e.cep || ' - ' || a + 1 x from e",
     {"select NULLIF(COALESCE('CEP ', '') || COALESCE(e.cep, '') || COALESCE(' - ', '') || COALESCE(ORA_ADD(a, 1), ''), "
      "'') x from e"}},
    {"concatenation_after_a_parameter", "select :a:b || c from t", {"select :a NULLIF(COALESCE(:b, '') || COALESCE(c, ''), '') from t"}},
    {"concatenation_after_a_colon", "select a :-b || c from t", {"select a : NULLIF(COALESCE(-b, '') || COALESCE(c, ''), '') from t"}},
    // A literal left open takes in the rest of the text: nothing is written after it.
    {"concatenation_before_an_open_literal", "select a || 'abc from \"x /* y", {"select a || 'abc from \"x /* y"}},
    {"empty_text_beside_words", "select 1 from t where a=''or b=1 or''<=c",
     {"select 1 from t where a= NULL or b=1 or NULL <=c"}},
};

INSTANTIATE_TEST_SUITE_P(Statements, DialectTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// NAO stands in a literal, a quoted identifier, a block comment and a line comment, and must not
// be found in them. The line comment ends at the line break, so :1 after it counts, and the colon
// of := starts no name.
TEST(SqlTokenizer, FindsParametersOutsideLiteralsAndComments)
{
    EXPECT_EQ(talmo::db::sqlParameterNames(
                  "select ':NAO', \":NAO\" /* :NAO */ from t where a = :A and b := :B_2 -- :NAO\n and c = :1"),
              QStringList({"A", "B_2", "1"}));
}

TEST(SqlTokenizer, JoiningTokensGivesTheTextBack)
{
    // Doubled quotes, both kinds of comment, the spacing and the exponent in 1.5e3 must survive
    // being cut into tokens and joined again.
    const QString sql = "SELECT 'it''s', \"a\"\"b\" /* c */ FROM t -- end\nWHERE x <> 1.5e3 || :p";
    EXPECT_EQ(talmo::db::joinTokens(talmo::db::tokenizeSql(sql)), sql);
}

TEST(Dialect, RoutinesAreKnownOnTheConnectionTheyWereRegisteredOn)
{
    const QString sql = "select TALMO.TRANSFORMA_VALOR(i.texto) v, TALMO.PKG_TALMO.GET_EMPRESA e from i";
    const QStringList plain{sql};
    // GET_EMPRESA is written without parentheses and gains an empty pair, because SQLite needs
    // them to call a function.
    const QStringList translated{"select TALMO_TRANSFORMA_VALOR(i.texto) v, TALMO_PKG_TALMO_GET_EMPRESA() e from i"};
    const OracleOnSqlite dialect;
    Connection without(false);
    Connection with(true);
    EXPECT_EQ(dialect.translate(sql, without.db()), plain);
    EXPECT_EQ(dialect.translate(sql, with.db()), translated);
    // Registering for the whole process changes no connection opened before.
    talmo::hostdb::registerRoutines();
    EXPECT_EQ(dialect.translate(sql, without.db()), plain);
    // With no connection given there is nothing to look routines up on, so the text stays plain
    // even after the registration.
    EXPECT_EQ(dialect.translate(sql), plain);
    // A connection opened after the registration does not know the routines either, until
    // installRoutines is called on it.
    Connection later(false);
    EXPECT_EQ(dialect.translate(sql, later.db()), plain);
    talmo::hostdb::installRoutines(later.db());
    EXPECT_EQ(dialect.translate(sql, later.db()), translated);
    // The name is asked for in lower case: the lookup does not depend on case.
    EXPECT_TRUE(OracleOnSqlite::isRoutine(later.db(), "talmo.transforma_valor"));
    EXPECT_FALSE(OracleOnSqlite::isRoutine(without.db(), "talmo.transforma_valor"));
}

TEST(Dialect, AStoredEmptyTextIsNoValueAsOnTheServer)
{
    // No host routines here, so NVL, NVL2 and TO_NUMBER have to work with just the preparation and
    // the translation.
    Connection c(false);
    // Runs the translated statements in turn on one query and returns the first column of the last
    // one's rows, or an empty list when it has none. A failed statement is reported and the test
    // goes on.
    const auto exec = [&](const QString& oracle) {
        QSqlQuery q(c.db());
        for (const QString& sql : OracleOnSqlite().translate(oracle, c.db()))
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    exec("CREATE TABLE t (id INTEGER, nome TEXT, valor TEXT)");
    // Row 2 holds empty text and row 3 holds NULL; the cases below expect the two to behave alike.
    exec("INSERT INTO t VALUES (1, 'Zeta', '5'), (2, '', ''), (3, NULL, NULL), (4, 'Alfa', '2.5')");
    struct Case {
        const char* oracle;
        QStringList expected;
    };
    // Sorting by nome with NULLS LAST gives Alfa (4) and Zeta (1), then rows 2 and 3 by id. In the
    // last case both comparisons are with NULL, so no row passes, although plain SQLite would find
    // row 2 equal to ''.
    const Case cases[] = {
        {"SELECT NVL(nome, '-') FROM t ORDER BY id", {"Zeta", "-", "-", "Alfa"}},
        {"SELECT NVL2(nome, 'S', 'N') FROM t ORDER BY id", {"S", "N", "N", "S"}},
        {"SELECT NVL(TO_NUMBER(valor), 0) FROM t ORDER BY id", {"5", "0", "0", "2.5"}}, // no ORA-01722
        {"SELECT id FROM t ORDER BY nome NULLS LAST, id", {"4", "1", "2", "3"}},
        {"SELECT id FROM t ORDER BY nome DESC NULLS FIRST, id", {"2", "3", "1", "4"}},
        {"SELECT id FROM t WHERE nome = '' OR valor <> '' ORDER BY id", {}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(exec(QString::fromUtf8(k.oracle)), k.expected) << k.oracle;
}

TEST(Dialect, OracleDriversPassStatementsThrough)
{
    const auto& d = talmo::db::Dialect::forDriver("QOCI");
    // The block comes back whole, BEGIN and END included, because an Oracle server runs PL/SQL
    // itself.
    EXPECT_EQ(d.translate("BEGIN TALMO.SET_NLS_PARAMETERS; END;"), QStringList("BEGIN TALMO.SET_NLS_PARAMETERS; END;"));
    EXPECT_EQ(talmo::db::Dialect::forDriver("QSQLITE").name(), OracleOnSqlite().name());
}

} // namespace
