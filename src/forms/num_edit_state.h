#pragma once

#include <QChar>
#include <QPoint>
#include <QRect>
#include <QString>

namespace talmo::forms {

// The text of a numeric edit with its caret and selection, and the rules by
// which typed characters change it. The control wraps it; kept free of
// widgets so that every rule can be checked on its own.
class NumEditState {
public:
    static constexpr QChar Backspace{8};
    static constexpr QChar Copy{3};
    static constexpr QChar Paste{22};
    static constexpr QChar Cut{24};

    QString text;
    int selStart = 0;  // the caret when nothing is selected
    int selLength = 0;
    int decimals = 2;

    // The digits and the first decimal separator of a text, in order; a
    // leading "-" makes it negative. Anything else is skipped: a text without
    // digits reads 0, and reading never fails.
    static double parse(const QString& text);
    // Rounded to `decimals` places, with or without thousands separators.
    static QString fixedText(double value, int decimals);
    static QString numberText(double value, int decimals);

    double value() const { return parse(text); }
    bool allSelected() const { return selLength == text.size(); }

    struct KeyResult {
        QChar key;         // what the edit still inserts; null when discarded
        bool beep = false; // the key was refused
    };
    // Filters one typed character and applies the sign, separator and
    // decimal-place rules, which may change the text and move the caret.
    KeyResult keyPress(QChar key);

    // keyPress, then what a plain edit does with the character that is left
    // (insertion over the selection, Backspace). Returns whether it beeped.
    bool type(QChar key);

    // A text pasted over the selection, blanks around it ignored: taken
    // whole, with the caret after it, when the edit then holds a number of
    // its kind (a minus only in front, digits, one decimal separator with at
    // most `decimals` places after it and none without decimals); thousands
    // separators that group the pasted digits rightly are dropped, as a value
    // copied from a formatted field carries them. Anything else is refused
    // whole and changes nothing: false.
    bool paste(const QString& clip);
};

// Where the unfocused control draws its formatted text inside its client
// rectangle (the part within its border).
enum class EditBorder { None, Sunken };
struct TextPlacement {
    QRect area;    // filled with the control's colour; text clipped to it
    QPoint origin; // top-left corner of the text
};
TextPlacement placeText(const QRect& client, EditBorder border, Qt::Alignment alignment, int textWidth,
                        int editLeftMargin);

} // namespace talmo::forms
