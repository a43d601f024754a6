// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/attentes.h"
#include "display/couleurs.h"
#include "display/decor.h"
#include "display/services.h"
#include "platform/input/key_codes.h"
#include "screens/presentation.h"
#include "state/jeu.h"

namespace {

constexpr Texte_Ecran Textes_Titre[] = {
    {60, 60, Jaune, "  ORVA - Kelvarine  "},
    {60, 160, Jaune, "Navigation d'un voilier solaire entre la Terre et la Lune"},
    {100, 240, Jaune, "Simulation pilotée de navigation en voile solaire"},
    {100, 260, Jaune, "dans l'environnement interactif Terre/Lune/Soleil"},
    {88, 300, Jaune, "- version gratuite de démonstration et découverte -"},
};

}  // namespace

void Objectif_Jeu(Jeu& j) {
  // Not cleared: the screen is already blank, at start and after the
  // end-of-flight question.
  j.gr.setbkcolor(Bleu);
  Ecrire_Textes(j, Textes_Titre);
  Attente_Suite(j);
}

void Attente_Suite(Jeu& j) {
  j.gr.setcolor(Jaune);
  j.gr.outtextxy(300, 430, "Tapez ENTREE pour continuer ... ");
  // One code only: an arrow's second code is left for the next wait. A key
  // held down does not race through the screens.
  if (j.gr.Lire_Reponse() == platform::keys::kEscape) Terminer(j);
}
