// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deroulement.h"

#include "app/trace.h"
#include "display/attentes.h"
#include "display/panneaux.h"
#include "display/services.h"
#include "dynamics/dynamique.h"
#include "platform/input/key_codes.h"
#include "screens/presentation.h"
#include "state/jeu.h"
#include "steering/pilotage_voile.h"

void Programme(Jeu& j, Trace* trace) {
  Init_Ecran(j);
  while (j.encore != 0) {
    Presentation(j);
    Initialisation(j);
    Trajectoire(j, trace);
    Resultat(j);
  }
  Terminer(j);
}

void Init_Ecran(Jeu& j) {
  if (j.gr.registerbgidriver() < 0) throw Fin_Programme{1};
  j.gr.initgraph(j.Graphdriver, j.Graphmode, "");
  j.taille_petit_cadre = j.gr.imagesize(Cadre_Petit_Ecran);
  j.petit_cadre_terre = std::make_unique<unsigned char[]>(j.taille_petit_cadre);
  j.petit_cadre_lune = std::make_unique<unsigned char[]>(j.taille_petit_cadre);
  j.gr.setbkcolor(Bleu);
}

void Initialisation(Jeu& j) {
  ID_Joueur(j);
  Phase_Depart(j);
  Init_donnees(j);
  Ecrans(j);
  ++j.Numero_Vol;
  j.Numero_Pas = 0;
}

void ID_Joueur(Jeu&) {}

// The steering of a flight step: the mode, then the law or the player's keys,
// each angle drawn on the sail screen as it is set.
static void Piloter(Jeu& j) {
  Mode(j);
  if (j.automat == 1) {
    Auto_Theta(j);
    Affichage_Ecran_Voile(j);
  }
  if (j.automat == 0) {
    j.valide = 0;
    while (j.valide == 0) {
      Manu_Theta(j);
      Affichage_Ecran_Voile(j);
    }
  }
}

const Conduite_Pas Conduite_Vol{Piloter, Affichage};

void Trajectoire(Jeu& j, Trace* trace) {
  j.gr.Vol_En_Cours(true);
  while (j.course != 0) {
    Pas_de_Vol(j, Conduite_Vol);
    if (trace) trace->ligne(j);
    j.gr.Fin_de_Pas(j.automat == 1);
  }
  j.gr.Vol_En_Cours(false);
}

void Affichage(Jeu& j) {
  Ephemerides_Distances(j);
  Affichage_Grand_Ecran(j);
  Affichage_Petit_Ecran(j);
  // On the body the zoom screen has just chosen, drawn ending and all by the dashboard.
  Finir_Vol(j, Issue_du_Vol(j, Moment_Pas::Fin));
  Affichage_Tableau_de_Bord(j);
}

void Resultat(Jeu& j) {
  Encore(j);
  Certificat(j);
}

void Encore(Jeu& j) {
  j.gr.setcolor(Magenta);
  j.gr.outtextxy(60, 60, "Fin de cette simulation de trajectoire.");
  j.gr.outtextxy(60, 80, "Bravo pour votre exploit remarquable !!");
  j.gr.outtextxy(60, 360, "Taper sur < Esc > pour terminer le jeu,");
  j.gr.outtextxy(60, 380, "ou une autre touche pour recommencer...");
  // Neither the flight's keys, nor a key held down, nor a tap in its first
  // second answer this.
  j.action = static_cast<int16_t>(j.gr.Lire_Reponse_Fin());
  if (j.action == platform::keys::kEscape) j.encore = 0;
  j.gr.cleardevice();
}

void Certificat(Jeu&) {}
