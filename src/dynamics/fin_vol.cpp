// SPDX-License-Identifier: GPL-3.0-or-later
#include "dynamics/dynamique.h"
#include "state/jeu.h"

// The goal is looked for at the distances a step starts from, so that the
// step which finds it is still flown to its end. A re-entry or an impact is
// looked for once the step has ended, on the body the zoom screen follows:
// a sail that low is always in that body's box, so neither is missed.
Issue_Vol Issue_du_Vol(const Jeu& j, Moment_Pas moment) {
  if (moment == Moment_Pas::Debut) return j.DTer > Dist_Max_Course ? Issue_Vol::Objectif_Atteint : Issue_Vol::En_Vol;
  if (j.statut_petit_cadre == zoom_terre && j.DTer < Rayon_Terre + Altitude_Rentree)
    return Issue_Vol::Rentree_Atmospherique;
  if (j.statut_petit_cadre == zoom_lune && j.DLun < Rayon_Lune) return Issue_Vol::Impact_Lune;
  return Issue_Vol::En_Vol;
}

void Finir_Vol(Jeu& j, Issue_Vol fin) {
  if (fin == Issue_Vol::En_Vol) return;
  j.Fin_Vol = fin;
  j.course = 0;
}
