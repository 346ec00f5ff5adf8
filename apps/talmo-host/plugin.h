/*
 * Gives the host typed calls into a library loaded at run time. An object either holds resolved
 * pointers or fails to construct, so the inline wrappers call them without a null check.
 */
#pragma once

#include <QLibrary>
#include <QString>

class QObject;
class QSqlDatabase;

// The loaded plug-in and its eight entry points.
class Plugin {
public:
    explicit Plugin(const QString& path);
    ~Plugin();

    // Only the middle argument is used by this host.
    void DBSync(QSqlDatabase* handle) const { m_dbSync(nullptr, handle, nullptr); }
    void LibExit() const { m_libExit(); }
    void openCommissions(bool modal) const { m_commissions(nullptr, modal ? 1 : 0); }
    // Layout by entry name, e.g. "ex_impressao_nota_espelho_varinto".
    void printMirrorInvoices(const char* entry, QObject* const* window) const;

    static QStringList mirrorInvoiceEntries();

private:
    template <class F>
    F resolve(const char* name);

    QLibrary m_library;
    void (*m_dbSync)(void*, void*, void*) = nullptr;
    void (*m_libExit)() = nullptr;
    void (*m_commissions)(void*, unsigned char) = nullptr;
};
