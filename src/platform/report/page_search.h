#pragma once

#include "platform/report/document.h"

#include <QRectF>
#include <QString>

namespace talmo::report {

/// A text of a generated page that holds what was looked for.
struct TextMatch {
    int page = 0;   // from 1; 0: nothing found
    int index = -1; // place among the page's texts in reading order
    QRectF rect;    // of the text, in millimetres from the page's top left
    QString text;   // as the page shows it

    bool found() const { return page > 0; }
};

/// Finds texts of a document's pages, page by page and on each page top to
/// bottom, then left to right, ignoring case and accents ("joao" finds
/// "JOÃO"). A text matches when it holds the whole of what is looked for.
class PageSearch {
public:
    explicit PageSearch(const Document& document) : m_document(document) {}

    /// The first match after `from` (before it, going back); from the start
    /// (the end) when `from` found nothing. Nothing past the last page: the
    /// caller decides whether to start over.
    TextMatch next(const QString& needle, const TextMatch& from) const;
    TextMatch previous(const QString& needle, const TextMatch& from) const;

    /// What the search compares: case and accents folded away.
    static QString folded(const QString& text);

private:
    const Document& m_document;
};

} // namespace talmo::report
