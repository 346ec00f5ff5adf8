/*
 * Builds, in one pass, a one-page report that describes the commission file: a logo header, some
 * fixed lines of text and a ruled table. The table is drawn from commissionFileFields(), so the
 * height of the detail band and the number of rows follow that list. Positions are computed from
 * the constants below, and a running `top` carries each row to the next. Only the logo waits for
 * printing; the rest is fixed when the function returns.
 */
#include "reports/commission/commission_layout_page.h"

#include "platform/report/report.h"
#include "reports/commission/commission_file.h"
#include "session/session_queries.h"

namespace talmo::reports {

using report::Band;
using report::BandKind;
using report::Label;

namespace {

constexpr double kLeft = 10;
constexpr double kWidth = 177; // A4 portrait less the margins and kLeft on both sides
// Height of a line of text. The table rows advance by kRow + 1 = 6.5, which leaves room for the
// ruling.
constexpr double kRow = 5.5;
// Columns of the table: position, kind, description.
constexpr double kColumns[] = {kLeft, kLeft + 22, kLeft + 62, kLeft + kWidth};

// Sets size 10 as a default; a caller that wants another size calls setFont again on the label
// returned.
Label* texto(Band* band, const QString& name, double top, const QString& caption, bool bold = false,
             Qt::Alignment alignment = Qt::AlignLeft, double left = kLeft, double width = kWidth)
{
    Label* label = band->addLabel(name, QRectF(left, top, width, kRow), caption);
    label->setFont(10, bold);
    label->setAlignment(alignment);
    return label;
}

void linha(Band* band, const QString& name, const QLineF& line)
{
    band->addLine(name, line);
}

// One ruled row of the table: its three cells and the lines around them.
void linhaDaTabela(Band* band, int row, double top, const QString& posicao, const QString& tipo,
                   const QString& descricao, bool bold)
{
    // The row number goes into the component names to keep them unique; row 0 is the heading, so
    // field 1 is row 1.
    const QString n = QString::number(row);
    for (int c = 0; c < 3; ++c) {
        const QString& valor = c == 0 ? posicao : c == 1 ? tipo : descricao;
        // The text is inset 1.5 from both column lines, hence the width less 3: the first cell
        // starts at 11.5 and is 19 wide.
        Label* cell = texto(band, QStringLiteral("ppLabelTabela%1_%2").arg(n).arg(c), top + 0.5, valor, bold,
                            c == 0 ? Qt::AlignHCenter : Qt::AlignLeft, kColumns[c] + 1.5,
                            kColumns[c + 1] - kColumns[c] - 3);
        cell->setFont(9, bold);
    }
    // A row draws only its upper line: its lower one is the top of the next row, and the caller
    // closes the last row. The four vertical lines are as long as the step between rows, so they
    // join up down the table.
    linha(band, QStringLiteral("ppLineTopo%1").arg(n), QLineF(kLeft, top, kLeft + kWidth, top));
    for (int c = 0; c < 4; ++c)
        linha(band, QStringLiteral("ppLineColuna%1_%2").arg(n).arg(c),
              QLineF(kColumns[c], top, kColumns[c], top + kRow + 1));
}

} // namespace

report::Report* createCommissionLayoutPage(QObject* parent)
{
    auto* layout = new report::Report(parent);
    layout->setObjectName(QStringLiteral("ppLayout"));
    layout->setTitle(QStringLiteral("Lay-Out de Exportação de Comissões"));

    Band* header = layout->addBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 24);
    report::Image* picture = header->addImage(QStringLiteral("ppImage1"), QRectF(kLeft, 2, 40, 20));
    picture->setKeepAspectRatio(true);
    // The company's logo, read once per page: never an error (no logo, no picture).
    header->setBeforePrint([picture] {
        // A picture once loaded is kept for later pages; while there is none, each page asks
        // again.
        if (picture->picture().isNull())
            if (const auto logo = session::LogotipoEmpresa())
                picture->setPicture(*logo);
    });

    const auto& campos = commissionFileFields();
    const double topoTabela = 62;
    // The height counts one heading row and one row per field, plus 4 below the closing line: 20
    // fields give 62 + 21 * 6.5 + 4 = 202.5.
    Band* detail = layout->addBand(BandKind::Detail, QStringLiteral("ppDetailBand1"),
                                   topoTabela + (campos.size() + 1) * (kRow + 1) + 4);
    Label* titulo = texto(detail, QStringLiteral("ppLabel1"), 0,
                          QStringLiteral("Lay-Out de Exportação de Comissões."), true, Qt::AlignHCenter);
    titulo->setFont(12, true);
    texto(detail, QStringLiteral("ppLabel2"), 12, QStringLiteral("Informações gerais sobre o arquivo."), true);
    texto(detail, QStringLiteral("ppLabel3"), 20, QStringLiteral("Os campos serão separados por \";\"."));
    texto(detail, QStringLiteral("ppLabel4"), 26, QStringLiteral("Exemplo: \"; CAMPO1;\"."));
    texto(detail, QStringLiteral("ppLabel5"), 32,
          QStringLiteral("O arquivo deverá possuir a extensão txt, e conter apenas um agente por arquivo."));
    texto(detail, QStringLiteral("ppLabel6"), 44, QStringLiteral("Estrutura lógica do arquivo."), true);

    double top = topoTabela;
    linhaDaTabela(detail, 0, top, QStringLiteral("Posição"), QStringLiteral("Tipo"), QStringLiteral("Descrição"), true);
    for (size_t i = 0; i < campos.size(); ++i) {
        // Stepping before drawing leaves topoTabela to the heading, so the first field lands at
        // 68.5.
        top += kRow + 1;
        linhaDaTabela(detail, int(i) + 1, top, QString::number(i + 1), QString::fromUtf16(campos[i].tipo),
                      QString::fromUtf16(campos[i].descricao), false);
    }
    // One more step reaches the foot of the last row: with 20 fields, 62 + 21 * 6.5 = 198.5.
    top += kRow + 1;
    linha(detail, QStringLiteral("ppLineBase"), QLineF(kLeft, top, kLeft + kWidth, top));
    return layout;
}

} // namespace talmo::reports
