#pragma once

#include <QObject>
#include <functional>

namespace talmo::app {

// The handler a window binds to one event of a component: one per event,
// replaced by assignment, called with the component as sender. Components
// call it inside the exception guard.
using NotifyEvent = std::function<void(QObject* Sender)>;

} // namespace talmo::app
