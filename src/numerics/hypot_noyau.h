// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// hypot's fast path, inline: the flight calls it about fifteen times a step
// from other files. The slow roads and the proof are in hypot.cpp and
// docs/numerics/hypot.md.
#include <cmath>
#include <cstdint>

#include "numerics/exacts.h"

namespace numerics {
namespace hypot_noyau {

using exacts::bits;
using exacts::depuis_bits;

// The correctly rounded square root of x >= 0. std::sqrt would test x < 0 on
// every call to set errno; the intrinsics cost a move and a shuffle before
// the instruction, and the compiler sinks them below hypot's first test,
// which leaves the root later still.
inline double racine_carree(double x) {
#if defined(__AVX__)
  __asm__("vsqrtsd %0, %0, %0" : "+x"(x));  // no mix of encodings where the build has AVX
  return x;
#elif defined(__SSE2__)
  __asm__("sqrtsd %0, %0" : "+x"(x));
  return x;
#else
  return std::sqrt(x);
#endif
}

__extension__ typedef unsigned __int128 U128;

// Special values, subnormals, a ratio past 2^30, magnitudes to be scaled.
double Hypot_General(double x, double y);
// The flight's values that the integer test leaves.
double Hypot_Exacte(double x, double y);

}  // namespace hypot_noyau

// sqrt(x^2 + y^2) rounded. r = sqrt(x*x + y*y) in plain doubles is within
// 1.5 ulps of the root, so the result is r or a neighbour, decided in
// integers. With the larger magnitude A 2^(ea-52), the smaller B 2^(eb-52),
// e the exponent of sqrt(x*x + y*y) (that of r unless r rounded up to a
// power of two), t = e - ea (0 or 1), r = R 2^(e-52), and in units
// U = 2^(2ea - 104),
//   v = A^2 + floor(B^2 / 2^(2(ea-eb))) - R^2 2^(2t)
// is within one unit below (S - r^2) / U and below 2^58 in magnitude, so its
// low 64 bits are it. The root passes the midpoint above r when
// (S - r^2) / U > (R + 1/4) 2^(2t), the one below when it is below
// (-R + 1/4) 2^(2t) (docs/numerics/hypot.md). No branch on the outcome, a
// coin toss that a mispredicted branch would make dear: v within 2 units of
// +-R 2^(2t) (ties among them), |v| > 2R 2^(2t) (a root more than an ulp from
// r) and R = 2^52 (the gap below halves, or r rounded up to it) go the
// double-double way, and so does all but the flight's values. The root comes
// first and the integer part waits for nothing else: a step pays hypot's
// latency, and what follows the root is kept to few operations.
[[gnu::always_inline]] inline double hypot(double x, double y) {
  using namespace hypot_noyau;
  const double sh = x * x + y * y;
  const double r = racine_carree(sh);
  constexpr std::uint64_t Fraction = 0x000fffffffffffffULL, Un = 0x0010000000000000ULL;
  const std::uint64_t ux = bits(x) & 0x7fffffffffffffffULL, uy = bits(y) & 0x7fffffffffffffffULL, ur = bits(r);
  // Ordered by selects, not a branch the flight's pairs would make a coin toss.
  const std::uint64_t haut = ux < uy ? uy : ux, bas = ux < uy ? ux : uy;
  const std::uint64_t ea = haut >> 52, d = ea - (bas >> 52);
  // The flight's values: 2^-371 <= the larger < 2^370 and the smaller within
  // 2^30 of it, so both within 2^-400 .. 2^400 (no NaN, infinity, zero or
  // subnormal, no square that underflows or overflows).
  if ((ea - (1023 - 371) >= 741) | (d >= 30)) return Hypot_General(x, y);
  const std::uint64_t A = (haut & Fraction) | Un, B = (bas & Fraction) | Un;
  const int d2 = 2 * static_cast<int>(d);
  const int t2 = 2 * (((static_cast<int>(bits(sh) >> 52) + 1023) >> 1) - static_cast<int>(ea));  // 2(e - ea)
  // The square shifted as one 128-bit value (d2 <= 58): a double-word shift.
  const std::uint64_t b2_decale = static_cast<std::uint64_t>((static_cast<U128>(B) * B) >> d2);
  const std::uint64_t R = (ur & Fraction) | Un;
  const std::uint64_t v = A * A + b2_decale - ((R * R) << t2), seuil = R << t2;
  // z = ||v| - seuil|, all modulo 2^64: z <= 2 or z > seuil in one comparison.
  const std::uint64_t abs_v = static_cast<std::int64_t>(v) < 0 ? 0 - v : v;
  const std::uint64_t z = static_cast<std::int64_t>(abs_v - seuil) < 0 ? seuil - abs_v : abs_v - seuil;
  if ((z - 3 > seuil - 3) | (R == Un)) return Hypot_Exacte(x, y);
  // Plus one when v > seuil, minus one when v < -seuil: the signs of seuil - v
  // and v + seuil.
  return depuis_bits(ur + ((seuil - v) >> 63) - ((v + seuil) >> 63));
}

}  // namespace numerics
