/*
 * Parses a translation file into one table per language and serves texts from the selected one.
 * The language list and the tables run in parallel, so one index picks both. text() gives the
 * caller's fallback while nothing is loaded, the object is inactive or the name is unknown.
 */
#include "platform/i18n/localizer.h"

#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace talmo::i18n {

Localizer::Localizer(QObject* parent) : QObject(parent) {}

void Localizer::loadFromFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()).toStdString());
    QStringList languages;
    QList<QHash<QString, QString>> texts;
    int lineNo = 0;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& raw : lines) {
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            languages.append(line.mid(1, line.size() - 2).trimmed());
            texts.append(QHash<QString, QString>());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || texts.isEmpty())
            throw std::runtime_error(
                QStringLiteral("Invalid translation file \"%1\" at line %2").arg(path).arg(lineNo).toStdString());
        // The first = splits, so "A=b=c" gives A the text "b=c"; a name repeated in a section
        // keeps its last text.
        texts.last().insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    // Members change only once the whole file has parsed, so a throw leaves the earlier texts in
    // use.
    m_fileName = path;
    m_languages = languages;
    m_texts = texts;
    m_index = languages.isEmpty() ? -1 : 0;
    m_active = true;
}

void Localizer::setLanguageIndex(int index)
{
    if (m_languages.isEmpty())
        return;
    // With three languages, 9 selects index 2 and -4 selects index 0.
    const int clamped = std::clamp(index, 0, int(m_languages.size()) - 1);
    if (clamped == m_index)
        return;
    m_index = clamped;
    emit languageChanged();
}

QString Localizer::text(const QString& resource, const QString& fallback) const
{
    if (!m_active || m_index < 0)
        return fallback;
    return m_texts[m_index].value(resource, fallback);
}

} // namespace talmo::i18n
