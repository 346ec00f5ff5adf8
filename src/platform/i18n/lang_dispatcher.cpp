/*
 * Switches the interface language in two layers: the library's own table, which translate() reads,
 * and Qt's texts for its dialogs. setActiveLanguage() drops both translators, loads those of the
 * new language and then tells the listeners. A library table that fails to load leaves the source
 * texts showing, while a missing Qt one is also logged as a warning.
 */
#include "platform/i18n/lang_dispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace talmo::i18n {

LangDispatcher::LangDispatcher(QObject* parent) : QObject(parent)
{
    installQtTranslation(m_active);
}

LangDispatcher::~LangDispatcher()
{
    removeTranslators();
}

void LangDispatcher::removeTranslators()
{
    for (std::unique_ptr<QTranslator>* t : {&m_translator, &m_qtTranslator}) {
        if (*t)
            QCoreApplication::removeTranslator(t->get());
        t->reset();
    }
}

QStringList LangDispatcher::languageNames() const
{
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

void LangDispatcher::installQtTranslation(int language)
{
    // English is the toolkit's own; any other number keeps the Portuguese source texts.
    if (language == 3 || !QCoreApplication::instance())
        return;
    const QLocale locale = language == 2 ? QLocale(QLocale::Spanish, QLocale::Spain)
                                         : QLocale(QLocale::Portuguese, QLocale::Brazil);
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The application does not take ownership, so m_qtTranslator must hold the object for as
        // long as it is installed.
        QCoreApplication::installTranslator(translator.get());
        m_qtTranslator = std::move(translator);
    } else {
        qWarning("talmo-reports: Qt's own translation for %s not found in %s (package qt6-translations-l10n)",
                 qPrintable(locale.name()), qPrintable(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    }
}

void LangDispatcher::setActiveLanguage(int language)
{
    // Both old translators go first: English installs no Qt table and Portuguese no library one,
    // so either would otherwise linger from the previous language.
    removeTranslators();
    m_active = language;
    installQtTranslation(language);
    const char* code = language == 2 ? "es" : language == 3 ? "en" : nullptr;
    if (code) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral(":/i18n/talmo_%1.qm").arg(QLatin1String(code)))) {
            QCoreApplication::installTranslator(translator.get());
            m_translator = std::move(translator);
        }
    }
    // Emitted last, so a listener that calls translate() or activeLanguage() from its slot already
    // gets the new language.
    emit languageChanged(language);
}

QString LangDispatcher::translate(const char* context, const char* sourceText) const
{
    if (m_translator) {
        const QString t = m_translator->translate(context, sourceText);
        if (!t.isEmpty())
            return t;
    }
    return QString::fromUtf8(sourceText);
}

} // namespace talmo::i18n
