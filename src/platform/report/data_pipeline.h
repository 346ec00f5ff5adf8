#pragma once

#include "platform/db/query.h"

#include <QObject>
#include <QPointer>

namespace talmo::report {

/// The data a report or sub-report prints: one query, walked from its first
/// row while the report generates. A closed query is opened first.
class DataPipeline : public QObject {
    Q_OBJECT
public:
    explicit DataPipeline(QObject* parent = nullptr) : QObject(parent) {}
    DataPipeline(db::Query* dataSet, QObject* parent) : QObject(parent), m_dataSet(dataSet) {}

    db::Query* dataSet() const { return m_dataSet; }
    void setDataSet(db::Query* dataSet) { m_dataSet = dataSet; }

    /// The field of the current row; `position` caches where it was found last.
    /// Throws the database's error when the query has no such field.
    db::Field& field(const QString& name, int& position) const { return fieldOf(*m_dataSet, name, position); }
    static db::Field& fieldOf(db::Query& dataSet, const QString& name, int& position);

private:
    QPointer<db::Query> m_dataSet;
};

} // namespace talmo::report
