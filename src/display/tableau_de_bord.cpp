#include "display/panneaux.h"

#include "state/jeu.h"

void Affichage_Tableau_de_Bord(Jeu&) {}  // placeholder
