#pragma once

#include <QChar>
#include <QString>

namespace talmo::session {

// Fixed-column text helpers. Lengths count 16-bit characters; "blank" means
// the character of code 32 and nothing else.

// `quantidade` copies of `caractere`; "" when `quantidade` <= 0.
QString RepetirCaractere(QChar caractere, int quantidade);
QString TirarEspacosDireita(const QString& texto);
QString TirarEspacosEsquerda(const QString& texto);
QString TirarEspacos(const QString& texto);

// Both pad by `largura` minus the length of `texto` BEFORE trimming it, so a
// text with outer blanks comes out short by the blanks removed; a text as long
// as `largura` or longer is returned trimmed, never cut.
QString AlinharDireita(const QString& texto, int largura);
QString AlinharEsquerda(const QString& texto, int largura);

// Folds accented and special characters to one plain character each (the
// character-printer table); every other character, line breaks included, is
// kept. The result has the length of `texto`.
QString RemoverAcentos(const QString& texto);

// Every non-overlapping occurrence, scanned from the left, case and accents
// respected; an empty `procurado` leaves `texto` as it is.
QString SubstituirTodos(const QString& texto, const QString& procurado, const QString& substituto);

// One line from many: lines (broken at CR LF, CR or LF; a NUL ends the text)
// trimmed of characters <= 32, joined each followed by one blank, the whole
// trimmed again. An empty line leaves two blanks between its neighbours.
QString UnirLinhas(const QString& texto);

} // namespace talmo::session
