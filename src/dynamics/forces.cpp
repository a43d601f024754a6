// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "dynamics/dynamique.h"
#include "numerics/elementaires.h"
#include "state/jeu.h"

// Both bodies turn on circles about the Earth; their arguments are left to grow
// with the clock rather than folded into one turn. Every evaluation computes
// them in full: nothing is kept from one to the next.
void Ephemerides_Distances(Jeu& j) {
  j.Argument_Lune = V_angulaire_Lune * j.Temps + j.ArgInit_Lune;
  const numerics::Sin_Cos lune = numerics::sincos(j.Argument_Lune);
  j.X_Lune = lune.cos * ROLun;
  j.Y_Lune = lune.sin * ROLun;
  j.Argument_Soleil = V_angulaire_Soleil * j.Temps;
  const numerics::Sin_Cos soleil = numerics::sincos(j.Argument_Soleil);
  j.X_Soleil = soleil.cos * ROSol;
  j.Y_Soleil = soleil.sin * ROSol;
  j.DTer = numerics::hypot(j.X_Voile, j.Y_Voile);
  j.DLun = numerics::hypot(j.X_Voile - j.X_Lune, j.Y_Voile - j.Y_Lune);
  j.DSol = numerics::hypot(j.X_Voile - j.X_Soleil, j.Y_Voile - j.Y_Soleil);
}

namespace {

// One component of the acceleration. The frame is centred on the Earth, so the
// pull of the Moon and of the Sun on the Earth itself is taken off. Every
// operation stays in the written order: the trace is compared to the last bit.
double Composante(const Jeu& j, double voile, double lune, double soleil, double photon) {
  const double cube_ter = j.DTer * j.DTer * j.DTer;
  const double cube_lun = j.DLun * j.DLun * j.DLun;
  const double cube_sol = j.DSol * j.DSol * j.DSol;
  const double cube_rolun = ROLun * ROLun * ROLun;
  const double cube_rosol = ROSol * ROSol * ROSol;
  return -G * Masse_Terre * voile / cube_ter - G * Masse_Lune * (voile - lune) / cube_lun -
         G * Masse_Soleil * (voile - soleil) / cube_sol - G * Masse_Lune * lune / cube_rolun -
         G * Masse_Soleil * soleil / cube_rosol + photon;
}

}  // namespace

void Copier_Etat_Vol(const Jeu& j, double (&etat)[5]) {
  etat[0] = j.Temps;
  etat[1] = j.X_Voile;
  etat[2] = j.Y_Voile;
  etat[3] = j.Vx_Voile;
  etat[4] = j.Vy_Voile;
}

void Acceleration(Jeu& j) {
  j.Temps = j.Etat[0];
  j.X_Voile = j.Etat[1];
  j.Y_Voile = j.Etat[2];
  Ephemerides_Distances(j);
  j.F[0] = j.K_rapide;
  j.F[1] = j.Etat[3];
  j.F[2] = j.Etat[4];
  j.F[3] = Composante(j, j.X_Voile, j.X_Lune, j.X_Soleil, j.Acc_Phot_X);
  j.F[4] = Composante(j, j.Y_Voile, j.Y_Lune, j.Y_Soleil, j.Acc_Phot_Y);
}
