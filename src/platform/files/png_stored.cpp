// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/png_stored.h"

#include <algorithm>
#include <iterator>

#include "platform/files/png_chunks.h"

namespace platform {

namespace {

constexpr std::size_t kBlock = 65535;  // the most a stored block holds

}  // namespace

std::vector<uint8_t> encode_png_stored(const uint8_t* rgb, int width, int height) {
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  const std::size_t raw = (row + 1) * static_cast<std::size_t>(height);  // each row behind its filter byte
  const std::size_t blocks = (raw + kBlock - 1) / kBlock;
  const std::size_t zlib = 2 + 5 * blocks + raw + 4;
  std::vector<uint8_t> out;
  out.reserve(8 + (12 + 13) + (12 + zlib) + 12);  // one allocation for the file
  out.insert(out.end(), std::begin(png::kSignature), std::end(png::kSignature));
  png::put_header(out, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 8, 2);  // 8-bit RGB

  const std::size_t idat = png::begin_chunk(out, "IDAT");
  out.push_back(0x78);    // zlib: deflate, 32K window
  out.push_back(0x01);    // no dictionary, header check
  uint32_t a = 1, b = 0;  // Adler-32 of the uncompressed data
  const auto adler = [&](const uint8_t* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      a += data[i];
      b += a;
    }
    a %= 65521;  // n <= 5552 bytes cannot overflow before this
    b %= 65521;
  };
  std::size_t in_block = kBlock;  // bytes the current block still takes
  std::size_t left = raw;
  const auto put = [&](const uint8_t* data, std::size_t n) {
    while (n > 0) {
      if (in_block == kBlock) {  // a new stored block: BFINAL on the last, BTYPE 00
        const std::size_t size = std::min(kBlock, left);
        out.insert(out.end(),
                   {static_cast<uint8_t>(left <= kBlock ? 1 : 0), static_cast<uint8_t>(size),
                    static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(~size), static_cast<uint8_t>(~size >> 8)});
        in_block = 0;
      }
      const std::size_t take = std::min({n, kBlock - in_block, std::size_t{5552}});
      out.insert(out.end(), data, data + take);
      adler(data, take);
      data += take;
      n -= take;
      in_block += take;
      left -= take;
    }
  };
  static constexpr uint8_t kNoFilter = 0;
  for (int y = 0; y < height; ++y) {
    put(&kNoFilter, 1);
    put(rgb + static_cast<std::size_t>(y) * row, row);
  }
  png::put32(out, b << 16 | a);
  png::end_chunk(out, idat);
  png::end_chunk(out, png::begin_chunk(out, "IEND"));
  return out;
}

}  // namespace platform
