// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <string>

#include "platform/presenter.h"

namespace platform {

struct WindowOptions {
  int scale = 0;  // 1..8; 0: the largest that fits the desktop, at most 3
  bool fullscreen = false;
  int pace = 40;  // automatic-phase steps per second; 0 = unpaced
  std::string title = "Voile Solaire";
  std::string pupil;  // the pupil's name as given; the saved files start with it
  // Set by the machine's administrator: the pace keys do nothing, and ESC
  // needs a second press while the game guards it.
  bool locked = false;
  // Where Ctrl+S and F12 save; empty: the desktop's documents and pictures
  // folders' own subfolder.
  std::string run_folder, screen_folder;
};

// The SDL2 window. Nothing is opened until open() is called.
std::unique_ptr<Presenter> make_window(const WindowOptions& options);

}  // namespace platform
