#include "screens/presentation.h"

#include "state/jeu.h"

void Info_Ecran_Voile(Jeu&) {}  // placeholder
