// SPDX-License-Identifier: GPL-3.0-or-later
// The small zoom screen: which body it follows, its two pictures, its track.
#include <gtest/gtest.h>

#include <string>

#include "display/panneaux.h"
#include "display/services.h"
#include "ecran_outils.h"

namespace {

using namespace ecran_test;

enum class Image { Terre, Lune, Autre };

// The layout's pictures told apart by their body: the Earth's circle has
// radius 6, the Moon's radius 2.
Image Image_Vue(const Banc& b) {
  const bool terre = b.pixel(526, 120) == 0, lune = b.pixel(522, 120) == 0;
  if (terre && !lune) return Image::Terre;
  if (lune && !terre) return Image::Lune;
  return Image::Autre;
}

struct Zoom : ::testing::Test {
  std::unique_ptr<Banc> b = Nouveau_Banc();
  Jeu& j = b->j;

  void SetUp() override {
    Ecrans(j);  // both pictures built, the Earth's on the screen
    j.statut_petit_cadre = zoom_terre;
    j.X_Lune = 384e6;
    j.Y_Lune = 0;
  }
  void Voile(double x, double y) {
    j.X_Voile = x;
    j.Y_Voile = y;
    Affichage_Petit_Ecran(j);
  }
  // The picture kept in the buffer, looked at by putting it on the screen.
  Image Image_Rangee() {
    const unsigned char* tampon =
        j.statut_petit_cadre == zoom_terre ? j.petit_cadre_lune.get() : j.petit_cadre_terre.get();
    auto copie = Nouveau_Banc();
    copie->gr.putimage(440, 40, tampon, COPY_PUT);
    return Image_Vue(*copie);
  }
};

// --- the choice of body ------------------------------------------------------

struct Cas_Selection {
  const char* nom;
  int statut_avant;
  double X_Voile, Y_Voile, X_Lune;
  int statut_apres;
  bool zoom_garde;        // X_Zoom, Y_Zoom unchanged
  double X_Zoom, Y_Zoom;  // otherwise
};

std::ostream& operator<<(std::ostream& os, const Cas_Selection& c) { return os << c.nom; }

class Selection : public Zoom, public ::testing::WithParamInterface<Cas_Selection> {};

TEST_P(Selection, CorpsSuiviImagesEtPositionRelative) {
  const Cas_Selection c = GetParam();
  if (c.statut_avant == zoom_lune) {
    j.X_Voile = 434e6;  // into the Moon box: the Moon picture comes on the screen
    Selection_Petit_Ecran(j);
    ASSERT_EQ(j.statut_petit_cadre, zoom_lune);
  }
  j.X_Lune = c.X_Lune;
  j.X_Zoom = 1234.0;
  j.Y_Zoom = 5678.0;
  j.X_Voile = c.X_Voile;
  j.Y_Voile = c.Y_Voile;
  Selection_Petit_Ecran(j);

  EXPECT_EQ(j.statut_petit_cadre, c.statut_apres);
  const bool terre = c.statut_apres == zoom_terre;
  EXPECT_EQ(Image_Vue(*b), terre ? Image::Terre : Image::Lune);
  EXPECT_EQ(Image_Rangee(), terre ? Image::Lune : Image::Terre);
  EXPECT_EQ(j.X_Zoom, c.zoom_garde ? 1234.0 : c.X_Zoom);
  EXPECT_EQ(j.Y_Zoom, c.zoom_garde ? 5678.0 : c.Y_Zoom);
}

INSTANTIATE_TEST_SUITE_P(
    Boites, Selection,
    ::testing::Values(Cas_Selection{"Terre", zoom_terre, 50e6, 20e6, 384e6, zoom_terre, false, 50e6, 20e6},
                      Cas_Selection{"TerreDepuisLune", zoom_lune, 50e6, -20e6, 384e6, zoom_terre, false, 50e6, -20e6},
                      Cas_Selection{"Lune", zoom_terre, 484e6, -30e6, 384e6, zoom_lune, false, 100e6, -30e6},
                      Cas_Selection{"LuneDejaLune", zoom_lune, 484e6, -30e6, 384e6, zoom_lune, false, 100e6, -30e6},
                      // in both boxes the Moon wins; from the Moon picture both exchanges happen
                      Cas_Selection{"LesDeux", zoom_terre, 100e6, 0, 200e6, zoom_lune, false, -100e6, 0},
                      Cas_Selection{"LesDeuxDepuisLune", zoom_lune, 100e6, 0, 200e6, zoom_lune, false, -100e6, 0},
                      Cas_Selection{"Aucune", zoom_terre, 160e6, 0, 384e6, zoom_terre, true, 0, 0},
                      Cas_Selection{"AucuneDepuisLune", zoom_lune, 160e6, 0, 384e6, zoom_lune, true, 0, 0},
                      // the bounds are strict
                      Cas_Selection{"BordTerreX", zoom_terre, DMaxZoom, 0, 384e6, zoom_terre, true, 0, 0},
                      Cas_Selection{"BordTerreMoinsX", zoom_terre, -DMaxZoom, 0, 384e6, zoom_terre, true, 0, 0},
                      Cas_Selection{"BordTerreY", zoom_lune, 0, DMaxZoom, 384e6, zoom_lune, true, 0, 0},
                      Cas_Selection{"JusteDansTerre", zoom_lune, DMaxZoom - 1, 1 - DMaxZoom, 384e6, zoom_terre, false,
                                    DMaxZoom - 1, 1 - DMaxZoom},
                      Cas_Selection{"BordLune", zoom_terre, 234e6, 0, 384e6, zoom_terre, true, 0, 0},
                      Cas_Selection{"BordLuneY", zoom_terre, 384e6, DMaxZoom, 384e6, zoom_terre, true, 0, 0},
                      Cas_Selection{"JusteDansLune", zoom_terre, 234e6 + 1, 0, 384e6, zoom_lune, false, 1 - DMaxZoom,
                                    0}),
    [](const ::testing::TestParamInfo<Cas_Selection>& info) { return std::string(info.param.nom); });

// --- each picture keeps its own track ---------------------------------------

TEST_F(Zoom, ChaqueImageGardeSaTraceAuFilDesEchanges) {
  j.oldpx = 42;
  j.oldpy = 0;
  Voile(50e6, 0);  // Earth frame: (562, 120) to (570, 120)
  ASSERT_EQ(b->pixel(566, 120), 1);

  Voile(484e6, 0);  // Moon box, 100 pixels from the Moon
  ASSERT_EQ(Image_Vue(*b), Image::Lune);
  EXPECT_EQ(b->pixel(566, 120), 14) << "the Earth's track left with its picture";
  // not reset at the exchange: joined from the Earth frame's last point
  EXPECT_EQ(b->pixel(580, 120), 1);

  Voile(60e6, 10e6);  // back to the Earth
  ASSERT_EQ(Image_Vue(*b), Image::Terre);
  EXPECT_EQ(b->pixel(566, 120), 1) << "the Earth's track came back";

  Voile(494e6, 30e6);  // and to the Moon again
  ASSERT_EQ(Image_Vue(*b), Image::Lune);
  EXPECT_EQ(b->pixel(580, 120), 1) << "the Moon's track came back";
  EXPECT_EQ(b->pixel(566, 120), 14);
}

TEST_F(Zoom, HorsDesBoitesLeDernierPointEstRelieALuiMeme) {
  j.oldpx = 42;
  Voile(50e6, 10e6);
  auto avant = std::make_unique<platform::Framebuffer>(b->fb);
  Voile(160e6, 0);  // out of both boxes
  EXPECT_EQ(j.px, 50);
  EXPECT_EQ(j.py, 10);
  EXPECT_TRUE(Regions_Egales(b->fb, *avant, 0, 0, 639, 479));
}

// --- the track window --------------------------------------------------------

struct Cas_Trace {
  int oldpx, oldpy, px, py;
  bool trace;
};

std::ostream& operator<<(std::ostream& os, const Cas_Trace& c) {
  return os << "(" << c.oldpx << ", " << c.oldpy << ") to (" << c.px << ", " << c.py << ")";
}

class Fenetre_Petit_Ecran : public Zoom, public ::testing::WithParamInterface<Cas_Trace> {};

TEST_P(Fenetre_Petit_Ecran, SegmentSeulementDansLaFenetre) {
  const Cas_Trace c = GetParam();
  j.oldpx = static_cast<int16_t>(c.oldpx);
  j.oldpy = static_cast<int16_t>(c.oldpy);
  auto avant = std::make_unique<platform::Framebuffer>(b->fb);
  Voile(c.px * 1e6, c.py * 1e6);  // inside the Earth box: one pixel per 1,000 km
  ASSERT_EQ(j.px, c.px);
  ASSERT_EQ(j.py, c.py);
  if (c.trace) {
    EXPECT_EQ(b->pixel(520 + c.oldpx, 120 - c.oldpy), 1);
    EXPECT_EQ(b->pixel(520 + c.px, 120 - c.py), 1);
  } else {
    EXPECT_TRUE(Regions_Egales(b->fb, *avant, 0, 0, 639, 479));
  }
  EXPECT_EQ(j.oldpx, c.px);
  EXPECT_EQ(j.oldpy, c.py);
}

INSTANTIATE_TEST_SUITE_P(Bords, Fenetre_Petit_Ecran,
                         ::testing::Values(Cas_Trace{42, 0, 30, 20, true},
                                           // +-119, onto the blue margin
                                           Cas_Trace{119, 119, -119, -119, true}, Cas_Trace{-119, 119, 119, -119, true},
                                           Cas_Trace{10, 10, 120, 0, false}, Cas_Trace{10, 10, -120, 0, false},
                                           Cas_Trace{10, 10, 0, 120, false}, Cas_Trace{10, 10, 0, -120, false},
                                           Cas_Trace{120, 0, 10, 10, false}, Cas_Trace{-120, 0, 10, 10, false},
                                           Cas_Trace{0, 120, 10, 10, false}, Cas_Trace{0, -120, 10, 10, false}));

}  // namespace
