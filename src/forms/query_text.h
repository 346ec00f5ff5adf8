#pragma once

#include <QString>
#include <QStringList>

// Editing a query's statement lines at the markers that lookup dialogs and
// consultation windows share: the filter sits after the WHERE marker line,
// the order after the ORDER BY marker line. Widget-free, so every window
// that re-filters or re-sorts a query edits its text the same way.
namespace talmo::forms {

QString whereMarker();   // "/* Clausula WHERE */"
QString orderByMarker(); // "/* Clausula ORDER BY */"

// Index of the last line that contains `marker` anywhere in it, so a marker
// text inside the caller's own SQL never wins over the wrapper's; -1 when none.
int findMarker(const QStringList& lines, const QString& marker);

// The lookup dialogs' reading: as findMarker, but a missing marker counts as line 0.
int markerLine(const QStringList& lines, const QString& marker);

// A column name as a quoted identifier: between double quotes, each double
// quote inside it doubled, so no name can end the identifier early.
QString quotedName(const QString& fieldName);

// "ORDER BY " and the quoted name.
QString orderByLine(const QString& fieldName);

// The title-click sort: the ORDER BY marker line and everything after it make
// way for the marker and a new order line; a text without that marker first
// gets a WHERE marker, so a filter can follow later. The WHERE part is kept.
QStringList withOrderBy(QStringList lines, const QString& fieldName);

} // namespace talmo::forms
