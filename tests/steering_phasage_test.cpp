// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "app/deroulement.h"
#include "banc.h"
#include "ecran_outils.h"
#include "screens/presentation.h"
#include "steering/pilotage_voile.h"

namespace {

using namespace ecran_test;

// N steps of six hours, the argument the Moon then has, and where it shows.
struct Phase {
  int pas;
  double argument;
  // Pixel offsets of the Moon's letter from its place at the centre; ly counts upward, so it is
  // subtracted from the screen's y.
  int lx, ly;
};

// The argument is 0.057456 radian times the step count, and the offsets are its cosine and sine on
// a radius of about 46 pixels, cut toward zero. Four steps give 0.229824, so about 44.8 and 10.5,
// kept as 44 and 10.
const Phase Phases[] = {
    {0, 0.0, 46, 0},        {1, 0.057456, 46, 2}, {4, 0.229824, 44, 10}, {27, 1.551312, 0, 46},  // top of the band
    {55, 3.160080, -46, 0},  // -0.85 truncated toward zero
    {109, 6.262704, 46, 0},  // back on the first pixel, 1.2 degrees short of a turn
    {110, 6.320160, 46, 1},
};

void PrintTo(const Phase& p, std::ostream* os) { *os << p.pas << " steps"; }

class Phasage : public ::testing::TestWithParam<Phase> {};

TEST_P(Phasage, ArgumentEtPositionDeLaLune) {
  const Phase p = GetParam();
  Banc b;
  // Zero steps needs its own script, with no arrow before the ENTER that ends the wait.
  b.touches(p.pas == 0 ? std::string("enter") : "right*" + std::to_string(p.pas) + " enter");
  Phase_Depart(b.j);
  EXPECT_EQ(b.j.Temps, 21600.0 * p.pas);
  EXPECT_NEAR(b.j.ArgInit_Lune, p.argument, 1e-12);
  // Compared exactly: the confirmed start and the Moon's current argument must be the same double,
  // while the sum of steps above is allowed rounding.
  EXPECT_EQ(b.j.ArgInit_Lune, b.j.Argument_Lune);
  EXPECT_EQ(b.j.oldlx, p.lx);
  EXPECT_EQ(b.j.oldly, p.ly);
  // The letter is drawn from its corner, 3 pixels up and left of the centre at 220, hence 217.
  EXPECT_TRUE(Texte_Present(b.fb, {217 + p.lx, 217 - p.ly, 0, "o", Sans_Fond}));
  // The moves leave the band white wherever the Moon is not.
  const std::set<Point> lune = Pixels_Texte(217 + p.lx, 217 - p.ly, "o");
  for (const Point& q : Pixels_Bande_Orbite())
    if (!lune.count(q)) {
      EXPECT_EQ(b.pixel(q.first, q.second), 15) << q.first << ", " << q.second;
    }
}

// Test names come from the step count, so each row of the table needs a different one.
INSTANTIATE_TEST_SUITE_P(Pas, Phasage, ::testing::ValuesIn(Phases),
                         [](const auto& info) { return "Pas" + std::to_string(info.param.pas); });

// Only the right arrow's 77 (or an M) steps; ENTER confirms; the rest is ignored.
struct Touches {
  const char* nom;
  const char* script;
  int pas;
};

// An arrow is read as a 0 and then a scan code; the right arrow's 77 is also the code of M, so
// either one steps. In "M right left M" the left arrow adds nothing, which leaves 3.
const Touches Scripts[] = {
    {"EntreeSeule", "enter", 0},
    {"FlecheGauche", "left enter", 0},
    {"AutresTouches", "up down left home f1 space a #200 #0 enter", 0},
    {"M", "M enter", 1},
    {"MEtFlecheDroite", "M right left M enter", 3},
    // the 77 an arrow leaves at the last presentation wait
    {"CodeSeul77", "#77 enter", 1},
};

void PrintTo(const Touches& t, std::ostream* os) { *os << t.script; }

class Phasage_Touches : public ::testing::TestWithParam<Touches> {};

TEST_P(Phasage_Touches, NombreDePas) {
  Banc b;
  b.touches(GetParam().script);
  Phase_Depart(b.j);
  EXPECT_EQ(b.j.Temps, 21600.0 * GetParam().pas);
  EXPECT_EQ(b.j.valide, 1);
}

INSTANTIATE_TEST_SUITE_P(Touches, Phasage_Touches, ::testing::ValuesIn(Scripts),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Phasage_Fin, EscTermineLeProgramme) {
  Banc b;
  // The ENTER after ESC is there for the failing case: if ESC were ignored, the phasing would be
  // confirmed and return, and FAIL would report it.
  b.touches("right right esc enter");
  try {
    Phase_Depart(b.j);
    FAIL() << "the phasing went on after ESC";
  } catch (const Fin_Programme& f) {
    EXPECT_EQ(f.status, 0);
  }
  EXPECT_TRUE(Texte_Present(b.fb, {300, 430, 14, "Tapez ESC pour quitter ... ", 0}));
  // Two steps were made before ESC, yet the starting argument is still zero because only a
  // confirmation stores it.
  EXPECT_EQ(b.j.ArgInit_Lune, 0.0);  // the choice is not kept
}

TEST(Phasage_Fin, UnNouveauJeuRepartDeLArgumentZero) {
  Banc b;
  // what the previous game left
  b.j.Temps = 3.5e6;
  // Carried over, this would give 2.057456 after one step instead of 0.057456.
  b.j.ArgInit_Lune = 2.0;
  b.j.oldlx = -30;
  b.j.oldly = 35;
  b.touches("right enter");
  Phase_Depart(b.j);
  EXPECT_EQ(b.j.Temps, 21600.0);
  EXPECT_NEAR(b.j.ArgInit_Lune, 0.057456, 1e-12);
  EXPECT_EQ(b.j.oldlx, 46);
  EXPECT_EQ(b.j.oldly, 2);
}

TEST(Phasage_Fin, LaFlecheDuDernierEcranFaitUnPas) {
  Banc b;
  b.touches("right enter");
  // Must run first: the arrow's 0 ends this screen's wait, and the 77 left behind is the step the
  // phasing then reads.
  Info_Tableau_de_Bord(b.j);
  Phase_Depart(b.j);
  EXPECT_EQ(b.j.Temps, 21600.0);
}

TEST(Phasage_Ecran, TextesTerreEtSoleil) {
  Banc b;
  b.touches("enter");
  Phase_Depart(b.j);
  // No step is made, so the Moon's letter stands at 263, which is 217 + 46.
  const Texte_Attendu textes[] = {
      {381, 218, 4, "*", 14},
      {263, 217, 0, "o", Sans_Fond},
      {440, 80, 14, "Le phasage de la Lune", 0},
      {440, 110, 14, "au moment du départ a", 0},
      {440, 140, 14, "une importance sur la", 0},
      {440, 170, 14, "trajectoire et la fin", 0},
      {440, 200, 14, "de la course...", 0},
      {440, 330, 15, "Utilisez FLECHE DROITE", 0},
      {440, 360, 15, "pour phaser la Lune ..", 0},
      {100, 430, 14, "Choisissez la phase du DEPART puis tapez ENTREE ... ", 0},
  };
  for (const Texte_Attendu& t : textes) EXPECT_TRUE(Texte_Present(b.fb, t));
  EXPECT_TRUE(Pixels_De_Couleur(b.fb, Pixels_Cercle(220, 220, 2), 0));
  EXPECT_EQ(b.pixel(40, 40), 14);
  EXPECT_EQ(b.pixel(400, 400), 14);
  // The square's edge at 400 belongs to it; the next column is already background.
  EXPECT_EQ(b.pixel(401, 400), 0);
}

}  // namespace
