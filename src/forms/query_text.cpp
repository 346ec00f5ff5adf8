/*
 * Builds and rewrites pieces of SQL text for filtering and sorting a query, without running it.
 * There are two routes: withOrderBy and withFilter treat the statement as lines and find its
 * clauses by marker comments, while orderedByColumn splits it into tokens and finds them by
 * syntax. Field names pass through quotedName and filter values through predicado, which put them
 * into quotes.
 */
#include "forms/query_text.h"

#include "platform/db/sql_tokenizer.h"

#include <QLocale>
#include <algorithm>

namespace talmo::forms {

QString whereMarker()
{
    return QStringLiteral("/* Clausula WHERE */");
}

QString orderByMarker()
{
    return QStringLiteral("/* Clausula ORDER BY */");
}

// Searches from the bottom, so the last line holding the marker wins. The marker may share its
// line with other text, but must match exactly, case included.
int findMarker(const QStringList& lines, const QString& marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker))
            return int(i);
    return -1;
}

// A missing marker gives 0, the same as one on the first line; where the difference matters, use
// findMarker.
int markerLine(const QStringList& lines, const QString& marker)
{
    const int line = findMarker(lines, marker);
    return line < 0 ? 0 : line;
}

QString quotedName(const QString& fieldName)
{
    QString quoted = fieldName;
    // An inner quote is doubled so that it does not end the name: a"b becomes "a""b".
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

QString orderByLine(const QString& fieldName)
{
    return QStringLiteral("ORDER BY ") + quotedName(fieldName);
}

QStringList withOrderBy(QStringList lines, const QString& fieldName)
{
    const int order = findMarker(lines, orderByMarker());
    // With a marker present, everything from it to the end goes, the old ORDER BY line included.
    // Without one, the WHERE marker is added too, giving withFilter a place ahead of the ordering.
    if (order >= 0)
        lines.erase(lines.begin() + order, lines.end());
    else
        lines.append(whereMarker());
    lines.append(orderByMarker());
    lines.append(orderByLine(fieldName));
    return lines;
}

QString caseFolded(const QString& text, CaseMode mode)
{
    // A fixed language keeps the result independent of the machine's regional settings.
    static const QLocale language(QLocale::Portuguese, QLocale::Brazil);
    switch (mode) {
    case CaseMode::Maiusculas: return language.toUpper(text);
    case CaseMode::Minusculas: return language.toLower(text);
    case CaseMode::Identico: break;
    }
    return text;
}

QString columnExpression(const QString& fieldName, CaseMode mode)
{
    switch (mode) {
    case CaseMode::Maiusculas: return QStringLiteral("Upper(") + quotedName(fieldName) + u')';
    case CaseMode::Minusculas: return QStringLiteral("Lower(") + quotedName(fieldName) + u')';
    case CaseMode::Identico: break;
    }
    return quotedName(fieldName);
}

QString predicado(const QString& operador, const QString& valor)
{
    QString value = db::wellFormedText(valor);
    value.remove(QChar(0));
    // Doubling the quote keeps the value inside its literal: d'Arc under Iniciado gives LIKE
    // 'd''Arc%'.
    value = value.trimmed().replace(u'\'', QLatin1String("''"));
    if (operador == u"Contendo")
        return QStringLiteral("LIKE '%") + value + QStringLiteral("%' ");
    if (operador == u"Iniciado")
        return QStringLiteral("LIKE '") + value + QStringLiteral("%' ");
    if (operador == u"Finalizado")
        return QStringLiteral("LIKE '%") + value + QStringLiteral("' ");
    // Other operators go into the SQL as they are: = with 10 gives = '10'.
    return operador + QStringLiteral(" '") + value + QStringLiteral("' ");
}

QString filterLine(const QString& fieldName, CaseMode mode, const QString& operador, const QString& typed)
{
    // Column and value are folded by the same mode, or they could not match. Maiusculas, Contendo
    // and ana on NOME give WHERE Upper("NOME") LIKE '%ANA%'.
    return QStringLiteral("WHERE ") + columnExpression(fieldName, mode) + u' '
        + predicado(operador, caseFolded(typed, mode));
}

QStringList withFilter(QStringList lines, const QString& filterLine)
{
    const int where = markerLine(lines, whereMarker());
    const int order = markerLine(lines, orderByMarker());
    if (order > where)
        lines.erase(lines.begin() + where, lines.begin() + order);
    lines.insert(where, whereMarker());
    lines.insert(where + 1, filterLine);
    return lines;
}

QString activeFilterLine(const QString& fieldName, bool ativos, bool inativos)
{
    // Both flags set, or neither, means no restriction. Otherwise the line starts with AND, so it
    // has to follow an existing condition.
    if (ativos == inativos)
        return QString();
    return QStringLiteral(" AND ") + quotedName(fieldName) + (ativos ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
}

QString wordSearchPattern(const QString& typed, WordSearchMode mode)
{
    // The result is a bare pattern, neither quoted nor escaped for SQL text. It is upper case, so
    // the column has to be compared in upper case too.
    const QString text = caseFolded(typed, CaseMode::Maiusculas).trimmed();
    switch (mode) {
    case WordSearchMode::Conteudo: return u'%' + text + u'%';
    case WordSearchMode::IniciadoPor: return text + u'%';
    case WordSearchMode::FinalizadoPor: break;
    }
    return u'%' + text;
}

namespace {

using db::SqlToken;

qsizetype nextCode(const QVector<SqlToken>& tokens, qsizetype from)
{
    for (qsizetype i = from; i < tokens.size(); ++i)
        if (tokens[i].isCode())
            return i;
    return -1;
}

QString textOf(const QVector<SqlToken>& tokens, qsizetype from, qsizetype to)
{
    QString out;
    for (qsizetype i = std::max<qsizetype>(from, 0); i < to && i < tokens.size(); ++i)
        out += tokens[i].text;
    return out;
}

// Text appended after a line comment would be commented out with it.
QString continued(const QString& text)
{
    const QVector<SqlToken> tokens = db::tokenizeSql(text);
    for (qsizetype i = tokens.size() - 1; i >= 0; --i) {
        if (tokens[i].kind == SqlToken::Space)
            continue;
        // Only the last token that is not blank matters. A block comment closes itself and needs
        // no line break.
        if (tokens[i].kind == SqlToken::Comment && tokens[i].text.startsWith(QLatin1String("--")))
            return text + u'\n';
        break;
    }
    return text;
}

} // namespace

QString orderedByColumn(const QString& text, const QString& fieldName)
{
    const QVector<SqlToken> tokens = db::tokenizeSql(text);
    // The statement's own clauses: the first WHERE and the first ORDER BY
    // after it that stand outside brackets.
    qsizetype where = -1, order = -1, orderEnd = -1;
    int depth = 0;
    // Stops at the first ORDER BY outside brackets; the depth count keeps the clauses of
    // subqueries from being taken for the statement's own.
    for (qsizetype i = 0; i < tokens.size() && order < 0; ++i) {
        const SqlToken& t = tokens[i];
        if (t.kind == SqlToken::Symbol && t.text == u"(")
            ++depth;
        else if (t.kind == SqlToken::Symbol && t.text == u")")
            --depth;
        if (depth != 0)
            continue;
        if (where < 0 && t.isWord("WHERE")) {
            where = i;
        } else if (t.isWord("ORDER")) {
            // Looks past blanks and comments, so ORDER and BY need not be adjacent.
            const qsizetype by = nextCode(tokens, i + 1);
            if (by >= 0 && tokens[by].isWord("BY")) {
                order = i;
                orderEnd = by + 1;
            }
        }
    }
    // The part kept unchanged ends at WHERE, or at ORDER BY when there is no WHERE, or at the end
    // of the text.
    const qsizetype baseEnd = where >= 0 ? where : order >= 0 ? order : tokens.size();
    // The blanks before the clause go: each click would add to them.
    QString result = textOf(tokens, 0, baseEnd);
    while (!result.isEmpty() && result.back().isSpace())
        result.chop(1);
    const QString filter = where >= 0 ? textOf(tokens, where + 1, order >= 0 ? order : tokens.size()).trimmed() : QString();
    const QString ordered = order >= 0 ? textOf(tokens, orderEnd, tokens.size()).trimmed() : QString();
    if (!filter.isEmpty())
        result = continued(result) + QStringLiteral(" where ") + filter;
    const QString q = quotedName(fieldName);
    // Also the text recognised on the next click, so writing and comparing must use the same
    // string. Repeated clicks on a column go ASC, DESC, ASC; another column starts at ASC.
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    // A bare order by the column is ascending too: the click turns it round.
    const bool wasAscending = ordered == q + ascending || ordered == q;
    result = continued(result) + QStringLiteral(" order by ") + q + (wasAscending ? QStringLiteral(" DESC /* ORDER DESC */") : ascending);
    return result;
}

} // namespace talmo::forms
