// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <cstring>

#include "display/couleurs.h"
#include "display/panneaux.h"
#include "display/services.h"
#include "numerics/format_fixe.h"
#include "state/jeu.h"

namespace {

// Each figure ends under its header word: days at character 5, step 14,
// orbits 24, distance 46, speed 62.
constexpr const char* Ligne_Terre = " %5.1f     %4.1f       %3.0f       Terre:   %6.0f km         %4.0f m/s";
constexpr const char* Ligne_Lune = " %5.1f     %4.1f       %3.0f       Lune :   %6.0f km         %4.0f m/s";

void Message_Fin_de_Vol(Jeu& j, const char* message) {
  j.gr.bar(Cadre_Message_Fin);  // in the fill style left by the layout: solid yellow
  j.gr.setcolor(Rouge);
  j.gr.outtextxy(430, 218, message);
}

// The new value line, kept in tbstr so that the next call can erase it. From
// a flight's second step on, the previous line is on screen in yellow and no
// other drawing reaches it, so only the characters that change are erased and
// written; at the first step tbstr holds an earlier flight's line, erased whole.
void Ecrire_Ligne(Jeu& j, const char* forme, double distance, const char* precedente) {
  j.gr.setcolor(Jaune);
  const double v[5] = {j.Temps / 86400, j.dt / 3600, j.Nb_Orbites, distance / 1000, j.V_Voile};
  if (!Formater_Fixe(j.tbstr, sizeof j.tbstr, forme, {v[0], v[1], v[2], v[3], v[4]}))
    std::snprintf(j.tbstr, sizeof j.tbstr, forme, v[0], v[1], v[2], v[3], v[4]);
  if (precedente)
    j.gr.Remplacer_Texte(40, 450, precedente, Bleu, j.tbstr);
  else
    j.gr.outtextxy(40, 450, j.tbstr);
}

}  // namespace

void Affichage_Tableau_de_Bord(Jeu& j) {
  // The previous line, written again in the background's blue.
  char precedente[sizeof j.tbstr];
  const bool premier_pas = j.Numero_Pas == 0;
  if (premier_pas) {
    j.gr.setcolor(Bleu);
    j.gr.outtextxy(40, 450, j.tbstr);
  } else {
    std::memcpy(precedente, j.tbstr, sizeof precedente);
  }
  const char* efface = premier_pas ? nullptr : precedente;

  // A flight that has just ended on a body reads its surface.
  if (j.Fin_Vol == Issue_Vol::Rentree_Atmospherique) {
    Message_Fin_de_Vol(j, "Rentrée atmosphérique !");
    j.DTer = Rayon_Terre;
  }
  if (j.Fin_Vol == Issue_Vol::Impact_Lune) {
    Message_Fin_de_Vol(j, "Impact sur la surface !");
    j.DLun = Rayon_Lune;
  }
  // The body reported follows the zoom screen's choice.
  if (j.statut_petit_cadre == zoom_terre) Ecrire_Ligne(j, Ligne_Terre, j.DTer, efface);
  if (j.statut_petit_cadre == zoom_lune) Ecrire_Ligne(j, Ligne_Lune, j.DLun, efface);
  if (efface && j.statut_petit_cadre != zoom_terre && j.statut_petit_cadre != zoom_lune) {
    j.gr.setcolor(Bleu);
    j.gr.outtextxy(40, 450, efface);
  }
}
