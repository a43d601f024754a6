// SPDX-License-Identifier: GPL-3.0-or-later
// A window whose display goes away (the X server ended, the client killed)
// ends like a closed window instead of through Xlib's exit(1).
#include "platform/window/window_lost.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

#include "platform/sudden_end.h"

namespace platform {

namespace {

// Xlib does not let this handler return into it.
int on_connection_lost(Display*) {
  std::fputs("voile-solaire: the display went away\n", stderr);
  end_suddenly();
}

}  // namespace

void end_like_closed_when_display_lost() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(on_connection_lost);
}

}  // namespace platform
