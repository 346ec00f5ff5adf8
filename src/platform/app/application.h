#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>

namespace talmo::app {

// The library's application object: owns the start-up objects, has a window
// handle once created, and routes every exception that escapes an event
// handler to one hook.
class Application : public QObject {
    Q_OBJECT
public:
    explicit Application(QObject* parent = nullptr);
    ~Application() override;

    static Application* instance();

    void createHandle();
    bool handleAllocated() const { return m_handle != nullptr; }
    QWidget* handle() const { return m_handle.get(); }

    using ExceptionHandler = std::function<void(QObject* sender, const std::exception& e)>;
    // The hook lives as long as its receiver: a destroyed receiver is never called.
    void setOnException(QObject* receiver, ExceptionHandler handler);
    void clearOnException();
    bool hasExceptionHook() const { return m_hookReceiver && m_hook; }

    // Drops the silent abort; hands anything else to the hook, or shows it.
    void handleException(QObject* sender, const std::exception& e);
    static void showException(const std::exception& e);

    static void processMessages();

    // Takes ownership of a top-level object (windows cannot be QObject
    // children of a non-widget); whatever is left is freed with the application.
    template <class T>
    T* own(T* object)
    {
        m_owned.append(object);
        return object;
    }

private:
    QList<QPointer<QObject>> m_owned;
    std::unique_ptr<QWidget> m_handle;
    QPointer<QObject> m_hookReceiver;
    ExceptionHandler m_hook;
};

// Routes an exception through the application object when there is one.
void routeException(QObject* sender, const std::exception& e);

} // namespace talmo::app
