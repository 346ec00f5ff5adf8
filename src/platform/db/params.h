#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

namespace talmo::db {

enum class ParamType { Unknown, String, Integer, Float, DateTime, Blob };

// A named statement parameter (":NAME").
class Param {
public:
    explicit Param(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    ParamType dataType() const { return m_type; }
    const QVariant& value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }

    void setAsString(const QString& v) { set(ParamType::String, v); }
    void setAsInteger(qint64 v) { set(ParamType::Integer, v); }
    void setAsFloat(double v) { set(ParamType::Float, v); }
    void setAsDateTime(const QDateTime& v) { set(ParamType::DateTime, v); }
    void setValue(const QVariant& v);
    void clear() { m_value = QVariant(); }

private:
    void set(ParamType t, const QVariant& v)
    {
        m_type = t;
        m_value = v;
    }
    QString m_name;
    ParamType m_type = ParamType::Unknown;
    QVariant m_value;
};

// The parameters of a statement, looked up by name without regard to case.
class Params {
public:
    int count() const { return int(m_items.size()); }
    Param& operator[](int i) { return m_items.at(size_t(i)); }
    const Param& operator[](int i) const { return m_items.at(size_t(i)); }
    Param* find(const QString& name);
    const Param* find(const QString& name) const;
    Param& byName(const QString& name); // throws DatabaseError when absent
    // Rebuilds the list for new statement names, keeping values of names that stay.
    void rebuild(const QStringList& names);

private:
    std::vector<Param> m_items;
};

} // namespace talmo::db
