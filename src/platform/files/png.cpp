// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/png.h"

#include <iterator>

#include "platform/files/output_file.h"
#include "platform/files/png_chunks.h"

// The browser build has no zlib; its screens are stored uncompressed.
#ifdef VS_PNG_STORED
#include "platform/files/png_stored.h"
#else
#include <zlib.h>
#endif

namespace platform {

#ifdef VS_PNG_STORED
std::vector<uint8_t> encode_png(const Framebuffer& fb) {
  std::vector<uint8_t> rgb(fb.pixels.size() * 3);
  for (std::size_t i = 0; i < fb.pixels.size(); ++i) {
    const Rgb c = fb.shown(fb.pixels[i]);
    rgb[3 * i] = c.r;
    rgb[3 * i + 1] = c.g;
    rgb[3 * i + 2] = c.b;
  }
  return encode_png_stored(rgb.data(), kWidth, kHeight);
}
#else
std::vector<uint8_t> encode_png(const Framebuffer& fb) {
  constexpr std::size_t kRow = 1 + kWidth / 2;  // filter byte, then two pixels a byte
  std::vector<uint8_t> raw(kRow * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    uint8_t* row = raw.data() + static_cast<std::size_t>(y) * kRow;
    const uint8_t* src = fb.pixels.data() + static_cast<std::size_t>(y) * kWidth;
    row[0] = 0;  // no filter: the best for indexed colour, and the fastest
    for (int x = 0; x < kWidth; x += 2)
      row[1 + x / 2] = static_cast<uint8_t>((src[x] & 0x0F) << 4 | (src[x + 1] & 0x0F));
  }

  std::vector<uint8_t> out(std::begin(png::kSignature), std::end(png::kSignature));
  png::put_header(out, kWidth, kHeight, 4, 3);  // 4 bits, indexed
  const std::size_t plte = png::begin_chunk(out, "PLTE");
  for (uint8_t i = 0; i < 16; ++i) {
    const Rgb c = fb.shown(i);
    out.insert(out.end(), {c.r, c.g, c.b});
  }
  png::end_chunk(out, plte);

  z_stream z{};
  deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE);
  const std::size_t idat = png::begin_chunk(out, "IDAT");
  const std::size_t at = out.size();
  out.resize(at + deflateBound(&z, static_cast<uLong>(raw.size())));
  z.next_in = raw.data();
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = out.data() + at;
  z.avail_out = static_cast<uInt>(out.size() - at);
  deflate(&z, Z_FINISH);  // the bound leaves room for all of it
  out.resize(at + z.total_out);
  deflateEnd(&z);
  png::end_chunk(out, idat);
  png::end_chunk(out, png::begin_chunk(out, "IEND"));
  return out;
}
#endif

bool write_png(const Framebuffer& fb, const std::string& path, std::string& error, bool durable) {
  const std::vector<uint8_t> png = encode_png(fb);
  const std::string why = replace_file(path, png, durable);
  if (why.empty()) return true;
  error = "cannot write " + shown_path(path) + ": " + why;
  return false;
}

bool write_new_png(const Framebuffer& fb, const std::string& stem, std::string& saved_as, std::string& error) {
  const std::vector<uint8_t> png = encode_png(fb);
  const std::string why = create_new_file(stem, ".png", png, saved_as);
  if (why.empty()) return true;
  error = "cannot write " + shown_path(stem) + ".png: " + why;
  return false;
}

}  // namespace platform
