#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace talmo::textprint {
Q_NAMESPACE

/// Line spacing: six or eight lines per inch.
enum Lpp { Seis, Oito };
Q_ENUM_NS(Lpp)

/// Character pitch, in characters per inch (S17cpp is condensed 10 cpi, 17.14).
enum Pitch { S05cpp, S10cpp, S12cpp, S17cpp, S20cpp };
Q_ENUM_NS(Pitch)

/// Raised for misuse of the printer component and for failed output.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& message);
};

/// The size a text is printed in. An empty pitch is the component's default pitch.
struct Font {
    std::optional<Pitch> pitch;
    bool expanded = false;

    /// Decodes a font value of ImpF: 8 expanded, 32 12 cpi, 64 17 cpi, 128 20 cpi.
    /// 8 alone is expanded 10 cpi (5 cpi); 8 with one pitch flag is that pitch
    /// expanded. No pitch flag, or more than one, means the default pitch; the
    /// remaining bits (style attributes of other printers) are ignored.
    static Font fromValue(int fonte);

    friend bool operator==(const Font&, const Font&) = default;
};

struct Placement {
    int linha;
    int coluna;
    Font fonte;
    QString texto;
};

/// Placements of one page in the order they were made.
struct Page {
    std::vector<Placement> placements;

    /// The last line holding a placement, 0 for an empty page.
    int lastLine() const;
};

/// The page properties of a print job, taken when the report is opened.
struct PageSetup {
    int linhas = 66;
    int colunas = 80;
    Lpp lpp = Seis;
    Pitch defaultPitch = S10cpp;
};

// Geometry in 1/120 inch: the smallest unit in which every pitch
// (5, 10, 12, 120/7 and 20 cpi, and their expanded widths) has a whole width.
inline constexpr int kUnitsPerInch = 120;

/// Width of one character of the font, in 1/120 inch.
int charWidthUnits(const Font& font, Pitch defaultPitch);
/// Left edge of a column (a cell of the default pitch), in 1/120 inch.
int columnStartUnits(int coluna, Pitch defaultPitch);
/// Page width in 1/120 inch: the column count at the default pitch.
int pageWidthUnits(const PageSetup& setup);
/// Height of one line in 1/120 inch.
int lineHeightUnits(Lpp lpp);
/// Lines a page occupies: the page length, or more when text was placed below it.
int pageLines(const Page& page, const PageSetup& setup);

/// What a placement puts on paper: control characters removed (they take no
/// cell on a printer) and the characters whose cell would start at or past the
/// right edge of the page cut off.
QString printableText(const Placement& placement, const PageSetup& setup);
/// Width of a page in 1/120 inch: the grid, or more when its last printed
/// character reaches past the edge (a wide character in one of the last columns).
int printedWidthUnits(const Page& page, const PageSetup& setup);

/// Placements sorted by line, then column, then placement order.
std::vector<const Placement*> sortedPlacements(const Page& page);

} // namespace talmo::textprint
