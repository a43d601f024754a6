// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/couleurs.h"
#include "display/decor.h"
#include "display/panneaux.h"
#include "display/services.h"
#include "screens/presentation.h"
#include "state/jeu.h"

namespace {

constexpr Texte_Ecran Textes_Grand_Ecran[] = {
    {440, 80, Jaune, "Le grand écran montre"},  {440, 110, Jaune, "la Terre, l'orbite de"},
    {440, 140, Jaune, "la Lune, la direction"}, {440, 170, Jaune, "du Soleil et la trace"},
    {440, 200, Jaune, "du voilier solaire..."}, {440, 260, Blanc, "La durée des 'pas' de"},
    {440, 290, Blanc, "calcul est ajustée en"}, {440, 320, Blanc, "fonction des vitesses"},
    {440, 350, Blanc, "et des distances..."},
};

constexpr Texte_Ecran Textes_Petit_Ecran[] = {
    {450, 50, Bleu, "Terre ou Lune"},
    {440, 180, Bleu, "<-   160 000  km  ->"},
    {60, 80, Jaune, "Le petit écran montre un agrandissement"},
    {60, 110, Jaune, "des orbites du voilier quand il passe à"},
    {60, 140, Jaune, "proximité de la Terre ou de la Lune ..."},
    {60, 200, Blanc, "Un coefficient d'accélération du calcul"},
    {60, 230, Blanc, "est appliqué aux premières orbites : le"},
    {60, 260, Blanc, "premier tracé représente 18 orbites, il"},
    {60, 290, Blanc, "y en 16 pour le second, puis 14, 12, et"},
    {60, 320, Blanc, "ainsi de suite. Toutes les trajectoires"},
    {60, 350, Blanc, "finales sont en tracé réel..."},
};

}  // namespace

void Info_Grand_Ecran(Jeu& j) {
  j.gr.cleardevice();
  Fond_Grand_Ecran(j);
  j.gr.setcolor(Bleu);
  j.gr.outtextxy(120, 380, "3 000 000  x  3 000 000 km");
  // No Moon here: the player places it at departure.
  Terre_et_Orbite_Lune(j);
  Soleil_Depart(j);
  Ecrire_Textes(j, Textes_Grand_Ecran);
  Attente_Suite(j);
}

void Info_Petit_Ecran(Jeu& j) {
  j.gr.cleardevice();
  j.gr.setfillstyle(SOLID_FILL, Jaune);
  j.gr.bar(Cadre_Petit_Ecran);
  j.gr.setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  // The flight shows the Earth or the Moon; here both at once.
  j.gr.setcolor(Noir);
  j.gr.circle(Centre_Petit_Ecran.x, Centre_Petit_Ecran.y, 6);
  j.gr.circle(Centre_Petit_Ecran.x, Centre_Petit_Ecran.y, 2);
  Ecrire_Textes(j, Textes_Petit_Ecran);
  Attente_Suite(j);
}
