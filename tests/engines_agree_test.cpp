// The same sample on SQLite and on the PostgreSQL server gives the same
// results: commission rows and deductions to the cent, the commission file
// and the five layouts' pages byte for byte, the lookups, the session
// queries and the host's routines. Needs the throwaway server of scripts/pg.sh.
#include "hostdb/commission.h"
#include "hostdb/host_database.h"
#include "lib/espelho_nota_saida.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/textprint/rdprint.h"
#include "reports/commission/commission_file.h"
#include "reports/commission/commission_filter_queries.h"
#include "reports/commission/commission_queries.h"
#include "session/session_queries.h"
#include "support/host_db.h"
#include "support/modal.h"
#include "support/printers.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QFile>
#include <QLibrary>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace talmo;
using talmo::test::Engine;
using talmo::test::HostDb;
namespace sample = talmo::hostdb::commission_sample;

namespace {

// Holds the two hosts in static members, so the tests of a suite share them and see what earlier
// tests left behind. The suite derived from this class runs the same set-up and tear-down again
// and so gets hosts of its own.
class EnginesAgreeTest : public ::testing::Test {
protected:
    static inline std::unique_ptr<HostDb> s_sqlite;
    static inline std::unique_ptr<HostDb> s_postgres;

    static void SetUpTestSuite()
    {
        s_sqlite = std::make_unique<HostDb>(Engine::Sqlite, true);
        s_postgres = std::make_unique<HostDb>(Engine::Postgres, true);
    }
    static void TearDownTestSuite()
    {
        // Released here, while the test program is still running, and not during the destruction
        // of static objects.
        s_sqlite.reset();
        s_postgres.reset();
    }

    // Runs `check` once on each engine's session, bound as the library binds it.
    template <class Result>
    std::pair<Result, Result> onBoth(const std::function<Result(db::Database&)>& check)
    {
        // Binds a temporary Database to the host's open connection for the length of one check.
        // The result outlives that Database, so a check must return plain values and nothing that
        // still refers to it.
        auto run = [&](HostDb& host) {
            db::Database database;
            database.setAliasName(QStringLiteral("Data_Base"));
            database.bindHandle(&host.db());
            Result r = check(database);
            database.disconnect();
            return r;
        };
        // A braced list is evaluated from left to right: SQLite runs first and is gone before
        // PostgreSQL starts. The tests unpack the pair as lite and server in that order.
        return {run(*s_sqlite), run(*s_postgres)};
    }
};

// Every row of a statement, each value as the library reads it.
QStringList rows(db::Database& database, const QString& sql, const std::function<void(db::Query&)>& bind = {})
{
    db::Query q;
    q.setDatabase(&database);
    q.setSql(sql);
    // Parameters are set after the statement's text and before open. A caller without parameters
    // leaves bind empty, and an empty std::function tests as false.
    if (bind)
        bind(q);
    q.open();
    QStringList out;
    // open leaves the query on its first row, so the loop reads before it moves on. A result
    // without rows is at eof at once and gives an empty list.
    for (; !q.eof(); q.next()) {
        QStringList values;
        // PostgreSQL reports unquoted column names in lower case and SQLite as they were written,
        // so the names are put in upper case before they are compared. A row reads like
        // "CODIGO=5|NOME=x".
        for (int c = 0; c < q.fieldCount(); ++c)
            values << q.field(c).fieldName().toUpper() + u'=' + q.field(c).asString();
        out << values.join(u'|');
    }
    return out;
}

// The fields in which two rows of "NAME=value|..." differ, for the failure message.
std::string differences(const QString& a, const QString& b)
{
    const QStringList x = a.split(u'|'), y = b.split(u'|');
    QStringList out;
    // value(i) gives an empty string past the end, so a field that one row lacks shows as a blank
    // side. "A=1|B=2" against "A=1|B=3" gives "B=2 (SQLite) / B=3 (PostgreSQL)".
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i)
        if (x.value(i) != y.value(i))
            out << x.value(i) + QStringLiteral(" (SQLite) / ") + y.value(i) + QStringLiteral(" (PostgreSQL)");
    return out.join(QStringLiteral("; ")).toStdString();
}

// The starting filter of the commission tests: the sample's period, with the other fields at their
// defaults. A test changes its own copy.
reports::CommissionFilter november()
{
    reports::CommissionFilter f;
    f.dataIni = sample::kPeriodStart;
    f.dataFim = sample::kPeriodEnd;
    return f;
}

TEST_F(EnginesAgreeTest, CommissionRowsAndDeductionsToTheCent)
{
    // The text beside each filter goes to SCOPED_TRACE, so a failure tells which filter was in
    // use.
    std::vector<std::pair<const char*, reports::CommissionFilter>> filters;
    filters.push_back({"every agent", november()});
    reports::CommissionFilter byTeam = november();
    byTeam.agrupamento = 1;
    filters.push_back({"by team", byTeam});
    reports::CommissionFilter company = november();
    company.empresa = sample::kRegionCompany;
    filters.push_back({"region company", company});
    reports::CommissionFilter agent = november();
    agent.agente = sample::kReferenceAgent;
    agent.comissao = 2;
    filters.push_back({"one agent, one rate", agent});
    for (const auto& [what, filter] : filters) {
        SCOPED_TRACE(what);
        // The report's rows come first and the deductions are appended after them, so one index
        // runs over both parts when the engines are compared.
        const auto [lite, server] = onBoth<QStringList>([&filter](db::Database& d) {
            QStringList out = rows(d, reports::CommissionQueries::relatorioSql(),
                                   [&](db::Query& q) { reports::CommissionQueries::bindRelatorio(q, filter); });
            // Each listed agent's deductions.
            QList<qint64> agents;
            // Agents are gathered in the order they first appear, without repeats. That order
            // decides the order of the deductions, so the engines must also agree on how the
            // commissions are sorted.
            for (const auto& row : reports::CommissionQueries(&d).commissions(filter))
                if (!agents.contains(row.codigoRepresentante))
                    agents << row.codigoRepresentante;
            for (qint64 a : agents)
                out += rows(d, reports::CommissionQueries::subRelatorioSql(),
                            [&](db::Query& q) { reports::CommissionQueries::bindSubRelatorio(q, filter, a); });
            return out;
        });
        // Two empty results would agree as well, so the filter has to select something.
        EXPECT_FALSE(lite.isEmpty());
        // Must stop the test on failure, because the loop indexes server with lite's positions.
        ASSERT_EQ(lite.size(), server.size());
        // Compared as a truth value so that the message lists just the differing fields and not
        // two whole rows.
        for (qsizetype i = 0; i < lite.size(); ++i)
            ASSERT_TRUE(lite[i] == server[i]) << "row " << i << ": " << differences(lite[i], server[i]);
    }
}

TEST_F(EnginesAgreeTest, TheCommissionFileByteForByte)
{
    QTemporaryDir dir;
    // Each engine writes a file of its own: comissoes-1.txt for SQLite, then comissoes-2.txt for
    // PostgreSQL.
    int serial = 0;
    const auto [lite, server] = onBoth<QByteArray>([&](db::Database& d) {
        reports::CommissionFilter filter = november();
        filter.agente = sample::kReferenceAgent;
        reports::CommissionFile file(&d);
        EXPECT_TRUE(file.open(filter));
        const QString path = dir.filePath(QStringLiteral("comissoes-%1.txt").arg(++serial));
        file.write(path, reports::CommissionFile::kColumns);
        QFile f(path);
        // A file that cannot be read gives an empty array, which the checks on the number of lines
        // then reject.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    });
    // More than ten line ends, so that two files without content cannot pass as equal.
    EXPECT_GT(lite.count('\n'), 10);
    const QList<QByteArray> a = lite.split('\n'), b = server.split('\n');
    ASSERT_EQ(a.size(), b.size());
    // Going line by line stops at the first difference and gives its position.
    for (qsizetype i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i].toStdString(), b[i].toStdString()) << "line " << i;
}

TEST_F(EnginesAgreeTest, TheSessionQueriesAndTheLookups)
{
    const auto [lite, server] = onBoth<QStringList>([](db::Database& d) {
        QStringList out;
        for (double company : {1.0, 3.0, 4.0, 99.0})
            out << session::NomeEmpresa(company) << session::RamoAtividadeEmpresa(company);
        out << session::ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString()
            << session::ValorConfiguracao(QStringLiteral("tabela_pauta")).toString()
            << session::EmpresaAtual().toString();
        // The logo is compared by its size, as in "120x40", with a fixed text when there is none;
        // its pixels are not looked at.
        const auto logo = session::LogotipoEmpresa();
        out << (logo ? QStringLiteral("%1x%2").arg(logo->width()).arg(logo->height()) : QStringLiteral("no logo"));
        out += rows(d, reports::filter_queries::empresas());
        out += rows(d, reports::filter_queries::equipesVendaPesquisa());
        out += rows(d, reports::filter_queries::agentesPesquisa(QStringLiteral("0")));
        return out;
    });
    // The lists are compared as they stand, so the order of the looked-up rows counts too.
    EXPECT_EQ(lite, server);
}

TEST_F(EnginesAgreeTest, TheHostsRoutines)
{
    const auto [lite, server] = onBoth<QStringList>([](db::Database& d) {
        QStringList out;
        // No expected values are written down: the test asks for agreement between the engines on
        // texts with Brazilian and English separators, signs, units and no digits.
        for (const char* text : {"R$ 1.234,56", "1234.56", "12,5%", "1.500", "0.500", "1.234.567", "1,234.5", "-7,25",
                                 "sem valor", "", "3.", "1,2,3"}) {
            db::Query q;
            q.setDatabase(&d);
            q.setSql(QStringLiteral("select TALMO.TRANSFORMA_VALOR(:t) v from dual"));
            q.paramByName(QStringLiteral("t")).setAsString(QString::fromUtf8(text));
            q.open();
            // The input stays beside its result, so a difference shows which text caused it.
            out << QString::fromUtf8(text) + QStringLiteral(" -> ") + q.field(0).asString();
        }
        // Five texts carry an ORA code and the last has none, so the routine is also tried on a
        // message without a code.
        for (const char* message :
             {"ORA-00001: unique constraint violated", "ORA-01400: cannot insert NULL", "ORA-20001: Cliente bloqueado",
              "ORA-00942: table or view does not exist", "ORA-01722: invalid number", "uma falha qualquer"}) {
            db::Query q;
            q.setDatabase(&d);
            q.setSql(QStringLiteral("select talmo.pkg_erro.mensagem_erro(:1) mensagem from dual"));
            q.paramByName(QStringLiteral("1")).setAsString(QString::fromUtf8(message));
            q.open();
            out << q.field(0).asString();
        }
        // The type is written into the text and not bound, so these statements have no parameters
        // and rows needs no bind function.
        for (int type : {1, 3, 2})
            out += rows(d, QStringLiteral("select TALMO_VEN.PKG_COMISSAO.CALCULA_PREMIO_SOBRE_PRECO(%1, 5, 7) p from dual")
                               .arg(type));
        return out;
    });
    EXPECT_EQ(lite, server);
}

// Prints every invoice of each company in every layout through the plug-in,
// as the reference host does, and reads the pages' dump.
class LayoutsAgreeTest : public EnginesAgreeTest {
protected:
    // Follows the plug-in's life in order: load, DBSync with the host's connection, the printing,
    // LibExit, unload. The result joins fifteen dumps, five layouts for three companies.
    QByteArray printAll(HostDb& host)
    {
        QLibrary plugin(QStringLiteral(TALMO_PLUGIN_PATH));
        // EXPECT and not ASSERT, here and further down, because googletest's ASSERT macros need a
        // function that returns void.
        EXPECT_TRUE(plugin.load()) << plugin.errorString().toStdString();
        // Entry points are looked up by name, and the cast has to match the exported signature
        // because the compiler cannot check it.
        reinterpret_cast<void (*)(void*, void*, void*)>(plugin.resolve("DBSync"))(nullptr, &host.db(), nullptr);
        QByteArray dumps;
        {
            // The inner block makes hostDatabase, and the windows that use it, end before LibExit
            // and unload.
            db::Database hostDatabase;
            hostDatabase.bindHandle(&host.db());
            for (const char* entryName : {"ex_impressao_nota_espelho_varinto", "ex_impressao_nota_espelho_korbalen",
                                          "ex_impressaonotaespelhotesma", "ex_impressao_nota_espelho_vantorelia",
                                          "ex_impressao_nota_espelho_quemira"})
                for (int company : {1, 2, 3}) {
                    // The session's company and the window's filter are set to the same number for
                    // each print.
                    hostdb::setSessionCompany(host.db(), company);
                    auto entry = reinterpret_cast<void (*)(QObject* const*)>(plugin.resolve(entryName));
                    // The callback ignores the name it is given and calls the entry that this turn
                    // of the loop resolved.
                    TF_Espelho_Nota_Saida window(&hostDatabase, [&](const QString&, QObject* const* w) { entry(w); });
                    window.setFilter(company, QDate(2000, 1, 1), QDate(2100, 12, 31));
                    window.setAllChecked(true);
                    auto* printer = window.findChild<textprint::RDprint*>(QStringLiteral("RDprint"));
                    // One path serves every print, so the dump is read back before the next turn
                    // prints to it again.
                    const QString path = m_out.filePath(QStringLiteral("espelho.dump"));
                    printer->setOutputFile(path, textprint::OutputKind::PageDump);
                    // Has to exist before print is called: the printer's dialog is modal and would
                    // otherwise wait for a person.
                    test::ModalDriver acceptPrinter([](QWidget* w) {
                        if (auto* d = qobject_cast<QDialog*>(w))
                            d->accept();
                    });
                    window.print(QString::fromLatin1(entryName));
                    QFile f(path);
                    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << entryName << company;
                    // Korbalen prints the clock's time, which the two runs cannot share.
                    const QString dump = QString::fromUtf8(f.readAll())
                                             .replace(QRegularExpression(QStringLiteral("\\|\\d\\d:\\d\\d:\\d\\d\\|")),
                                                      QStringLiteral("|hh:mm:ss|"));
                    // A heading such as "ex_impressaonotaespelhotesma 2" goes before each dump;
                    // the test below uses it to say where a difference lies. By now a time such as
                    // |14:05:09| reads |hh:mm:ss|.
                    dumps += QByteArray(entryName) + ' ' + QByteArray::number(company) + '\n' + dump.toUtf8();
                }
            hostDatabase.disconnect();
        }
        // The host is shared by the suite, so its session goes back to company 1.
        hostdb::setSessionCompany(host.db(), 1);
        reinterpret_cast<void (*)()>(plugin.resolve("LibExit"))();
        plugin.unload();
        return dumps;
    }

    QTemporaryDir m_out;
};

TEST_F(LayoutsAgreeTest, TheFiveLayoutsPageDumpsByteForByte)
{
    const QByteArray lite = printAll(*s_sqlite);
    const QByteArray server = printAll(*s_postgres);
    // Guards against two runs that printed next to nothing and would therefore agree.
    EXPECT_GT(lite.size(), 10000);
    const QList<QByteArray> a = lite.split('\n'), b = server.split('\n');
    ASSERT_EQ(a.size(), b.size());
    // The last heading or page line passed on the SQLite side, added to the failure message
    // because a line number alone does not tell the layout or company.
    QByteArray where;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].startsWith("ex_") || a[i].startsWith("Page") || a[i].startsWith("page"))
            where = a[i];
        ASSERT_EQ(a[i].toStdString(), b[i].toStdString()) << "line " << i << " after " << where.toStdString();
    }
}

} // namespace
