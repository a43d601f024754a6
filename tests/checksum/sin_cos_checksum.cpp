// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the checksums of sin and cos, and of atan2 and hypot, over the fixed
// arguments, so that builds with other compilers, options and sanitizers can be
// compared bit for bit; exits 1 when either is not that of the correctly
// rounded results, or when sincos does not give the same bits.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "checksum/sin_cos_arguments.h"
#include "numerics/elementaires.h"

int main() {
  using namespace sin_cos_arguments;
  std::uint64_t etat = Graine_Somme, h = Somme_Initiale, h_fusion = Somme_Initiale;
  for (int k = 0; k < Nombre_Somme; ++k) {
    const double x = Argument(etat, k);
    h = Melanger(Melanger(h, numerics::sin(x)), numerics::cos(x));
    const numerics::Sin_Cos sc = numerics::sincos(x);
    h_fusion = Melanger(Melanger(h_fusion, sc.sin), sc.cos);
  }
  if (h_fusion != h) std::fprintf(stderr, "sincos: not the bits of sin and cos\n");
  std::uint64_t etat2 = Graine_Somme, h2 = Somme_Initiale;
  for (int k = 0; k < Nombre_Somme; ++k) {
    const double y = Paire_Premier(etat2, k), x = Paire_Second(etat2, k);
    h2 = Melanger(Melanger(h2, numerics::atan2(y, x)), numerics::hypot(x, y));
  }
  char texte[17], texte2[17];
  std::snprintf(texte, sizeof texte, "%016" PRIx64, h);
  std::snprintf(texte2, sizeof texte2, "%016" PRIx64, h2);
  std::printf("%s %s\n", texte, texte2);
  return h_fusion == h && std::strcmp(texte, Somme_Attendue) == 0 && std::strcmp(texte2, Somme_Attendue_Paires) == 0
             ? 0
             : 1;
}
