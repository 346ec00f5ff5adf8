/*
 * Checks the session query functions in two settings: with no database object at all, where a call
 * must answer without a query, swallow the failure or throw, and against a host database with
 * sample data. The fixture hands the host's connection to the library in SetUp. Tests then change
 * rows, a column name or the session's company on the host's side and look at the effect through
 * the library functions, so both sides have to work on the same connection.
 */
#include "hostdb/host_database.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "session/session_queries.h"
#include "support/host_db.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

using namespace talmo::session;
using talmo::test::HostDb;
using talmo::test::LibraryScope;

namespace {

// Without any database object under the alias, every statement would fail.
TEST(SemBanco, NomeEmpresaOfAllCompaniesAsksNothing)
{
    ASSERT_EQ(talmo::db::Database::findByAlias(QStringLiteral("Data_Base")), nullptr);
    // The boundary is zero: 0, -1 and the fraction -0.5 give the label, while 1 has to ask the
    // database and so throws.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-1), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-0.5), "<Todas>");
    EXPECT_THROW(NomeEmpresa(1), talmo::db::DatabaseError);
}

TEST(SemBanco, LogotipoEmpresaSwallowsTheFailure)
{
    ASSERT_EQ(talmo::db::Database::findByAlias(QStringLiteral("Data_Base")), nullptr);
    // NomeEmpresa(1) throws in this same state; here the failure becomes an empty optional, which
    // a caller cannot tell from a company without a logo.
    EXPECT_FALSE(LogotipoEmpresa().has_value());
}

class SessionQueriesTest : public ::testing::Test {
protected:
    void SetUp() override { biblioteca.dbSync(banco.db()); }

    void empresaAtual(const QVariant& codigo)
    {
        talmo::hostdb::setSessionCompany(banco.db(), codigo);
    }

    // Members are destroyed in reverse order, so the host database outlives the library scope that
    // was handed its connection.
    HostDb banco;
    LibraryScope biblioteca;
};

TEST_F(SessionQueriesTest, NomeEmpresaRaisesOnlyPlainLetters)
{
    // Accented letters keep their lower case while the plain ones around them are raised, as in
    // "INDúSTRIA". An unknown code such as 99 gives an empty name, not an exception.
    const struct {
        double codigo;
        QString nome;
    } casos[] = {
        {1, "VARINTO INDúSTRIA DE ALIMENTOS LTDA"},
        {3, "FRIGORíFICO PANTANAL SUL S/A"},
        {4, "AçãO COMéRCIO DE ALIMENTOS LTDA"},
        {99, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NomeEmpresa(c.codigo), c.nome) << c.codigo;
}

TEST_F(SessionQueriesTest, LogotipoEmpresaReadsOnlyBitmaps)
{
    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::red);
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");

    const std::optional<QImage> amostra = LogotipoEmpresa();
    ASSERT_TRUE(amostra.has_value());
    EXPECT_EQ(amostra->size(), QSize(160, 60));

    const struct {
        const char* caso;
        int empresa;
        QVariant logotipo; // invalid: leave the sample's
    } casos[] = {
        {"no logo", 2, {}},
        {"no such company", 77, {}},
        {"png bytes", 1, pngBytes},
        {"garbage", 1, QByteArray("BM not really a bitmap")},
        {"empty", 1, QByteArray("")},
    };
    // PNG bytes are a valid image and still refused, and a leading "BM" is not enough to pass as a
    // bitmap. The updates for company 1 pile up, each replacing the logo of the case before.
    for (const auto& c : casos) {
        if (c.logotipo.isValid())
            banco.exec(QStringLiteral("UPDATE talmo_fis.empresa SET logotipo = ? WHERE codigo_empresa = ?"),
                       {c.logotipo, c.empresa});
        empresaAtual(c.empresa);
        EXPECT_FALSE(LogotipoEmpresa().has_value()) << c.caso;
    }

    // A failing statement reaches nobody either.
    banco.execAsOwner(QStringLiteral("ALTER TABLE talmo_fis.empresa RENAME COLUMN logotipo TO logo"));
    empresaAtual(3);
    EXPECT_FALSE(LogotipoEmpresa().has_value());
}

TEST_F(SessionQueriesTest, ValorConfiguracaoReadsTheFirstRow)
{
    EXPECT_EQ(ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString(), "METODO_C");
    EXPECT_EQ(ValorConfiguracao(QStringLiteral("TABELA_PAUTA")).toInt(), 1);

    // A NULL in the column and a table without rows both come back as a null QVariant, so a caller
    // cannot tell them apart.
    banco.exec(QStringLiteral("UPDATE talmo.config_talmo SET versao = NULL"));
    EXPECT_TRUE(ValorConfiguracao(QStringLiteral("versao")).isNull());

    banco.exec(QStringLiteral("DELETE FROM talmo.config_talmo"));
    EXPECT_TRUE(ValorConfiguracao(QStringLiteral("calculo_faturamento")).isNull());
}

TEST_F(SessionQueriesTest, ValorConfiguracaoRefusesWhatIsNotAColumn)
{
    // A well-formed name that is no column throws as well; the texts below must also be quoted in
    // the message.
    EXPECT_THROW(ValorConfiguracao(QStringLiteral("coluna_inexistente")), talmo::db::DatabaseError);
    const QString recusados[] = {
        QStringLiteral(""),
        QStringLiteral("versao FROM talmo.role_senha --"),
        QStringLiteral("(SELECT senha FROM talmo.role_senha) versao"),
        QStringLiteral("versao, nome_sistema"),
        QStringLiteral("\"versao\""),
        QStringLiteral(" versao"),
        QStringLiteral("1"),
    };
    for (const QString& coluna : recusados) {
        try {
            ValorConfiguracao(coluna);
            ADD_FAILURE() << "accepted: " << coluna.toStdString();
        } catch (const talmo::db::DatabaseError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(coluna)) << e.what();
        }
    }
}

TEST_F(SessionQueriesTest, EmpresaAtualIsAnIntegerAndNullReadsAsZero)
{
    const struct {
        QVariant definida;
        int lida;
    } casos[] = {{1, 1}, {4, 4}, {QVariant(), 0}};
    // Even with no company set the result is typed as an int holding 0, not a null QVariant.
    for (const auto& c : casos) {
        empresaAtual(c.definida);
        const QVariant v = EmpresaAtual();
        EXPECT_EQ(v.typeId(), QMetaType::Int);
        EXPECT_EQ(v.toInt(), c.lida);
    }
}

TEST_F(SessionQueriesTest, RamoAtividadeEmpresaOfACompany)
{
    EXPECT_EQ(RamoAtividadeEmpresa(1), "FRIGORIFICO");
    EXPECT_EQ(RamoAtividadeEmpresa(4), "COMERCIO");
    EXPECT_EQ(RamoAtividadeEmpresa(99), "");
}

} // namespace
