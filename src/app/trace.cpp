// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/trace.h"

#include <algorithm>
#include <cstdio>

#include "state/jeu.h"

void Trace::ecrire(std::string_view texte) {
  if (out_ && !out_->failed()) {
    out_->write(texte);
    out_->flush();
  }
  if (copie_) copie_->append(texte);
}

void Trace::entete() {
  ecrire(
      "flight,step,Temps,X_Voile,Y_Voile,Vx_Voile,Vy_Voile,V_Voile,dt,K_rapide,Nb_Orbites,Theta,automat,"
      "statut_petit_cadre,DTer,DLun,Fin_Vol,ArgInit_Lune\n");
}

void Trace::ligne(const Jeu& j) {
  if ((!out_ || out_->failed()) && !copie_) return;
  char row[512];
  const int n =
      std::snprintf(row, sizeof row,
                    "%d,%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%d,%d,%.17g,%.17g,%d,%.17g\n",
                    j.Numero_Vol, j.Numero_Pas, j.Temps, j.X_Voile, j.Y_Voile, j.Vx_Voile, j.Vy_Voile, j.V_Voile, j.dt,
                    j.K_rapide, j.Nb_Orbites, j.Theta, j.automat, j.statut_petit_cadre, j.DTer, j.DLun,
                    static_cast<int>(j.Fin_Vol), j.ArgInit_Lune);
  if (n < 0) return;
  ecrire(std::string_view(row, std::min(static_cast<std::size_t>(n), sizeof row - 1)));
}
