// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A flight at its start, the Moon at argument 0, and the sail placed anywhere
// on the start circle: the fixture of the tests of a step's control and of
// its steering.
#include <gtest/gtest.h>

#include <cmath>

#include "banc.h"
#include "dynamics/dynamique.h"

constexpr double deg(double d) { return d * PI / 180; }

// The sail on the start circle at polar angle a, turning counter-clockwise
// (or clockwise), with the Sun on the +x axis.
inline void Placer(Jeu& j, double a, bool horaire = false) {
  j.X_Voile = std::cos(a) * Rayon_Depart;
  j.Y_Voile = std::sin(a) * Rayon_Depart;
  const double s = horaire ? -V_Depart : V_Depart;
  j.Vx_Voile = -std::sin(a) * s;
  j.Vy_Voile = std::cos(a) * s;
  j.Temps = 0;
  Ephemerides_Distances(j);
}

class Depart : public ::testing::Test {
 protected:
  Banc b;
  Jeu& j = b.j;
  void SetUp() override {
    j.ArgInit_Lune = 0;
    Init_donnees(j);
  }
};
