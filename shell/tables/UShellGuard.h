// Slots of the table and object windows run their work through this guard:
// no exception may cross Qt's event loop, so what escapes goes to the
// application-wide handler.
#pragma once

#include <functional>

void RunGuarded(const std::function<void()> &work);
