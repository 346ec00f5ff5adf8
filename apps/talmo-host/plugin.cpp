/*
 * Loads the library and turns its exported names into typed function pointers. The constructor
 * resolves everything up front, so a missing entry stops the start instead of a later click.
 */
#include "plugin.h"

#include <stdexcept>

Plugin::Plugin(const QString& path) : m_library(path)
{
    if (!m_library.load())
        throw std::runtime_error(m_library.errorString().toStdString());
    m_dbSync = resolve<void (*)(void*, void*, void*)>("DBSync");
    m_libExit = resolve<void (*)()>("LibExit");
    m_commissions = resolve<void (*)(void*, unsigned char)>("Ex_F_RComissoesLiquidacaoNovo");
    // The pointers are dropped: this only checks that the layouts exist, and printMirrorInvoices
    // looks them up again by name.
    for (const QString& entry : mirrorInvoiceEntries())
        resolve<void (*)(QObject* const*)>(entry.toLatin1().constData());
}

Plugin::~Plugin()
{
    // Invalidates the stored function pointers, so LibExit has to be called earlier.
    m_library.unload();
}

template <class F>
F Plugin::resolve(const char* name)
{
    // The cast is unchecked: F must match the exported signature exactly.
    auto f = reinterpret_cast<F>(m_library.resolve(name));
    if (!f)
        throw std::runtime_error(QStringLiteral("Entry point %1 missing: %2")
                                     .arg(QLatin1String(name), m_library.errorString())
                                     .toStdString());
    return f;
}

void Plugin::printMirrorInvoices(const char* entry, QObject* const* window) const
{
    // QLibrary::resolve is not const, hence the cast in this const method.
    auto f = reinterpret_cast<void (*)(QObject* const*)>(const_cast<QLibrary&>(m_library).resolve(entry));
    if (!f)
        throw std::runtime_error(QStringLiteral("Entry point %1 missing").arg(QLatin1String(entry)).toStdString());
    f(window);
}

QStringList Plugin::mirrorInvoiceEntries()
{
    return {QStringLiteral("ex_impressao_nota_espelho_varinto"), QStringLiteral("ex_impressao_nota_espelho_korbalen"),
            QStringLiteral("ex_impressaonotaespelhotesma"), QStringLiteral("ex_impressao_nota_espelho_vantorelia"),
            QStringLiteral("ex_impressao_nota_espelho_quemira")};
}
