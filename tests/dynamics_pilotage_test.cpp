// SPDX-License-Identifier: GPL-3.0-or-later
// A step's control: aspects, orbit count and thrust, around the steering.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "app/deroulement.h"
#include "banc.h"
#include "depart.h"
#include "dynamics/dynamique.h"
#include "numerics/elementaires.h"

namespace {

class AspectsAndOrbits : public Depart {};

TEST_F(AspectsAndOrbits, FirstStepAnglesAndThrust) {
  Pas_de_Vol(j, Conduite_Vol);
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
                                           Cas_Poussee{45, 20, 1}, Cas_Poussee{123, -80, 4}, Cas_Poussee{300, 10, 16},
                                           Cas_Poussee{700, -45, 1}));

TEST(ThrustAtZero, FullStraightAwayFromTheSun) {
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

TEST_F(AspectsAndOrbits, OrbitCountAndCoefficient) {
  struct {
    double k, orbites;
  } const attendu[] = {{16, 18}, {14, 34}, {12, 48}, {10, 60}, {8, 70}, {6, 78},
                       {4, 84},  {1, 88},  {1, 89},  {1, 90},  {1, 91}};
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

TEST_F(AspectsAndOrbits, EighthOrbitIsFlownAtFour) {
  j.K_rapide = 4;
  Placer(j, 3);
  Aspects_et_Orbites(j);  // no count: 4 is not below 4
  EXPECT_EQ(j.K_rapide, 4);
}

TEST_F(AspectsAndOrbits, ClockwiseSailNeverCountsAnOrbit) {
  for (int pas = 0; pas < 200; ++pas) {
    Placer(j, -0.1 * pas, true);
    Aspects_et_Orbites(j);
    ASSERT_EQ(j.NouvelOrb, 0) << pas;
  }
  EXPECT_EQ(j.Nb_Orbites, 0);
  EXPECT_EQ(j.K_rapide, 18);
}

TEST_F(AspectsAndOrbits, DropOfExactlyPiDoesNotCount) {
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

}  // namespace
