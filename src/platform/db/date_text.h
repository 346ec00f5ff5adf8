#pragma once

#include <QDate>
#include <QStringView>
#include <QTime>

namespace talmo::db {

// Reads a date as SQLite databases of this system store them: "yyyy-mm-dd",
// "yyyy-mm-dd hh:nn" or "yyyy-mm-dd hh:nn:ss". False for any other text or
// an impossible date. No time zone is involved: what is stored is what the
// clerk entered, and reading it costs no look-up of the local zone.
bool readDateText(QStringView text, QDate& date, QTime& time);

} // namespace talmo::db
