#pragma once

#include "platform/app/abort.h"
#include "platform/app/application.h"

#include <exception>
#include <stdexcept>

namespace talmo::app {

// While one is alive on this thread, guarded hands the first exception it
// catches (the silent abort too) to it instead of routing it. Code that makes
// handlers run synchronously (clearing the focus runs a field's exit handler)
// rethrows it afterwards, as if it had called the handler itself.
class ExceptionCapture {
public:
    ExceptionCapture();
    ~ExceptionCapture();
    ExceptionCapture(const ExceptionCapture&) = delete;
    ExceptionCapture& operator=(const ExceptionCapture&) = delete;

    static ExceptionCapture* current();
    // Keeps the first exception only; false when one was kept already.
    bool store(std::exception_ptr e);
    void rethrowIfCaught();

private:
    ExceptionCapture* m_outer;
    std::exception_ptr m_caught;
};

// Runs an event handler body so that no exception crosses Qt's event loop:
// the silent abort is dropped, anything else goes to the application's hook.
template <class F>
void guarded(QObject* sender, F&& body) noexcept
{
    try {
        body();
    } catch (const Abort&) {
        if (ExceptionCapture* capture = ExceptionCapture::current())
            capture->store(std::current_exception());
    } catch (const std::exception& e) {
        if (ExceptionCapture* capture = ExceptionCapture::current(); capture && capture->store(std::current_exception()))
            return;
        try {
            routeException(sender, e);
        } catch (...) {
        }
    } catch (...) {
        try {
            const std::runtime_error unknown("Unknown error");
            if (ExceptionCapture* capture = ExceptionCapture::current();
                capture && capture->store(std::make_exception_ptr(unknown)))
                return;
            routeException(sender, unknown);
        } catch (...) {
        }
    }
}

} // namespace talmo::app
