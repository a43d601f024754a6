// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What SDL does not tell about the desktop. Kept apart from the window: the
// system's headers define names (KeyPress, Window) the window uses.
struct SDL_Window;

namespace platform {

// Fullscreen is a request to the window manager; with none, as in a kiosk
// session, nobody grants it and the window must cover the screen itself.
// True when unsure.
bool has_window_manager(SDL_Window* window);

}  // namespace platform
