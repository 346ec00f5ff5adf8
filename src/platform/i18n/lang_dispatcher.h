#pragma once

#include <QObject>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace talmo::i18n {

// Selects the language of the windows that listen to it: 1 Portuguese (the
// source texts), 2 Spanish, 3 English. Other numbers are kept as given and
// leave the source texts in place. The toolkit's own texts (print and file
// dialogs, message box buttons) follow: Qt's translations for Portuguese
// (Brazil) or Spanish are installed with the library's, from as soon as the
// dispatcher exists.
class LangDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LangDispatcher(QObject* parent = nullptr);
    ~LangDispatcher() override;

    QStringList languageNames() const;
    int activeLanguage() const { return m_active; }
    void setActiveLanguage(int language);
    // The translation of a source text in the active language; the source
    // text itself when there is none. (Named apart from QObject::tr, which
    // made calls with two texts ambiguous.)
    QString translate(const char* context, const char* sourceText) const;

signals:
    void languageChanged(int language);

private:
    void removeTranslators();
    void installQtTranslation(int language);

    int m_active = 1;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslator;
};

} // namespace talmo::i18n
