#include "platform/i18n/lang_dispatcher.h"

#include <QCoreApplication>

namespace talmo::i18n {

LangDispatcher::LangDispatcher(QObject* parent) : QObject(parent) {}

LangDispatcher::~LangDispatcher()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

QStringList LangDispatcher::languageNames() const
{
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

void LangDispatcher::setActiveLanguage(int language)
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    m_active = language;
    const char* code = language == 2 ? "es" : language == 3 ? "en" : nullptr;
    if (code) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral(":/i18n/talmo_%1.qm").arg(QLatin1String(code)))) {
            QCoreApplication::installTranslator(translator.get());
            m_translator = std::move(translator);
        }
    }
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
