// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <cstdint>

#include "numerics/compteurs.h"
#include "numerics/elementaires.h"
#include "numerics/exacts.h"
#include "numerics/hypot_noyau.h"

// hypot is algebraic: a result that lands near a rounding boundary is decided
// exactly, by the sign of x^2 + y^2 - m^2 for the midpoint m, so no case is
// left to chance and ties (which exist) go to even.
namespace numerics {

namespace {

using namespace exacts;

// sign(a^2 + b^2 - m^2) with m = c + h, h a power of two (negative for below).
int signe_residu(double a, double b, double c, double h) {
  double t[8];
  carre_exact(a, t[0], t[1]);
  carre_exact(b, t[2], t[3]);
  carre_exact(c, t[4], t[5]);
  t[4] = -t[4];
  t[5] = -t[5];
  t[6] = -2 * c * h;
  t[7] = -h * h;
  return signe_somme(t, 8);
}

// Both arguments subnormal: with X = a 2^1074 and Y = b 2^1074 integers below
// 2^52, the result is round(sqrt(X^2 + Y^2)) 2^-1074, and that root is below
// 2^53, so rounding it to an integer is rounding it to a double.
double hypot_sous_normaux(double a, double b) {
  const double X = a * 0x1p600 * 0x1p474;
  const double Y = b * 0x1p600 * 0x1p474;
  double n = std::sqrt(X * X + Y * Y);
  if (n < 0x1p52) n = (n + 0x1p52) - 0x1p52;  // nearest integer
  // round(r) == n  <=>  (n - 1/2)^2 < X^2 + Y^2 < (n + 1/2)^2, never equal.
  for (;;) {
    if (signe_residu(X, Y, n, 0.5) > 0)
      n += 1;
    else if (signe_residu(X, Y, n, -0.5) < 0)
      n -= 1;
    else
      break;
  }
  return n * 0x1p-600 * 0x1p-474;
}

// sqrt(a^2 + b^2) rounded, for 2^-400 < a < 2^400 and a 2^-30 <= b <= a, so
// that no exact product below underflows: the route the integer test below
// hands over to, in double-double.
[[gnu::noinline]] double racine_exacte(double a, double b) {
  // S = a^2 + b^2 as sh + sl within 2^-103 S: the four exact parts are summed
  // with one exact sum and two roundings of terms below 2^-51 S.
  double a2, a2e, b2, b2e, s, se;
  carre_exact(a, a2, a2e);
  carre_exact(b, b2, b2e);
  somme_exacte_ordonnee(a2, b2, s, se);
  double sh, sl;
  somme_exacte_ordonnee(s, se + (a2e + b2e), sh, sl);

  // r = sqrt(sh) rounded is within two half-gaps of sqrt(S) (sl moves the root
  // by at most 2^-54 of it), so the result is r or a neighbour, and which one
  // is read off res = S - r^2 against (r +- h)^2 - r^2 = +-2rh + h^2 for the
  // half-gaps h, no division needed. res is within 2^-101 S (sh - p is exact
  // by Sterbenz, r^2 = p + pe exactly) and 2rh >= 2^-53 S: a margin of 2^-40
  // of the bound leaves no doubt outside it; inside, the sign is exact.
  const double r = std::sqrt(sh);
  double p, pe;
  carre_exact(r, p, pe);
  const double res = ((sh - p) - pe) + sl;
  double haut, bas;
  demi_ecarts(r, haut, bas);
  const double sup = 2 * r * haut + haut * haut, inf = 2 * r * bas - bas * bas;
  const double marge_sup = sup * 0x1p-40, marge_inf = inf * 0x1p-40;
  if (res >= 0) {
    if (res < sup - marge_sup) return r;
    if (res > sup + marge_sup) return r + 2 * haut;
    compteurs::Compter(compteurs::Hypot_Exactes);
    const int sg = signe_residu(a, b, r, haut);
    return sg > 0 || (sg == 0 && (bits(r) & 1)) ? r + 2 * haut : r;
  }
  if (-res < inf - marge_inf) return r;
  if (-res > inf + marge_inf) return r - 2 * bas;
  compteurs::Compter(compteurs::Hypot_Exactes);
  const int sg = signe_residu(a, b, r, -bas);
  return sg < 0 || (sg == 0 && (bits(r) & 1)) ? r - 2 * bas : r;
}

}  // namespace

// Everything but the flight's values: special values, subnormals, a ratio
// past 2^30 and magnitudes to be scaled.
double hypot_noyau::Hypot_General(double x, double y) {
  double a = std::fabs(x);
  double b = std::fabs(y);
  if (a == INFINITY || b == INFINITY) return INFINITY;  // even when the other is NaN
  if (a != a || b != b) return x + y;
  if (a < b) {
    const double t = a;
    a = b;
    b = t;
  }
  if (b == 0) return a;
  if (a < 0x1p-1022) return hypot_sous_normaux(a, b);
  // b < a 2^-30: sqrt(a^2 + b^2) - a < b^2 / 2a < ulp(a) 2^-8, so a is the result.
  if (b * 0x1p30 < a) return a;

  // Others are brought to [1, 2), exactly (b >= 2^-31 a stays normal), and
  // back at the end, exactly or to the overflow that rounding asks for.
  if (a > 0x1p-400 && a < 0x1p400) return racine_exacte(a, b);
  const int e = exposant(a);
  const double vers = puissance_de_2(-e);
  return racine_exacte(a * vers, b * vers) * puissance_de_2(e);
}

// The flight's values that the integer test of hypot_noyau.h leaves.
double hypot_noyau::Hypot_Exacte(double x, double y) {
  compteurs::Compter(compteurs::Hypot_Lents);
  const double a = std::fabs(x), b = std::fabs(y);
  return a < b ? racine_exacte(b, a) : racine_exacte(a, b);
}

}  // namespace numerics
