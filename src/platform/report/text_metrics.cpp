#include "platform/report/text_metrics.h"

#include <QTextBoundaryFinder>

#include <cmath>

namespace talmo::report {

QFont fontOf(const TextStyle& style)
{
    QFont font(style.family);
    if (style.family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(std::max(1, int(std::lround(style.pointSize * kDotsPerInch / 72.0))));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

const QFontMetricsF& TextMetrics::metrics(quint16 style)
{
    if (m_metrics.size() <= style)
        m_metrics.resize(std::size_t(style) + 1);
    auto& slot = m_metrics[style];
    if (!slot)
        slot = std::make_unique<QFontMetricsF>(fontOf(m_document.textStyle(style)));
    return *slot;
}

double TextMetrics::lineHeightMm(quint16 style)
{
    return metrics(style).lineSpacing() / kDotsPerMm;
}

double TextMetrics::widthMm(const QString& text, quint16 style)
{
    return metrics(style).horizontalAdvance(text) / kDotsPerMm;
}

QStringList TextMetrics::wrap(const QString& text, double widthMm, quint16 style)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    const QFontMetricsF& fm = metrics(style);
    const double width = widthMm * kDotsPerMm;
    auto measure = [&fm](QStringView piece) {
        return piece.size() == 1 ? fm.horizontalAdvance(piece.front()) : fm.horizontalAdvance(piece.toString());
    };
    // Whether a piece fits a line. A long piece whose characters alone add up
    // to far more than a line is never measured whole: the font engine measures
    // in 26.6 fixed point, which a text of some hundred thousand characters
    // overflows, and a word measured whole for every line it fills would cost
    // the square of its length.
    auto fits = [&](QStringView piece) {
        if (piece.size() <= 512)
            return measure(piece) <= width;
        double sum = 0;
        for (QChar c : piece)
            if ((sum += fm.horizontalAdvance(c)) > 2 * width + 1)
                return false;
        return measure(piece) <= width;
    };
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    for (const QString& paragraph : normalized.split(u'\n')) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QString line;
        const QStringList words = paragraph.split(u' ');
        for (const QString& word : words) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if ((line.isEmpty() && word.isEmpty()) || fits(candidate)) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            line.clear();
            // A word wider than the line goes out in pieces of as many whole
            // graphemes as fit (at least one), found from the characters'
            // widths and settled by measuring the piece.
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
            auto next = [&](qsizetype at) {
                graphemes.setPosition(at);
                const qsizetype n = graphemes.toNextBoundary();
                return n < 0 ? word.size() : n;
            };
            auto previous = [&](qsizetype at) {
                graphemes.setPosition(at);
                return graphemes.toPreviousBoundary();
            };
            const QStringView rest(word);
            qsizetype from = 0;
            while (from < word.size() && !fits(rest.sliced(from))) {
                const qsizetype first = next(from);
                qsizetype end = first;
                double sum = measure(rest.sliced(from, end - from));
                while (end < word.size()) {
                    const qsizetype after = next(end);
                    sum += measure(rest.sliced(end, after - end));
                    if (sum > width)
                        break;
                    end = after;
                }
                while (end > first && measure(rest.sliced(from, end - from)) > width)
                    end = previous(end);
                for (qsizetype after = end < word.size() ? next(end) : end;
                     end < word.size() && measure(rest.sliced(from, after - from)) <= width;
                     after = end < word.size() ? next(end) : end)
                    end = after;
                lines << word.mid(from, end - from);
                from = end;
            }
            line = word.mid(from);
        }
        lines << line;
    }
    return lines;
}

} // namespace talmo::report
