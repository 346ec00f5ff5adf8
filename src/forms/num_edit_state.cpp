/*
 * Keeps a number as editable text: a typed character or a paste is checked against the caret, the
 * selection and the decimal places before it changes the text. type hands the key to keyPress,
 * which may edit the text and move the caret itself, and then carries out the key that comes back.
 * paste builds its result on a copy and commits it once it passes. parse turns the text into a
 * double, the format module's masks turn a double into text, and placeText is separate drawing
 * arithmetic.
 */
#include "forms/num_edit_state.h"

#include "platform/format/formatter.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace talmo::forms {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString mask(bool grouping, int decimals)
{
    QString m = grouping ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        m += u'.' + QString(decimals, u'0');
    return m;
}

} // namespace

double NumEditState::parse(const QString& text)
{
    const QChar separator = format::decimalSeparator();
    // The leading zero lets an empty text read 0 and ",5" read 0.5. With a comma as decimal
    // separator "-1.234,50" gathers "01234.50" and gives -1234.5, the grouping point being
    // skipped.
    QString work = QStringLiteral("0");
    bool hasSeparator = false;
    for (QChar c : text) {
        if (isDigit(c)) {
            work += c;
        } else if (c == separator && !hasSeparator) {
            work += u'.';
            hasSeparator = true;
        }
    }
    if (work.endsWith(u'.'))
        work += u'0';
    double value = work.toDouble();
    // Hundreds of pasted digits: the largest number, never a text that no longer reads back.
    if (!std::isfinite(value))
        value = std::numeric_limits<double>::max();
    if (work != QLatin1String("0") && text.startsWith(u'-'))
        value = -value;
    return value;
}

QString NumEditState::fixedText(double value, int decimals)
{
    return format::formatFloat(mask(false, decimals), value);
}

QString NumEditState::numberText(double value, int decimals)
{
    return format::formatFloat(mask(true, decimals), value);
}

NumEditState::KeyResult NumEditState::keyPress(QChar key)
{
    const QChar separator = format::decimalSeparator();
    if (key == u'.' || key == u',')
        key = separator;
    const bool accepted = isDigit(key) || key == u'-' || key == separator || key == Backspace || key == Copy
                          || key == Paste || key == Cut;
    if (!accepted)
        return {QChar(), true};
    // Nothing goes in front of the minus sign but another minus.
    if (value() < 0 && selStart == 0 && selLength == 0 && key != u'-')
        return {QChar(), true};
    if (key == separator && decimals == 0)
        return {QChar(), true};

    // Over a full selection, which an empty text also counts as, the minus is inserted; otherwise
    // it toggles the sign and is used up here. "12" with the caret at 1 becomes "-12" with the
    // caret at 2, and a zero value stays as it is.
    if (key == u'-') {
        if (allSelected())
            return {key, false};
        const double v = value();
        const qsizetype before = text.size();
        if (v > 0)
            text.prepend(u'-');
        else if (v < 0)
            text.remove(0, 1);
        selStart = std::max(0, selStart + int(text.size() - before));
        selLength = 0;
        return {QChar(), false};
    }

    if (key == separator) {
        const qsizetype at = text.indexOf(separator);
        if (at >= 0 && !allSelected()) {
            selStart = int(at) + 1;
            selLength = 0;
            return {QChar(), false};
        }
        // Digits behind the new separator may not exceed the decimal places: with two of them,
        // "12345" and the caret at 1 is cut to "123" and then reads "1,23".
        if (!allSelected() && selStart + decimals < text.size()) {
            text.truncate(selStart + decimals);
            selLength = 0;
        }
        return {key, false};
    }

    if (isDigit(key)) {
        const qsizetype at = text.indexOf(separator);
        // With the places full, "1,23" and the caret at 2 loses its 3 and a typed 9 gives "1,92";
        // at the end of the text there is nothing to push out, so the digit is refused.
        if (at >= 0 && selStart > at && text.size() - at - 1 >= decimals && selLength == 0) {
            if (selStart < text.size())
                text.chop(1); // the typed digit takes the place of the last decimal
            else
                return {QChar(), true};
        }
    }
    return {key, false};
}

bool NumEditState::type(QChar key)
{
    const KeyResult r = keyPress(key);
    if (r.key.isNull())
        return r.beep;
    if (r.key == Backspace) {
        if (selLength > 0) {
            text.remove(selStart, selLength);
        } else if (selStart > 0) {
            text.remove(selStart - 1, 1);
            --selStart;
        }
    } else if (r.key != Copy && r.key != Paste && r.key != Cut) {
        text.replace(selStart, selLength, r.key);
        ++selStart;
    }
    selLength = 0;
    return r.beep;
}

namespace {

// The pasted digits without their thousands separators, when those stand
// every three digits of the whole part; null otherwise.
QString ungrouped(const QString& number, QChar separator, QChar group)
{
    const qsizetype end = number.indexOf(separator) < 0 ? number.size() : number.indexOf(separator);
    const QString whole = number.left(end);
    if (!whole.contains(group))
        return number;
    const QStringList parts = whole.split(group);
    // "1.234.567" passes as 1, 234 and 567; ".234" and "1234.567" fail on their first group.
    if (parts.front().isEmpty() || parts.front().size() > 3)
        return {};
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (parts[i].size() != 3)
            return {};
    return parts.join(QString()) + number.mid(end);
}

} // namespace

bool NumEditState::paste(const QString& clip)
{
    const QChar separator = format::decimalSeparator();
    QString number = clip.trimmed();
    const bool negative = number.startsWith(u'-');
    if (negative)
        number.remove(0, 1);
    number = ungrouped(number, separator, format::thousandSeparator());
    bool digits = false;
    for (QChar c : number) {
        if (!isDigit(c) && c != separator)
            return false;
        digits = digits || isDigit(c);
    }
    // An empty clip, a lone separator and the null text from ungrouped all end here.
    if (!digits)
        return false;
    const QString inserted = (negative ? QStringLiteral("-") : QString()) + number;
    QString result = text;
    result.replace(selStart, selLength, inserted);
    // The whole result must read as typed keys would have left it.
    const qsizetype minus = result.lastIndexOf(u'-');
    const qsizetype at = result.indexOf(separator);
    // Pasting 3 at the end of "1,25" with two places would make three, so it is refused;
    // lastIndexOf makes a second minus count as misplaced too.
    if (minus > 0 || (at >= 0 && (decimals == 0 || result.indexOf(separator, at + 1) >= 0 || result.size() - at - 1 > decimals)))
        return false;
    text = result;
    selStart += int(inserted.size());
    selLength = 0;
    return true;
}

TextPlacement placeText(const QRect& client, EditBorder border, Qt::Alignment alignment, int textWidth,
                        int editLeftMargin)
{
    TextPlacement p{client, QPoint()};
    const int inset = border == EditBorder::None ? 0 : 1;
    const int leftMargin = inset + editLeftMargin;
    // Right edges as the window system counts them: one past the last pixel.
    const int areaRight = p.area.x() + p.area.width();
    // For a client 100 wide at x 0, a sunken border, a margin of 2 and text 30 wide, x is 3 at the
    // left, 66 at the right and 35 in the centre.
    int x = client.x() + leftMargin;
    if (alignment & Qt::AlignRight)
        x = areaRight - textWidth - leftMargin - 1;
    else if (alignment & Qt::AlignHCenter)
        x = (p.area.x() + areaRight - textWidth) / 2;
    p.origin = QPoint(x, client.y() + inset);
    return p;
}

} // namespace talmo::forms
