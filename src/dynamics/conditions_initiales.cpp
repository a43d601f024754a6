#include "dynamics/dynamique.h"

#include "state/jeu.h"

void Init_donnees(Jeu&) {}  // placeholder
