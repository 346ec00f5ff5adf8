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

// How a search compares the column with the typed text.
enum class CaseMode {
    Maiusculas, // Upper(column) against the text in capitals
    Minusculas, // Lower(column) against the text in small letters
    Identico,   // the column against the text as typed
};

// The typed text as the case mode compares it. Every letter changes case,
// accented ones too, by the rules of the system's language, as the database
// server's Upper and Lower do: "são" finds "SÃO".
QString caseFolded(const QString& text, CaseMode mode);

// The column as the search writes it: Upper("n"), Lower("n") or "n".
QString columnExpression(const QString& fieldName, CaseMode mode);

// The predicate of a search for an operator text ("Contendo", "Iniciado",
// "Finalizado", or a comparison such as "=" or "<>") and a value: the value,
// trimmed, always as a string literal with each quote doubled, so no typed
// text can end the literal. A NUL character cannot travel inside a
// statement's text (the database interfaces end the text there) and is left
// out; a lone surrogate becomes U+FFFD, or the engine would read it together
// with the quote after it. The predicate ends with one blank.
QString predicado(const QString& operador, const QString& valor);

// "WHERE " + column expression + " " + predicate of the case-folded text.
QString filterLine(const QString& fieldName, CaseMode mode, const QString& operador, const QString& typed);

// The search: the WHERE region (the WHERE marker line up to, not including,
// the ORDER BY marker line) makes way for the marker and the filter line; the
// ORDER region is kept.
QStringList withFilter(QStringList lines, const QString& filterLine);

// The condition the report lookup appends after its markers for an active
// flag column: " AND "n" = 1 " for active rows only, " AND "n" = 0 " for
// inactive rows only, empty for both (or neither).
QString activeFilterLine(const QString& fieldName, bool ativos, bool inativos);

// Matching modes of the word search and the pattern each gives the
// :WordSearch parameter; the text is put in capitals and trimmed first.
enum class WordSearchMode { Conteudo, IniciadoPor, FinalizadoPor };
QString wordSearchPattern(const QString& typed, WordSearchMode mode);

// The title-click sort of a free-form query, one without markers: the text
// is split at its own WHERE and ORDER BY (words of the statement itself, not
// inside brackets, literals, quoted names or comments); the filter is kept
// and the order becomes the clicked column, ascending, or descending when
// the text was ordered ascending by that column already.
QString orderedByColumn(const QString& text, const QString& fieldName);

} // namespace talmo::forms
