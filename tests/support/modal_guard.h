// A safety net for the window tests: a modal box (a notice, the error box, any
// dialog) that stays open longer than a test would ever leave one open is
// closed, and the running test fails with the box's title and text. Tests
// that expect a box act on it within milliseconds and never meet the guard;
// a change that makes a handler show a box the test did not expect fails
// that test within seconds instead of blocking it for ever.
#pragma once

#include <chrono>

namespace test_support {

// Starts watching, on the running QApplication; lasts until it ends.
void InstallModalGuard(std::chrono::milliseconds limit = std::chrono::seconds(3));

}  // namespace test_support
