/*
 * Turns a paging key and a snapshot of the viewer's page and scroll bars into a new position,
 * touching no widget. The switch works out a raw target that may lie outside the document, and
 * clamped brings it back into range on the way out. Keys the switch does not handle return nullopt
 * before that.
 */
#include "forms/preview_keys.h"

#include <algorithm>

namespace talmo::forms {

namespace {

constexpr int kPageKeySteps = 10;

ViewerPosition clamped(ViewerPosition p)
{
    // std::clamp needs a low bound no higher than the high one, so an empty document is taken
    // apart and gives page 0.
    p.page = p.pageCount > 0 ? std::clamp(p.page, 1, p.pageCount) : 0;
    p.vertical = std::clamp(p.vertical, 0, std::max(0, p.verticalMax));
    p.horizontal = std::clamp(p.horizontal, 0, std::max(0, p.horizontalMax));
    return p;
}

} // namespace

std::optional<ViewerPosition> pageBoxKey(int key, Qt::KeyboardModifiers modifiers, const ViewerPosition& at)
{
    // The keypad's Home and End are the same keys.
    const bool ctrlAlone = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
    ViewerPosition to = at;
    switch (key) {
    case Qt::Key_PageUp:
        if (at.vertical != 0) {
            // From vertical 30 with a step of 5 this gives -20, which clamped raises to 0; the
            // page changes only on the next press.
            to.vertical -= kPageKeySteps * at.verticalStep;
        } else {
            to.page -= 1;
            to.vertical = at.verticalMax;
        }
        break;
    case Qt::Key_PageDown:
        if (at.vertical != at.verticalMax) {
            to.vertical += kPageKeySteps * at.verticalStep;
        } else {
            to.page += 1;
            to.vertical = 0;
        }
        break;
    case Qt::Key_Home:
        if (ctrlAlone)
            to.page = 1;
        else
            to.vertical = 0;
        break;
    case Qt::Key_End:
        if (ctrlAlone)
            to.page = at.pageCount;
        else
            to.vertical = at.verticalMax;
        break;
    case Qt::Key_Left:
        to.horizontal -= at.horizontalStep;
        break;
    case Qt::Key_Right:
        to.horizontal += at.horizontalStep;
        break;
    case Qt::Key_Up:
        to.vertical -= at.verticalStep;
        break;
    case Qt::Key_Down:
        to.vertical += at.verticalStep;
        break;
    default:
        return std::nullopt;
    }
    return clamped(to);
}

} // namespace talmo::forms
