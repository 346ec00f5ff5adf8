#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace talmo::db {

class Query;

enum class FieldType { Unknown, String, Integer, Float, DateTime, Blob };

// A column of a query's current row.
class Field {
public:
    Field(Query* owner, int index, QString name, FieldType type)
        : m_owner(owner), m_index(index), m_name(std::move(name)), m_type(type) {}

    const QString& fieldName() const { return m_name; }
    QString displayName() const { return m_displayName.isEmpty() ? m_name : m_displayName; }
    void setDisplayName(const QString& name) { m_displayName = name; }
    FieldType dataType() const { return m_type; }
    int index() const { return m_index; }

    // The value in the current row; null when the data set has no row.
    QVariant value() const;
    bool isNull() const;
    QString asString() const; // numbers with the decimal comma, dates "dd/mm/yyyy [hh:nn:ss]"
    double asFloat() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    // A wall-clock reading (see wallClock in date_text.h): date() and time()
    // are what the database holds.
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    // The text of a value of a field of this type, as asString gives it.
    static QString textOf(const QVariant& value, FieldType type);
    // A value as asFloat, asLargeInt and asDateTime read it, for values kept
    // after the data set moved on.
    static double floatOf(const QVariant& value);
    static qint64 largeIntOf(const QVariant& value);
    static QDateTime dateTimeOf(const QVariant& value);

    // Writes the current row of a data set in cached-updates mode.
    void setValue(const QVariant& value);

private:
    friend class Query;
    Query* m_owner;
    int m_index;
    QString m_name;
    FieldType m_type;
    QString m_displayName;
};

} // namespace talmo::db
