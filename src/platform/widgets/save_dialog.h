#pragma once

#include <QObject>
#include <QString>

namespace talmo::widgets {

// A window's save-file component: asks for the name of a file to write.
class SaveDialog : public QObject {
    Q_OBJECT
public:
    explicit SaveDialog(QObject* parent = nullptr) : QObject(parent) {}

    // Added to a name typed without an extension (no dot).
    QString defaultExt() const { return m_defaultExt; }
    void setDefaultExt(const QString& extension) { m_defaultExt = extension; }
    // The name chosen last, and the one the dialog starts from.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& name) { m_fileName = name; }
    // Filters such as "Planilhas (*.xlsx)", separated by ";;"; empty: every file.
    QString filter() const { return m_filter; }
    void setFilter(const QString& filter) { m_filter = filter; }

    // Shows the dialog modally over the owning window; false when cancelled.
    // Replacing an existing file is left to the caller to confirm.
    bool Execute();

private:
    QString m_defaultExt;
    QString m_fileName;
    QString m_filter;
};

} // namespace talmo::widgets
