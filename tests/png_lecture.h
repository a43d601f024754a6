// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads back an 8-bit RGB PNG, for tests that compare screens.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

struct Image_Png {
  int largeur = 0, hauteur = 0;
  std::vector<unsigned char> rgb;  // 3 bytes a pixel, rows top to bottom
  bool operator==(const Image_Png&) const = default;
};

inline bool lire_png(const std::string& chemin, Image_Png& image) {
  std::FILE* f = std::fopen(chemin.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // declared before setjmp: a longjmp must not skip a destructor
  std::vector<png_bytep> lignes;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  png_set_strip_alpha(png);
  png_set_expand(png);
  png_set_strip_16(png);
  png_read_update_info(png, info);
  image.largeur = static_cast<int>(png_get_image_width(png, info));
  image.hauteur = static_cast<int>(png_get_image_height(png, info));
  const size_t ligne = png_get_rowbytes(png, info);
  image.rgb.assign(ligne * static_cast<size_t>(image.hauteur), 0);
  lignes.resize(static_cast<size_t>(image.hauteur));
  for (int y = 0; y < image.hauteur; ++y)
    lignes[static_cast<size_t>(y)] = image.rgb.data() + ligne * static_cast<size_t>(y);
  png_read_image(png, lignes.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return true;
}
