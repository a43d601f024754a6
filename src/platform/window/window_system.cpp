// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window_system.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

bool has_window_manager(SDL_Window* window) {
  // Other video drivers (Wayland, say) manage their windows themselves.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    // Every window manager that can make a window fullscreen sets this.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                       &format, &count, &after, &data);
    const bool found = got == Success && data && count == 1;
    if (data) XFree(data);
    return found;
  }
  return true;
}

}  // namespace platform
