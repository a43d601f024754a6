// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the screen and panel tests look for on a framebuffer: a text's 8x8
// cells, the pixels a drawing sets, a region of two screens.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "banc.h"
#include "platform/graphics/font.h"
#include "platform/graphics/framebuffer.h"
#include "platform/graphics/raster.h"

namespace ecran_test {

using Point = std::pair<int, int>;

inline constexpr int Sans_Fond = -1;  // the cells' other pixels are not looked at

struct Texte_Attendu {
  int x;
  int y;
  int couleur;
  const char* texte;
  int fond;  // colour of the cells' other pixels, or Sans_Fond
};

inline std::ostream& operator<<(std::ostream& os, const Texte_Attendu& t) {
  return os << '"' << t.texte << "\" at (" << t.x << ", " << t.y << ") colour " << t.couleur;
}

// The pixels that drawing does set, found on a scratch screen whose pixels all
// start at a value no drawing can give.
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

inline std::set<Point> Pixels_Cercle(int x, int y, int rayon) {
  return Pixels_Poses([&](platform::Framebuffer& fb) { platform::draw_circle(fb, x, y, rayon, 1); });
}

// The seven circles of the Moon's orbit on the large screen.
inline std::set<Point> Pixels_Bande_Orbite() {
  std::set<Point> bande;
  for (int r = 43; r <= 49; ++r) bande.merge(Pixels_Cercle(220, 220, r));
  return bande;
}

// Every cell of the text: glyph pixels in its colour, the others in the
// background colour given.
inline ::testing::AssertionResult Texte_Present(const platform::Framebuffer& fb, const Texte_Attendu& t) {
  const std::optional<std::string> codes = platform::utf8_to_cp437(t.texte);
  if (!codes) return ::testing::AssertionFailure() << t << ": a character has no glyph";
  const std::set<Point> glyphes = Pixels_Texte(t.x, t.y, t.texte);
  if (glyphes.empty()) return ::testing::AssertionFailure() << t << ": the font draws nothing";
  const int largeur = 8 * static_cast<int>(codes->size());
  for (int y = t.y; y < t.y + 8; ++y)
    for (int x = t.x; x < t.x + largeur; ++x) {
      const bool glyphe = glyphes.count({x, y}) != 0;
      if (!glyphe && t.fond == Sans_Fond) continue;
      const int attendu = glyphe ? t.couleur : t.fond;
      if (fb.at(x, y) != attendu)
        return ::testing::AssertionFailure()
               << t << ": pixel (" << x << ", " << y << ") is " << int{fb.at(x, y)} << ", not " << attendu;
    }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Pixels_De_Couleur(const platform::Framebuffer& fb, const std::set<Point>& pixels,
                                                    int couleur) {
  for (const auto& [x, y] : pixels)
    if (fb.at(x, y) != couleur)
      return ::testing::AssertionFailure()
             << "pixel (" << x << ", " << y << ") is " << int{fb.at(x, y)} << ", not " << couleur;
  return ::testing::AssertionSuccess();
}

// Same palette index at every pixel of the rectangle (both corners included).
inline ::testing::AssertionResult Regions_Egales(const platform::Framebuffer& vu, const platform::Framebuffer& attendu,
                                                 int gauche, int haut, int droite, int bas) {
  for (int y = haut; y <= bas; ++y)
    for (int x = gauche; x <= droite; ++x)
      if (vu.at(x, y) != attendu.at(x, y))
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << int{vu.at(x, y)} << ", expected " << int{attendu.at(x, y)};
  return ::testing::AssertionSuccess();
}

// A bench on the heap: its framebuffer is large.
inline std::unique_ptr<Banc> Nouveau_Banc() { return std::make_unique<Banc>(); }

}  // namespace ecran_test
