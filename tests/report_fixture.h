#pragma once

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <memory>

namespace talmo::test {

// An in-memory database with the rows a report prints, and the objects a
// report window would own around a report.
class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_name = QUuid::createUuid().toString();
        sql = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        sql.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(sql.open());
        database.bindHandle(&sql);
    }
    void TearDown() override
    {
        queries.clear();
        database.unbindHandle();
        sql.close();
        sql = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    void exec(const QString& statement, const QVariantList& values = {})
    {
        QSqlQuery q(sql);
        ASSERT_TRUE(q.prepare(statement)) << q.lastError().text().toStdString();
        for (const QVariant& v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    db::Query* query(const QString& statement)
    {
        auto q = std::make_unique<db::Query>();
        q->setDatabase(&database);
        q->setSql(statement);
        queries.push_back(std::move(q));
        return queries.back().get();
    }
    // A report on A4 portrait whose body holds exactly 25 lines of 10 mm:
    // page header 10 mm from 10 mm, page footer 10 mm above a 17 mm margin.
    std::unique_ptr<report::Report> pagedReport(db::Query* data)
    {
        auto r = std::make_unique<report::Report>();
        r->setObjectName(QStringLiteral("Relatorio"));
        r->setMargins(QMarginsF(10, 10, 10, 17));
        if (data)
            r->setDataPipeline(new report::DataPipeline(data, r.get()));
        return r;
    }

    QSqlDatabase sql;
    db::Database database;
    std::vector<std::unique_ptr<db::Query>> queries;

private:
    QString m_name;
};

// Every text of every page of a document.
inline QList<QStringList> pageTexts(const report::Document& doc)
{
    QList<QStringList> pages;
    for (int i = 0; i < doc.pageCount(); ++i)
        pages << doc.pageTexts(i);
    return pages;
}

} // namespace talmo::test
