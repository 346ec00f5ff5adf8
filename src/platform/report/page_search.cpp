/*
 * Looks up a text in the generated pages, forward or back from an earlier match. Both directions
 * list a page's visible texts in reading order, fold the needle and each text the same way and
 * stop at the first text that contains the needle. A match carries its page and index, which is
 * where the following call takes up again.
 */
#include "platform/report/page_search.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace talmo::report {

namespace {

// The page's texts in reading order, as Document::pageTexts lists them.
std::vector<const DrawOp*> readingOrder(const Page& page)
{
    std::vector<const DrawOp*> texts;
    for (const DrawOp& op : page.ops)
        if (op.kind == DrawOp::Text && !(op.flags & DrawOp::Hidden))
            texts.push_back(&op);
    std::stable_sort(texts.begin(), texts.end(), [](const DrawOp* a, const DrawOp* b) {
        // Texts whose tops lie within 0.01 mm of each other count as one row and go by x.
        if (std::abs(a->y - b->y) > 0.01f)
            return a->y < b->y;
        return a->x < b->x;
    });
    return texts;
}

} // namespace

QString PageSearch::folded(const QString& text)
{
    // Form KD splits "Ã" into "A" and a combining tilde; the loop drops the tilde, so "JOÃO" ends
    // up as "joao".
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.toCaseFolded();
}

TextMatch PageSearch::next(const QString& needle, const TextMatch& from) const
{
    const QString wanted = folded(needle.trimmed());
    // Each text contains the empty string, so a blank needle would match everywhere.
    if (wanted.isEmpty())
        return {};
    const int pages = m_document.pageCount();
    const int firstPage = from.found() ? from.page : 1;
    for (int p = firstPage; p <= pages; ++p) {
        const std::vector<const DrawOp*> texts = readingOrder(m_document.pages[std::size_t(p - 1)]);
        // Skips the earlier match on its own page; the pages after it are searched from their
        // first text.
        const int start = from.found() && p == from.page ? from.index + 1 : 0;
        for (int i = start; i < int(texts.size()); ++i) {
            const QString shown = m_document.textOf(*texts[std::size_t(i)], p - 1);
            if (folded(shown).contains(wanted)) {
                const DrawOp& op = *texts[std::size_t(i)];
                return {p, i, QRectF(op.x, op.y, op.w, op.h), shown};
            }
        }
    }
    return {};
}

TextMatch PageSearch::previous(const QString& needle, const TextMatch& from) const
{
    const QString wanted = folded(needle.trimmed());
    if (wanted.isEmpty())
        return {};
    const int lastPage = from.found() ? from.page : m_document.pageCount();
    for (int p = lastPage; p >= 1; --p) {
        const std::vector<const DrawOp*> texts = readingOrder(m_document.pages[std::size_t(p - 1)]);
        const int last = int(texts.size()) - 1;
        // After a match at index 4 the walk starts at 3; index 0 gives -1 and goes straight to the
        // page before.
        const int start = from.found() && p == from.page ? std::min(from.index - 1, last) : last;
        for (int i = start; i >= 0; --i) {
            const QString shown = m_document.textOf(*texts[std::size_t(i)], p - 1);
            if (folded(shown).contains(wanted)) {
                const DrawOp& op = *texts[std::size_t(i)];
                return {p, i, QRectF(op.x, op.y, op.w, op.h), shown};
            }
        }
    }
    return {};
}

} // namespace talmo::report
