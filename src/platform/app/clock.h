#pragma once

#include <QDateTime>
#include <functional>

namespace talmo::app {

// The computer's clock. Replaceable so that clock comparisons can be checked
// at exact boundaries.
QDateTime localNow();
void setLocalClock(std::function<QDateTime()> clock); // empty function restores the real clock

} // namespace talmo::app
