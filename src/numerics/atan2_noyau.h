// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// atan2's fast path, inline, for the flight's arguments (both magnitudes in
// 2^-1000 .. 2^1024, within 2^60 of each other): the octant, u, the series,
// K pi/2 +- atan t and the rounding test. Everything else, the slow path and
// the proof are in atan2.cpp and docs/numerics/atan2.md.
#include <cmath>
#include <cstdint>

#include "numerics/exacts.h"

namespace numerics {
namespace atan2_noyau {

#include "numerics/table_atan.inc"

using namespace exacts;

// x & m on a double's bits, kept among the floating-point registers: a trip
// through the integer ones would lengthen the wait.
using Deux_Doubles = double __attribute__((vector_size(16)));
using Deux_Mots = std::uint64_t __attribute__((vector_size(16)));
[[gnu::always_inline]] inline double et_bits(double x, std::uint64_t m) {
  return reinterpret_cast<Deux_Doubles>(reinterpret_cast<Deux_Mots>(Deux_Doubles{x, 0}) & Deux_Mots{m, 0})[0];
}

// K pi/2 +- atan(n/d) with the sign of y, as mh + bas; bas_plus and
// bas_moins are bas +- e, e the rounding test's margin.
struct Approchee {
  double mh, bas, bas_plus, bas_moins;
  int K;  // in units of pi/2
  bool moins;
};

// For d in [1, 2) and 2^-60 d <= n <= d, both scaled from the smaller and the
// larger magnitude (echange: |y| > |x|), th = n/d rounded, signe_y y's sign
// bit. The wait is that of two divisions and little else: the second needs
// only c, the series starts from the first quotient while its remainder is
// worked out, and the table's part is summed while the divisions run.
[[gnu::always_inline]] inline Approchee Approche(double th, double n, double d, bool echange, bool x_negatif,
                                                 std::uint64_t signe_y) {
  Approchee res;
  // c = i/1024 nearest t = n/d, by the rounding of th + 1.5 2^42 to a multiple
  // of 2^-10; then u = (t - c) / (1 + t c) = (n - c d) / (d + c n), |u| <= 2^-11 (1 + 2^-40).
  const double z = th + 0x1.8p42;
  const double c = z - 0x1.8p42;
  const auto i = static_cast<std::uint32_t>(bits(z) - bits(0x1.8p42));

  // K pi/2 +- atan c with the sign of y as Ah + Al, without branches (the signs of a flight's
  // coordinates are anyone's guess): for K = 0 the sum with 0 leaves the table's pair.
  res.K = static_cast<int>(echange) + 2 * static_cast<int>(!echange & x_negatif);
  res.moins = echange != x_negatif;
  static constexpr double Kh[6] = {0, PI_2_H, PI_H, -0.0, -PI_2_H, -PI_H};
  static constexpr double Kl[6] = {0, PI_2_L, PI_L, -0.0, -PI_2_L, -PI_L};
  const int j = res.K + 3 * static_cast<int>(signe_y >> 63);
  // The atan part's sign, as a factor: one exact product each.
  static constexpr double Signe[2] = {1.0, -1.0};
  const double signe = Signe[static_cast<int>(res.moins) ^ static_cast<int>(signe_y >> 63)];
  double Ah, Al;
  somme_exacte_ordonnee(Kh[j], ATAN_TABLE[i][0] * signe, Ah, Al);
  Al = (Al + Kl[j]) + ATAN_TABLE[i][1] * signe;
  // |K pi/2| + th is above the result's magnitude: the margin needs neither the
  // table nor mh.
  static constexpr double Marge[3] = {0, PI_2_H * 0x1p-72, PI_H * 0x1p-72};
  const double e = Marge[res.K] + th * 0x1p-72;

  // c has at most 11 bits: times d or n cut to 42 bits, and times the 11 bits
  // left, every product is exact.
  const double d_h = depuis_bits(bits(d) & 0xfffffffffffff800u), d_l = d - d_h;
  const double n_h = depuis_bits(bits(n) & 0xfffffffffffff800u), n_l = n - n_h;
  // The numerator n - c d is one double, and both subtractions are exact
  // (Sterbenz, then a multiple of 2^-63 below 2^-10 or of 2^-62 below 2^-9);
  // it carries the sign of the result's atan part, and so does all that follows.
  const double N = ((n - c * d_h) - c * d_l) * signe;
  // The reciprocal of D = d + c n rounded, for the quotient and its
  // correction, while D as dh_h (27 bits) + s is worked out: dh_h is D rounded
  // and cut, and d - dh_h then + c n_h are exact (Sterbenz, twice), so s is
  // within 2^-79 D of D - dh_h.
  const double D_arrondi = d + c * n;
  const double y = 1.0 / D_arrondi;
  const double dh_h = et_bits(D_arrondi, 0xfffffffffc000000u);
  const double s = ((d - dh_h) + c * n_h) + c * n_l;

  // v = N y within 2^-51.2 of u. q1, v cut to 26 bits: q1 dh_h is exact and so
  // is N - q1 dh_h (Sterbenz); the remainder r weighs 2^-25 of N.
  const double v = N * y;
  const double q1 = et_bits(v, 0xfffffffff8000000u);
  const double r = (N - q1 * dh_h) - q1 * s;

  // atan u = u + tau(u), tau(u) = -u^3/3 + u^5/5 - u^7/7 (the rest < 2^-91 |u|).
  // From v: tau(u) = tau(v) - v^2 (u - v) up to 2^-95 |u|, and u - v = (r / D)
  // - (v - q1): so atan u = q1 + (r / D)(1 - v^2) + v^2 (v - q1) + tau(v).
  const double v2 = v * v;
  const double y_w = y - y * v2;
  const double t3 = (v * -0x1.5555555555555p-2) * v2;
  const double t5 = (t3 * v2) * (-0.6 + v2 * 0x1.b6db6db6db6dbp-2);  // t3 v^2 (-3/5 + 3/7 v^2)
  const double v2g = v2 * (v - q1);

  // The small terms first, the tail's first term, then what waits on the remainder.
  double e1;
  somme_exacte_ordonnee(Ah, q1, res.mh, e1);
  const double w = r * y_w + t5;
  res.bas = (((Al + v2g) + e1) + t3) + w;
  res.bas_plus = res.bas + e;
  res.bas_moins = res.bas - e;
  return res;
}

// True when mh + bas certainly rounds to res. Rounding is monotone: when
// bas +- e, rounded outwards of bas +- the bound, gives mh the same rounding,
// so does every value between; e covers the bound and those roundings.
[[gnu::always_inline]] inline bool Decide(const Approchee& a, double& res) {
  res = a.mh + a.bas_plus;
  return res == a.mh + a.bas_moins;
}

// Every other argument, and the results the test leaves: the whole road.
double Atan2_Hors_Ligne(double y, double x);

}  // namespace atan2_noyau

// Biased exponents of |x| and |y| from 23 (2^-1000) to 2046, at most 59 apart:
// then the ratio is above 2^-60 and nothing needs scaling but to bring the
// larger to [1, 2), exactly as the out-of-line road would.
[[gnu::always_inline]] inline double atan2(double y, double x) {
  using namespace atan2_noyau;
  const std::uint64_t ux = bits(x) & 0x7fffffffffffffffu, uy = bits(y) & 0x7fffffffffffffffu;
  const std::uint64_t ex = ux >> 52, ey = uy >> 52;
  if (static_cast<int>(ex - 23 < 0x7ff - 23) & static_cast<int>(ey - 23 < 0x7ff - 23) &
      static_cast<int>(ex - ey + 59 <= 118)) {
    // min and max by masks: positive doubles order as their bits.
    const bool echange = uy > ux;
    const std::uint64_t masque = 0 - static_cast<std::uint64_t>(echange);
    const std::uint64_t un = (ux & masque) | (uy & ~masque), ud = (uy & masque) | (ux & ~masque);
    // Both divided by d's power of two, on the exponent bits: n's stays normal.
    const std::uint64_t echelle = ((ud >> 52) - 1023) << 52;
    const double n = depuis_bits(un - echelle), d = depuis_bits(ud - echelle);
    // The first division on the magnitudes as they come, chosen among the
    // floating-point registers: it need not wait for the scaling.
    const double ax = std::fabs(x), ay = std::fabs(y);
    const double th = (ax < ay ? ax : ay) / (ay < ax ? ax : ay);  // a comparison each: no branch
    const Approchee a = Approche(th, n, d, echange, ux != bits(x), bits(y) & 0x8000000000000000u);
    double res;
    if (Decide(a, res)) return res;
  }
  return Atan2_Hors_Ligne(y, x);
}

}  // namespace numerics
