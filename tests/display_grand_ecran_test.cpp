// SPDX-License-Identifier: GPL-3.0-or-later
// The large screen: the Sun's mark, the Moon and the sail's track.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "display/panneaux.h"
#include "display/services.h"
#include "ecran_outils.h"
#include "platform/graphics/font.h"

namespace {

using namespace ecran_test;

// Metres whose pixel conversion on this screen is the offset given.
double Metres(int pixels) { return pixels / G_echelle; }

void Peindre(platform::Framebuffer& fb, const std::set<Point>& pixels, uint8_t couleur) {
  for (const auto& [x, y] : pixels) fb.set(x, y, couleur);
}

std::set<Point> Soleil(int Sx, int Sy) { return Pixels_Texte(216 + Sx, 218 - Sy, "*"); }
std::set<Point> Lune(int lx, int ly) { return Pixels_Texte(217 + lx, 217 - ly, "o"); }

// A flight's first step: the old positions as the initial conditions and the
// departure phasing leave them, the layout drawn from them.
struct Vol_Grand_Ecran : ::testing::Test {
  std::unique_ptr<Banc> b = Nouveau_Banc();
  Jeu& j = b->j;

  void SetUp() override {
    j.oldSx = 165;
    j.oldSy = 0;
    j.oldlx = -33;
    j.oldly = 32;
    j.oldgx = 300;  // no track unless a test asks for one
    j.oldgy = 0;
    j.X_Voile = Metres(300);
    Ecrans(j);
  }
};

TEST_F(Vol_Grand_Ecran, LesPremiersEffacementsTombentSurLesMarquesDuDepart) {
  auto avant = std::make_unique<platform::Framebuffer>(b->fb);
  j.Argument_Soleil = PI / 2;
  j.X_Lune = 0;
  j.Y_Lune = ROLun;
  Affichage_Grand_Ecran(j);
  EXPECT_EQ(j.Sx, 0);
  EXPECT_EQ(j.Sy, 165);
  EXPECT_EQ(j.lx, 0);
  EXPECT_EQ(j.ly, 46);

  // the departure "*" gone into the yellow, the departure "o" into the white band
  Peindre(*avant, Soleil(165, 0), 14);
  Peindre(*avant, Lune(-33, 32), 15);
  Peindre(*avant, Soleil(0, 165), 4);
  Peindre(*avant, Lune(0, 46), 0);
  EXPECT_TRUE(Regions_Egales(b->fb, *avant, 0, 0, 639, 479));
  EXPECT_EQ(j.oldSx, 0);
  EXPECT_EQ(j.oldSy, 165);
  EXPECT_EQ(j.oldlx, 0);
  EXPECT_EQ(j.oldly, 46);
}

TEST_F(Vol_Grand_Ecran, LeSoleilEtLaLuneNeLaissentQueLeursEffacements) {
  auto attendu = std::make_unique<platform::Framebuffer>(b->fb);
  std::vector<Point> soleils{{165, 0}}, lunes{{-33, 32}};
  for (int k = 1; k <= 30; ++k) {
    j.Argument_Soleil = 0.05 * k;
    j.X_Lune = ROLun * std::cos(2.4 + 0.1 * k);
    j.Y_Lune = ROLun * std::sin(2.4 + 0.1 * k);
    Affichage_Grand_Ecran(j);
    soleils.push_back({j.Sx, j.Sy});
    lunes.push_back({j.lx, j.ly});
  }
  // Every mark ever drawn is erased in the colour beneath it, the last ones
  // stand on top.
  for (const auto& [x, y] : soleils) Peindre(*attendu, Soleil(x, y), 14);
  for (const auto& [x, y] : lunes) Peindre(*attendu, Lune(x, y), 15);
  Peindre(*attendu, Soleil(soleils.back().first, soleils.back().second), 4);
  Peindre(*attendu, Lune(lunes.back().first, lunes.back().second), 0);
  EXPECT_TRUE(Regions_Egales(b->fb, *attendu, 0, 0, 639, 479));
}

TEST_F(Vol_Grand_Ecran, LEffacementDuSoleilEssuieLaTraceSousLui) {
  // a track along y = 220 under the Sun's "*", drawn after it
  j.oldgx = 150;
  j.X_Voile = Metres(175);
  j.Argument_Soleil = 0;
  Affichage_Grand_Ecran(j);
  for (int x = 370; x <= 395; ++x) ASSERT_EQ(b->pixel(x, 220), 1) << x;

  j.Argument_Soleil = PI / 2;  // the Sun moves away
  Affichage_Grand_Ecran(j);
  const std::set<Point> etoile = Soleil(165, 0);
  int essuyes = 0;
  for (int x = 370; x <= 395; ++x) {
    const bool sous_etoile = etoile.count({x, 220}) != 0;
    essuyes += sous_etoile;
    EXPECT_EQ(b->pixel(x, 220), sous_etoile ? 14 : 1) << x;
  }
  EXPECT_GT(essuyes, 0);
}

// --- the track window --------------------------------------------------------

struct Cas_Trace {
  int oldgx, oldgy, gx, gy;
  bool trace;
};

std::ostream& operator<<(std::ostream& os, const Cas_Trace& c) {
  return os << "(" << c.oldgx << ", " << c.oldgy << ") to (" << c.gx << ", " << c.gy << ")";
}

class Fenetre_Grand_Ecran : public ::testing::TestWithParam<Cas_Trace> {};

TEST_P(Fenetre_Grand_Ecran, SegmentSeulementDansLaFenetre) {
  const Cas_Trace c = GetParam();
  auto b = Nouveau_Banc();  // blank screen: index 0 wherever nothing is drawn
  Jeu& j = b->j;
  // the Sun and the Moon drawn in place, away from the segments
  j.oldSx = 165;
  j.Y_Lune = ROLun;
  j.oldly = 46;
  j.oldgx = static_cast<int16_t>(c.oldgx);
  j.oldgy = static_cast<int16_t>(c.oldgy);
  j.X_Voile = Metres(c.gx);
  j.Y_Voile = Metres(c.gy);
  Affichage_Grand_Ecran(j);
  ASSERT_EQ(j.gx, c.gx);
  ASSERT_EQ(j.gy, c.gy);

  const int attendu = c.trace ? 1 : 0;  // a drawn segment ends blue
  EXPECT_EQ(b->pixel(220 + c.oldgx, 220 - c.oldgy), attendu);
  EXPECT_EQ(b->pixel(220 + c.gx, 220 - c.gy), attendu);
  if (c.trace) {
    EXPECT_EQ(b->gr.Couleur_Courante(), 1);
  }
  // updated whether or not the segment was drawn
  EXPECT_EQ(j.oldgx, c.gx);
  EXPECT_EQ(j.oldgy, c.gy);
}

INSTANTIATE_TEST_SUITE_P(Bords, Fenetre_Grand_Ecran,
                         ::testing::Values(Cas_Trace{10, 10, 20, -30, true},
                                           // the window is +-219, past the yellow square
                                           Cas_Trace{219, 219, -219, -219, true}, Cas_Trace{-219, 219, 219, -219, true},
                                           // either end out, any coordinate
                                           Cas_Trace{10, 10, 220, 0, false}, Cas_Trace{10, 10, -220, 0, false},
                                           Cas_Trace{10, 10, 0, 220, false}, Cas_Trace{10, 10, 0, -220, false},
                                           Cas_Trace{220, 0, 10, 10, false}, Cas_Trace{-220, 0, 10, 10, false},
                                           Cas_Trace{0, 220, 10, 10, false}, Cas_Trace{0, -220, 10, 10, false}));

}  // namespace
