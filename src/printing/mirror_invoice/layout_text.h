#pragma once

#include <QString>

#include <span>

namespace talmo::textprint {
class RDprint;
}

namespace talmo::printing {

class RecordRow;

// Font values of the printer component's print operation.
inline constexpr int kExpanded = 8;
inline constexpr int k12cpi = 32;
inline constexpr int kCompressed = 64;
inline constexpr int k20cpi = 128;

struct Cell {
    int line;
    int column;
};

// An invoice column printed as the row holds it: in the plain print, or in
// the font of a font value.
struct FieldCell {
    int line;
    int column;
    const char* field;
    int font = 0;
};

void placeCells(const RecordRow& row, std::span<const FieldCell> cells, textprint::RDprint& printer);

// A piece of an observation text: characters first..last, counted from 1.
struct TextPiece {
    int first;
    int last;
};

// Prints the non-empty pieces of `text` on consecutive lines from `line`,
// advancing `line` once for every piece printed; returns the pieces printed.
int printPieces(textprint::RDprint& printer, int& line, int column, const QString& text,
                std::span<const TextPiece> pieces);

// Prints a text that may hold line breaks from `line` on, accents folded:
// every carriage return ends a line (it is printed with it, the line feeds
// are dropped) and moves `line` down one; what follows the last carriage
// return stays on the line reached. Returns the carriage returns passed.
int printMultiLine(textprint::RDprint& printer, int& line, int column, const QString& text);

// As much of the start of `text`, printed at `column` in the font of a font
// value, as ends before `stopColumn` of the open report's grid.
QString fitBefore(const textprint::RDprint& printer, const QString& text, int column, int font, int stopColumn);

// The customer's tax number: a CNPJ for a company ("J"), a CPF otherwise.
QString customerTaxNumber(const QString& tipoPessoa, const QString& digits);

} // namespace talmo::printing
