// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/couleurs.h"
#include "display/decor.h"
#include "display/panneaux.h"
#include "display/services.h"
#include "screens/presentation.h"
#include "state/jeu.h"

namespace {

constexpr Texte_Ecran Textes_Ecran_Voile[] = {
    {60, 80, Jaune, "L'écran de contrôle de la voile montre"},
    {60, 110, Jaune, "le voilier, la trace de la trajectoire"},
    {60, 140, Jaune, "le rayon incident et le rayon réfléchi"},
    {60, 170, Jaune, "et la poussée photonique qui dépend de"},
    {60, 200, Jaune, "l'angle 'Theta' entre la direction des"},
    {60, 230, Jaune, "rayons du Soleil et la direction de la"},
    {60, 260, Jaune, "normale au plan de la voile ..."},
    {60, 290, Blanc, "Le pilotage est automatique jusqu'à la"},
    {60, 320, Blanc, "distance de 300 000 km. En mode manuel"},
    {60, 350, Blanc, "on oriente la voile avec FLECHE DROITE"},
    {60, 380, Blanc, "et FLECHE GAUCHE.. puis on tape ENTREE"},
};

}  // namespace

void Info_Ecran_Voile(Jeu& j) {
  j.gr.cleardevice();
  j.gr.setfillstyle(SOLID_FILL, Jaune);
  j.gr.bar(Cadre_Ecran_Voile);
  j.gr.setcolor(Bleu);
  j.gr.outtextxy(Cadre_Etiquette_Mode.gauche, Cadre_Etiquette_Mode.haut, "Auto ou Manu");  // where the label goes

  // The example: Sun straight to the right, normal 20 degrees above it,
  // sail moving toward 160 degrees.
  j.Theta = 2 * PI / 18;
  j.Argument_Soleil = 0;
  j.Argument_Vitesse = 16 * PI / 18;

  j.gr.setcolor(Bleu);
  j.gr.outtextxy(470, 380, "Théta :");
  Dessin_Ecran_Voile(j, Figure_Voile::Exemple);

  Ecrire_Textes(j, Textes_Ecran_Voile);
  Attente_Suite(j);
}
