// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/framebuffer.h"

namespace platform {

// The screen as it shows, as a PNG: 640x480, 4-bit indexed colour with the
// 16 colours shown, compressed for speed (a screen is long runs of colour).
std::vector<uint8_t> encode_png(const Framebuffer& fb);

// Writes the screen to path. The file appears complete or not at all: it is
// written beside the target and renamed over it (symlinks followed; a path
// that is not a regular file is refused). durable: on the disk before the
// rename. On failure returns false and sets error to one line naming the file.
bool write_png(const Framebuffer& fb, const std::string& path, std::string& error, bool durable = true);

// Writes the screen to stem.png, or stem-2.png, ... whichever name is free,
// taking it atomically; saved_as gets the name.
bool write_new_png(const Framebuffer& fb, const std::string& stem, std::string& saved_as, std::string& error);

}  // namespace platform
