/*
 * Edits the text of a date in place at a fixed ten characters: a digit overwrites what stands at
 * the cursor and erasing puts a blank back, so the slashes stay at positions 2 and 5. A digit or
 * an erasure first settles the fresh flag and the selection, then acts at the cursor. date() hands
 * the text to parse only once no blank is left in it.
 */
#include "platform/widgets/date_entry.h"

#include <QRegularExpression>

namespace talmo::widgets {

namespace {

const QString kFormat = QStringLiteral("dd/MM/yyyy");

bool isSeparatorPlace(int i)
{
    return i == 2 || i == 5;
}

bool isSeparator(QChar c)
{
    return c == u'/' || c == u'.' || c == u'-';
}

} // namespace

QString DateEntry::blank()
{
    return QStringLiteral("__/__/____");
}

QString DateEntry::textOf(const QDate& date)
{
    return date.isValid() ? date.toString(kFormat) : blank();
}

QDate DateEntry::parse(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{2})[/.-]?(\\d{2})[/.-]?(\\d{4})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    // The pattern checks only the shape; QDate decides whether the day exists, so 31/02/2026
    // matches and still comes back invalid.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QDate DateEntry::date() const
{
    return isComplete() ? parse(text) : QDate();
}

void DateEntry::clearSelection()
{
    for (int i = selStart; i < selStart + selLength && i < kLength; ++i)
        if (!isSeparatorPlace(i))
            text[i] = kBlank;
    cursor = selStart;
    selLength = 0;
}

bool DateEntry::type(QChar c)
{
    if (c.isDigit()) {
        if (fresh || (selStart == 0 && selLength >= kLength)) {
            text = blank();
            cursor = 0;
            selLength = 0;
        } else if (selLength > 0) {
            clearSelection();
        }
        fresh = false;
        if (isSeparatorPlace(cursor))
            ++cursor;
        if (cursor >= kLength)
            return false;
        text[cursor] = c;
        ++cursor;
        if (isSeparatorPlace(cursor))
            ++cursor;
        return true;
    }
    if (!isSeparator(c) || fresh)
        return false;
    selLength = 0;
    // One digit of the day or the month, then the separator: that digit with a zero before it.
    if ((cursor == 1 || cursor == 4) && text[cursor - 1] != kBlank && text[cursor] == kBlank) {
        // With "1_/__/____" and the cursor at 1, the digit is copied to position 1, a zero takes
        // position 0 and the cursor lands on 3, past the slash.
        text[cursor] = text[cursor - 1];
        text[cursor - 1] = u'0';
        cursor += 2;
        return true;
    }
    if (isSeparatorPlace(cursor)) {
        ++cursor;
        return true;
    }
    // Right after a slash the digits already stepped over.
    return cursor == 3 || cursor == 6;
}

void DateEntry::backspace()
{
    fresh = false;
    if (selLength > 0) {
        clearSelection();
        return;
    }
    int i = cursor - 1;
    // From cursor 3 the character before is a slash, so the digit at 1 is blanked and the cursor
    // goes there.
    if (i >= 0 && isSeparatorPlace(i))
        --i;
    if (i < 0)
        return;
    text[i] = kBlank;
    cursor = i;
}

void DateEntry::deleteForward()
{
    fresh = false;
    if (selLength > 0) {
        clearSelection();
        return;
    }
    int i = cursor;
    if (isSeparatorPlace(i))
        ++i;
    if (i < kLength)
        text[i] = kBlank;
}

} // namespace talmo::widgets
