// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window's saving keys keep, and where: F12 the screen into the
// user's pictures folder, Ctrl+S the run's trace and key record into their
// documents folder, each in a folder of the program's own under a name of
// the moment that no file has yet.
#include <string>

#include "platform/graphics/framebuffer.h"

namespace platform {

// What a save has to say. A failure or a file written is told on stderr as
// well as in the window: started from a desktop menu, nobody sees stderr.
struct SaveOutcome {
  std::string text;
  bool told = true;
};

// F12; shown is the screen last presented, nullptr before the first. The
// names start with the pupil's (pupil_name.h), else the program's. folder:
// where to, made when missing; empty for the pictures folder's own.
SaveOutcome save_screen(const Framebuffer* shown, const std::string& pupil = {}, const std::string& folder = {});
// Ctrl+S: the games so far, trace and record under one name; pupil and
// folder as for F12, the documents folder's own when empty.
SaveOutcome save_run(const std::string& pupil = {}, const std::string& folder = {});

}  // namespace platform
