#include "screens/presentation.h"

#include "state/jeu.h"

void Info_Tableau_de_Bord(Jeu&) {}  // placeholder
