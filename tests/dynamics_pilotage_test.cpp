// Per-step control: aspects, orbit count, thrust, and the steering it calls.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "app/deroulement.h"
#include "banc.h"
#include "dynamics/dynamique.h"
#include "numerics/elementaires.h"
#include "steering/pilotage_voile.h"

namespace {

constexpr double deg(double d) { return d * PI / 180; }

// The sail on the start circle at polar angle a, turning counter-clockwise
// (or clockwise), with the Sun on the +x axis.
void Placer(Jeu& j, double a, bool horaire = false) {
  j.X_Voile = std::cos(a) * Rayon_Depart;
  j.Y_Voile = std::sin(a) * Rayon_Depart;
  const double s = horaire ? -V_Depart : V_Depart;
  j.Vx_Voile = -std::sin(a) * s;
  j.Vy_Voile = std::cos(a) * s;
  j.Temps = 0;
  Ephemerides_Distances(j);
}

class Steering : public ::testing::Test {
 protected:
  Banc b;
  Jeu& j = b.j;
  void SetUp() override {
    j.ArgInit_Lune = 0;
    Init_donnees(j);
  }
};

TEST_F(Steering, FirstStepAnglesAndThrust) {
  Pilotage(j);
  EXPECT_NEAR(j.Aspect_Soleil_Vitesse, 1.5718, 1e-4);
  EXPECT_NEAR(j.Aspect_Soleil_Vitesse * 180 / PI, 90.06, 0.01);
  EXPECT_NEAR(j.Aspect_Soleil_Terre, -3.1406, 1e-4);
  EXPECT_EQ(j.NouvelOrb, 0);
  EXPECT_EQ(j.Theta, deg(70));
  EXPECT_NEAR(j.Acc_Phot_Radiale, 3.2407e-4, 1e-8);
  EXPECT_NEAR(j.Acc_Phot_Tangente, 8.9038e-4, 1e-8);
  EXPECT_NEAR(j.Acc_Phot_X, -3.2407e-4, 1e-8);
  EXPECT_NEAR(j.Acc_Phot_Y, -8.9038e-4, 1e-8);
}

// Thrust magnitude and direction for several Sun arguments and sail angles:
// it points where the sail screen draws it, at the Sun's direction + pi + Theta.
struct Cas_Poussee {
  double soleil_deg, theta_deg, k;
};
std::ostream& operator<<(std::ostream& o, const Cas_Poussee& c) {
  return o << "Sun " << c.soleil_deg << " deg, Theta " << c.theta_deg << " deg, K " << c.k;
}
class Thrust : public ::testing::TestWithParam<Cas_Poussee> {};

TEST_P(Thrust, ActsWhereTheSailScreenDrawsIt) {
  const Cas_Poussee c = GetParam();
  Banc b;
  Jeu& j = b.j;
  j.Argument_Soleil = deg(c.soleil_deg);
  j.Theta = deg(c.theta_deg);
  j.K_rapide = c.k;
  Poussee_Photonique(j);
  const double cos2 = numerics::cos(j.Theta) * numerics::cos(j.Theta);
  EXPECT_NEAR(numerics::hypot(j.Acc_Phot_X, j.Acc_Phot_Y), 2 * P0 * Surface_Voile * cos2 * c.k / Masse_Voile, 1e-15);
  const double voulu = j.Argument_Soleil + M_PI + j.Theta;
  const double ecart = std::remainder(numerics::atan2(j.Acc_Phot_Y, j.Acc_Phot_X) - voulu, 2 * M_PI);
  EXPECT_NEAR(ecart, 0, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Angles, Thrust,
                         ::testing::Values(Cas_Poussee{0, 70, 18}, Cas_Poussee{0, -70, 18}, Cas_Poussee{0, 30, 1},
                                           Cas_Poussee{45, 20, 1}, Cas_Poussee{123, -80, 4},
                                           Cas_Poussee{300, 10, 16}, Cas_Poussee{700, -45, 1}));

TEST(Poussee_Photonique, FullThrustStraightAwayFromTheSun) {
  for (double k : {18.0, 1.0}) {
    Banc b;
    b.j.Theta = 0;
    b.j.K_rapide = k;
    Poussee_Photonique(b.j);
    EXPECT_EQ(b.j.Acc_Phot_Tangente, 0);
    EXPECT_NEAR(b.j.Acc_Phot_Radiale, 4.5e-4 * k, 1e-15);
    EXPECT_EQ(b.j.Acc_Phot_X, -b.j.Acc_Phot_Radiale);
  }
  Banc b;
  b.j.Theta = 0;
  b.j.K_rapide = 18;
  Poussee_Photonique(b.j);
  EXPECT_NEAR(b.j.Acc_Phot_Radiale, 8.1e-3, 1e-15);
}

// Runs the sail counter-clockwise across the Sun line, on the Sun's side.
void Un_Tour(Jeu& j) {
  Placer(j, -0.01);
  Aspects_et_Orbites(j);
  Placer(j, 0.01);
  Aspects_et_Orbites(j);
}

TEST_F(Steering, OrbitCountAndCoefficient) {
  struct {
    double k, orbites;
  } const attendu[] = {{16, 18}, {14, 34}, {12, 48}, {10, 60}, {8, 70}, {6, 78},
                       {4, 84},  {1, 88},  {1, 89},  {1, 90}, {1, 91}};
  Placer(j, 0.01);
  Aspects_et_Orbites(j);
  EXPECT_EQ(j.Nb_Orbites, 0);
  for (const auto& a : attendu) {
    Un_Tour(j);
    EXPECT_EQ(j.NouvelOrb, 1);
    EXPECT_EQ(j.K_rapide, a.k) << a.orbites;
    EXPECT_EQ(j.Nb_Orbites, a.orbites);
  }
}

TEST_F(Steering, EighthOrbitIsFlownAtFour) {
  j.K_rapide = 4;
  Placer(j, 3);
  Aspects_et_Orbites(j);  // no count: 4 is not below 4
  EXPECT_EQ(j.K_rapide, 4);
}

TEST_F(Steering, ClockwiseSailNeverCountsAnOrbit) {
  for (int pas = 0; pas < 200; ++pas) {
    Placer(j, -0.1 * pas, true);
    Aspects_et_Orbites(j);
    ASSERT_EQ(j.NouvelOrb, 0) << pas;
  }
  EXPECT_EQ(j.Nb_Orbites, 0);
  EXPECT_EQ(j.K_rapide, 18);
}

TEST_F(Steering, DropOfExactlyPiDoesNotCount) {
  Placer(j, 0.01);
  Aspects_et_Orbites(j);
  const double a = j.Aspect_Soleil_Terre;
  double avant = a + PI;
  while (avant - PI > a) avant = std::nextafter(avant, 0.0);
  while (avant - PI < a) avant = std::nextafter(avant, 10.0);
  ASSERT_EQ(avant - PI, a);
  j.oldAspect = avant;
  Aspects_et_Orbites(j);
  EXPECT_EQ(j.NouvelOrb, 0);
  // a drop a hair larger counts
  double plus = avant;
  while (plus - PI <= a) plus = std::nextafter(plus, 10.0);
  j.oldAspect = plus;
  Aspects_et_Orbites(j);
  EXPECT_EQ(j.NouvelOrb, 1);
}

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
                                           Cas_Auto{121, 29.5}, Cas_Auto{150, 15}, Cas_Auto{180, 0},
                                           Cas_Auto{210, -15}, Cas_Auto{239, -29.5}, Cas_Auto{240.1, 70},
                                           Cas_Auto{300, 70}, Cas_Auto{359.9, 70}));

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
  const Pas pas[] = {{1e8, -1, 0, 0},  {1e8, -1, 0, 0},  {1e8, 455, 252, 4}, {1e8, 482, 262, 4},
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

TEST_F(Steering, StepAfterTheEndStillSteersAndThrusts) {
  j.X_Voile = 3.5e9;
  j.Y_Voile = 0;
  b.touches("enter");
  Pilotage(j);
  EXPECT_EQ(j.course, 0);
  EXPECT_EQ(j.valide, 1);
  EXPECT_NE(j.Acc_Phot_X, 0);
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

INSTANTIATE_TEST_SUITE_P(
    Keys, ManualKeys,
    ::testing::Values(Cas_Manu{"right", -70, 1, -80, 0}, Cas_Manu{"right right", -70, 2, -80, 0},
                      Cas_Manu{"left", 75, 1, 80, 0}, Cas_Manu{"left left", 75, 2, 80, 0},
                      Cas_Manu{"left", 0, 1, 10, 0}, Cas_Manu{"right", 30, 1, 20, 0},
                      Cas_Manu{"M", 30, 1, 20, 0}, Cas_Manu{"K", 30, 1, 40, 0},
                      Cas_Manu{"enter", 30, 1, 30, 1}, Cas_Manu{"space", 30, 1, 30, 1},
                      Cas_Manu{"up", 30, 1, 30, 1}, Cas_Manu{"H", 30, 1, 30, 1},
                      Cas_Manu{"enter", 85, 1, 80, 1}, Cas_Manu{"space", -95, 1, -80, 1},
                      Cas_Manu{"x down f1 a #200 left", 30, 1, 40, 0}, Cas_Manu{"down tab enter", 30, 1, 30, 1}));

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
  Pilotage(b.j);
  EXPECT_NEAR(b.j.Theta, deg(40), 1e-12);
  // the thrust is that of the confirmed angle
  Banc r;
  r.j.Theta = b.j.Theta;
  r.j.K_rapide = b.j.K_rapide;
  r.j.Argument_Soleil = b.j.Argument_Soleil;
  Poussee_Photonique(r.j);
  EXPECT_EQ(b.j.Acc_Phot_X, r.j.Acc_Phot_X);
  EXPECT_EQ(b.j.Acc_Phot_Y, r.j.Acc_Phot_Y);
}

}  // namespace
