#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

namespace talmo::db {

// Reads a date as SQLite databases of this system store them: "yyyy-mm-dd",
// "yyyy-mm-dd hh:nn" or "yyyy-mm-dd hh:nn:ss". False for any other text or
// an impossible date. No time zone is involved: what is stored is what the
// clerk entered, and reading it costs no look-up of the local zone.
bool readDateText(QStringView text, QDate& date, QTime& time);

// The stored form "yyyy-mm-dd hh:nn:ss" of a date and time of day (whole
// seconds), written digit by digit: no zone, no locale.
QString dateTimeText(const QDate& date, const QTime& time);

// A database date-time is a wall-clock reading without a zone, as Oracle's
// DATE is. It travels as a QDateTime in UTC, the one kind Qt builds and
// formats without asking the C library for the local zone; its date() and
// time() are what the database holds. Compare such a value with the
// computer's clock through wallClock(localNow()), never as instants.
QDateTime wallClock(const QDate& date, const QTime& time);
QDateTime wallClock(const QDateTime& any);

} // namespace talmo::db
