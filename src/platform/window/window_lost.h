// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Call once the video is up: losing the display then ends the program the
// way closing its window does, the files complete.
void end_like_closed_when_display_lost();

}  // namespace platform
