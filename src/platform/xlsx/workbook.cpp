#include "platform/xlsx/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace talmo::xlsx {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A new, empty file beside the target, hidden, with a name nobody else has.
QString createPartFile(const QFileInfo& target)
{
    const QDir dir = target.absoluteDir();
    // Short enough for the folder whatever the target's name is.
    const QString base = target.fileName().left(120);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = dir.filePath(QStringLiteral(".%1.%2.part")
                                              .arg(base)
                                              .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!QFileInfo::exists(name))
            throw WorkbookError(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                    .arg(QDir::toNativeSeparators(target.filePath()), file.errorString()));
    }
    throw WorkbookError(QStringLiteral("Não foi possível criar o arquivo %1").arg(QDir::toNativeSeparators(target.filePath())));
}

// The written bytes reach the disk before the file takes the target's name.
void syncToDisk(const QString& path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

lxw_format* numberFormat(lxw_workbook* book, const char* code)
{
    lxw_format* f = workbook_add_format(book);
    format_set_num_format(f, code);
    return f;
}

} // namespace

Workbook::Workbook(const QString& path, const QString& sheetName) : m_path(path)
{
    const QFileInfo target(path);
    if (target.isDir())
        throw WorkbookError(QStringLiteral("Não foi possível criar o arquivo %1: é uma pasta")
                                .arg(QDir::toNativeSeparators(path)));
    m_partPath = createPartFile(target);
    // The rows wait on the target's disk, where the room is needed anyway,
    // and not in a temporary folder that may live in memory.
    m_tmpDir = QFile::encodeName(target.absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_tmpDir.data();
    m_book = workbook_new_opt(QFile::encodeName(m_partPath).constData(), &options);
    if (m_book)
        m_sheet = workbook_add_worksheet(m_book, sheetName.toUtf8().constData());
    if (!m_sheet) {
        const int error = errno;
        discard();
        throw WorkbookError(QStringLiteral("Não foi possível criar a planilha \"%1\" do arquivo %2: %3")
                                .arg(sheetName, QDir::toNativeSeparators(path), systemReason(error)));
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

void Workbook::discard() noexcept
{
    if (m_book) {
        lxw_workbook_free(m_book);
        m_book = nullptr;
        m_sheet = nullptr;
    }
    if (!m_partPath.isEmpty()) {
        QFile::remove(m_partPath);
        m_partPath.clear();
    }
}

lxw_worksheet* Workbook::sheet()
{
    if (!m_sheet)
        throw WorkbookError(QStringLiteral("O arquivo %1 já foi gravado").arg(QDir::toNativeSeparators(m_path)));
    return m_sheet;
}

void Workbook::check(int error, int row, int column) const
{
    if (error == LXW_NO_ERROR)
        return;
    char cell[32] = {};
    if (row >= 0 && row < kMaxRows && column >= 0 && column < kMaxColumns)
        lxw_rowcol_to_cell(cell, lxw_row_t(row), lxw_col_t(column));
    else
        std::snprintf(cell, sizeof cell, "R%dC%d", row + 1, column + 1);
    throw WorkbookError(QStringLiteral("Não foi possível gravar a célula %1 do arquivo %2: %3")
                            .arg(QLatin1String(cell), QDir::toNativeSeparators(m_path),
                                 QString::fromUtf8(lxw_strerror(lxw_error(error)))));
}

bool Workbook::writeNumber(int row, int column, double value)
{
    lxw_worksheet* s = sheet();
    if (!std::isfinite(value))
        return false;
    check(worksheet_write_number(s, lxw_row_t(row), lxw_col_t(column), value, nullptr), row, column);
    return true;
}

void Workbook::writeText(int row, int column, const QString& text, Style style)
{
    lxw_worksheet* s = sheet();
    qsizetype length = text.size();
    if (length > kMaxTextLength) {
        length = kMaxTextLength;
        if (text.at(length - 1).isHighSurrogate())
            --length;
    }
    const QByteArray utf8 = QStringView(text).first(length).toUtf8();
    check(worksheet_write_string(s, lxw_row_t(row), lxw_col_t(column), utf8.constData(),
                                 style == Style::Bold ? m_bold : nullptr),
          row, column);
}

bool Workbook::writeDateTime(int row, int column, const QDateTime& value)
{
    return writeDateTime(row, column, value.date(), value.time());
}

bool Workbook::writeDateTime(int row, int column, QDate date, QTime time)
{
    lxw_worksheet* s = sheet();
    if (!date.isValid() || date.year() < 1900 || date.year() > 9999)
        return false;
    if (!time.isValid())
        time = QTime(0, 0);
    lxw_datetime dt{date.year(), date.month(), date.day(), time.hour(), time.minute(),
                    time.second() + time.msec() / 1000.0};
    const bool midnight = time.hour() == 0 && time.minute() == 0 && time.second() == 0 && time.msec() == 0;
    check(worksheet_write_datetime(s, lxw_row_t(row), lxw_col_t(column), &dt, midnight ? m_date : m_dateTime), row,
          column);
    return true;
}

void Workbook::setColumnWidth(int column, double width)
{
    lxw_worksheet* s = sheet();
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
    errno = 0;
    const lxw_error closed = workbook_close(m_book);
    const int reason = errno;
    m_book = nullptr;
    m_sheet = nullptr;
    const QString target = QDir::toNativeSeparators(m_path);
    if (closed != LXW_NO_ERROR) {
        QString why = QString::fromUtf8(lxw_strerror(closed));
        if (reason != 0)
            why += QStringLiteral(" (%1)").arg(systemReason(reason));
        discard();
        throw WorkbookError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(target, why));
    }
    // A replaced file keeps who may read it.
    if (QFileInfo::exists(m_path))
        QFile::setPermissions(m_partPath, QFile::permissions(m_path));
    syncToDisk(m_partPath);
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(m_partPath).toStdString(), QFile::encodeName(m_path).toStdString(),
                            error);
    if (error) {
        discard();
        throw WorkbookError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                .arg(target, QString::fromLocal8Bit(error.message())));
    }
    m_partPath.clear();
}

} // namespace talmo::xlsx
