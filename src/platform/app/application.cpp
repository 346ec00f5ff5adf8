/*
 * Holds the start-up objects and sends exceptions to one hook or to a message box. The newest
 * Application registers itself in a global pointer, which routeException() uses; with none alive,
 * the error is shown directly. The hook counts as set only while its receiver lives, so later
 * errors fall back to the message box.
 */
#include "platform/app/application.h"

#include "platform/app/abort.h"

#include <QApplication>
#include <QMessageBox>

namespace talmo::app {

namespace {
Application* g_instance = nullptr;
}

Application::Application(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Application"));
    g_instance = this;
}

Application::~Application()
{
    // Owned objects go first, newest first, while instance() still answers.
    while (!m_owned.isEmpty()) {
        // An earlier delete may have destroyed this object too; its QPointer is then null and the
        // delete does nothing.
        QPointer<QObject> o = m_owned.takeLast();
        delete o.data();
    }
    qDeleteAll(children());
    if (g_instance == this)
        g_instance = nullptr;
}

Application* Application::instance()
{
    return g_instance;
}

void Application::createHandle()
{
    if (m_handle)
        return;
    m_handle = std::make_unique<QWidget>();
    m_handle->setObjectName(QStringLiteral("ApplicationHandle"));
    m_handle->setAttribute(Qt::WA_DontShowOnScreen);
    (void)m_handle->winId();
}

void Application::setOnException(QObject* receiver, ExceptionHandler handler)
{
    m_hookReceiver = receiver;
    m_hook = std::move(handler);
}

void Application::clearOnException()
{
    m_hookReceiver = nullptr;
    m_hook = nullptr;
}

void Application::handleException(QObject* sender, const std::exception& e)
{
    if (dynamic_cast<const Abort*>(&e))
        return;
    if (!hasExceptionHook()) {
        showException(e);
        return;
    }
    try {
        m_hook(sender, e);
    } catch (const Abort&) {
    } catch (const std::exception& inner) {
        // The hook itself failed: the new error is shown plainly.
        showException(inner);
    }
}

void Application::showException(const std::exception& e)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), QString::fromUtf8(e.what()),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ExceptionMessageBox"));
    box.exec();
}

void Application::processMessages()
{
    // processEvents() does not carry out deleteLater() requests by itself, so they are sent first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void routeException(QObject* sender, const std::exception& e)
{
    // Checked here as well as in handleException(), because the path without an Application would
    // otherwise show the abort to the user.
    if (dynamic_cast<const Abort*>(&e))
        return;
    if (Application* a = Application::instance())
        a->handleException(sender, e);
    else
        Application::showException(e);
}

} // namespace talmo::app
