#pragma once

#include <QObject>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace talmo::i18n {

// Selects the language of the windows that listen to it: 1 Portuguese (the
// source texts), 2 Spanish, 3 English. Other numbers are kept as given and
// leave the source texts in place.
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
    int m_active = 1;
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace talmo::i18n
