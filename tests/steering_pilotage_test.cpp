// SPDX-License-Identifier: GPL-3.0-or-later
// The steering: the mode switch and its label, the automatic law, manual
// steering by key, and a flight step steered.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "app/deroulement.h"
#include "banc.h"
#include "depart.h"
#include "dynamics/dynamique.h"
#include "numerics/elementaires.h"
#include "steering/pilotage_voile.h"

namespace {

class Steering : public Depart {};

// The automatic law, with the thrust at the Sun's direction + pi + Theta.
struct Cas_Auto {
  double phi_deg, theta_deg;
};
std::ostream& operator<<(std::ostream& o, const Cas_Auto& c) { return o << "phi " << c.phi_deg << " deg"; }
class AutomaticLaw : public ::testing::TestWithParam<Cas_Auto> {};

TEST_P(AutomaticLaw, ThetaFromTheHeading) {
  Banc b;
  b.j.Aspect_Soleil_Vitesse = deg(GetParam().phi_deg);
  Auto_Theta(b.j);
  EXPECT_NEAR(b.j.Theta, deg(GetParam().theta_deg), 1e-12) << GetParam().phi_deg;
}

INSTANTIATE_TEST_SUITE_P(Headings, AutomaticLaw,
                         ::testing::Values(Cas_Auto{0, 70}, Cas_Auto{90.06, 70}, Cas_Auto{119.9, 70},
                                           Cas_Auto{121, 29.5}, Cas_Auto{150, 15}, Cas_Auto{180, 0}, Cas_Auto{210, -15},
                                           Cas_Auto{239, -29.5}, Cas_Auto{240.1, 70}, Cas_Auto{300, 70},
                                           Cas_Auto{359.9, 70}));

TEST(AutomaticLawLimits, BothLimitsGiveExactlySeventy) {
  for (double phi : {0.0, 100.0, 250.0, 359.0}) {
    Banc b;
    b.j.Aspect_Soleil_Vitesse = deg(phi);
    Auto_Theta(b.j);
    EXPECT_EQ(b.j.Theta, 70 * PI / 180);
  }
}

// The mode switch at the two distance limits, compared strictly.
struct Cas_Mode {
  double distance;
  int automat, course;
  Issue_Vol fin;
  const char* etiquette;
};
std::ostream& operator<<(std::ostream& o, const Cas_Mode& c) { return o << "DTer " << c.distance; }
class ModeSwitch : public ::testing::TestWithParam<Cas_Mode> {};

TEST_P(ModeSwitch, AtTheLimits) {
  const Cas_Mode c = GetParam();
  Banc b, reference;
  b.j.X_Voile = c.distance;
  b.j.automat = 1;
  b.j.course = 1;
  Mode(b.j);
  EXPECT_EQ(b.j.DTer, c.distance);
  EXPECT_EQ(b.j.automat, c.automat);
  EXPECT_EQ(b.j.course, c.course);
  EXPECT_EQ(b.j.Fin_Vol, c.fin);
  reference.gr.setfillstyle(SOLID_FILL, 14);
  reference.gr.bar(450, 250, 482, 262);
  reference.gr.setcolor(1);
  reference.gr.outtextxy(450, 250, c.etiquette);
  for (int y = 250; y <= 262; ++y)
    for (int x = 450; x <= 482; ++x) ASSERT_EQ(b.pixel(x, y), reference.pixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Distances, ModeSwitch,
    ::testing::Values(Cas_Mode{1e8, 1, 1, Issue_Vol::En_Vol, "Auto"},
                      Cas_Mode{Dist_Max_Auto, 1, 1, Issue_Vol::En_Vol, "Auto"},
                      Cas_Mode{std::nextafter(Dist_Max_Auto, 1e10), 0, 1, Issue_Vol::En_Vol, "Manu"},
                      Cas_Mode{Dist_Max_Course, 0, 1, Issue_Vol::En_Vol, "Manu"},
                      Cas_Mode{std::nextafter(Dist_Max_Course, 1e10), 0, 0, Issue_Vol::Objectif_Atteint, "Manu"},
                      // a re-entry is not looked for as a step starts
                      Cas_Mode{Rayon_Terre, 1, 1, Issue_Vol::En_Vol, "Auto"}));

// The label is drawn again only when its area does not show it already: after
// every step the area is the bar and the label, whatever was drawn over it
// (the sail screen's Sun mark can reach it) and whichever mode comes.
TEST(ModeLabel, TheAreaAlwaysShowsTheBarAndTheLabel) {
  struct Pas {
    double distance;
    int x, y, couleur;  // a pixel drawn over the area after the step; x < 0: none
  };
  const Pas pas[] = {{1e8, -1, 0, 0},    {1e8, -1, 0, 0}, {1e8, 455, 252, 4},  {1e8, 482, 262, 4},
                     {1e8, 470, 258, 1}, {4e8, -1, 0, 0}, {4e8, 451, 251, 14}, {4e8, -1, 0, 0}};
  Banc b;
  b.j.course = 1;
  for (const Pas& p : pas) {
    b.j.X_Voile = p.distance;
    b.j.automat = p.distance < Dist_Max_Auto ? 1 : 0;
    Mode(b.j);
    Banc reference;
    reference.gr.setfillstyle(SOLID_FILL, 14);
    reference.gr.bar(450, 250, 482, 262);
    reference.gr.setcolor(1);
    reference.gr.outtextxy(450, 250, b.j.automat == 1 ? "Auto" : "Manu");
    for (int y = 240; y <= 270; ++y)
      for (int x = 440; x <= 490; ++x) ASSERT_EQ(b.pixel(x, y), reference.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(b.gr.Couleur_Courante(), 1);
    if (p.x >= 0) b.fb.set(p.x, p.y, static_cast<uint8_t>(p.couleur));
  }
}

TEST_F(Steering, ManualStaysManualBackInside) {
  j.automat = 0;
  Placer(j, 1);
  Mode(j);
  EXPECT_EQ(j.automat, 0);
}

TEST_F(Steering, StepAfterTheEndStillSteersThrustsAndFlies) {
  j.X_Voile = 3.5e9;
  j.Y_Voile = 0;
  b.touches("enter");
  Pas_de_Vol(j, Conduite_Vol);
  EXPECT_EQ(j.course, 0);
  EXPECT_EQ(j.Fin_Vol, Issue_Vol::Objectif_Atteint);
  EXPECT_EQ(j.valide, 1);
  EXPECT_NE(j.Acc_Phot_X, 0);
  EXPECT_GT(j.Temps, 0);
  EXPECT_EQ(j.Numero_Pas, 1);
}

// Keys waiting when a step starts: ESC ends the program, anything else is
// dropped, one code per step.
TEST_F(Steering, EscTypedAheadEndsTheProgram) {
  b.touches("+esc enter");
  try {
    Mode(j);
    FAIL() << "Mode returned";
  } catch (const Fin_Programme& f) {
    EXPECT_EQ(f.status, 0);
  }
}

TEST_F(Steering, OtherKeysTypedAheadAreDroppedOneCodePerStep) {
  b.touches("+x +right");
  Mode(j);
  EXPECT_EQ(b.gr.kbhit(), 1);  // the arrow's 0 and its scan code are left
  Mode(j);
  EXPECT_EQ(b.gr.kbhit(), 1);  // the scan code is left
  Mode(j);
  EXPECT_EQ(b.gr.kbhit(), 0);
  EXPECT_EQ(j.automat, 1);
}

// Manual steering: each call handles keys up to one that turns or confirms.
struct Cas_Manu {
  const char* touches;
  double depart_deg;
  int appels;
  double theta_deg;
  int valide;
};
std::ostream& operator<<(std::ostream& o, const Cas_Manu& c) {
  return o << "'" << c.touches << "' from " << c.depart_deg << " deg";
}
class ManualKeys : public ::testing::TestWithParam<Cas_Manu> {};

TEST_P(ManualKeys, KeysAndLimits) {
  const Cas_Manu c = GetParam();
  Banc b;
  b.j.Theta = deg(c.depart_deg);
  b.j.valide = 0;
  b.touches(c.touches);
  for (int n = 0; n < c.appels; ++n) {
    Manu_Theta(b.j);
    EXPECT_EQ(b.j.fin, 1);
  }
  EXPECT_NEAR(b.j.Theta, deg(c.theta_deg), 1e-12) << c.touches;
  EXPECT_EQ(b.j.valide, c.valide) << c.touches;
  EXPECT_EQ(b.gr.kbhit(), 0) << "every key was read";
}

INSTANTIATE_TEST_SUITE_P(Keys, ManualKeys,
                         ::testing::Values(Cas_Manu{"right", -70, 1, -80, 0}, Cas_Manu{"right right", -70, 2, -80, 0},
                                           Cas_Manu{"left", 75, 1, 80, 0}, Cas_Manu{"left left", 75, 2, 80, 0},
                                           Cas_Manu{"left", 0, 1, 10, 0}, Cas_Manu{"right", 30, 1, 20, 0},
                                           Cas_Manu{"M", 30, 1, 20, 0}, Cas_Manu{"K", 30, 1, 40, 0},
                                           Cas_Manu{"enter", 30, 1, 30, 1}, Cas_Manu{"space", 30, 1, 30, 1},
                                           Cas_Manu{"up", 30, 1, 30, 1}, Cas_Manu{"H", 30, 1, 30, 1},
                                           Cas_Manu{"enter", 85, 1, 80, 1}, Cas_Manu{"space", -95, 1, -80, 1},
                                           Cas_Manu{"x down f1 a #200 left", 30, 1, 40, 0},
                                           Cas_Manu{"down tab enter", 30, 1, 30, 1}));

TEST(ManualEnd, EscAtTheWaitEndsTheProgram) {
  Banc b;
  b.touches("x esc enter");
  EXPECT_THROW(Manu_Theta(b.j), Fin_Programme);
}

TEST(ManualEnd, ArrowsAddUpWithinAStep) {
  Banc b;
  b.j.ArgInit_Lune = 0;
  Init_donnees(b.j);
  b.j.automat = 0;
  b.j.Theta = deg(70);
  b.touches("right right right x enter");
  const double soleil = b.j.Argument_Soleil;  // the step's displays move the Sun on
  Pas_de_Vol(b.j, Conduite_Vol);
  EXPECT_NEAR(b.j.Theta, deg(40), 1e-12);
  // the thrust is that of the confirmed angle
  Banc r;
  r.j.Theta = b.j.Theta;
  r.j.K_rapide = b.j.K_rapide;
  r.j.Argument_Soleil = soleil;
  Poussee_Photonique(r.j);
  EXPECT_EQ(b.j.Acc_Phot_X, r.j.Acc_Phot_X);
  EXPECT_EQ(b.j.Acc_Phot_Y, r.j.Acc_Phot_Y);
}

}  // namespace
