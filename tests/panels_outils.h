#pragma once
// What the panel tests compare: regions of two screens, the pixels a text or
// a line sets.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "banc.h"
#include "platform/framebuffer.h"
#include "platform/raster.h"

namespace panneaux_test {

using Point = std::pair<int, int>;

// A bench on the heap: its framebuffer is large.
inline std::unique_ptr<Banc> Nouveau_Banc() { return std::make_unique<Banc>(); }

// The pixels a drawing sets, found on a scratch screen whose pixels all start
// at a value no drawing can give.
template <typename Dessin>
std::set<Point> Pixels_Poses(Dessin dessin) {
  auto brouillon = std::make_unique<platform::Framebuffer>();
  brouillon->pixels.fill(0xFF);
  dessin(*brouillon);
  std::set<Point> poses;
  for (int y = 0; y < platform::kHeight; ++y)
    for (int x = 0; x < platform::kWidth; ++x)
      if (brouillon->at(x, y) != 0xFF) poses.insert({x, y});
  return poses;
}

inline std::set<Point> Pixels_Texte(int x, int y, const char* texte) {
  return Pixels_Poses([&](platform::Framebuffer& fb) { platform::draw_text(fb, x, y, texte, 1); });
}

// Same palette index at every pixel of the rectangle (both corners included).
inline ::testing::AssertionResult Regions_Egales(const platform::Framebuffer& vu, const platform::Framebuffer& attendu,
                                                 int gauche, int haut, int droite, int bas) {
  for (int y = haut; y <= bas; ++y)
    for (int x = gauche; x <= droite; ++x)
      if (vu.at(x, y) != attendu.at(x, y))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int{vu.at(x, y)}
                                             << ", expected " << int{attendu.at(x, y)};
  return ::testing::AssertionSuccess();
}

}  // namespace panneaux_test
