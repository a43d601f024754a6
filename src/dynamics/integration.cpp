// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/dynamique.h"
#include "state/jeu.h"

namespace {

// One stage: the whole derivative at Etat first, then the state the next
// stage evaluates, Etat_T + K / 2 or Etat_T + K.
void Etage(Jeu& j, double (&K)[5], bool moitie) {
  Acceleration(j);
  for (int i = 0; i < 5; ++i) {
    K[i] = j.F[i] * j.dt;
    j.Etat[i] = j.Etat_T[i] + (moitie ? K[i] / 2 : K[i]);
  }
}

}  // namespace

// Classical fourth-order Runge-Kutta on [time, x, y, vx, vy]. The time is
// integrated like the rest, so the clock advances by K_rapide * dt.
void Integration(Jeu& j) {
  Copier_Etat_Vol(j, j.Etat_T);
  for (int i = 0; i < 5; ++i) j.Etat[i] = j.Etat_T[i];

  Etage(j, j.K1, true);
  Etage(j, j.K2, true);
  Etage(j, j.K3, false);

  Acceleration(j);
  for (int i = 0; i < 5; ++i) {
    j.K4[i] = j.F[i] * j.dt;
    j.Etat[i] = j.Etat_T[i] + (j.K1[i] + 2 * j.K2[i] + 2 * j.K3[i] + j.K4[i]) / 6;
  }

  j.Temps = j.Etat[0];
  j.X_Voile = j.Etat[1];
  j.Y_Voile = j.Etat[2];
  j.Vx_Voile = j.Etat[3];
  j.Vy_Voile = j.Etat[4];
}
