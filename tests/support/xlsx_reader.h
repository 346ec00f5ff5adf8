#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

namespace talmo::test {

// What a spreadsheet program finds in a workbook's first sheet, read from
// the file's own XML (through unzip): cells with their kind, value and
// number format, the column widths and the frozen rows.
class XlsxReader {
public:
    struct Cell {
        enum Kind { Number, Text, Boolean, Error } kind = Text;
        QString value;  // the number as written, or the text
        QString format; // number format code; "General" when none
        bool bold = false;

        double number() const { return value.toDouble(); }
        // A date cell's date and time (serial days since 30/12/1899).
        QDateTime dateTime() const;
    };

    explicit XlsxReader(const QString& path);

    // Empty when the file was read; else why not.
    QString error() const { return m_error; }
    QStringList sheetNames() const { return m_sheets; }
    // By reference ("A1"); null when the cell is empty.
    const Cell* cell(const QString& ref) const;
    QMap<QString, Cell> cells() const { return m_cells; }
    // The highest row number holding a cell; 0 for an empty sheet.
    int rowCount() const { return m_rows; }
    // Texts (or numbers as written) of a row, columns A onwards, "" where empty.
    QStringList row(int number, int columns) const;
    // Widths set on columns, by 0-based index.
    QMap<int, double> columnWidths() const { return m_widths; }
    int frozenRows() const { return m_frozenRows; }

    // The bytes of one part of the file.
    static QByteArray part(const QString& path, const QString& name, QString* error = nullptr);
    static QString columnName(int index);

private:
    QString m_error;
    QStringList m_sheets;
    QMap<QString, Cell> m_cells;
    QMap<int, double> m_widths;
    int m_rows = 0;
    int m_frozenRows = 0;
};

} // namespace talmo::test
