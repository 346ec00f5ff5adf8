#pragma once

#include "platform/app/exception_guard.h"

#include <memory>
#include <utility>

namespace talmo::forms {

// Creates a window of the framework and then runs its FormCreate, once the
// whole window stands: a derived window binds its handlers in its
// constructor, and the base's FormCreate finds them bound. A failure of
// FormCreate goes to the application's handler; the window is created all
// the same. A window given a Qt parent is released to it by the caller.
template <class Form, class... Args>
std::unique_ptr<Form> createForm(Args&&... args)
{
    auto form = std::make_unique<Form>(std::forward<Args>(args)...);
    Form* created = form.get();
    app::guarded(created, [created] { created->FormCreate(created); });
    return form;
}

} // namespace talmo::forms
