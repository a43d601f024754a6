#include "display/decor.h"
#include "display/services.h"
#include "screens/presentation.h"
#include "state/jeu.h"

namespace {

constexpr Texte_Ecran Textes_Grand_Ecran[] = {
    {440, 80, 14, "Le grand écran montre"},
    {440, 110, 14, "la Terre, l'orbite de"},
    {440, 140, 14, "la Lune, la direction"},
    {440, 170, 14, "du Soleil et la trace"},
    {440, 200, 14, "du voilier solaire..."},
    {440, 260, 15, "La durée des 'pas' de"},
    {440, 290, 15, "calcul est ajustée en"},
    {440, 320, 15, "fonction des vitesses"},
    {440, 350, 15, "et des distances..."},
};

constexpr Texte_Ecran Textes_Petit_Ecran[] = {
    {450, 50, 1, "Terre ou Lune"},
    {440, 180, 1, "<-   160 000  km  ->"},
    {60, 80, 14, "Le petit écran montre un agrandissement"},
    {60, 110, 14, "des orbites du voilier quand il passe à"},
    {60, 140, 14, "proximité de la Terre ou de la Lune ..."},
    {60, 200, 15, "Un coefficient d'accélération du calcul"},
    {60, 230, 15, "est appliqué aux premières orbites : le"},
    {60, 260, 15, "premier tracé représente 18 orbites, il"},
    {60, 290, 15, "y en 16 pour le second, puis 14, 12, et"},
    {60, 320, 15, "ainsi de suite. Toutes les trajectoires"},
    {60, 350, 15, "finales sont en tracé réel..."},
};

}  // namespace

void Info_Grand_Ecran(Jeu& j) {
  j.gr.cleardevice();
  Fond_Grand_Ecran(j);
  j.gr.setcolor(1);
  j.gr.outtextxy(120, 380, "3 000 000  x  3 000 000 km");
  // No Moon here: the player places it at departure.
  Terre_et_Orbite_Lune(j);
  Soleil_Depart(j);
  Ecrire_Textes(j, Textes_Grand_Ecran);
  Attente_Suite(j);
}

void Info_Petit_Ecran(Jeu& j) {
  j.gr.cleardevice();
  j.gr.setfillstyle(SOLID_FILL, 14);
  j.gr.bar(440, 40, 600, 200);
  j.gr.setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
  // The flight shows the Earth or the Moon; here both at once.
  j.gr.setcolor(0);
  j.gr.circle(520, 120, 6);
  j.gr.circle(520, 120, 2);
  Ecrire_Textes(j, Textes_Petit_Ecran);
  Attente_Suite(j);
}
