// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "dynamics/dynamique.h"
#include "numerics/elementaires.h"
#include "state/jeu.h"

// Every flight starts here, whatever the previous one left: only the Moon's
// phase (ArgInit_Lune, oldlx, oldly), chosen just before, carries over.
void Init_donnees(Jeu& j) {
  j.Temps = 0;
  j.course = 1;
  j.Fin_Vol = Issue_Vol::En_Vol;
  j.automat = 1;
  j.K_rapide = 18;
  j.Nb_Orbites = 0;
  j.ArgInit_Voile = 0.001;
  j.X_Voile = numerics::cos(j.ArgInit_Voile) * Rayon_Depart;
  j.Y_Voile = numerics::sin(j.ArgInit_Voile) * Rayon_Depart;
  j.Vx_Voile = numerics::sin(j.ArgInit_Voile) * (-V_Depart);
  j.Vy_Voile = numerics::cos(j.ArgInit_Voile) * V_Depart;
  j.oldgx = Pixel_X(j, j.X_Voile * G_echelle);
  j.oldgy = Pixel_Y(j, j.Y_Voile * G_echelle);
  j.oldpx = Pixel_X(j, j.X_Voile * P_echelle);
  j.oldpy = Pixel_Y(j, j.Y_Voile * P_echelle);
  j.oldAspect = -PI;
  Ephemerides_Distances(j);
  j.oldSx = Pixel_X(j, numerics::cos(j.Argument_Soleil) * 165);
  j.oldSy = Pixel_Y(j, numerics::sin(j.Argument_Soleil) * 165);
  j.oldSvx = j.oldSvy = 0;
  j.oldSrx = j.oldSry = 0;
  j.oldVx = j.oldVy = 0;
  j.oldNvx = j.oldNvy = 0;
  j.oldNpx = j.oldNpy = 0;
  j.statut_petit_cadre = zoom_terre;
}
