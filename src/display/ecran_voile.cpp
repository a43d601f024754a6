#include "display/panneaux.h"

#include "state/jeu.h"

void Affichage_Ecran_Voile(Jeu&) {}  // placeholder
