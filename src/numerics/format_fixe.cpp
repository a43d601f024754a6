// SPDX-License-Identifier: GPL-3.0-or-later
#include "numerics/format_fixe.h"

#include <cstring>

bool Formater_Fixe(char* texte, std::size_t taille, const char* forme, std::initializer_list<double> valeurs) {
  char tampon[256];
  std::size_t n = 0;
  const double* valeur = valeurs.begin();
  for (const char* c = forme; *c != '\0';) {
    if (n + 1 >= sizeof tampon) return false;
    if (*c != '%') {
      tampon[n++] = *c++;
      continue;
    }
    ++c;
    int largeur = 0, precision = 6;
    for (; *c >= '0' && *c <= '9'; ++c) largeur = largeur * 10 + (*c - '0');
    if (largeur > 64) return false;
    if (*c == '.') {
      ++c;
      precision = 0;
      for (int chiffres = 0; *c >= '0' && *c <= '9'; ++c, ++chiffres) {
        if (chiffres == 1) return false;
        precision = *c - '0';
      }
    }
    if (*c++ != 'f' || valeur == valeurs.end()) return false;
    Decimal_Fixe f;
    if (!Arrondir_Fixe(*valeur++, precision, f) || n + 18 + largeur + 1 > sizeof tampon) return false;
    n += static_cast<std::size_t>(Ecrire_Fixe(tampon + n, f, largeur, precision));
  }
  if (valeur != valeurs.end() || n >= taille) return false;
  tampon[n] = '\0';
  std::memcpy(texte, tampon, n + 1);
  return true;
}
