// Over the whole sample at scale 20, for every agent and both groupings:
// each agent's net is the same number in the analytic report, the synthetic
// report and his commission file; each team's totals are the same in both
// reports and add up to the grand total; and the one-team runs together are
// the all-teams run.
#include "hostdb/commission.h"
#include "hostdb/host_database.h"
#include "hostdb/sample.h"
#include "platform/db/database.h"
#include "platform/db/decimal.h"
#include "platform/report/document.h"
#include "platform/report/report.h"
#include "reports/commission/commission_file.h"
#include "reports/commission/commission_queries.h"
#include "reports/commission/commission_reports.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <set>

using namespace talmo;

namespace {

namespace ref = hostdb::commission_sample;
using Cents = qint64;
using Key = std::pair<QString, qint64>; // team ("" when grouping by agent), agent

// "1.234,56", "-3,00", "46,50 C", "3,00 D" in cents, a debit negative.
std::optional<Cents> amount(QString text)
{
    static const QRegularExpression form(QStringLiteral("^-?[0-9.]+,[0-9]{2}( [CD])?$"));
    text = text.trimmed();
    if (!form.match(text).hasMatch())
        return std::nullopt;
    const bool debit = text.endsWith(QLatin1String(" D"));
    if (text.endsWith(QLatin1String(" C")) || debit)
        text.chop(2);
    text.remove(u'.').replace(u',', u'.');
    const Cents cents = qRound64(text.toDouble() * 100);
    return debit ? -cents : cents;
}

// What a report says: the net of each team's agent, each team's net, and
// the grand total's lines (per team, and "Total Geral") as credit, debit, net.
struct Printed {
    std::map<Key, Cents> agents;
    std::map<QString, Cents> teams;
    std::map<QString, std::array<Cents, 3>> grand;
};

// Reads the texts of a generated report in print order.
Printed read(const report::Document& doc, bool synthetic)
{
    QStringList t;
    for (int p = 0; p < doc.pageCount(); ++p)
        t << doc.pageTexts(p);
    Printed out;
    QString team;
    qint64 agent = 0;
    bool teamSummary = false;
    auto next = [&](qsizetype& i) {
        for (++i; i < t.size(); ++i)
            if (std::optional<Cents> v = amount(t[i]))
                return *v;
        ADD_FAILURE() << "no figure after text " << i;
        return Cents(0);
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QString& s = t[i];
        if (s == QLatin1String("Total Geral")) {
            // The grand total closes the report: its lines, then nothing of ours.
            for (++i; i < t.size(); ++i) {
                const QString line = t[i];
                if (line.startsWith(QLatin1String("Equipe de Venda: ")) || line == QLatin1String("Total Geral")) {
                    std::array<Cents, 3> v{};
                    for (Cents& c : v)
                        c = next(i);
                    out.grand[line] = v;
                }
            }
            break;
        }
        if (i + 1 >= t.size())
            break;
        const QString& after = t[i + 1];
        if (s == QLatin1String("Equipe de Venda:") && !after.startsWith(QLatin1String("0 - ")))
            team = after;
        else if (!synthetic && s == QLatin1String("Agente:") && !after.startsWith(QLatin1String("0 - ")))
            agent = after.section(QLatin1String(" - "), 0, 0).toLongLong();
        else if (synthetic && s == QLatin1String("Valor %")) {
            // The first rate line starts with the agent's code (a page may come between).
            static const QRegularExpression code(QStringLiteral("^[0-9]+$"));
            for (qsizetype j = i + 1; j < t.size(); ++j)
                if (code.match(t[j]).hasMatch()) {
                    agent = t[j].toLongLong();
                    break;
                }
        }
        else if (s == QLatin1String("Resumo da Equipe de Venda"))
            teamSummary = true;
        else if (s == QStringLiteral("Valor Comissão Equipe Venda"))
            out.teams[team] = next(i);
        else if (s == QStringLiteral("Valor Comissão")) {
            const Cents v = next(i);
            if (teamSummary)
                out.teams[team] = v;
            else
                out.agents[{team, agent}] = v;
            teamSummary = false;
        }
    }
    return out;
}

class CommissionConsistency : public ::testing::Test {
protected:
    static inline QTemporaryDir* s_dir = nullptr;
    static inline QSqlDatabase* s_db = nullptr;

    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_db = new QSqlDatabase(hostdb::openHostDatabase(s_dir->path(), QStringLiteral("consistency"),
                                                         QStringLiteral("FATURAMENTO")));
        hostdb::SampleOptions options;
        options.scale = 20;
        s_db->transaction();
        hostdb::generateSample(*s_db, options);
        s_db->commit();
    }
    static void TearDownTestSuite()
    {
        s_db->close();
        delete s_db;
        s_db = nullptr;
        QSqlDatabase::removeDatabase(QStringLiteral("consistency"));
        delete s_dir;
        s_dir = nullptr;
    }

    void SetUp() override { database.bindHandle(s_db); }

    static reports::CommissionFilter period(int agrupamento)
    {
        reports::CommissionFilter f;
        f.dataIni = ref::kPeriodStart;
        f.dataFim = ref::kPeriodEnd;
        f.agrupamento = agrupamento;
        return f;
    }

    Printed print(bool synthetic, const reports::CommissionFilter& f)
    {
        reports::CommissionHeader h;
        h.dataIni = f.dataIni;
        h.dataFim = f.dataFim;
        h.agenteText = h.equipeText = QStringLiteral("0");
        h.agenteLabel = QStringLiteral("<Todos>");
        h.equipeLabel = QStringLiteral("<Todas>");
        h.agrupamento = f.agrupamento;
        reports::CommissionReports reports(&database, nullptr);
        reports.setLogoSource([] { return std::optional<QImage>(); });
        EXPECT_TRUE(reports.open(f, h));
        reports.resetTotals();
        reports.emptySummaries();
        report::Report& r = synthetic ? reports.relatorioSintetico() : reports.relatorio();
        return read(*r.generate(), synthetic);
    }

    // Commission less debits of the agent's file, summed as the decimals
    // written (commissions have mills) and then in cents, as the reports do.
    Cents fileNet(qint64 agent)
    {
        reports::CommissionFilter f = period(0);
        f.agente = agent;
        reports::CommissionFile file(&database);
        EXPECT_TRUE(file.open(f));
        const QString path = s_dir->filePath(QStringLiteral("agente%1.txt").arg(agent));
        file.write(path, reports::CommissionFile::kColumns);
        QFile in(path);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        double net = 0;
        for (const QByteArray& line : in.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(';');
            if (fields.size() < 20)
                continue;
            auto value = [&](int position) { return QString::fromLatin1(fields[position]).replace(u',', u'.').toDouble(); };
            net = db::decimalValue(net + value(17) - value(18));
        }
        return qRound64(db::decimalRound(net, 2) * 100);
    }

    db::Database database;
};

TEST_F(CommissionConsistency, EveryAgentHasOneNetAndTheTeamsAddUpToTheGrandTotal)
{
    for (int agrupamento : {0, 1}) {
        SCOPED_TRACE(agrupamento);
        const reports::CommissionFilter f = period(agrupamento);
        const Printed analytic = print(false, f);
        const Printed synthetic = print(true, f);
        ASSERT_GT(analytic.agents.size(), 20u);
        EXPECT_EQ(analytic.agents, synthetic.agents);
        EXPECT_EQ(analytic.grand, synthetic.grand);

        // By agent, each agent has one net in the reports: his file's. By team
        // each of his teams has its own, rounded on its own.
        if (agrupamento == 0) {
            std::map<qint64, Cents> perAgent;
            for (const auto& [key, net] : analytic.agents)
                perAgent[key.second] += net;
            for (const auto& [agent, net] : perAgent)
                EXPECT_EQ(net, fileNet(agent)) << "agent " << agent;
        }
        // The lines of the grand total add up to it, column by column; by
        // team, each is its team's net as its summary prints it.
        ASSERT_TRUE(analytic.grand.count(QStringLiteral("Total Geral")));
        std::array<Cents, 3> sum{};
        for (const auto& [line, v] : analytic.grand)
            if (line != QLatin1String("Total Geral"))
                for (int c = 0; c < 3; ++c)
                    sum[c] += v[c];
        if (agrupamento == 1) {
            EXPECT_EQ(sum, analytic.grand.at(QStringLiteral("Total Geral")));
            EXPECT_EQ(analytic.teams, synthetic.teams);
            EXPECT_GE(analytic.teams.size(), 2u);
            for (const auto& [team, net] : analytic.teams) {
                const QString line = QStringLiteral("Equipe de Venda: ") + team;
                ASSERT_TRUE(analytic.grand.count(line)) << team.toStdString();
                EXPECT_EQ(analytic.grand.at(line)[2], net) << team.toStdString();
            }
            EXPECT_EQ(analytic.grand.size(), analytic.teams.size() + 1);
        } else {
            EXPECT_EQ(analytic.grand.size(), 1u);
        }
    }
}

TEST_F(CommissionConsistency, TheOneTeamRunsTogetherAreTheAllTeamsRun)
{
    const reports::CommissionQueries queries(&database);
    auto keys = [&](qint64 team) {
        reports::CommissionFilter f = period(1);
        f.idEquipeVenda = team;
        std::multiset<QString> out;
        for (const reports::CommissionRow& r : queries.commissions(f))
            out.insert(QStringLiteral("%1|%2|%3|%4|%5|%6")
                           .arg(r.codigoRepresentante)
                           .arg(r.sequencialPedido)
                           .arg(r.numeroTitulo)
                           .arg(r.codigoProduto.value_or(0))
                           .arg(r.comissao)
                           .arg(r.valorComissao));
        return out;
    };
    const std::multiset<QString> all = keys(0);
    ASSERT_FALSE(all.empty());
    std::multiset<QString> united;
    QSqlQuery teams(*s_db);
    ASSERT_TRUE(teams.exec(QStringLiteral("SELECT id_equipe_venda FROM talmo_ven.equipe_venda")));
    int count = 0;
    while (teams.next()) {
        ++count;
        for (const QString& k : keys(teams.value(0).toLongLong()))
            united.insert(k);
    }
    EXPECT_GE(count, 3);
    EXPECT_EQ(united, all);
}

} // namespace
