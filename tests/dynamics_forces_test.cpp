// SPDX-License-Identifier: GPL-3.0-or-later
// Initial state, ephemerides, forces, step size and the Runge-Kutta step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "banc.h"
#include "depart.h"
#include "dynamics/dynamique.h"
#include "numerics/elementaires.h"

namespace {

// Fills every field a flight touches with leftovers of an earlier flight.
void Salir(Jeu& j) {
  j.Temps = 1234567;
  j.course = 0;
  j.automat = 0;
  j.K_rapide = 1;
  j.Nb_Orbites = 97;
  j.X_Voile = j.Y_Voile = 5e9;
  j.Vx_Voile = j.Vy_Voile = -700;
  j.oldgx = j.oldgy = j.oldpx = j.oldpy = 99;
  j.oldAspect = 2;
  j.oldSx = j.oldSy = j.oldSvx = j.oldSvy = j.oldSrx = j.oldSry = 7;
  j.oldVx = j.oldVy = j.oldNvx = j.oldNvy = j.oldNpx = j.oldNpy = -7;
  j.statut_petit_cadre = zoom_lune;
}

TEST(Init_donnees, DepartFromTheStartOrbitWhateverCameBefore) {
  Banc frais, sale;
  Salir(sale.j);
  for (Jeu* j : {&frais.j, &sale.j}) {
    j->ArgInit_Lune = 0;
    Init_donnees(*j);
  }
  Jeu& a = frais.j;
  Jeu& b = sale.j;
  // the reference numbers of the start
  EXPECT_EQ(a.Temps, 0);
  EXPECT_EQ(a.course, 1);
  EXPECT_EQ(a.automat, 1);
  EXPECT_EQ(a.K_rapide, 18);
  EXPECT_EQ(a.Nb_Orbites, 0);
  EXPECT_NEAR(a.X_Voile, 42159978.92, 0.01);
  EXPECT_NEAR(a.Y_Voile, 42159.993, 0.001);
  EXPECT_NEAR(a.Vx_Voile, -3.0760, 1e-4);
  EXPECT_NEAR(a.Vy_Voile, 3075.9985, 1e-4);
  EXPECT_EQ(a.oldAspect, -PI);
  EXPECT_EQ(a.DTer, 42160000.0);
  EXPECT_EQ(a.X_Soleil, 1.49e11);
  EXPECT_EQ(a.Y_Soleil, 0);
  EXPECT_EQ(a.X_Lune, ROLun);
  EXPECT_EQ(a.statut_petit_cadre, zoom_terre);
  const int16_t departs[][2] = {{a.oldgx, 5},   {a.oldgy, 0}, {a.oldpx, 42}, {a.oldpy, 0},
                                {a.oldSx, 165}, {a.oldSy, 0}, {a.oldSvx, 0}, {a.oldNpy, 0}};
  for (const auto& d : departs) EXPECT_EQ(d[0], d[1]);
  // the leftovers change nothing
  const double pa[] = {a.Temps,      a.X_Voile,   a.Y_Voile, a.Vx_Voile, a.Vy_Voile, a.K_rapide,
                       a.Nb_Orbites, a.oldAspect, a.DTer,    a.DLun,     a.DSol};
  const double pb[] = {b.Temps,      b.X_Voile,   b.Y_Voile, b.Vx_Voile, b.Vy_Voile, b.K_rapide,
                       b.Nb_Orbites, b.oldAspect, b.DTer,    b.DLun,     b.DSol};
  EXPECT_EQ(std::memcmp(pa, pb, sizeof pa), 0);
  const int16_t ia[] = {a.course, a.automat, a.statut_petit_cadre,
                        a.oldgx,  a.oldgy,   a.oldpx,
                        a.oldpy,  a.oldSx,   a.oldSy,
                        a.oldSvx, a.oldSvy,  a.oldSrx,
                        a.oldSry, a.oldVx,   a.oldVy,
                        a.oldNvx, a.oldNvy,  a.oldNpx,
                        a.oldNpy};
  const int16_t ib[] = {b.course, b.automat, b.statut_petit_cadre,
                        b.oldgx,  b.oldgy,   b.oldpx,
                        b.oldpy,  b.oldSx,   b.oldSy,
                        b.oldSvx, b.oldSvy,  b.oldSrx,
                        b.oldSry, b.oldVx,   b.oldVy,
                        b.oldNvx, b.oldNvy,  b.oldNpx,
                        b.oldNpy};
  EXPECT_EQ(std::memcmp(ia, ib, sizeof ia), 0);
}

TEST(Ephemerides_Distances, MoonAndSunAtTheirArguments) {
  Banc b;
  Jeu& j = b.j;
  j.ArgInit_Lune = 1.551312;
  j.Temps = 0;
  Ephemerides_Distances(j);
  EXPECT_EQ(j.X_Lune, numerics::cos(1.551312) * ROLun);
  EXPECT_EQ(j.Y_Lune, numerics::sin(1.551312) * ROLun);
  EXPECT_EQ(j.X_Soleil, 1.49e11);
  EXPECT_EQ(j.Y_Soleil, 0);
  // arguments are not folded into one turn
  j.Temps = 1e8;
  Ephemerides_Distances(j);
  EXPECT_GT(j.Argument_Lune, 2 * PI);
  EXPECT_NEAR(j.Argument_Soleil, 19.9, 1e-12);
}

// The thrust's cosines and sines are given back when asked again for the same
// angles: each angle changed alone (-0 for +0 too) must give what a fresh state
// computes.
TEST(Poussee_Photonique, ReusedOnlyForTheSameAngles) {
  struct Entrees {
    double Theta, Argument_Soleil;
  };
  const Entrees depart{0.7, 19.9};
  std::vector<Entrees> suite{depart, depart};
  for (int k = 0; k < 2; ++k) {
    Entrees e = depart;
    double* champ[] = {&e.Theta, &e.Argument_Soleil};
    *champ[k] = std::nextafter(*champ[k], 1e300);
    suite.push_back(e);
    suite.push_back(depart);
  }
  for (const double zero : {0.0, -0.0, 0.0}) suite.push_back({zero, zero});

  Banc suivi;
  const auto poser = [](Jeu& j, const Entrees& e) {
    j.K_rapide = 18;
    j.Theta = e.Theta;
    j.Argument_Soleil = e.Argument_Soleil;
  };
  for (const Entrees& e : suite) {
    poser(suivi.j, e);
    Poussee_Photonique(suivi.j);
    Banc frais;
    poser(frais.j, e);
    Poussee_Photonique(frais.j);
    const double vu[] = {suivi.j.Acc_Phot_Radiale, suivi.j.Acc_Phot_Tangente, suivi.j.Acc_Phot_X, suivi.j.Acc_Phot_Y};
    const double attendu[] = {frais.j.Acc_Phot_Radiale, frais.j.Acc_Phot_Tangente, frais.j.Acc_Phot_X,
                              frais.j.Acc_Phot_Y};
    ASSERT_EQ(std::memcmp(vu, attendu, sizeof vu), 0) << "Theta " << e.Theta << " Soleil " << e.Argument_Soleil;
  }
}

// The Moon after N six-hour steps of the departure phasing, and where the
// large screen puts it.
struct Cas_Phase {
  int pas;
  double argument;
  int16_t lx, ly;
};
class PhasedMoon : public ::testing::TestWithParam<Cas_Phase> {};

TEST_P(PhasedMoon, ArgumentAndOffsets) {
  const Cas_Phase c = GetParam();
  Banc b;
  Jeu& j = b.j;
  j.ArgInit_Lune = 0;
  j.Temps = 0;
  for (int n = 0; n < c.pas; ++n) j.Temps = j.Temps + 21600;
  Ephemerides_Distances(j);
  EXPECT_NEAR(j.Argument_Lune, c.argument, 5e-7);
  EXPECT_EQ(Pixel_X(j, j.X_Lune * G_echelle), c.lx);
  EXPECT_EQ(Pixel_Y(j, j.Y_Lune * G_echelle), c.ly);
}

INSTANTIATE_TEST_SUITE_P(Steps, PhasedMoon,
                         ::testing::Values(Cas_Phase{0, 0, 46, 0}, Cas_Phase{1, 0.057456, 46, 2},
                                           Cas_Phase{4, 0.229824, 44, 10}, Cas_Phase{27, 1.551312, 0, 46},
                                           Cas_Phase{55, 3.160080, -46, 0}, Cas_Phase{109, 6.262704, 46, 0},
                                           Cas_Phase{110, 6.320160, 46, 1}),
                         [](const ::testing::TestParamInfo<Cas_Phase>& i) { return std::to_string(i.param.pas); });

// A fixture at the start state of a flight with the Moon at argument 0.
class FlightStart : public Depart {
 protected:
  void SetUp() override {
    Depart::SetUp();
    j.Acc_Phot_X = j.Acc_Phot_Y = 0;
  }
  void Charger() {
    const double e[5] = {j.Temps, j.X_Voile, j.Y_Voile, j.Vx_Voile, j.Vy_Voile};
    std::memcpy(j.Etat, e, sizeof e);
  }
};

TEST_F(FlightStart, AccelerationReferenceValues) {
  Charger();
  Acceleration(j);
  EXPECT_EQ(j.DTer, 42160000.0);
  EXPECT_NEAR(j.DLun, 341840023.7, 0.1);
  EXPECT_NEAR(j.DSol, 148957840021.0, 1.0);
  EXPECT_NEAR(j.F[3], -0.224389, 1e-6);
  EXPECT_NEAR(j.F[4], -2.24408e-4, 1e-9);
  // the Earth's term alone, and what the Moon and the Sun add
  const double terre = -G * Masse_Terre * j.X_Voile / (j.DTer * j.DTer * j.DTer);
  EXPECT_NEAR(terre, -0.2244014, 1e-7);
  EXPECT_NEAR(j.F[3] - terre, 8.71e-6 + 3.38e-6, 0.02e-6);
}

TEST_F(FlightStart, AccelerationReadsTheStateVectorNotTheSail) {
  j.Etat[0] = 5000;
  j.Etat[1] = 1e8;
  j.Etat[2] = -2e8;
  j.Etat[3] = 11;
  j.Etat[4] = -13;
  j.K_rapide = 14;
  j.Acc_Phot_X = 1e-3;
  const double vx = j.Vx_Voile, vy = j.Vy_Voile;
  Acceleration(j);
  EXPECT_EQ(j.F[0], 14);
  EXPECT_EQ(j.F[1], 11);
  EXPECT_EQ(j.F[2], -13);
  EXPECT_EQ(j.Temps, 5000);
  EXPECT_EQ(j.X_Voile, 1e8);
  EXPECT_EQ(j.Y_Voile, -2e8);
  EXPECT_EQ(j.Vx_Voile, vx);
  EXPECT_EQ(j.Vy_Voile, vy);
  EXPECT_EQ(j.DTer, numerics::hypot(1e8, -2e8));
  // the thrust is added last, as it stands
  const double avec = j.F[3];
  j.Acc_Phot_X = 0;
  Acceleration(j);
  EXPECT_EQ(avec, j.F[3] + 1e-3);
}

// First step at several Moon phases: the curvature candidate always wins.
class FirstStep : public ::testing::TestWithParam<int> {};

TEST_P(FirstStep, CandidatesOfTheFirstStep) {
  Banc b;
  Jeu& j = b.j;
  j.ArgInit_Lune = V_angulaire_Lune * (21600.0 * GetParam());
  Init_donnees(j);
  j.Theta = 70 * PI / 180;
  Poussee_Photonique(j);
  Pas_de_Calcul(j);
  EXPECT_NEAR(j.R_Traj, 42.1e6, 0.1e6);
  EXPECT_NEAR(j.dtPas[0], 3422, 1);
  EXPECT_NEAR(j.dtPas[1], 3426.5, 0.1);
  EXPECT_GT(j.dtPas[2], 26000);
  EXPECT_LT(j.dtPas[2], 41600);
  EXPECT_EQ(j.dt, j.dtPas[0]);
  EXPECT_EQ(j.Ax_Voile, j.F[3]);
  EXPECT_EQ(j.V_Voile, numerics::hypot(j.Vx_Voile, j.Vy_Voile));
}

INSTANTIATE_TEST_SUITE_P(Phases, FirstStep, ::testing::Values(0, 27, 55, 82, 109));

TEST_F(FlightStart, ClockwisePathGivesTheSameCandidates) {
  Pas_de_Calcul(j);
  const double avant[3] = {j.dtPas[0], j.dtPas[1], j.dtPas[2]};
  const double r = j.R_Traj;
  // the mirror image about the Earth-Sun-Moon line
  j.Y_Voile = -j.Y_Voile;
  j.Vy_Voile = -j.Vy_Voile;
  Pas_de_Calcul(j);
  EXPECT_GT(j.R_Traj, 0);
  EXPECT_EQ(j.R_Traj, r);
  // the Moon turns counter-clockwise whichever way the sail goes: only the
  // curvature and the Earth candidates mirror
  EXPECT_EQ(j.dtPas[0], avant[0]);
  EXPECT_EQ(j.dtPas[1], avant[1]);
}

TEST_F(FlightStart, OneDayAtMostFarOut) {
  j.X_Voile = 2.5e9;
  j.Y_Voile = 0;
  j.Vx_Voile = 0;
  j.Vy_Voile = 300;
  Pas_de_Calcul(j);
  for (double c : j.dtPas) EXPECT_GT(c, 86400);
  EXPECT_EQ(j.dt, 86400);
}

TEST_F(FlightStart, CandidatesThatAreNoNumberAreLeftOut) {
  // at rest: no speed, no cross product; only the Moon limits the step
  j.Vx_Voile = j.Vy_Voile = 0;
  Pas_de_Calcul(j);
  EXPECT_TRUE(std::isfinite(j.dt));
  EXPECT_GT(j.dt, 0);
  EXPECT_EQ(j.dt, std::fmin(86400, j.dtPas[2]));
  // on the Earth-Moon-Sun line, moving along it: every pull is along the
  // path, the cross product is zero and the path has no curvature
  j.X_Voile = 1e8;
  j.Y_Voile = 0;
  j.Vx_Voile = 100;
  Pas_de_Calcul(j);
  EXPECT_EQ(j.Ay_Voile, 0);
  EXPECT_FALSE(std::isfinite(j.dtPas[0]));
  EXPECT_EQ(j.dt, std::fmin(j.dtPas[1], j.dtPas[2]));
  EXPECT_GT(j.dt, 0);
}

TEST_F(FlightStart, ZeroStepLeavesTheStateAsItWas) {
  j.Temps = 777;
  const double avant[5] = {j.Temps, j.X_Voile, j.Y_Voile, j.Vx_Voile, j.Vy_Voile};
  j.dt = 0;
  Integration(j);
  const double apres[5] = {j.Temps, j.X_Voile, j.Y_Voile, j.Vx_Voile, j.Vy_Voile};
  EXPECT_EQ(std::memcmp(avant, apres, sizeof avant), 0);
}

TEST_F(FlightStart, FirstStepAdvancesTheClockByKTimesDt) {
  j.Theta = 70 * PI / 180;
  Poussee_Photonique(j);
  Pas_de_Calcul(j);
  const double x0 = j.X_Voile, y0 = j.Y_Voile;
  Integration(j);
  EXPECT_NEAR(j.Temps, 18 * j.dt, 1e-6);
  EXPECT_NEAR(j.Temps, 61600, 50);
  // the increments are rates times dt, and the clock's is K_rapide * dt
  for (const double* k : {j.K1, j.K2, j.K3, j.K4}) EXPECT_EQ(k[0], 18 * j.dt);
  EXPECT_EQ(j.K1[1], j.Etat_T[3] * j.dt);
  // about 1/25 of the first orbit
  const double tour = numerics::atan2(j.Y_Voile, j.X_Voile) - numerics::atan2(y0, x0);
  EXPECT_NEAR(tour / (2 * M_PI), 1.0 / 25, 0.005);
  // the distances still belong to the fourth stage, at Etat_T + K3
  EXPECT_EQ(j.DTer, numerics::hypot(j.Etat_T[1] + j.K3[1], j.Etat_T[2] + j.K3[2]));
  EXPECT_NE(j.DTer, numerics::hypot(j.X_Voile, j.Y_Voile));
}

}  // namespace
