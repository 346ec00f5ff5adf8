#pragma once

#include "platform/xlsx/workbook.h"

#include <QObject>
#include <memory>

namespace talmo::xlsx {

// A window's spreadsheet file component: the file its workbooks are written
// to, in the Excel 2007 format.
class XlsFile : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString& path) { m_fileName = path; }

    // A workbook of one sheet for the file; the file appears at its commit.
    std::unique_ptr<Workbook> create(const QString& sheetName) const
    {
        return std::make_unique<Workbook>(m_fileName, sheetName);
    }

private:
    QString m_fileName;
};

} // namespace talmo::xlsx
