#pragma once

#include <chrono>
#include <functional>

// Polls `condition` until it holds or `limit` has passed; whether it held.
// The limit only guards against a hang: a scenario never depends on speed.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20));
