// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/cos_sin.h"

#include <cstring>

#include "numerics/elementaires.h"

Cos_Sin_Valeurs Cos_Sin(Cos_Sin_Connus& connus, double angle) {
  // -0 and +0 have different sines; a NaN angle matches itself and gives NaN again
  if (!connus.valides || std::memcmp(&connus.angle, &angle, sizeof angle) != 0) {
    const numerics::Sin_Cos v = numerics::sincos(angle);
    connus = {true, angle, v.cos, v.sin};
  }
  return {connus.cos, connus.sin};
}
