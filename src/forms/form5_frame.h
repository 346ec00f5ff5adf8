#pragma once

class QChar;
class QWidget;

// What every window of the framework shares: the toolbar strip along the top
// with the client area under it, the Enter key that moves between fields,
// and the field being left that validates itself before a button acts.
namespace talmo::forms {

// Puts a toolbar item after the last one (the toolbar's trailing spacer stays last).
void addToToolBar(QWidget* toolBar, QWidget* item);
// Fills the area under the toolbar with the window's own controls.
void setClient(QWidget* clientArea, QWidget* content);
// On a window's first showing: centred on its screen unless placed already,
// and, unless sizeable, kept at the size it is shown with (single border).
void settleOnFirstShow(QWidget* window, bool sizeable);

// Enter (character 13) in a window: in a grid it selects the next column,
// back to the first after the last, and goes on to the grid; in a memo it
// goes on and makes a new line; anywhere else it is swallowed (set to null)
// and the result is true: the window moves the focus to the next field.
bool enterMovesToNextField(QWidget* window, QChar& key);

// Takes the focus from the window's active control, so that the field being
// left runs its exit validation now; an exception raised there (a silent
// abort after a validation message too) comes out of this call.
void clearActiveControl(QWidget* window);

} // namespace talmo::forms
