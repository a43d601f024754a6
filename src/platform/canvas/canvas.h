// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser page's canvas (Emscripten only). The page script owns the
// canvas and the keyboard; this side hands it frames and waits for its keys.
#include <memory>

#include "platform/presenter.h"

namespace platform {

struct CanvasOptions {
  int pace = 40;  // automatic-phase steps per second; 0 = unpaced
  int intro = 0;  // keys that pass the program's opening screens, for the page's links
};

std::unique_ptr<Presenter> make_canvas(const CanvasOptions& options);

// Tells the page that the program has ended and how; returns status.
int canvas_finished(int status);

}  // namespace platform
