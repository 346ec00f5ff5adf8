// A statement runs the same way whatever the process did before. Kept in an
// executable of its own: nothing in this process registers the host
// database's routines before the first statement runs.
#include "hostdb/host_database.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "support/printers.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace talmo;

namespace {

QString outcome(db::Query& q)
{
    try {
        q.close();
        q.open();
        return q.field(0).asString();
    } catch (const db::DatabaseError& e) {
        return QStringLiteral("error: ") + e.message();
    }
}

TEST(RoutineRegistration, AStatementRunsTheSameBeforeAndAfterTheHostRegisters)
{
    const QString sql = QStringLiteral("select TALMO.TRANSFORMA_VALOR('R$ 1.234,56') v from dual");
    {
        // A connection the host database code never installed its routines on.
        QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        plain.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(plain.open());
        db::Database database;
        database.bindHandle(&plain);
        db::Query q;
        q.setDatabase(&database);
        q.setSql(sql);

        const QString before = outcome(q);
        EXPECT_TRUE(before.startsWith(QStringLiteral("error: "))) << before.toStdString();
        hostdb::registerRoutines();
        EXPECT_EQ(outcome(q), before);
        q.close();
        database.unbindHandle();
        plain.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));

    // A host database connection has them, as it has their functions.
    QTemporaryDir dir;
    {
        QSqlDatabase host = hostdb::openHostDatabase(dir.path(), QStringLiteral("host"), QStringLiteral("U"));
        db::Database database;
        database.bindHandle(&host);
        db::Query q;
        q.setDatabase(&database);
        q.setSql(sql);
        EXPECT_EQ(outcome(q), QStringLiteral("1234,56"));
        q.close();
        database.unbindHandle();
        host.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("host"));
}

} // namespace
