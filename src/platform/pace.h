// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// When a paced step may end. Deadlines are counted from the previous one, not
// from when the step happened to finish, so the pace does not drift; a late
// step is not slept, and lateness beyond one step is forgiven rather than
// caught up on in a burst.
#include <algorithm>

namespace platform {

template <typename TimePoint, typename Duration>
TimePoint next_deadline(TimePoint deadline, TimePoint now, Duration step) {
  return std::max(deadline + step, now - step);
}

}  // namespace platform
