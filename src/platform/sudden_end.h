// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For the one ending that cannot unwind back to the caller: the display lost
// in the middle of a call into the windowing library, which must not return.
// The run's files are still completed, as for a closed window.
#include <functional>

namespace platform {

// What the run still owes (its files); returns the exit status. An empty
// function forgets it.
void on_sudden_end(std::function<int()> finish);

// Does it, then ends the process with that status.
[[noreturn]] void end_suddenly();

}  // namespace platform
