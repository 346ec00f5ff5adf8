#include "forms/query_text.h"

namespace talmo::forms {

QString whereMarker()
{
    return QStringLiteral("/* Clausula WHERE */");
}

QString orderByMarker()
{
    return QStringLiteral("/* Clausula ORDER BY */");
}

int findMarker(const QStringList& lines, const QString& marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker))
            return int(i);
    return -1;
}

int markerLine(const QStringList& lines, const QString& marker)
{
    const int line = findMarker(lines, marker);
    return line < 0 ? 0 : line;
}

QString quotedName(const QString& fieldName)
{
    QString quoted = fieldName;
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
    if (order >= 0)
        lines.erase(lines.begin() + order, lines.end());
    else
        lines.append(whereMarker());
    lines.append(orderByMarker());
    lines.append(orderByLine(fieldName));
    return lines;
}

} // namespace talmo::forms
