#include "forms/sheet_export.h"

#include "platform/db/date_text.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/xlsx/workbook.h"

#include <QScopeGuard>

#include <algorithm>
#include <charconv>
#include <vector>

namespace talmo::forms {

namespace {

using db::Field;
using db::FieldType;
using xlsx::Workbook;

// A cell shows 15 significant digits; a longer integer would come back changed.
constexpr qint64 kLargestExactInteger = 999'999'999'999'999;
constexpr int kProgressEvery = 512;
// What "dd/mm/yyyy" and "dd/mm/yyyy hh:mm:ss" need in the default font.
constexpr double kDateWidth = 11;
constexpr double kDateTimeWidth = 19;

bool writeInteger(Workbook& book, int row, int column, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort: {
        const qint64 n = v.toLongLong();
        if (n > kLargestExactInteger || n < -kLargestExactInteger)
            return false;
        return book.writeNumber(row, column, double(n));
    }
    case QMetaType::ULongLong: {
        const quint64 n = v.toULongLong();
        return n <= quint64(kLargestExactInteger) && book.writeNumber(row, column, double(n));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return book.writeNumber(row, column, v.toDouble());
    default:
        return false;
    }
}

bool writeFloat(Workbook& book, int row, int column, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return book.writeNumber(row, column, v.toDouble());
    default:
        return false;
    }
}

// False when the value is no date a cell can hold; `hasTime` tells whether it
// carries a time of day.
bool writeDate(Workbook& book, int row, int column, const Field& field, const QVariant& v, bool& hasTime)
{
    QDate date;
    QTime time(0, 0);
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        date = dt.date();
        time = dt.time();
        break;
    }
    case QMetaType::QDate:
        date = v.toDate();
        break;
    case QMetaType::QString:
        if (db::readDateText(*static_cast<const QString*>(v.constData()), date, time))
            break;
        [[fallthrough]];
    default:
        try {
            const QDateTime dt = field.asDateTime();
            date = dt.date();
            time = dt.time();
        } catch (const db::DatabaseError&) {
            return false; // a stored text that is no date: written as it is
        }
    }
    hasTime = time != QTime(0, 0);
    return book.writeDateTime(row, column, date, time);
}

// The length of the text a field shows for a value written as a number or
// a date, counted without building the text where that is cheap.
qsizetype textLength(const QVariant& v, FieldType type, bool writtenAsDate, bool hasTime)
{
    if (writtenAsDate)
        return hasTime ? 19 : 10; // "dd/mm/yyyy hh:nn:ss"
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        // Counted by hand: the integer std::to_chars has an inline static
        // table that would keep the plug-in mapped after it is unloaded.
        const bool negative = v.typeId() != QMetaType::ULongLong && v.toLongLong() < 0;
        quint64 n = v.typeId() == QMetaType::ULongLong ? v.toULongLong()
                    : negative ? 0 - quint64(v.toLongLong())
                               : quint64(v.toLongLong());
        qsizetype length = negative ? 2 : 1;
        while (n >= 10) {
            n /= 10;
            ++length;
        }
        return length;
    }
    case QMetaType::Double: {
        // The shortest of 15 significant digits, as the field shows it; an
        // exponent is spelt out by the field, so that one is built.
        char digits[32];
        const auto r = std::to_chars(digits, digits + sizeof digits, v.toDouble(), std::chars_format::general, 15);
        if (r.ec == std::errc() && std::find(digits, r.ptr, 'e') == r.ptr)
            return r.ptr - digits;
        break;
    }
    default:
        break;
    }
    return Field::textOf(v, type).size();
}

struct Column {
    Field* field;
    double width = Workbook::kDefaultColumnWidth;
    bool widened = false;

    void widen(double to)
    {
        width = to;
        widened = true;
    }
};

} // namespace

int writeSheet(db::Query& query, Workbook& book, const SheetExportOptions& options)
{
    if (!query.isActive())
        throw db::DatabaseError(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(query.objectName()));
    const int count = options.columns == 0 ? query.fieldCount() : options.columns;
    if (count < 0 || count > query.fieldCount())
        query.field(count < 0 ? count : count - 1); // the data set's own error, before anything is written
    if (count > Workbook::kMaxColumns)
        throw xlsx::WorkbookError(QStringLiteral("A consulta tem %1 colunas; uma planilha comporta no máximo %2.")
                                      .arg(count)
                                      .arg(Workbook::kMaxColumns));
    // Reads every row now: the types of the columns are settled before the
    // first cell is written, and the progress knows its end.
    const int total = query.recordCount();
    if (total > Workbook::kMaxRows - 1)
        throw xlsx::WorkbookError(QStringLiteral("A consulta tem %1 linhas; uma planilha comporta no máximo %2.")
                                      .arg(total)
                                      .arg(Workbook::kMaxRows - 1));

    std::vector<Column> columns;
    columns.reserve(size_t(count));
    for (int k = 0; k < count; ++k) {
        Column c{&query.field(k)};
        const QString title = c.field->displayName();
        book.writeText(0, k, title, Workbook::Style::Bold);
        if (options.fitWidths && c.width < title.size())
            c.widen(title.size() + 3);
        columns.push_back(c);
    }
    book.freezeRows(1);

    const int position = query.recNo();
    const auto restore = qScopeGuard([&query, position] {
        try {
            if (position > 0)
                query.moveTo(position - 1);
        } catch (const std::exception&) {
            // The rows are gone (the query closed meanwhile): no row to go back to.
        }
    });

    int written = 0;
    std::vector<bool> timeOfDay(size_t(count), false);
    for (query.first(); !query.eof(); query.next()) {
        const int row = written + 1;
        for (int k = 0; k < count; ++k) {
            Column& c = columns[size_t(k)];
            const QVariant v = c.field->value();
            if (v.isNull())
                continue;
            const FieldType type = c.field->dataType();
            bool done = false;
            bool hasTime = false;
            switch (type) {
            case FieldType::Integer:
                done = writeInteger(book, row, k, v);
                break;
            case FieldType::Float:
                done = writeFloat(book, row, k, v);
                break;
            case FieldType::DateTime:
                done = writeDate(book, row, k, *c.field, v, hasTime);
                if (done && hasTime)
                    timeOfDay[size_t(k)] = true;
                break;
            default:
                break;
            }
            QString text;
            if (!done) {
                text = Field::textOf(v, type);
                book.writeText(row, k, text);
            }
            if (options.fitWidths) {
                const qsizetype length =
                    done ? textLength(v, type, type == FieldType::DateTime, hasTime) : text.size();
                if (c.width < length)
                    c.widen(double(length) + 10);
            }
        }
        ++written;
        if (options.progress && written % kProgressEvery == 0)
            options.progress(written, total);
    }
    if (options.progress)
        options.progress(written, total);

    for (int k = 0; k < count; ++k) {
        Column& c = columns[size_t(k)];
        if (!options.fitWidths && c.field->dataType() == FieldType::DateTime)
            c.widen(timeOfDay[size_t(k)] ? kDateTimeWidth : kDateWidth);
        if (c.widened)
            book.setColumnWidth(k, c.width);
    }
    return written;
}

} // namespace talmo::forms
