// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <limits>

#include "dynamics/dynamique.h"
#include "numerics/elementaires.h"
#include "state/jeu.h"

namespace {

constexpr double Pas_Max = 86400;  // s: one day
constexpr double Sans_Limite = std::numeric_limits<double>::infinity();

// A quarter of the time to cover a length at a speed. A zero speed gives no
// limit at all rather than a division by zero.
double Quart_de_Temps(double longueur, double vitesse) {
  if (vitesse == 0) return Sans_Limite;
  return longueur / vitesse / 4;
}

}  // namespace

void Pas_de_Calcul(Jeu& j) {
  Copier_Etat_Vol(j, j.Etat);
  Acceleration(j);
  j.Ax_Voile = j.F[3];
  j.Ay_Voile = j.F[4];
  j.V_Voile = numerics::hypot(j.Vx_Voile, j.Vy_Voile);
  j.VR_Lune = numerics::hypot(j.Vx_Voile + V_angulaire_Lune * j.Y_Lune, j.Vy_Voile - V_angulaire_Lune * j.X_Lune);

  // A straight path (zero cross product) has no radius of curvature to limit the step.
  const double vectoriel = j.Vx_Voile * j.Ay_Voile - j.Vy_Voile * j.Ax_Voile;
  j.R_Traj = vectoriel == 0 ? Sans_Limite : (j.V_Voile * j.V_Voile * j.V_Voile) / vectoriel;
  if (j.R_Traj < 0) j.R_Traj = -j.R_Traj;

  j.dtPas[0] = Quart_de_Temps(j.R_Traj, j.V_Voile);
  j.dtPas[1] = Quart_de_Temps(j.DTer, j.V_Voile);
  j.dtPas[2] = Quart_de_Temps(j.DLun, j.VR_Lune);

  // Only a finite positive candidate may shorten the step: the strict test
  // keeps the earlier one on a tie.
  j.dt = Pas_Max;
  for (int i = 0; i < 3; ++i) {
    const double candidat = j.dtPas[i];
    if (std::isfinite(candidat) && candidat > 0 && candidat < j.dt) j.dt = candidat;
  }
}
