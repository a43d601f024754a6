// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/pixel.h"

#include <cstdio>
#include <cstdlib>

#include "numerics/format_fixe.h"

// In the common case the text is "%f"'s without the C library, and the long
// it reads back is the rounded integer part with its sign; strtol stops at
// the point. The library does the rest: text that would not fit, infinities, NaN.
int16_t Conversion_Pixel(double v, char (&texte)[20]) {
  long l;
  Decimal_Fixe f;
  if (Arrondir_Fixe(v, 6, f)) {
    Ecrire_Fixe(texte, f, 0, 6);  // at most 18 characters below 2^32
    l = f.negatif ? -static_cast<long>(f.entier) : static_cast<long>(f.entier);
  } else {
    std::snprintf(texte, sizeof texte, "%f", v);
    l = std::strtol(texte, nullptr, 10);
  }
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(l) & 0xFFFFu));
}
