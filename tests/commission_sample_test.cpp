// The sample host database gives the commission report a row for every rule.
#include "hostdb/commission.h"
#include "platform/db/database.h"
#include "reports/commission/commission_queries.h"
#include "support/host_db.h"

#include <gtest/gtest.h>
#include <set>

using namespace talmo;
using talmo::test::HostDb;

namespace {

namespace ref = hostdb::commission_sample;

// Runs the commission queries against one generated host database and checks that the rows, the
// deductions and the visibility rules all turn up in the report. The database is built once for
// the suite and shared, so the tests only read from it. Rows are fetched through a session, and
// the user of that session decides which rows come back. Orders and kinds are gathered into sets,
// so the checks ask whether something is present and not how often. The last test builds a second
// database and compares the two reports row by row.
class CommissionSample : public ::testing::Test {
protected:
    static inline std::unique_ptr<HostDb> s_host;

    static void SetUpTestSuite() { s_host = std::make_unique<HostDb>(); }
    static void TearDownTestSuite() { s_host.reset(); }

    static reports::CommissionFilter period()
    {
        reports::CommissionFilter f;
        f.dataIni = ref::kPeriodStart;
        f.dataFim = ref::kPeriodEnd;
        return f;
    }

    // The session is a parameter because what is visible depends on its user. The Database lives
    // just for this call, and the rows are returned by value.
    static std::vector<reports::CommissionRow> rows(QSqlDatabase& session, const reports::CommissionFilter& f)
    {
        db::Database database;
        database.bindHandle(&session);
        return reports::CommissionQueries(&database).commissions(f);
    }

    // Order numbers of the rows, less the order-less entries.
    static std::set<qint64> orders(const std::vector<reports::CommissionRow>& rows)
    {
        // An order with several titles gives several rows but one entry here.
        std::set<qint64> out;
        for (const auto& r : rows)
            if (r.numeroPedido)
                out.insert(*r.numeroPedido);
        return out;
    }
};

TEST_F(CommissionSample, EveryRuleOfTheCommissionRowsHasRows)
{
    const auto all = rows(s_host->db(), period());
    EXPECT_GT(all.size(), 500u);
    const std::set<qint64> listed = orders(all);
    for (qint64 seen : {800001, 800002, 800003, 800004, 800005, 800006, 800010, 800012, 800013})
        EXPECT_TRUE(listed.count(seen)) << seen;
    // Hidden from the suite's own session, not absent from the data: USUARIO3 gets 800007 and
    // 800011 in the next test.
    for (qint64 hidden : {800007, 800008, 800009, 800011})
        EXPECT_FALSE(listed.count(hidden)) << hidden;

    std::set<QString> compositions;
    // Each flag is or-ed over all rows, so one matching row is enough to set it.
    bool overHundred = false, withoutOrder = false, overPrice = false, reduced = false, firstTitles = false;
    std::set<QString> titlesOf800001;
    for (const auto& r : all) {
        compositions.insert(r.composicao);
        // Both halves must hold on the same row: perce above 100 while perc stays at exactly 100.
        overHundred |= r.perce > 100 && r.perc == 100;
        withoutOrder |= r.sequencialPedido == 0 && r.numeroTitulo == QLatin1String("AV-900001");
        overPrice |= r.sobrePreco > 0;
        reduced |= r.reduzida == QLatin1String("*");
        // An empty numeroPedido compares unequal to a number, so order-less rows drop out here
        // without a separate check.
        if (r.numeroPedido == 800001)
            titlesOf800001.insert(r.numeroTitulo);
        firstTitles |= r.sequencialResumo == 1;
    }
    // Equality of sets, so a fourth composition fails as surely as a missing one.
    EXPECT_EQ(compositions, std::set<QString>({"O", "P", "V"}));
    EXPECT_TRUE(overHundred);
    EXPECT_TRUE(withoutOrder);
    EXPECT_TRUE(overPrice);
    EXPECT_TRUE(reduced);
    EXPECT_TRUE(firstTitles);
    // Two titles settled in the period, the third in December.
    EXPECT_EQ(titlesOf800001, std::set<QString>({"800001-1", "800001-2"}));

    // By team, the order of its own team 02 only under 02; the agent's other
    // sales once, under his first team, 01.
    reports::CommissionFilter byTeam = period();
    byTeam.agrupamento = 1;
    // Sets of teams: 800002 listed under both 01 and 02 would leave two elements and fail, while
    // several titles under 01 still leave one.
    std::set<QString> teamsOf800012, teamsOf800002;
    for (const auto& r : rows(s_host->db(), byTeam)) {
        if (r.numeroPedido == 800012)
            teamsOf800012.insert(r.codigoEquipeVenda);
        if (r.numeroPedido == 800002)
            teamsOf800002.insert(r.codigoEquipeVenda);
    }
    EXPECT_EQ(teamsOf800012, std::set<QString>({"02"}));
    EXPECT_EQ(teamsOf800002, std::set<QString>({"01"}));
}

TEST_F(CommissionSample, UsersSeeWhatTheirTeamsAndRegionsAllow)
{
    QSqlDatabase own = s_host->openSecondSession(QStringLiteral("sample-usuario2"), QStringLiteral("USUARIO2"));
    const auto agent2 = rows(own, period());
    // Without this an empty result would pass, as the loop below would check nothing.
    ASSERT_FALSE(agent2.empty());
    for (const auto& r : agent2)
        EXPECT_EQ(r.codigoRepresentante, ref::kTeamOnlyAgent);
    QSqlDatabase everything = s_host->openSecondSession(QStringLiteral("sample-usuario3"), QStringLiteral("USUARIO3"));
    const std::set<qint64> all = orders(rows(everything, period()));
    EXPECT_TRUE(all.count(800007)); // every region
    EXPECT_TRUE(all.count(800011)); // every team
    QSqlDatabase none = s_host->openSecondSession(QStringLiteral("sample-usuario4"), QStringLiteral("USUARIO4"));
    // A user who may see nothing gets an empty list, not an error.
    EXPECT_TRUE(rows(none, period()).empty());
}

TEST_F(CommissionSample, EveryKindOfDeductionHasRows)
{
    db::Database database;
    database.bindHandle(&s_host->db());
    std::set<QString> kinds;
    for (const auto& d : reports::CommissionQueries(&database).deductions(period(), ref::kReferenceAgent))
        kinds.insert(d.tipo);
    EXPECT_EQ(kinds, std::set<QString>({"Baixas", "Descontos", "Devoluções", "Fundersul", "Instruções"}));
}

TEST_F(CommissionSample, TheSameSeedAndScaleGiveTheSameReport)
{
    HostDb again;
    db::Database a, b;
    a.bindHandle(&s_host->db());
    b.bindHandle(&again.db());
    const reports::CommissionData first = reports::CommissionQueries(&a).gather(period());
    const reports::CommissionData second = reports::CommissionQueries(&b).gather(period());
    // The loop indexes both lists with one counter, so unequal sizes have to end the test here.
    ASSERT_EQ(first.rows.size(), second.rows.size());
    for (std::size_t i = 0; i < first.rows.size(); ++i) {
        // Compared by position, so the order of the rows must repeat as well as their contents.
        EXPECT_EQ(first.rows[i].numeroTitulo, second.rows[i].numeroTitulo);
        EXPECT_EQ(first.rows[i].valorComissao, second.rows[i].valorComissao);
    }
    ASSERT_EQ(first.deductions.size(), second.deductions.size());
    for (const auto& [agent, deductions] : first.deductions) {
        // at() throws for an agent the second report lacks. With the equal map sizes checked
        // above, this proves that both have the same agents.
        ASSERT_EQ(deductions.size(), second.deductions.at(agent).size());
        for (std::size_t i = 0; i < deductions.size(); ++i)
            EXPECT_EQ(deductions[i].valorComissao, second.deductions.at(agent)[i].valorComissao);
    }
}

} // namespace
