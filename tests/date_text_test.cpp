// Dates as the SQLite host database stores them, read without the local zone.
#include "platform/db/date_text.h"
#include "support/printers.h"

#include <gtest/gtest.h>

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
