/*
 * Writes fields of a query's current row as one line of single-byte text. GravarLinhaRegistro
 * chooses the fields, trims them and adds separators; each piece then goes through escrever, which
 * converts it, writes it and checks the outcome before the next piece is read.
 */
#include "session/gravar_linha_registro.h"

#include "platform/db/query.h"

#include <QFileDevice>
#include <QIODevice>

namespace talmo::session {

namespace {

// Code points of Windows-1252 bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr char16_t kCp1252Alto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Codes below 0x80 and from 0xA0 to 0xFF keep their number as the byte. The others are searched in
// the table, where index plus 0x80 is the byte: U+20AC at index 0 gives 0x80.
char paraAnsi(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (kCp1252Alto[i] == c && c != 0)
            return char(0x80 + i);
    return '?';
}

// Gives one byte per 16-bit unit, so a character stored as a surrogate pair comes out as two
// question marks.
QByteArray ansi(const QString& texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (QChar c : texto)
        bytes.append(paraAnsi(c.unicode()));
    return bytes;
}

// Removes leading and trailing characters of code 32 or less.
QString aparar(const QString& texto)
{
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() <= 32)
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() <= 32)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString erroDoDispositivo(const QIODevice& arquivo)
{
    // Tested first because a closed device is not writable either, and would get the less exact
    // message below.
    if (!arquivo.isOpen())
        return QStringLiteral("Arquivo não aberto");
    if (!arquivo.isWritable())
        return QStringLiteral("Arquivo não aberto para gravação");
    const QString e = arquivo.errorString();
    return e.isEmpty() ? QStringLiteral("Erro de gravação") : e;
}

void escrever(QIODevice& arquivo, const QString& texto)
{
    const QByteArray bytes = ansi(texto);
    // A closed or read-only device would only warn: its writes must fail as a full disk does.
    if (!arquivo.isOpen() || !arquivo.isWritable())
        throw InOutError(erroDoDispositivo(arquivo));
    // write returns -1 on failure and may accept fewer bytes than given; both differ from the
    // size.
    if (arquivo.write(bytes) != bytes.size())
        throw InOutError(erroDoDispositivo(arquivo));
    // File devices buffer their writes, so a full disk may show up only on flushing. Doing it for
    // each piece ties the error to the write that caused it.
    if (auto* f = qobject_cast<QFileDevice*>(&arquivo); f && !f->flush())
        throw InOutError(erroDoDispositivo(arquivo));
}

} // namespace

void GravarLinhaRegistro(talmo::db::Query& dados, int quantidade, const QString& separador, int modo, QIODevice& arquivo)
{
    // Blank here means empty or made only of codes up to 32, so a tab separator turns trimming off
    // even in modes 1 and 9.
    const bool apararValores = !aparar(separador).isEmpty() && (modo == 1 || modo == 9);
    auto valor = [&](const QString& texto) { return apararValores ? aparar(texto) : texto; };

    if (modo == 1)
        escrever(arquivo, separador);
    // With separator ";" and two counted fields A and B, modo 0 gives "A;B", modo 1 gives ";A;B;"
    // and modo 9 gives "A;B;".
    if (quantidade > 0) {
        for (int i = 0; i < quantidade; ++i) {
            const bool ultimoSemSeparador = modo == 0 && i == quantidade - 1;
            const QString texto = valor(dados.field(i).asString());
            escrever(arquivo, ultimoSemSeparador ? texto : texto + separador);
        }
    } else {
        for (int i = 0;; ++i) {
            const QString texto = dados.field(i).asString();
            // Compared before trimming, so a value with blanks around the marker does not end the
            // line.
            if (texto == QLatin1String("#FIM#"))
                break;
            escrever(arquivo, valor(texto) + separador);
        }
    }
    escrever(arquivo, QStringLiteral("\r\n"));
}

} // namespace talmo::session
