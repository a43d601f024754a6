// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cosine and sine of the last angle asked for. They are functions of the
// angle alone, so the same angle to the bit gets them back without computing
// them again: a step asks for the Sun's argument and the sail angle's several
// times over.
struct Cos_Sin_Connus {
  bool valides = false;
  double angle = 0;
  double cos = 0, sin = 0;
};

struct Cos_Sin_Valeurs {
  double cos, sin;
};

Cos_Sin_Valeurs Cos_Sin(Cos_Sin_Connus& connus, double angle);
