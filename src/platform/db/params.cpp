/*
 * Finds statement parameters by name, gives them a type from the value they are set to, and
 * carries their values over when the statement text changes.
 */
#include "platform/db/params.h"

#include "platform/db/errors.h"

namespace talmo::db {

void Param::setValue(const QVariant& v)
{
    m_value = v;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        m_type = ParamType::Integer;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        m_type = ParamType::Float;
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        m_type = ParamType::DateTime;
        break;
    case QMetaType::QByteArray:
        m_type = ParamType::Blob;
        break;
    // Bool and an invalid QVariant end up here too.
    default:
        m_type = ParamType::String;
    }
}

// The pointer leads into m_items, so it dangles after the next rebuild().
Param* Params::find(const QString& name)
{
    for (Param& p : m_items)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Param* Params::find(const QString& name) const
{
    return const_cast<Params*>(this)->find(name);
}

Param& Params::byName(const QString& name)
{
    if (Param* p = find(name))
        return *p;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

// A repeated name is kept once, at its first place. A parameter that stays is copied whole, old
// spelling included: "id" remains "id" when the new text says "ID".
void Params::rebuild(const QStringList& names)
{
    std::vector<Param> next;
    for (const QString& n : names) {
        bool seen = false;
        for (const Param& p : next)
            seen = seen || p.name().compare(n, Qt::CaseInsensitive) == 0;
        if (seen)
            continue;
        const Param* old = find(n);
        next.push_back(old ? *old : Param(n));
    }
    // Replaced only now, because find() above still reads the old list.
    m_items = std::move(next);
}

} // namespace talmo::db
