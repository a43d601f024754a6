#include "dynamics/dynamique.h"

#include "state/jeu.h"

void Pas_de_Calcul(Jeu&) {}  // placeholder
