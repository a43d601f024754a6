#include "dynamics/dynamique.h"
#include "state/jeu.h"

namespace {

// One stage: the whole derivative at Etat first, then the state the next
// stage evaluates, Etat_T + K / 2 or Etat_T + K.
void Etage(Jeu& j, double (&K)[5], bool moitie) {
  Acceleration(j);
  for (j.i = 0; j.i < 5; ++j.i) {
    K[j.i] = j.F[j.i] * j.dt;
    j.Etat[j.i] = j.Etat_T[j.i] + (moitie ? K[j.i] / 2 : K[j.i]);
  }
}

}  // namespace

// Classical fourth-order Runge-Kutta on [time, x, y, vx, vy]. The time is
// integrated like the rest, so the clock advances by K_rapide * dt.
void Integration(Jeu& j) {
  Copier_Etat_Vol(j, j.Etat_T);
  for (j.i = 0; j.i < 5; ++j.i) j.Etat[j.i] = j.Etat_T[j.i];

  Etage(j, j.K1, true);
  Etage(j, j.K2, true);
  Etage(j, j.K3, false);

  Acceleration(j);
  for (j.i = 0; j.i < 5; ++j.i) {
    j.K4[j.i] = j.F[j.i] * j.dt;
    j.Etat[j.i] = j.Etat_T[j.i] + (j.K1[j.i] + 2 * j.K2[j.i] + 2 * j.K3[j.i] + j.K4[j.i]) / 6;
  }

  j.Temps = j.Etat[0];
  j.X_Voile = j.Etat[1];
  j.Y_Voile = j.Etat[2];
  j.Vx_Voile = j.Etat[3];
  j.Vy_Voile = j.Etat[4];
}
