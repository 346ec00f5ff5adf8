// Oracle's decimal arithmetic on SQLite: ROUND and TRUNC of the decimal a
// double stands for, sums of many cents, and division as Oracle divides.
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "support/host_db.h"

#include <gtest/gtest.h>

using namespace talmo::db;
using talmo::test::HostDb;

namespace {

// One connection for the whole suite: every case only reads, or writes a
// table of its own.
class DecimalSql : public ::testing::Test {
protected:
    // Both objects are static, so every test in a suite shares them. A table that one test creates
    // is still there for the next, so each test needs table names of its own.
    static inline std::unique_ptr<HostDb> s_host;
    static inline std::unique_ptr<Database> s_database;

    // GoogleTest calls this once per suite, and DecimalRounding inherits it. The plain tests and
    // the parameterized ones therefore each get a fresh host and connection, put into the same two
    // statics in turn.
    static void SetUpTestSuite()
    {
        s_host = std::make_unique<HostDb>(false);
        s_database = std::make_unique<Database>();
        // The Database is given the address of the host's handle, so the host has to be built
        // first and has to outlive it.
        s_database->bindHandle(&s_host->db());
    }
    static void TearDownTestSuite()
    {
        // Reverse of the set-up order: the Database still refers to the handle inside the host, so
        // it goes first.
        s_database.reset();
        s_host.reset();
    }

    // Bound when the fixture object of each test is built, which is after SetUpTestSuite has
    // filled s_host. Dereferencing it any earlier would be a null access.
    HostDb& host = *s_host;

    // The first column of the first row of an Oracle statement.
    static QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        // The order matters: the parameters are indexed only after the SQL is set, and the values
        // must be in place before open. Values go in by position, not by name. A name used twice
        // takes one value, so ":W * :P - :W * :L" is given three values: W, P and L.
        Query q;
        q.setDatabase(s_database.get());
        q.setSql(sql);
        for (int i = 0; i < values.size(); ++i)
            q.params()[i].setValue(values[i]);
        q.open();
        // No check for an empty result, so a statement passed here should yield a row, as a select
        // from DUAL or a bare aggregate does. A DatabaseError raised on the way is not caught,
        // which is what the EXPECT_THROW cases depend on.
        return q.field(0).value();
    }
};

struct RoundCase {
    const char* expression;
    // Bound as a double, not written into the SQL as a literal, so the rounding starts from the
    // binary neighbour of the decimal shown.
    double value;
    const char* expected; // the decimal Oracle gives, as typed
};

// Each value is bound as the double nearest to the decimal written; the
// binary neighbour lies below the half for all of them but 0.125 and 2.5.
const RoundCase kRoundCases[] = {
    {"ROUND(:V, 2)", 2.675, "2.68"},
    {"ROUND(:V, 2)", 1.005, "1.01"},
    {"ROUND(:V, 2)", 0.285, "0.29"},
    {"ROUND(:V, 2)", 1.015, "1.02"},
    {"ROUND(:V, 2)", 8.345, "8.35"},
    {"ROUND(:V, 2)", 0.125, "0.13"},       // exact binary half: away from zero, not to even
    {"ROUND(:V, 2)", -2.675, "-2.68"},     // half away from zero below zero too
    {"ROUND(:V, 2)", -0.004, "0"},         // no negative zero
    {"ROUND(:V, 2)", 1234567.895, "1234567.9"},
    {"ROUND(:V, 2)", 2.6749, "2.67"},
    {"ROUND(:V, 2)", 2.67499999999999, "2.67"}, // a decimal just below the half stays below
    {"ROUND(:V, 3)", 1.0005, "1.001"},
    {"ROUND(:V, 3)", 2.3445, "2.345"},
    {"ROUND(:V, 3)", 0.0015, "0.002"},
    {"ROUND(:V, 3)", -7.0625, "-7.063"},
    {"ROUND(:V, 3)", 9.9995, "10"},
    {"ROUND(:V, 4)", 4.00005, "4.0001"},
    {"ROUND(:V)", 2.5, "3"},
    {"ROUND(:V, -1)", 25, "30"},
    {"TRUNC(:V, 2)", 2.675, "2.67"},
    {"TRUNC(:V, 2)", -1.999, "-1.99"},
    {"TRUNC(:V, 2)", 4.35, "4.35"},        // 4.3499999999999996 must not lose a cent
    {"TRUNC(:V, 3)", 1.001, "1.001"},
    {"TRUNC(:V, 2)", 5.99999999999999, "5.99"},
    // Products the queries form (in binary: 28.999999999999996, 56.99999999999999, ...).
    {"TRUNC(:V * 100, 0)", 0.29, "29"},    // 28.999999999999996
    {"TRUNC(:V * 100, 2)", 0.57, "57"},    // 56.99999999999999
    {"TRUNC(:V * 3, 2)", 1.1, "3.3"},      // 3.3000000000000003
    {"ROUND(:V * 1.15, 2)", 1.7, "1.96"},  // 1.955 computed as 1.9549999999999998
    {"ROUND(:V * 3, 2)", 0.335, "1.01"},   // 1.005 computed as 1.0050000000000001
    {"ROUND(:V / 3, 2)", 0.025, "0.01"},   // 0.00833...
    {"ROUND(:V - 0.1 - 0.2, 2)", 0.3, "0"},
};

// Takes WithParamInterface and not TestWithParam, because DecimalSql already derives from
// ::testing::Test and a second Test base would make the class ambiguous.
class DecimalRounding : public DecimalSql, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(DecimalRounding, GivesTheDecimalResult)
{
    const RoundCase& c = GetParam();
    // Only the expression is pasted into the statement; the number travels as the parameter :V.
    // The first case runs "SELECT ROUND(:V, 2) X FROM DUAL" with 2.675 bound.
    const QVariant v = scalar(QStringLiteral("SELECT %1 X FROM DUAL").arg(QLatin1String(c.expression)), {c.value});
    // The comparison is exact, with no tolerance: the result must be the very double that the
    // expected text parses to. For 2.675, stored slightly below the half, rounding the binary
    // value would give 2.67 and fail against 2.68.
    EXPECT_EQ(v.toDouble(), QString::fromLatin1(c.expected).toDouble()) << c.expression << " of " << c.value;
}

// Without a name generator the tests are numbered from 0, so a row inserted in the table renumbers
// those after it. The failure message prints the expression and the value for that reason.
INSTANTIATE_TEST_SUITE_P(HalfCentAndHalfMill, DecimalRounding, ::testing::ValuesIn(kRoundCases));

TEST_F(DecimalSql, RoundingKeepsIntegersAndNulls)
{
    // With no digits argument the result is a 64-bit integer, not a double that happens to be
    // whole.
    EXPECT_EQ(scalar("SELECT ROUND(1234.5) FROM DUAL").typeId(), QMetaType::LongLong);
    EXPECT_EQ(scalar("SELECT ROUND(1234.5) FROM DUAL").toLongLong(), 1235);
    // TRUNC cuts towards zero; rounding down would give -8.
    EXPECT_EQ(scalar("SELECT TRUNC(-7.9) FROM DUAL").toLongLong(), -7);
    EXPECT_EQ(scalar("SELECT ROUND(150, 2) FROM DUAL").toDouble(), 150.0);
    EXPECT_TRUE(scalar("SELECT ROUND(NULL, 2) FROM DUAL").isNull());
}

TEST_F(DecimalSql, SumsOfManyCentsAreTheDecimalTotal)
{
    host.exec("CREATE TABLE talmo.centavos (grupo INTEGER, valor NUMERIC)");
    // 100,000 times 0.01 and 0.07 make 1,000 and 7,000; naive binary
    // addition drifts by about 1e-9 and would shift a half-cent later.
    host.exec("INSERT INTO talmo.centavos WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
              "WHERE i < 100000) SELECT 1, 0.01 FROM n UNION ALL SELECT 2, 0.07 FROM n");
    EXPECT_EQ(scalar("SELECT SUM(valor) FROM talmo.centavos WHERE grupo = 1").toDouble(), 1000.0);
    EXPECT_EQ(scalar("SELECT SUM(valor) FROM talmo.centavos WHERE grupo = 2").toDouble(), 7000.0);
    // The same total through SUM as a window function. The partitions total 1000 and 7000, so MAX
    // picks the second.
    EXPECT_EQ(scalar("SELECT MAX(s) FROM (SELECT SUM(valor) OVER (PARTITION BY grupo) s FROM talmo.centavos) x")
                  .toDouble(),
              7000.0);
    // The running total of a window with an order still moves row by row.
    EXPECT_EQ(scalar("SELECT MAX(s) FROM (SELECT SUM(valor) OVER (ORDER BY rowid ROWS BETWEEN 2 PRECEDING AND "
                     "CURRENT ROW) s FROM talmo.centavos WHERE grupo = 1) x")
                  .toDouble(),
              0.03);
    // A half-cent reached by a sum rounds up.
    EXPECT_EQ(scalar("SELECT ROUND(SUM(valor) + 0.005, 2) FROM talmo.centavos WHERE grupo = 1").toDouble(), 1000.01);
}

TEST_F(DecimalSql, SumsOfIntegersStayExactIntegers)
{
    // 9007199254740993 is 2^53 + 1, which no double can hold. Adding through doubles would end at
    // 9007199254740992, so the exact answer shows that integers are summed as integers.
    EXPECT_EQ(scalar("SELECT SUM(x) FROM (SELECT 9007199254740993 x UNION ALL SELECT 1) t").toLongLong(),
              9007199254740994LL);
    // A sum over nothing but nulls is null, not 0.
    EXPECT_TRUE(scalar("SELECT SUM(x) FROM (SELECT NULL x) t").isNull());
    // The first value is the largest 64-bit integer. Adding 1 must raise an error, neither wrap
    // round nor slip into an inexact double.
    EXPECT_THROW(scalar("SELECT SUM(x) FROM (SELECT 9223372036854775807 x UNION ALL SELECT 1) t"), DatabaseError);
}

TEST_F(DecimalSql, DividesAsOracleDoes)
{
    // SQLite's own division of two integers would give 3 here.
    EXPECT_EQ(scalar("SELECT 7 / 2 FROM DUAL").toDouble(), 3.5);
    // The quotient must keep its full double precision. Cut to 15 digits it would be
    // 0.333333333333333, and three times that is 0.999999999999999, not 1.
    EXPECT_EQ(scalar("SELECT :A / :B FROM DUAL", {qint64(1000), qint64(3000)}).toDouble() * 3, 1.0);
    EXPECT_EQ(scalar("SELECT ROUND(:A * 100 / :B, 2) FROM DUAL", {qint64(1000), qint64(3000)}).toDouble(), 33.33);
    // Equal precedence runs from left to right: 2.5 * 2 is 5. Integer division would give 4, and
    // multiplying first 1.25.
    EXPECT_EQ(scalar("SELECT 10 / 4 * 2 FROM DUAL").toDouble(), 5.0);
    // The minus sign belongs to the divisor: 6 / -4 is -1.5, and 1 less that is 2.5.
    EXPECT_EQ(scalar("SELECT 1 - 6 / -4 FROM DUAL").toDouble(), 2.5);
    // A null divisor gives null; only a real zero is an error.
    EXPECT_TRUE(scalar("SELECT 1 / :B FROM DUAL", {QVariant()}).isNull());
}

TEST_F(DecimalSql, ADivisionByZeroIsADatabaseError)
{
    host.exec("CREATE TABLE talmo.nota (valor_titulo NUMERIC, valor_total NUMERIC)");
    // The first row divides cleanly to 50, so only the second row can raise the error.
    host.exec("INSERT INTO talmo.nota VALUES (100, 200), (100, 0)");
    // A try block and not EXPECT_THROW, since the message is checked too. SQLite alone takes a
    // division by zero as null, and the WHERE would then drop the row without a word.
    try {
        scalar("SELECT COUNT(*) FROM talmo.nota WHERE valor_titulo * 100 / valor_total > 0");
        FAIL() << "the zero invoice total was taken as null";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("ORA-01476")) << e.message().toStdString();
    }
    // The zero may also be a floating one, or, as in the next line, the outcome of an expression.
    EXPECT_THROW(scalar("SELECT 1 / 0.0 FROM DUAL"), DatabaseError);
    EXPECT_THROW(scalar("SELECT 5 / (2 - 2) FROM DUAL"), DatabaseError);
}

struct ArithmeticCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* oracle;
    const char* sqlite;
};

// The expected text is exact, spaces included. Binary operators become nested calls with the
// earliest operation innermost, while signs, stars in a select list, literals, quoted names and
// comments stay.
const ArithmeticCase kArithmeticCases[] = {
    {"divisor", "select a / 100 from t", "select ORA_DIV(a, 100) from t"},
    {"precedence", "select a * b - c / 100 x from t", "select ORA_SUB(ORA_MUL(a, b), ORA_DIV(c, 100)) x from t"},
    {"left_to_right", "select a - b - c, a / b * c from t",
     "select ORA_SUB(ORA_SUB(a, b), c), ORA_MUL(ORA_DIV(a, b), c) from t"},
    {"signs", "select -a * -b, 1 - -2 from t", "select ORA_MUL(-a, -b), ORA_SUB(1, -2) from t"},
    {"qualified", "select t.a * 100 / t.\"B\" from s.t t", "select ORA_DIV(ORA_MUL(t.a, 100), t.\"B\") from s.t t"},
    {"parameters", "select :A / :B from dual", "select ORA_DIV(:A, :B)"},
    {"calls", "select nvl(a, 0) + round(b * c, 2) x from t", "select ORA_ADD(nvl(a, 0), round(ORA_MUL(b, c), 2)) x from t"},
    {"parentheses", "select (a + b) * c from t", "select ORA_MUL((ORA_ADD(a, b)), c) from t"},
    {"analytic", "select a / sum(b) over (partition by c) x from t",
     "select ORA_DIV(a, sum(b) over (partition by c)) x from t"},
    {"case", "select case when a > 0 then a * 2 else 0 end + 1 from t",
     "select ORA_ADD(case when a > 0 then ORA_MUL(a, 2) else 0 end, 1) from t"},
    {"conditions", "select 1 from t where a - 1 > b * 2 and c between -0.09 and 0.09",
     "select 1 from t where ORA_SUB(a, 1) > ORA_MUL(b, 2) and c between -0.09 and 0.09"},
    {"subquery", "select a / (select max(b) - 1 from u) from t",
     "select ORA_DIV(a, (select ORA_SUB(max(b), 1) from u)) from t"},
    {"stars", "select t.*, count(*) * 2 from t", "select t.*, ORA_MUL(count(*), 2) from t"},
    {"concatenation", "select a * 2 || ' - ' || b from t",
     "select NULLIF(COALESCE(ORA_MUL(a, 2), '') || COALESCE(' - ', '') || COALESCE(b, ''), '') from t"},
    {"untouched", "select 'a / b', \"x/y\" /* c * d */ from t -- e - f",
     "select 'a / b', \"x/y\" /* c * d */ from t -- e - f"},
    {"touching_a_word", "select :A:B / 2, x::c * 2 from t", "select :A ORA_DIV(:B, 2), x:: ORA_MUL(c, 2) from t"},
    {"open_quote", "select a + 'b from t", "select a + 'b from t"},
};

class ArithmeticTranslation : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(ArithmeticTranslation, CallsTheDecimalOperators)
{
    const ArithmeticCase& c = GetParam();
    // The result is a list of statements, and each of these inputs must yield exactly one.
    EXPECT_EQ(OracleOnSqlite().translate(QString::fromUtf8(c.oracle)), QStringList(QString::fromUtf8(c.sqlite)));
    // The dialect for the QOCI driver must hand the same text back unchanged, since there the
    // server is Oracle itself.
    EXPECT_EQ(Dialect::forDriver("QOCI").translate(QString::fromUtf8(c.oracle)), QStringList(QString::fromUtf8(c.oracle)));
}

INSTANTIATE_TEST_SUITE_P(Statements, ArithmeticTranslation, ::testing::ValuesIn(kArithmeticCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArithmeticTranslationDepth, NestingTooDeepIsLeftAsWritten)
{
    // This text is searched for afterwards, so it must be exactly what a translation would have
    // changed into ORA_ADD(a, 1).
    const QString inner = QStringLiteral("a + 1");
    QString deep = inner;
    for (int i = 0; i < 5000; ++i)
        deep = u'(' + deep + u')';
    // value(0) gives an empty string for an empty list, so a lost statement fails the next check
    // without an access out of range.
    const QString out = OracleOnSqlite().translate(QStringLiteral("select ") + deep + QStringLiteral(" from t")).value(0);
    EXPECT_TRUE(out.contains(inner)); // too deep to reach: left as written, and no crash
    // Ordinary nesting must still be translated, so giving up on every parenthesis would not pass.
    EXPECT_EQ(OracleOnSqlite().translate(QStringLiteral("select ((a + 1)) from t")),
              QStringList(QStringLiteral("select ((ORA_ADD(a, 1))) from t")));
}

TEST_F(DecimalSql, DifferencesOfLargeProductsStayExact)
{
    // 1234.567 kg at 87.65 less the same weight at 87.64: binary products of
    // about 1e5 leave their last bits in the difference (12.34567000000...3).
    EXPECT_EQ(scalar("SELECT :W * :P - :W * :L FROM DUAL", {1234.567, 87.65, 87.64}).toDouble(), 12.34567);
    EXPECT_EQ(scalar("SELECT (:W * :P - :W * :L) * 12.5 / 100 FROM DUAL", {1234.567, 87.65, 87.64}).toDouble(),
              1.54320875);
    // In plain binary arithmetic this leaves about 5.6e-17 instead of zero.
    EXPECT_EQ(scalar("SELECT 0.1 + 0.2 - 0.3 FROM DUAL").toDouble(), 0.0);
    EXPECT_EQ(scalar("SELECT ROUND(1 / 3 * 3, 2) FROM DUAL").toDouble(), 1.0);
}

TEST_F(DecimalSql, DatesMoveByDaysAsOnOracle)
{
    // The date goes in as a QDate and comes back as text with a time of day, here carried over the
    // end of the month.
    EXPECT_EQ(scalar("SELECT :D + 1 FROM DUAL", {QDate(2026, 11, 30)}).toString(), "2026-12-01 00:00:00");
    // Fractions of a day count as hours: half a day before midnight on the 30th is noon on the
    // 29th.
    EXPECT_EQ(scalar("SELECT :D - 0.5 FROM DUAL", {QDate(2026, 11, 30)}).toString(), "2026-11-29 12:00:00");
    // Two dates subtracted give a plain number of days, 30 for the whole of November.
    EXPECT_EQ(scalar("SELECT :D - :E FROM DUAL", {QDate(2026, 12, 1), QDate(2026, 11, 1)}).toDouble(), 30.0);
    // Text that is no number must fail. SQLite by itself would read 'abc' as 0 and return 0.
    EXPECT_THROW(scalar("SELECT 'abc' * 2 FROM DUAL"), DatabaseError);
}

TEST(DecimalValue, ReadsADoubleAsTheDecimalItStandsFor)
{
    // These results agree with keeping 15 significant digits: 0.1 + 0.2 is 0.30000000000000004 in
    // binary and becomes 0.3.
    EXPECT_EQ(decimalValue(0.1 + 0.2), 0.3);
    EXPECT_EQ(decimalValue(28.999999999999996), 29.0);
    EXPECT_EQ(decimalValue(-1.0049999999999999), -1.005);
    // Fifteen threes, so a value without a finite decimal form does change here.
    EXPECT_EQ(decimalValue(1.0 / 3), 0.333333333333333);
    EXPECT_EQ(decimalValue(0.0), 0.0);
    EXPECT_EQ(decimalValue(5e-17), 5e-17); // small values keep their own digits
}

} // namespace
