#include "display/panneaux.h"

#include "state/jeu.h"

void Affichage_Grand_Ecran(Jeu&) {}  // placeholder
