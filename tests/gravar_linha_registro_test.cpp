/*
 * Checks what GravarLinhaRegistro writes for one query row: values, separators, trimming by mode,
 * code page and what is left behind after an error. A test opens a select of literals through the
 * fixture and hands that query to the function along with a device. The device is a memory buffer,
 * one that fills up, one not open for writing, or a real file read back. abrir has to run before a
 * line is written, since it sets the query's text and opens it.
 */
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "session/gravar_linha_registro.h"
#include "support/host_db.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

using talmo::session::GravarLinhaRegistro;
using talmo::session::InOutError;

namespace {

// A device that takes `capacidade` bytes and then fails as a full disk does.
class DiscoCheio : public QIODevice {
public:
    explicit DiscoCheio(qint64 capacidade) : m_capacidade(capacidade) { open(QIODevice::WriteOnly); }
    QByteArray gravado;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dados, qint64 tamanho) override
    {
        // A piece that does not fit is refused whole, so gravado ends at a piece boundary.
        if (gravado.size() + tamanho > m_capacidade) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        gravado.append(dados, tamanho);
        return tamanho;
    }

private:
    qint64 m_capacidade;
};

class GravarLinhaRegistroTest : public ::testing::Test {
protected:
    GravarLinhaRegistroTest()
    {
        database.bindHandle(&banco.db());
        dados.setDatabase(&database);
    }

    void abrir(const QString& colunas)
    {
        dados.setSql(QStringLiteral("select ") + colunas + QStringLiteral(" from dual"));
        dados.open();
    }

    QByteArray gravar(int quantidade, const QString& separador, int modo)
    {
        QByteArray linha;
        QBuffer arquivo(&linha);
        arquivo.open(QIODevice::WriteOnly);
        // If this throws, the bytes written so far are lost with linha, so tests of a partial line
        // keep their own buffer.
        GravarLinhaRegistro(dados, quantidade, separador, modo, arquivo);
        return linha;
    }

    talmo::test::HostDb banco{false};
    talmo::db::Database database;
    talmo::db::Query dados;
};

TEST_F(GravarLinhaRegistroTest, ModesSeparatorsAndTrimming)
{
    abrir(QStringLiteral("' a ' A, 'b' B, 1.5 C, '2024-03-05' D, '2024-03-05 14:30:00' E, null F"));
    // Mode 1 puts a separator before and after and trims, 9 trims and puts one after, 2 and -1 put
    // one after without trimming, and 0 does none of this. In the six-field case of mode 0 the
    // final separator is the one between E and the empty value of F.
    const struct {
        int quantidade;
        const char* separador;
        int modo;
        QByteArray linha;
    } casos[] = {
        {3, ";", 0, " a ;b;1,5\r\n"},
        {3, ";", 1, ";a;b;1,5;\r\n"},
        {3, ";", 9, "a;b;1,5;\r\n"},
        {3, ";", 2, " a ;b;1,5;\r\n"},
        {3, ";", -1, " a ;b;1,5;\r\n"},
        {6, ";", 0, " a ;b;1,5;05/03/2024;05/03/2024 14:30:00;\r\n"},
        {6, ";", 1, ";a;b;1,5;05/03/2024;05/03/2024 14:30:00;;\r\n"},
        {1, ";", 0, " a \r\n"},
        // A separator that is blank once trimmed leaves the values as they are.
        {2, " ", 9, " a  b \r\n"},
        {2, "\t", 1, "\t a \tb\t\r\n"},
        {2, "", 1, " a b\r\n"},
        {2, " ; ", 1, " ; a ; b ; \r\n"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(gravar(c.quantidade, QString::fromLatin1(c.separador), c.modo), c.linha)
            << c.quantidade << " \"" << c.separador << "\" " << c.modo;
}

TEST_F(GravarLinhaRegistroTest, WithoutACountTheFieldsRunUpToTheEndMark)
{
    // B is written even when mode 1 trims it to the bare mark, so the end is tested on the
    // untrimmed value. C ends the walk and D is not reached.
    abrir(QStringLiteral("' a ' A, ' #FIM# ' B, '#FIM#' C, 'depois' D"));
    const struct {
        int quantidade;
        int modo;
        QByteArray linha;
    } casos[] = {
        // Every value gets its separator, whatever the mode; only the exact text ends the walk.
        {0, 0, " a ; #FIM# ;\r\n"},
        {0, 1, ";a;#FIM#;\r\n"},
        {-4, 9, "a;#FIM#;\r\n"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(gravar(c.quantidade, QStringLiteral(";"), c.modo), c.linha) << c.quantidade << ' ' << c.modo;
}

TEST_F(GravarLinhaRegistroTest, PastTheLastFieldAfterWritingTheOnesBefore)
{
    // With no end mark, count 0 walks off the end just as count 3 does. The exception comes before
    // the line break, so the buffer holds both fields but no CRLF.
    abrir(QStringLiteral("'a' A, 'b' B"));
    for (int quantidade : {0, 3}) {
        QByteArray linha;
        QBuffer arquivo(&linha);
        arquivo.open(QIODevice::WriteOnly);
        EXPECT_THROW(GravarLinhaRegistro(dados, quantidade, QStringLiteral(";"), 1, arquivo), talmo::db::IndexError);
        EXPECT_EQ(linha, ";a;b;") << quantidade;
    }
}

TEST_F(GravarLinhaRegistroTest, WritesTheWindowsAnsiCodePage)
{
    abrir(QStringLiteral("'ação' A, '€ 5' B, 'łódź' C"));
    // Letters missing from the code page, the first and last of the third value, become question
    // marks. The literal is split because the d would be read as part of the hex escape.
    EXPECT_EQ(gravar(3, QStringLiteral(";"), 0), QByteArray("a\xe7\xe3o;\x80 5;?\xf3" "d?\r\n"));
}

TEST_F(GravarLinhaRegistroTest, AWriteErrorRaisesAndLeavesThePartialLine)
{
    abrir(QStringLiteral("'abc' A, 'def' B, 'ghi' C"));
    // Separator, abc and separator take 5 of the 6 bytes; def would make 8 and is refused.
    DiscoCheio arquivo(6);
    try {
        GravarLinhaRegistro(dados, 3, QStringLiteral(";"), 1, arquivo);
        ADD_FAILURE() << "no error";
    } catch (const InOutError& e) {
        EXPECT_STREQ(e.what(), "No space left on device");
    }
    EXPECT_EQ(arquivo.gravado, ";abc;");
}

TEST_F(GravarLinhaRegistroTest, ADeviceNotOpenForWritingFailsAtTheFirstWrite)
{
    abrir(QStringLiteral("'a' A"));
    QByteArray conteudo("antes");
    QBuffer fechado(&conteudo);
    EXPECT_THROW(GravarLinhaRegistro(dados, 1, QStringLiteral(";"), 0, fechado), InOutError);
    QBuffer leitura(&conteudo);
    leitura.open(QIODevice::ReadOnly);
    EXPECT_THROW(GravarLinhaRegistro(dados, 1, QStringLiteral(";"), 0, leitura), InOutError);
    EXPECT_EQ(conteudo, "antes");
}

TEST_F(GravarLinhaRegistroTest, EachPieceIsOnDiskAsSoonAsItIsWritten)
{
    abrir(QStringLiteral("'a' A, 'b' B"));
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("comissao.txt"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // Three fields asked of two make the call fail midway, with arquivo neither closed nor flushed
    // by the test. What the reader finds must therefore have left QFile's write buffer already.
    EXPECT_THROW(GravarLinhaRegistro(dados, 3, QStringLiteral(";"), 1, arquivo), talmo::db::IndexError);
    // Read through another handle while the writer is still open.
    QFile leitor(caminho);
    ASSERT_TRUE(leitor.open(QIODevice::ReadOnly));
    EXPECT_EQ(leitor.readAll(), ";a;b;");
}

} // namespace
