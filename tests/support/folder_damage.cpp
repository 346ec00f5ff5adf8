/*
 * Fingerprints, copies and damages folders on disk, so that a test can compare a folder before and
 * after an operation. The functions share no state. Copying and corrupting throw
 * std::runtime_error on failure, while a fingerprint records an entry it cannot open and goes on.
 */
#include "support/folder_damage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace talmo::test {

QMap<QString, QByteArray> folderContents(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            // The entry still gets a key, so its creation or removal shows when two maps are
            // compared.
            contents[name] = "(unreadable)";
            continue;
        }
        contents[name] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    }
    return contents;
}

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files | QDir::Hidden)) {
        // QFile::copy does not overwrite, so an earlier file of that name has to go first.
        QFile::remove(QDir(to).filePath(name));
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name)))
            throw std::runtime_error(("cannot copy " + name).toStdString());
    }
}

void corruptTablePage(const QString& file, const QString& table)
{
    qint64 pageSize = 0;
    qint64 rootPage = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "corrupt-table-page");
        db.setDatabaseName(file);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery q(db);
        if (!q.exec("PRAGMA page_size") || !q.next())
            throw std::runtime_error(q.lastError().text().toStdString());
        pageSize = q.value(0).toLongLong();
        q.prepare("SELECT rootpage FROM sqlite_master WHERE name = ?");
        q.addBindValue(table);
        if (!q.exec() || !q.next())
            throw std::runtime_error(("no table " + table).toStdString());
        rootPage = q.value(0).toLongLong();
        // The query lets go of its statement before the connection closes, and both handles are
        // gone before removeDatabase.
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase("corrupt-table-page");
    QFile f(file);
    // SQLite numbers pages from 1: root page 5 with 4096-byte pages starts at 4 * 4096 = 16384.
    if (!f.open(QIODevice::ReadWrite) || !f.seek((rootPage - 1) * pageSize)
        || f.write(QByteArray(pageSize, '\xA5')) != pageSize)
        throw std::runtime_error(("cannot corrupt " + file).toStdString());
}

} // namespace talmo::test
