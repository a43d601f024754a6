#include "app/trace.h"

#include "state/jeu.h"

void Trace::entete() {
  std::fputs(
      "flight,step,Temps,X_Voile,Y_Voile,Vx_Voile,Vy_Voile,V_Voile,dt,K_rapide,Nb_Orbites,Theta,automat,"
      "statut_petit_cadre,DTer,DLun\n",
      out_);
  std::fflush(out_);
}

void Trace::ligne(const Jeu& j) {
  std::fprintf(out_, "%d,%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%d,%d,%.17g,%.17g\n",
               j.Numero_Vol, j.Numero_Pas, j.Temps, j.X_Voile, j.Y_Voile, j.Vx_Voile, j.Vy_Voile, j.V_Voile, j.dt,
               j.K_rapide, j.Nb_Orbites, j.Theta, j.automat, j.statut_petit_cadre, j.DTer, j.DLun);
  std::fflush(out_);
}
