/*
 * Keeps the texts of a window and its child objects in the language of a dispatcher. The
 * dispatcher's languageChanged signal runs translate, which visits the objects and hands each text
 * property to translateProperty. m_texts remembers the source text and the last text applied, so
 * each change of language starts from the source and not from an earlier translation.
 */
#include "platform/i18n/lang_component.h"

#include "platform/i18n/lang_dispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace talmo::i18n {

LangComponent::LangComponent(QWidget* window) : QObject(window), m_window(window) {}

QStringList LangComponent::languages() const
{
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

int LangComponent::activeLanguage() const
{
    return m_dispatcher ? m_dispatcher->activeLanguage() : 1;
}

LangDispatcher* LangComponent::dispatcher() const
{
    return m_dispatcher;
}

void LangComponent::setDispatcher(LangDispatcher* dispatcher)
{
    if (m_dispatcher == dispatcher)
        return;
    // Without this the previous dispatcher would go on triggering translate. Connecting does not
    // translate by itself.
    disconnect(m_connection);
    m_dispatcher = dispatcher;
    if (dispatcher)
        m_connection = connect(dispatcher, &LangDispatcher::languageChanged, this, &LangComponent::translate);
}

void LangComponent::translate()
{
    if (!m_window)
        return;
    // Entries of destroyed objects go first: the keys hold raw addresses, and a new object at a
    // reused address would inherit the old source text.
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (it->object)
            ++it;
        else
            it = m_texts.erase(it);
    }
    translateProperty(m_window, "windowTitle");
    QList<QObject*> objects{m_window.data()};
    objects += m_window->findChildren<QObject*>();
    for (QObject* o : objects) {
        if (auto* w = qobject_cast<QWidget*>(o)) {
            translateProperty(w, "toolTip");
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w))
                translateProperty(w, "text");
            else if (qobject_cast<QGroupBox*>(w) || qobject_cast<QMenu*>(w))
                translateProperty(w, "title");
        } else if (qobject_cast<QAction*>(o) && !qobject_cast<QAction*>(o)->isSeparator()) {
            translateProperty(o, "text");
            translateProperty(o, "toolTip");
        }
    }
}

void LangComponent::translateProperty(QObject* object, const char* property)
{
    const QString current = object->property(property).toString();
    const QPair<QObject*, QByteArray> key(object, QByteArray(property));
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        // An empty text is not recorded, so one set later is still picked up as a source.
        if (current.isEmpty())
            return;
        it = m_texts.insert(key, Text{object, key.second, current, current});
    } else if (current != it->applied) {
        return; // the window's code has set this text since
    }
    const QString text = translation(it->source);
    it->applied = text;
    if (text != current)
        object->setProperty(property, text);
}

QString LangComponent::translation(const QString& source) const
{
    if (!m_dispatcher || !m_window)
        return source;
    const QByteArray utf8 = source.toUtf8();
    // Texts are looked up under the window's class, then its base classes, so a derived window
    // inherits translations. Getting the source back counts as not found.
    for (const QMetaObject* mo = m_window->metaObject(); mo; mo = mo->superClass()) {
        const QString t = m_dispatcher->translate(mo->className(), utf8.constData());
        if (t != source)
            return t;
    }
    return source;
}

} // namespace talmo::i18n
