#pragma once

#include <QMap>
#include <QString>

namespace talmo::test {

// Every file of a folder by name, with a hash of its content: two calls give
// equal maps only when nothing was created, removed or changed.
QMap<QString, QByteArray> folderContents(const QString& folder);

// Copies the files of one folder into another (made when missing).
void copyFolder(const QString& from, const QString& to);

// Overwrites the first page of a table's b-tree in a SQLite file with
// garbage, as a disk fault would: the file still opens, the table does not read.
void corruptTablePage(const QString& file, const QString& table);

} // namespace talmo::test
