#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The sample tables the host's lookup buttons open, and the statements it
// hands each of the library's lookup dialogs over them.
struct HostLookupTable {
    QString caption;    // as the host's table list shows it
    QString columns;    // code first, then the name the word search looks at, each with its title
    QString from;
    QString nameColumn;
    QString nameTitle;  // the first order

    // Every column with its title, for the plain lookups.
    QString statement() const;
    // The word-search dialog's: the name compared with its :WordSearch parameter.
    QString wordSearchStatement() const;
    // The multi-select lookup's: a selection column first.
    QString multiSelectStatement() const;
};

// In the order of the host's table list.
const std::vector<HostLookupTable>& hostLookupTables();
