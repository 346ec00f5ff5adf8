/*
 * Text helpers the layouts share for putting record values on the page at a line and column. Those
 * that may run over several lines take `line` by reference and leave it moved, so the caller goes
 * on from where the text ended, and their return values let it count what was used. Nothing is
 * kept between calls.
 */
#include "printing/mirror_invoice/layout_text.h"

#include "platform/format/tax_number.h"
#include "platform/textprint/rdprint.h"
#include "printing/mirror_invoice/invoice_record.h"
#include "session/text_utils.h"

#include <algorithm>

namespace talmo::printing {

using textprint::RDprint;

void placeCells(const RecordRow& row, std::span<const FieldCell> cells, RDprint& printer)
{
    for (const FieldCell& cell : cells) {
        const QString text = row.text(QLatin1String(cell.field));
        if (cell.font)
            printer.ImpF(cell.line, cell.column, text, cell.font);
        else
            printer.Imp(cell.line, cell.column, text);
    }
}

int printPieces(RDprint& printer, int& line, int column, const QString& text, std::span<const TextPiece> pieces)
{
    int printed = 0;
    for (const TextPiece& piece : pieces) {
        // Pieces count from 1 and mid() from 0, so a piece 81..160 takes 80 characters from offset
        // 80. A text that ends before the piece starts gives an empty part, which uses up no line.
        const QString part = text.mid(piece.first - 1, piece.last - piece.first + 1);
        if (part.isEmpty())
            continue;
        printer.Imp(line, column, part);
        ++line;
        ++printed;
    }
    return printed;
}

int printMultiLine(RDprint& printer, int& line, int column, const QString& text)
{
    QString rest = session::RemoverAcentos(text);
    if (!rest.contains(u'\r')) {
        printer.Imp(line, column, rest);
        return 0;
    }
    int passed = 0;
    while (!rest.isEmpty()) {
        // The break is looked for once the line feeds are gone: found
        // before, a lone line feed ahead of it would pull the first
        // character of the next line onto this one.
        rest.remove(u'\n');
        const qsizetype end = rest.indexOf(u'\r');
        if (end < 0) {
            printer.Imp(line, column, rest);
            break;
        }
        printer.Imp(line, column, rest.left(end + 1));
        rest = rest.mid(end + 1);
        ++line;
        ++passed;
    }
    return passed;
}

QString fitBefore(const RDprint& printer, const QString& text, int column, int font, int stopColumn)
{
    const textprint::Pitch grid = printer.pageSetup().defaultPitch;
    const int room = textprint::columnStartUnits(stopColumn, grid) - textprint::columnStartUnits(column, grid);
    const int width = textprint::charWidthUnits(textprint::Font::fromValue(font), grid);
    // The division drops a character that would fit only in part: 100 units of room at 30 a
    // character keep 3. A stop column before the start gives a negative count, and left() would
    // then return the whole text, hence the floor of 0.
    return text.left(std::max(0, room / width));
}

QString customerTaxNumber(const QString& tipoPessoa, const QString& digits)
{
    return tipoPessoa == u"J" ? format::formatCnpj(digits) : format::formatCpf(digits);
}

} // namespace talmo::printing
