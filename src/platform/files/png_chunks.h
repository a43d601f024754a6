// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PNG container both encoders write: the signature, and chunks made of
// a length, a type, the data and the CRC of type and data.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::png {

inline constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The CRC-32 of PNG (and zlib), continued from crc over n bytes.
uint32_t crc32(uint32_t crc, const uint8_t* data, std::size_t n);

void put32(std::vector<uint8_t>& out, uint32_t v);

// A chunk written in place: begin_chunk puts its length (filled in by
// end_chunk) and type, the caller appends the data, end_chunk its CRC.
std::size_t begin_chunk(std::vector<uint8_t>& out, const char (&type)[5]);
void end_chunk(std::vector<uint8_t>& out, std::size_t begun);

// IHDR of an image without interlace, deflate-compressed.
void put_header(std::vector<uint8_t>& out, uint32_t width, uint32_t height, uint8_t bit_depth, uint8_t colour_type);

}  // namespace platform::png
