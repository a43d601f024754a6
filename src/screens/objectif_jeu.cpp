#include "screens/presentation.h"

#include "state/jeu.h"

void Objectif_Jeu(Jeu&) {}  // placeholder
void Attente_Suite(Jeu&) {}  // placeholder
