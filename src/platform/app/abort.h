#pragma once

#include <exception>

namespace talmo::app {

// The silent exception: ends an action after a validation message, shown by nobody.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void silentAbort()
{
    throw Abort();
}

} // namespace talmo::app
