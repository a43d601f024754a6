// SPDX-License-Identifier: GPL-3.0-or-later
// Converts a PNG into the bytes of its pixels as RGBA, written as a list of
// numbers to include in an array: the window's icon, embedded.
//
//   png2rgba <in.png> <out.inc>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: png2rgba <in.png> <out.inc>\n");
    return 2;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) {
    std::fprintf(stderr, "png2rgba: %s: %s\n", argv[1], image.message);
    return 1;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "png2rgba: %s: %s\n", argv[1], image.message);
    return 1;
  }
  std::ofstream out(argv[2]);
  out << "// " << image.width << "x" << image.height << " RGBA, from " << argv[1] << "\n";
  for (std::size_t i = 0; i < pixels.size(); ++i) out << static_cast<int>(pixels[i]) << (i % 16 == 15 ? ",\n" : ",");
  out << "\n";
  if (!out) {
    std::fprintf(stderr, "png2rgba: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
