#include "screens/presentation.h"

#include "state/jeu.h"

void Info_Grand_Ecran(Jeu&) {}  // placeholder
void Info_Petit_Ecran(Jeu&) {}  // placeholder
