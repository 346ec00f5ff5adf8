/*
 * Gathers the text held by a window's descendant widgets into one string, one kind of widget after
 * another, so a test can search it for a phrase.
 */
#include "support/modal.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace talmo::test {

QString visibleText(QWidget* w)
{
    QStringList parts;
    // The search covers the whole subtree, hidden widgets included, but not w itself.
    for (auto* l : w->findChildren<QLabel*>())
        parts << l->text();
    for (auto* e : w->findChildren<QPlainTextEdit*>())
        parts << e->toPlainText();
    for (auto* e : w->findChildren<QTextEdit*>())
        parts << e->toPlainText();
    for (auto* e : w->findChildren<QLineEdit*>())
        parts << e->text();
    for (auto* b : w->findChildren<QAbstractButton*>())
        parts << b->text();
    return parts.join(u'\n');
}

} // namespace talmo::test
