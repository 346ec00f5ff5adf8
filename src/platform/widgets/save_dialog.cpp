/*
 * Asks for a file name in a modal save dialog and keeps the answer as the start of the next run.
 * Cancelling leaves the stored name unchanged.
 */
#include "platform/widgets/save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

namespace talmo::widgets {

bool SaveDialog::Execute()
{
    QWidget* owner = nullptr;
    // The parent need not be a widget, so the climb goes on to the nearest ancestor that is;
    // without one the dialog has no parent window.
    for (QObject* o = parent(); o && !owner; o = o->parent())
        owner = qobject_cast<QWidget*>(o);
    QFileDialog dialog(owner ? owner->window() : nullptr);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(m_defaultExt);
    if (!m_filter.isEmpty())
        dialog.setNameFilter(m_filter);
    if (!m_fileName.isEmpty()) {
        const QFileInfo start(m_fileName);
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    m_fileName = dialog.selectedFiles().constFirst();
    return true;
}

} // namespace talmo::widgets
