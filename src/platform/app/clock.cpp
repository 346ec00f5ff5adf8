/*
 * Reads the time through one replaceable function; localNow() falls back to the system clock
 * whenever that function is empty.
 */
#include "platform/app/clock.h"

namespace talmo::app {

namespace {
std::function<QDateTime()>& clockSource()
{
    static std::function<QDateTime()> source;
    return source;
}
} // namespace

QDateTime localNow()
{
    const auto& source = clockSource();
    return source ? source() : QDateTime::currentDateTime();
}

void setLocalClock(std::function<QDateTime()> clock)
{
    clockSource() = std::move(clock);
}

} // namespace talmo::app
