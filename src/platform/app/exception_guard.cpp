#include "platform/app/exception_guard.h"

#include <utility>

namespace talmo::app {

namespace {
// One per thread, in the shared library, so plug-in and platform code see the same.
thread_local ExceptionCapture* t_capture = nullptr;
} // namespace

ExceptionCapture::ExceptionCapture() : m_outer(t_capture)
{
    t_capture = this;
}

ExceptionCapture::~ExceptionCapture()
{
    t_capture = m_outer;
}

ExceptionCapture* ExceptionCapture::current()
{
    return t_capture;
}

bool ExceptionCapture::store(std::exception_ptr e)
{
    if (m_caught)
        return false;
    m_caught = std::move(e);
    return true;
}

void ExceptionCapture::rethrowIfCaught()
{
    if (m_caught)
        std::rethrow_exception(std::exchange(m_caught, nullptr));
}

} // namespace talmo::app
