#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace talmo::i18n {

class LangDispatcher;

// A window's translation component. On each language change of its
// dispatcher it shows the window's own texts (title, captions of buttons,
// labels, group boxes, actions and menus, hints) in that language. A text is
// looked up under the window's class name, then under each base class in
// turn, so a base window's texts are translated once for every window
// derived from it. Edit contents, grids, queries and file names are never
// touched, and a text the window's code has changed since is left as set.
// The texts a window shows when first translated are its source texts, so
// window definitions keep them out of the toolkit's own translation (notr).
class LangComponent : public QObject {
    Q_OBJECT
public:
    explicit LangComponent(QWidget* window);

    QStringList languages() const;
    int activeLanguage() const; // 1 Portuguese, 2 Spanish, 3 English
    LangDispatcher* dispatcher() const;
    void setDispatcher(LangDispatcher* dispatcher);

    // Shows the window's texts in the dispatcher's active language now.
    void translate();

private:
    struct Text {
        QPointer<QObject> object;
        QByteArray property;
        QString source;  // the text as the window was built
        QString applied; // what this component wrote last
    };
    void translateProperty(QObject* object, const char* property);
    QString translation(const QString& source) const;

    QPointer<QWidget> m_window;
    QPointer<LangDispatcher> m_dispatcher;
    QMetaObject::Connection m_connection;
    QHash<QPair<QObject*, QByteArray>, Text> m_texts;
};

} // namespace talmo::i18n
