#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

namespace talmo::i18n {

// Texts of the grid components in several languages, loaded from an ini file
// with one section per language ("[Portuguese]", "[Spanish]", ...), each
// holding "ResourceName=text" lines.
class Localizer : public QObject {
    Q_OBJECT
public:
    explicit Localizer(QObject* parent = nullptr);

    void loadFromFile(const QString& path); // throws std::runtime_error when unreadable or malformed
    QStringList languages() const { return m_languages; }
    int languageIndex() const { return m_index; }
    void setLanguageIndex(int index); // past the end: the last language
    bool active() const { return m_active; }
    void setActive(bool on) { m_active = on; }
    QString fileName() const { return m_fileName; }
    // The text of a resource in the selected language, or the fallback.
    QString text(const QString& resource, const QString& fallback) const;

signals:
    void languageChanged();

private:
    QString m_fileName;
    QStringList m_languages;
    QList<QHash<QString, QString>> m_texts;
    int m_index = -1;
    bool m_active = false;
};

} // namespace talmo::i18n
