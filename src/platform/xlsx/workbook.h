#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <stdexcept>

namespace talmo::files {
class SafeFile;
}

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

namespace talmo::xlsx {

// A workbook that could not be written, with the system's reason.
class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// An Excel 2007 workbook of one worksheet, written row after row: each row
// goes to a temporary file once the next one starts, so memory stays flat
// whatever the row count. Rows must be written in ascending order; cells of a
// row in any order.
//
// The file is written beside `path` (after links) and moved into place by
// commit(): a workbook destroyed without commit, or whose commit fails,
// leaves an earlier file at `path` as it was and nothing of its own behind.
// A `path` that is no regular file (a device, a FIFO) is refused at once.
class Workbook {
public:
    enum class Style { Plain, Bold };

    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;
    // A cell holds at most this many characters; longer texts are cut, and
    // counted in cutTexts().
    static constexpr int kMaxTextLength = 32767;
    static constexpr double kDefaultColumnWidth = 8.43;
    static constexpr double kMaxColumnWidth = 255;

    Workbook(const QString& path, const QString& sheetName);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    QString path() const { return m_path; }

    // False, writing nothing, for a value no cell can hold (infinite, NaN).
    bool writeNumber(int row, int column, double value);
    void writeText(int row, int column, const QString& text, Style style = Style::Plain);
    // Shown "dd/mm/yyyy", or "dd/mm/yyyy hh:mm:ss" when it has a time of day.
    // False, writing nothing, for a date before 1900 or after 9999, which no
    // cell can hold as a date.
    bool writeDateTime(int row, int column, const QDateTime& value);
    // The same for a date and a time of day, with no time zone to look up.
    bool writeDateTime(int row, int column, QDate date, QTime time);

    // Width in characters of the default font, at most kMaxColumnWidth; may
    // be set at any time before commit.
    void setColumnWidth(int column, double width);
    // The rows above `rows` stay in view while scrolling.
    void freezeRows(int rows);

    // Texts written cut to kMaxTextLength.
    int cutTexts() const { return m_cutTexts; }

    // Writes the file and moves it into place; the workbook is finished then.
    void commit();

private:
    static QString cellName(int row, int column);
    lxw_worksheet* sheet();
    // The sheet, once the cell is known to be one that may be written now.
    lxw_worksheet* cellOf(int row, int column);
    [[noreturn]] void refuse(int row, int column, const QString& why) const;
    void check(int error, int row, int column) const;
    void discard() noexcept;

    QString m_path;
    std::unique_ptr<files::SafeFile> m_file;
    QByteArray m_tmpDir;
    int m_row = 0;
    int m_cutTexts = 0;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_bold = nullptr;
    lxw_format* m_date = nullptr;
    lxw_format* m_dateTime = nullptr;
};

} // namespace talmo::xlsx
