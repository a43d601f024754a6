// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's computation under node, for the tests: the native
// command line, always headless.
#include "app/lancement.h"
#include "app/options.h"

int main(int argc, char** argv) {
  const Options_Resultat lu = Lire_Options(argc, argv);
  if (lu.sortie) return *lu.sortie;
  return Executer(lu.options);
}
