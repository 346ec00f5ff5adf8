/*
 * Builds the shared tables that drawing operations refer to by 16-bit index, and resolves the
 * texts of a page. The add methods return the index of a matching entry when there is one and
 * append otherwise; entries are never removed, which keeps earlier indexes valid. pageTexts() gets
 * its strings through textOf(), so both give the same page numbers.
 */
#include "platform/report/document.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace talmo::report {

namespace {

// Linear search, then append. The limit stops the table at 65535 entries, so the highest index is
// 65534 and the cast to quint16 cannot wrap.
template <class T>
quint16 intern(std::vector<T>& table, const T& value)
{
    const auto it = std::find(table.begin(), table.end(), value);
    if (it != table.end())
        return quint16(it - table.begin());
    if (table.size() >= std::numeric_limits<quint16>::max())
        throw ReportError(QStringLiteral("O relatório usa estilos demais."));
    table.push_back(value);
    return quint16(table.size() - 1);
}

} // namespace

quint16 Document::addTextStyle(const TextStyle& style)
{
    return intern(m_textStyles, style);
}

quint16 Document::addPenStyle(const PenStyle& style)
{
    return intern(m_penStyles, style);
}

quint16 Document::addImage(const QImage& image)
{
    // Images are compared by identity: the same picture drawn on every page is stored once.
    for (std::size_t i = 0; i < m_images.size(); ++i)
        if (m_images[i].cacheKey() == image.cacheKey())
            return quint16(i);
    if (m_images.size() >= std::numeric_limits<quint16>::max())
        throw ReportError(QStringLiteral("O relatório usa imagens demais."));
    m_images.push_back(image);
    return quint16(m_images.size() - 1);
}

QString Document::textOf(const DrawOp& op, int pageIndex) const
{
    if (!(op.flags & DrawOp::PageNumbers))
        return op.text;
    // Works on a copy, so the op keeps its markers for a later call when the count is known. Page
    // index 2 of a finished five-page document shows 3 and 5.
    QString text = op.text;
    text.replace(DrawOp::kPageNo, QString::number(pageIndex + 1));
    text.replace(DrawOp::kPageCount, finished ? QString::number(pageCount()) : QStringLiteral("..."));
    return text;
}

QStringList Document::pageTexts(int pageIndex) const
{
    std::vector<const DrawOp*> texts;
    for (const DrawOp& op : pages.at(std::size_t(pageIndex)).ops)
        if (op.kind == DrawOp::Text)
            texts.push_back(&op);
    std::stable_sort(texts.begin(), texts.end(), [](const DrawOp* a, const DrawOp* b) {
        if (std::abs(a->y - b->y) > 0.01f)
            return a->y < b->y;
        return a->x < b->x;
    });
    QStringList out;
    out.reserve(int(texts.size()));
    for (const DrawOp* op : texts)
        out << textOf(*op, pageIndex);
    return out;
}

} // namespace talmo::report
