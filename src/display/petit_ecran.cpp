#include "display/panneaux.h"

#include "state/jeu.h"

void Selection_Petit_Ecran(Jeu&) {}  // placeholder
void Affichage_Petit_Ecran(Jeu&) {}  // placeholder
