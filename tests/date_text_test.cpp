// Dates as the host database keeps them, read and written without the local zone.
#include "host/library.h"
#include "platform/db/date_text.h"
#include "platform/db/field.h"
#include "support/printers.h"

#include <gtest/gtest.h>
#include <time.h>

namespace {

TEST(DateText, StoredFormsAndEverythingElse)
{
    struct Case {
        const char* text;
        bool read;
        QDate date;
        QTime time;
    };
    const Case cases[] = {
        {"2024-02-29", true, QDate(2024, 2, 29), QTime(0, 0)},
        {"2024-03-01 13:45", true, QDate(2024, 3, 1), QTime(13, 45)},
        {"2024-03-01 13:45:10", true, QDate(2024, 3, 1), QTime(13, 45, 10)},
        {"1899-12-31 00:00:00", true, QDate(1899, 12, 31), QTime(0, 0)},
        {"2023-02-29", false, {}, {}},          // no such day
        {"2024-03-01 24:00:00", false, {}, {}}, // no such hour
        {"2024-03-01T13:45:10", false, {}, {}},
        {"01/03/2024", false, {}, {}},
        {"2024-3-1", false, {}, {}},
        {"2024-03-01 13:45:1", false, {}, {}},
        {"２０２４-03-01", false, {}, {}}, // digits of another script
        {"", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QDate date(1, 1, 1);
        QTime time(1, 1);
        EXPECT_EQ(talmo::db::readDateText(QString::fromUtf8(c.text), date, time), c.read);
        if (c.read) {
            EXPECT_EQ(date, c.date);
            EXPECT_EQ(time, c.time);
        }
    }
}

} // namespace

namespace {

// Sets the process's time zone for one scope.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) : m_saved(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_saved;
    bool m_had;
};

TEST(DateText, WrittenDigitByDigit)
{
    EXPECT_EQ(talmo::db::dateTimeText(QDate(2026, 11, 1), QTime(9, 5, 7)), QStringLiteral("2026-11-01 09:05:07"));
    EXPECT_EQ(talmo::db::dateTimeText(QDate(987, 2, 28), QTime()), QStringLiteral("0987-02-28 00:00:00"));
    EXPECT_EQ(talmo::db::dateTimeText(QDate(), QTime(1, 2)), QString());
}

// Far from Greenwich: a database date is what the server holds, and the
// server's clock compares with the computer's as both read.
TEST(DateText, ADatabaseDateIsAWallClockWhateverTheComputersZone)
{
    const ZoneScope zone("Pacific/Kiritimati");
    const QDateTime stored = talmo::db::Field::dateTimeOf(QStringLiteral("2026-11-01 10:00:00"));
    EXPECT_EQ(stored.date(), QDate(2026, 11, 1));
    EXPECT_EQ(stored.time(), QTime(10, 0));
    EXPECT_EQ(talmo::db::Field::textOf(QStringLiteral("2026-11-01 10:00:00"), talmo::db::FieldType::DateTime),
              QStringLiteral("01/11/2026 10:00:00"));
    EXPECT_TRUE(talmo::host::clocksAgree(stored, QDateTime(QDate(2026, 11, 1), QTime(13, 0))));
    EXPECT_FALSE(talmo::host::clocksAgree(stored, QDateTime(QDate(2026, 11, 1), QTime(13, 0, 1))));
    EXPECT_FALSE(talmo::host::clocksAgree(stored, QDateTime(QDate(2026, 11, 1), QTime(6, 59, 59))));
}

} // namespace
