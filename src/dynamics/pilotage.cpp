// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "dynamics/dynamique.h"
#include "numerics/elementaires.h"
#include "state/jeu.h"

// The sail's heading and position seen from the Sun's direction.
static void Aspects(Jeu& j) {
  j.Argument_Vitesse = numerics::atan2(j.Vy_Voile, j.Vx_Voile);
  j.Aspect_Soleil_Vitesse = std::fmod(j.Argument_Vitesse - j.Argument_Soleil, 2 * PI);
  if (j.Aspect_Soleil_Vitesse < 0) j.Aspect_Soleil_Vitesse = j.Aspect_Soleil_Vitesse + 2 * PI;
  j.Argument_Voile = numerics::atan2(j.Y_Voile, j.X_Voile);
  j.Aspect_Soleil_Terre = std::fmod(j.Argument_Voile - j.Argument_Soleil - PI, 2 * PI);
  if (j.Aspect_Soleil_Terre < -PI) j.Aspect_Soleil_Terre = j.Aspect_Soleil_Terre + 2 * PI;
}

// An orbit is counted when the aspect falls by more than PI: the sail, going
// counter-clockwise, has just crossed the Earth-Sun line on the Sun's side.
// Each counted orbit stands for K_rapide orbits, and the coefficient runs down.
static void Compte_Orbites(Jeu& j) {
  j.NouvelOrb = j.oldAspect - PI > j.Aspect_Soleil_Terre ? 1 : 0;
  j.oldAspect = j.Aspect_Soleil_Terre;
  if (j.NouvelOrb == 1) {
    j.Nb_Orbites = j.Nb_Orbites + j.K_rapide;
    j.K_rapide = j.K_rapide - 2;
  }
  if (j.K_rapide < 4) j.K_rapide = 1;
}

void Aspects_et_Orbites(Jeu& j) {
  Aspects(j);
  Compte_Orbites(j);
}

// Thrust of the reflected sunlight, held for the whole step. It points at
// Argument_Soleil + pi + Theta, where the sail control screen draws it, so
// the player steers by what acts on the sail.
void Poussee_Photonique(Jeu& j) {
  const Cos_Sin_Valeurs theta = Cos_Sin(j.theta_connu, j.Theta);
  const double c = theta.cos;
  const double s = theta.sin;
  j.Acc_Phot_Radiale = 2 * P0 * Surface_Voile * c * c * c / (Masse_Voile / j.K_rapide);
  j.Acc_Phot_Tangente = 2 * P0 * Surface_Voile * s * c * c / (Masse_Voile / j.K_rapide);
  const Cos_Sin_Valeurs soleil = Cos_Sin(j.soleil_connu, j.Argument_Soleil);
  const double ca = soleil.cos;
  const double sa = soleil.sin;
  j.Acc_Phot_X = -j.Acc_Phot_Radiale * ca + j.Acc_Phot_Tangente * sa;
  j.Acc_Phot_Y = -j.Acc_Phot_Radiale * sa - j.Acc_Phot_Tangente * ca;
}

void Pas_de_Vol(Jeu& j, const Conduite_Pas& conduite) {
  Aspects_et_Orbites(j);
  conduite.Piloter(j);
  Poussee_Photonique(j);
  Pas_de_Calcul(j);
  Integration(j);
  conduite.Afficher(j);
  ++j.Numero_Pas;
}
