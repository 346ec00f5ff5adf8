#pragma once

#include "platform/app/abort.h"
#include "platform/app/application.h"

#include <stdexcept>

namespace talmo::app {

// Runs an event handler body so that no exception crosses Qt's event loop:
// the silent abort is dropped, anything else goes to the application's hook.
template <class F>
void guarded(QObject* sender, F&& body) noexcept
{
    try {
        body();
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        try {
            routeException(sender, e);
        } catch (...) {
        }
    } catch (...) {
        try {
            routeException(sender, std::runtime_error("Unknown error"));
        } catch (...) {
        }
    }
}

} // namespace talmo::app
