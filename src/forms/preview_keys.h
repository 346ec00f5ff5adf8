#pragma once

#include <Qt>
#include <optional>

// Where the preview's page box moves the page viewer when a paging key is
// pressed in it. Widget-free: the window reads the viewer's page and scroll
// bars into a ViewerPosition and applies what comes back.
namespace talmo::forms {

struct ViewerPosition {
    int page = 0; // from 1; 0 while nothing is generated
    int pageCount = 0;
    int vertical = 0;
    int verticalMax = 0; // the range less the visible height: the page's foot
    int verticalStep = 0;
    int horizontal = 0;
    int horizontalMax = 0;
    int horizontalStep = 0;

    bool operator==(const ViewerPosition&) const = default;
};

// Page Up and Down scroll ten steps, and at the top (foot) of a page go on to
// the foot of the previous (top of the next) page, clamped to the pages there
// are; Home and End go to the top and foot of the page, or with Ctrl alone
// (Ctrl+Shift is not) to the first and last page; the arrows scroll one step.
// Nothing for any other key, Enter included (the box's own page number).
std::optional<ViewerPosition> pageBoxKey(int key, Qt::KeyboardModifiers modifiers, const ViewerPosition& at);

} // namespace talmo::forms
