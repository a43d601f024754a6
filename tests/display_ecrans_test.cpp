// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "banc.h"
#include "display/panneaux.h"
#include "ecran_outils.h"
#include "screens/presentation.h"
#include "steering/pilotage_voile.h"

namespace {

using namespace ecran_test;

// All four edges belong to the rectangle, as with the corners given to getimage and bar.
struct Rectangle {
  int gauche, haut, droite, bas;
  bool contient(int x, int y) const { return x >= gauche && x <= droite && y >= haut && y <= bas; }
};

// Both edges count, so this square is 361 pixels a side and the small one 161.
constexpr Rectangle Grand_Ecran{40, 40, 400, 400};
constexpr Rectangle Petit_Ecran{440, 40, 600, 200};

::testing::AssertionResult Memes_Pixels(const platform::Framebuffer& a, const platform::Framebuffer& b, Rectangle zone,
                                        std::function<bool(int, int)> ignore = nullptr) {
  // Stops at the first difference, row by row from the top, and reports it. Without an ignore
  // function every pixel of the zone is compared.
  for (int y = zone.haut; y <= zone.bas; ++y)
    for (int x = zone.gauche; x <= zone.droite; ++x)
      if ((!ignore || !ignore(x, y)) && a.at(x, y) != b.at(x, y))
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << "): " << int{a.at(x, y)} << " against " << int{b.at(x, y)};
  return ::testing::AssertionSuccess();
}

// A zoom picture as the flight layout builds it: yellow square, body, name.
std::unique_ptr<platform::Framebuffer> Image_Zoom(int rayon, const char* nom) {
  auto fb = std::make_unique<platform::Framebuffer>();
  platform::fill_rect(*fb, 440, 40, 600, 200, 14);
  platform::draw_circle(*fb, 520, 120, rayon, 0);
  platform::draw_text(*fb, 450, 50, nom, 0);
  return fb;
}

// What a saved picture restores on a blank screen.
std::unique_ptr<platform::Framebuffer> Image_Tampon(const unsigned char* tampon) {
  auto fb = std::make_unique<platform::Framebuffer>();
  platform::restore_image(*fb, 440, 40, tampon);
  return fb;
}

// Ecrans has to fill both buffers and finish with the Earth on the screen, so the three places are
// checked separately.
TEST(Ecrans, LesDeuxImagesDuPetitEcran) {
  Banc b;
  Ecrans(b.j);
  const auto lune = Image_Zoom(2, "Lune");
  const auto terre = Image_Zoom(6, "Terre");
  EXPECT_TRUE(Memes_Pixels(b.fb, *terre, Petit_Ecran)) << "Earth picture on the screen";
  EXPECT_TRUE(Memes_Pixels(*Image_Tampon(b.j.petit_cadre_terre.get()), *terre, Petit_Ecran)) << "Earth buffer";
  EXPECT_TRUE(Memes_Pixels(*Image_Tampon(b.j.petit_cadre_lune.get()), *lune, Petit_Ecran)) << "Moon buffer";
}

TEST(Ecrans, UnSecondVolRepartDUneImageDeLaTerreNeuve) {
  Banc b;
  Ecrans(b.j);
  // The first flight went to the Moon and left tracks on both pictures.
  b.gr.getimage(440, 40, 600, 200, b.j.petit_cadre_terre.get());
  // Puts the Moon picture on the screen, draws a colour 4 line over it and saves the result as the
  // Earth's buffer. If the second Ecrans reused that buffer instead of drawing afresh, the Moon
  // and the line would show up in the checks below.
  b.gr.putimage(440, 40, b.j.petit_cadre_lune.get(), 0);
  b.gr.setcolor(4);
  b.gr.line(450, 60, 590, 190);
  b.gr.getimage(440, 40, 600, 200, b.j.petit_cadre_terre.get());
  // The state also says that the Moon is displayed; the second call must still come back to the
  // Earth.
  b.j.statut_petit_cadre = zoom_lune;

  Ecrans(b.j);
  const auto terre = Image_Zoom(6, "Terre");
  EXPECT_TRUE(Memes_Pixels(b.fb, *terre, Petit_Ecran));
  EXPECT_TRUE(Memes_Pixels(*Image_Tampon(b.j.petit_cadre_terre.get()), *terre, Petit_Ecran));
  EXPECT_TRUE(Memes_Pixels(*Image_Tampon(b.j.petit_cadre_lune.get()), *Image_Zoom(2, "Lune"), Petit_Ecran));
}

TEST(Ecrans, PanneauxTextesEtEtatLaisse) {
  Banc b;
  Ecrans(b.j);
  EXPECT_TRUE(Texte_Present(b.fb, {470, 380, 1, "Théta :", 14}));
  EXPECT_TRUE(
      Texte_Present(b.fb, {40, 430, 14, "Jours :   Pas(h) :  Orbites :   Dist. Terre ou Lune :  Vitesse Voile :", 0}));
  EXPECT_TRUE(Pixels_De_Couleur(b.fb, Pixels_Cercle(220, 220, 2), 0));
  // Corners of the lower right panel and of the large screen, then points one pixel outside them
  // and one in the gap between the panels, so a panel off by one pixel fails.
  for (const auto& [x, y] : {Point{440, 240}, Point{600, 400}, Point{40, 40}, Point{400, 400}})
    EXPECT_EQ(b.pixel(x, y), 14) << x << ", " << y;
  for (const auto& [x, y] : {Point{439, 240}, Point{601, 400}, Point{600, 239}, Point{401, 400}, Point{420, 220}})
    EXPECT_EQ(b.pixel(x, y), 0) << x << ", " << y;

  // Left: colour 14, solid yellow fill, solid lines one pixel wide.
  EXPECT_EQ(b.gr.Couleur_Courante(), 14);
  // The fill and line styles are tested by drawing with them in areas the panels leave empty. The
  // rows above and below the line must stay blank, which shows a thickness of one.
  b.gr.bar(0, 0, 3, 3);
  EXPECT_EQ(b.pixel(3, 3), 14);
  b.gr.setcolor(15);
  b.gr.line(0, 470, 30, 470);
  for (int x = 0; x <= 30; ++x) EXPECT_EQ(b.pixel(x, 470), 15) << x;
  EXPECT_EQ(b.pixel(15, 469), 0);
  EXPECT_EQ(b.pixel(15, 471), 0);
}

// The Moon where the phasing left it, the Sun at argument 0: the large
// screen's first redraw erases both exactly.
struct Depart {
  // Offsets in pixels from the Earth, y upwards: the letter's corner is at (217 + oldlx, 217 -
  // oldly), so {46, 0} puts it at (263, 217).
  int oldlx, oldly;
};

// Without this, GoogleTest would print the parameter as raw bytes. It stays in the type's
// namespace, where the lookup finds it.
void PrintTo(const Depart& d, std::ostream* os) { *os << "(" << d.oldlx << ", " << d.oldly << ")"; }

class Ecrans_Depart : public ::testing::TestWithParam<Depart> {};

TEST_P(Ecrans_Depart, LunEtSoleilOuLePremierPasLesEfface) {
  const Depart d = GetParam();
  Banc b;
  b.j.oldlx = static_cast<int16_t>(d.oldlx);
  b.j.oldly = static_cast<int16_t>(d.oldly);
  Ecrans(b.j);
  EXPECT_TRUE(Texte_Present(b.fb, {217 + d.oldlx, 217 - d.oldly, 0, "o", Sans_Fond}));
  EXPECT_TRUE(Texte_Present(b.fb, {381, 218, 4, "*", 14}));

  // Erasing is drawing the same character at the same place in the colour beneath: 14 for the
  // Sun's ground, 15 for the Moon's band. One pixel of offset would leave red or black behind,
  // which the scan looks for.
  b.gr.setcolor(14);
  b.gr.outtextxy(216 + 165, 218 - 0, "*");
  b.gr.setcolor(15);
  b.gr.outtextxy(217 + d.oldlx, 217 - d.oldly, "o");
  const std::set<Point> terre = Pixels_Cercle(220, 220, 2);
  for (int y = 40; y <= 400; ++y)
    for (int x = 40; x <= 400; ++x) {
      EXPECT_NE(b.pixel(x, y), 4) << x << ", " << y;
      // The Earth's disc is black by right, so it is the one place where colour 0 is allowed.
      if (!terre.count({x, y})) {
        EXPECT_NE(b.pixel(x, y), 0) << x << ", " << y;
      }
    }
}

// The four axes and two points between them, all about 46 pixels from the Earth; {44, 10} is at
// about 45.1.
INSTANTIATE_TEST_SUITE_P(Positions, Ecrans_Depart,
                         ::testing::Values(Depart{46, 0}, Depart{46, 2}, Depart{44, 10}, Depart{0, 46}, Depart{-46, 0},
                                           Depart{0, -46}));

TEST(Bande_Orbite, IdentiqueAuPhasageALEcranDeVolEtALExplication) {
  Banc phasage, vol, explication;
  phasage.touches("enter");
  Phase_Depart(phasage.j);
  // The flight screen draws the Moon from these two values, so they are copied from the phasing
  // for the two pictures to agree.
  vol.j.oldlx = phasage.j.oldlx;
  vol.j.oldly = phasage.j.oldly;
  Ecrans(vol.j);
  explication.touches("enter");
  Info_Grand_Ecran(explication.j);

  std::set<Point> bande = Pixels_Bande_Orbite();
  // The whole band can be checked here because this screen has no Moon; its letter's pixels are
  // taken out of the set only afterwards, for the other two.
  EXPECT_TRUE(Pixels_De_Couleur(explication.fb, bande, 15));
  for (const Point& q : Pixels_Texte(263, 217, "o")) bande.erase(q);  // under the Moon
  EXPECT_TRUE(Pixels_De_Couleur(phasage.fb, bande, 15));
  EXPECT_TRUE(Pixels_De_Couleur(vol.fb, bande, 15));
  EXPECT_TRUE(Memes_Pixels(phasage.fb, vol.fb, Grand_Ecran));
  // The explanation has no Moon, and its scale text.
  constexpr Rectangle lune{263, 217, 270, 224}, echelle{120, 380, 327, 387};
  // The exempted zones are one 8 by 8 character cell for the Moon and 208 by 8 pixels, or 26
  // characters, for the scale text.
  EXPECT_TRUE(Memes_Pixels(phasage.fb, explication.fb, Grand_Ecran,
                           [&](int x, int y) { return lune.contient(x, y) || echelle.contient(x, y); }));
}

}  // namespace
