// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PNG encoder that needs no compression library: the image data goes into
// stored (uncompressed) deflate blocks. The files are large but any PNG
// reader reads them, and the browser build has no zlib to link.
#include <cstdint>
#include <vector>

namespace platform {

// rgb: width * height * 3 bytes, rows top to bottom.
std::vector<uint8_t> encode_png_stored(const uint8_t* rgb, int width, int height);

}  // namespace platform
