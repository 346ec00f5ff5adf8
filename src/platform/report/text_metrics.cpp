#include "platform/report/text_metrics.h"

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
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    for (const QString& paragraph : normalized.split(u'\n')) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QString line;
        const QStringList words = paragraph.split(u' ');
        for (int i = 0; i < words.size(); ++i) {
            QString word = words[i];
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (fm.horizontalAdvance(candidate) <= width || (line.isEmpty() && word.isEmpty())) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            line.clear();
            // A word wider than the line goes out in pieces.
            while (fm.horizontalAdvance(word) > width && word.size() > 1) {
                int take = 1;
                while (take < word.size() && fm.horizontalAdvance(word.left(take + 1)) <= width)
                    ++take;
                lines << word.left(take);
                word = word.mid(take);
            }
            line = word;
        }
        lines << line;
    }
    return lines;
}

} // namespace talmo::report
