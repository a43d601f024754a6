#include "display/panneaux.h"

#include "state/jeu.h"

void Ecrans(Jeu&) {}  // placeholder
