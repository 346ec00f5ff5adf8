/*
 * Writes a one-sheet workbook through libxlsxwriter into a part file, which takes the target's
 * place only on commit. The constructor opens the part file, the book and the sheet, and the write
 * methods then pass through shared checks that the workbook is still open and the cell may be
 * written. Library errors become WorkbookError with the cell and file named. Commit closes the
 * book first and moves the file second; any failure there discards both.
 */
#include "platform/xlsx/workbook.h"

#include "platform/files/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace talmo::xlsx {

namespace {

// The format belongs to the book and is freed with it, so the pointers kept in the members must
// not be used after the book is closed.
lxw_format* numberFormat(lxw_workbook* book, const char* code)
{
    lxw_format* f = workbook_add_format(book);
    format_set_num_format(f, code);
    return f;
}

} // namespace

Workbook::Workbook(const QString& path, const QString& sheetName) : m_path(path)
{
    try {
        m_file = std::make_unique<files::SafeFile>(path);
    } catch (const files::FileError& e) {
        throw WorkbookError(e.message());
    }
    // The rows wait on the target's disk, where the room is needed anyway,
    // and not in a temporary folder that may live in memory.
    m_tmpDir = QFile::encodeName(QFileInfo(m_file->partPath()).absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_tmpDir.data();
    m_book = workbook_new_opt(QFile::encodeName(m_file->partPath()).constData(), &options);
    if (!m_book) {
        discard();
        throw WorkbookError(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                .arg(QDir::toNativeSeparators(path), files::systemReason(ENOMEM)));
    }
    const QByteArray name = sheetName.toUtf8();
    // A blank name is caught before the library sees it; the code assigned here only marks the
    // failure, since the message below supplies its own text.
    const lxw_error invalid = sheetName.trimmed().isEmpty()
                                  ? LXW_ERROR_NULL_PARAMETER_IGNORED
                                  : workbook_validate_sheet_name(m_book, name.constData());
    if (invalid != LXW_NO_ERROR) {
        // A destructor does not run for an object whose constructor throws, so the raw book
        // pointer has to be freed by hand before each throw from here on.
        discard();
        throw WorkbookError(QStringLiteral("Nome de planilha inválido \"%1\": %2")
                                .arg(sheetName, sheetName.trimmed().isEmpty()
                                                    ? QStringLiteral("o nome não pode ficar em branco")
                                                    : QString::fromUtf8(lxw_strerror(invalid))));
    }
    // Cleared so that a stale value from an earlier call is not reported as the reason; if the
    // library sets none, lack of memory is assumed.
    errno = 0;
    m_sheet = workbook_add_worksheet(m_book, name.constData());
    if (!m_sheet) {
        const int error = errno != 0 ? errno : ENOMEM;
        discard();
        throw WorkbookError(QStringLiteral("Não foi possível criar a planilha \"%1\" do arquivo %2: %3")
                                .arg(sheetName, QDir::toNativeSeparators(path), files::systemReason(error)));
    }
    m_bold = workbook_add_format(m_book);
    format_set_bold(m_bold);
    m_date = numberFormat(m_book, "dd/mm/yyyy");
    m_dateTime = numberFormat(m_book, "dd/mm/yyyy hh:mm:ss");
}

Workbook::~Workbook()
{
    discard();
}

// Frees the book without writing it out, then drops the part file the book was meant for. Both
// steps accept null, so a second call, or the destructor after a commit, does nothing.
void Workbook::discard() noexcept
{
    if (m_book) {
        lxw_workbook_free(m_book);
        m_book = nullptr;
        m_sheet = nullptr;
    }
    m_file.reset();
}

// The sheet pointer doubles as the open flag: commit and discard null it, and every later write
// ends here with an exception.
lxw_worksheet* Workbook::sheet()
{
    if (!m_sheet)
        throw WorkbookError(QStringLiteral("O arquivo %1 já foi gravado").arg(QDir::toNativeSeparators(m_path)));
    return m_sheet;
}

// Row 0, column 0 gives "A1". Outside the sheet's limits there is no such name, so row 1048576,
// column 0 gives "R1048577C1".
QString Workbook::cellName(int row, int column)
{
    char cell[32] = {};
    if (row >= 0 && row < kMaxRows && column >= 0 && column < kMaxColumns)
        lxw_rowcol_to_cell(cell, lxw_row_t(row), lxw_col_t(column));
    else
        std::snprintf(cell, sizeof cell, "R%dC%d", row + 1, column + 1);
    return QString::fromLatin1(cell);
}

void Workbook::refuse(int row, int column, const QString& why) const
{
    throw WorkbookError(QStringLiteral("Não foi possível gravar a célula %1 do arquivo %2: %3")
                            .arg(cellName(row, column), QDir::toNativeSeparators(m_path), why));
}

lxw_worksheet* Workbook::cellOf(int row, int column)
{
    lxw_worksheet* s = sheet();
    // Said here: the library would only say "index out of range" for both.
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        refuse(row, column, QStringLiteral("uma planilha tem no máximo 1.048.576 linhas e 16.384 colunas"));
    // An equal row passes, which is what lets the cells of one row come in any order. Earlier rows
    // have already left memory and cannot be reopened.
    if (row < m_row)
        refuse(row, column, QStringLiteral("as linhas são gravadas em ordem, e a linha %1 já foi gravada")
                                .arg(m_row + 1));
    m_row = row;
    return s;
}

void Workbook::check(int error, int row, int column) const
{
    if (error != LXW_NO_ERROR)
        refuse(row, column, QString::fromUtf8(lxw_strerror(lxw_error(error))));
}

bool Workbook::writeNumber(int row, int column, double value)
{
    // Asked first so that a finished workbook throws even for a value that would be turned down. A
    // refused value returns before cellOf, so it does not advance the current row.
    sheet();
    if (!std::isfinite(value))
        return false;
    check(worksheet_write_number(cellOf(row, column), lxw_row_t(row), lxw_col_t(column), value, nullptr), row,
          column);
    return true;
}

void Workbook::writeText(int row, int column, const QString& text, Style style)
{
    lxw_worksheet* s = cellOf(row, column);
    qsizetype length = text.size();
    const bool cut = length > kMaxTextLength;
    if (cut) {
        length = kMaxTextLength;
        // A character outside the basic plane takes two UTF-16 units. If the cut falls between
        // them, the first half is dropped too, leaving 32766 units and no broken character.
        if (text.at(length - 1).isHighSurrogate())
            --length;
    }
    const QByteArray utf8 = QStringView(text).first(length).toUtf8();
    check(worksheet_write_string(s, lxw_row_t(row), lxw_col_t(column), utf8.constData(),
                                 style == Style::Bold ? m_bold : nullptr),
          row, column);
    // Counted only after the write succeeded, since check throws otherwise.
    if (cut)
        ++m_cutTexts;
}

bool Workbook::writeDateTime(int row, int column, const QDateTime& value)
{
    return writeDateTime(row, column, value.date(), value.time());
}

bool Workbook::writeDateTime(int row, int column, QDate date, QTime time)
{
    sheet();
    if (!date.isValid() || date.year() < 1900 || date.year() > 9999)
        return false;
    // A missing time counts as midnight, so the cell shows the date alone.
    if (!time.isValid())
        time = QTime(0, 0);
    // Milliseconds go in as a fraction: 7 s and 250 ms become 7.25.
    lxw_datetime dt{date.year(), date.month(), date.day(), time.hour(), time.minute(),
                    time.second() + time.msec() / 1000.0};
    const bool midnight = time.hour() == 0 && time.minute() == 0 && time.second() == 0 && time.msec() == 0;
    check(worksheet_write_datetime(cellOf(row, column), lxw_row_t(row), lxw_col_t(column), &dt,
                                   midnight ? m_date : m_dateTime),
          row, column);
    return true;
}

void Workbook::setColumnWidth(int column, double width)
{
    lxw_worksheet* s = sheet();
    if (column < 0 || column >= kMaxColumns)
        refuse(0, column, QStringLiteral("uma planilha tem no máximo 16.384 colunas"));
    // A width of 300 is stored as 255. A column has no row of its own, so an error names its first
    // cell, such as C1 for column 2.
    check(worksheet_set_column(s, lxw_col_t(column), lxw_col_t(column), std::min(width, kMaxColumnWidth), nullptr),
          0, column);
}

void Workbook::freezeRows(int rows)
{
    worksheet_freeze_panes(sheet(), lxw_row_t(rows), 0);
}

void Workbook::commit()
{
    sheet();
    const QString target = QDir::toNativeSeparators(m_path);
    auto failed = [&](const QString& why) {
        discard();
        throw WorkbookError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(target, why));
    };
    errno = 0;
    const lxw_error closed = workbook_close(m_book);
    // Read at once, before another call can overwrite it.
    const int reason = errno;
    // workbook_close frees the book even when it fails, so the pointers are nulled before discard
    // could free it a second time.
    m_book = nullptr;
    m_sheet = nullptr;
    if (closed != LXW_NO_ERROR) {
        QString why = QString::fromUtf8(lxw_strerror(closed));
        if (reason != 0)
            why += QStringLiteral(" (%1)").arg(files::systemReason(reason));
        failed(why);
    }
    try {
        m_file->commit();
    } catch (const files::FileError& e) {
        discard();
        throw WorkbookError(e.message());
    }
    m_file.reset();
}

} // namespace talmo::xlsx
