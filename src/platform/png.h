#pragma once
#include <string>

#include "platform/framebuffer.h"

namespace platform {

// Writes the screen as it shows (8-bit RGB PNG, 640x480). The file appears
// complete or not at all: it is written beside the target and renamed.
// On failure returns false and sets error to one line naming the problem.
bool write_png(const Framebuffer& fb, const std::string& path, std::string& error);

}  // namespace platform
