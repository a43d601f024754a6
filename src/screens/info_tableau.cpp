// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/couleurs.h"
#include "display/decor.h"
#include "display/services.h"
#include "screens/presentation.h"
#include "state/jeu.h"

namespace {

constexpr Texte_Ecran Textes_Tableau[] = {
    {140, 80, Jaune, "    L A   F O R C E   D U   S O L E I L"},
    {140, 120, Jaune, "C'est le choc et le rebond des PHOTONS, les"},
    {140, 160, Jaune, "petites particules de la lumière du Soleil,"},
    {140, 200, Jaune, "qui produisent une accélération de la voile"},
    {140, 240, Jaune, "très faible, mais suffisante pour changer à"},
    {140, 280, Jaune, "la longue la trajectoire du voilier ..."},
    {40, 350, Jaune, "Un Tableau de Bord vous permet de suivre les paramètres essentiels..."},
    {40, 380, Blanc, Entete_Tableau_de_Bord},
};

}  // namespace

void Info_Tableau_de_Bord(Jeu& j) {
  j.gr.cleardevice();
  Ecrire_Textes(j, Textes_Tableau);
  Attente_Suite(j);
}
