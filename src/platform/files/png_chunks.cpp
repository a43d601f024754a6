// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/png_chunks.h"

#include <array>

namespace platform::png {

namespace {

constexpr std::array<uint32_t, 256> make_crc_table() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = make_crc_table();

}  // namespace

uint32_t crc32(uint32_t crc, const uint8_t* data, std::size_t n) {
  crc ^= 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

std::size_t begin_chunk(std::vector<uint8_t>& out, const char (&type)[5]) {
  const std::size_t begun = out.size();
  put32(out, 0);
  out.insert(out.end(), type, type + 4);
  return begun;
}

void end_chunk(std::vector<uint8_t>& out, std::size_t begun) {
  const std::size_t data = out.size() - begun - 8;
  const auto length = static_cast<uint32_t>(data);
  for (int i = 0; i < 4; ++i) out[begun + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
  put32(out, crc32(0, out.data() + begun + 4, data + 4));
}

void put_header(std::vector<uint8_t>& out, uint32_t width, uint32_t height, uint8_t bit_depth, uint8_t colour_type) {
  const std::size_t begun = begin_chunk(out, "IHDR");
  put32(out, width);
  put32(out, height);
  out.insert(out.end(), {bit_depth, colour_type, 0, 0, 0});  // deflate, adaptive filters, no interlace
  end_chunk(out, begun);
}

}  // namespace platform::png
