#pragma once

#include <QDateTime>
#include <QString>

#include <stdexcept>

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
// The file is written beside `path` and moved into place by commit(): a
// workbook destroyed without commit, or whose commit fails, leaves an earlier
// file at `path` as it was and nothing of its own behind.
class Workbook {
public:
    enum class Style { Plain, Bold };

    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;
    // A cell holds at most this many characters; longer texts are cut.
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

    // Writes the file and moves it into place; the workbook is finished then.
    void commit();

private:
    lxw_worksheet* sheet();
    void check(int error, int row, int column) const;
    void discard() noexcept;

    QString m_path;
    QString m_partPath;
    QByteArray m_tmpDir;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_bold = nullptr;
    lxw_format* m_date = nullptr;
    lxw_format* m_dateTime = nullptr;
};

} // namespace talmo::xlsx
