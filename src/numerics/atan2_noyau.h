#pragma once
// atan2's fast path, inline, for the flight's arguments (both magnitudes in
// 2^-1000 .. 2^1024, within 2^60 of each other): the octant, u, the series,
// K pi/2 +- atan t and the rounding test. Everything else, the slow path and
// the proof are in atan2.cpp and docs/numerics/atan2.md.
#include <cstdint>

#include "numerics/exacts.h"

namespace numerics {
namespace atan2_noyau {

#include "numerics/table_atan.inc"

using namespace exacts;

// K pi/2 +- atan(n/d) as mh + ml, for d in [1, 2) and 2^-60 d <= n <= d, both
// scaled from the smaller and the larger magnitude (echange: |y| > |x|).
[[gnu::always_inline]] inline void Approche(double n, double d, bool echange, bool x_negatif, double& mh, double& ml,
                                            int& K, bool& moins) {
  // c = i/1024 nearest t = n/d, by the rounding of th + 1.5 2^42 to a multiple
  // of 2^-10; then u = (t - c) / (1 + t c) = (n - c d) / (d + c n), |u| <= 2^-11 (1 + 2^-40).
  const double th = n / d;
  const double z = th + 0x1.8p42;
  const double c = z - 0x1.8p42;
  const auto i = static_cast<std::uint32_t>(bits(z) - bits(0x1.8p42));
  // c has at most 11 bits: times d or n cut to 42 bits, and times the 11 bits
  // left, every product is exact.
  const double d_h = depuis_bits(bits(d) & 0xfffffffffffff800u), d_l = d - d_h;
  const double n_h = depuis_bits(bits(n) & 0xfffffffffffff800u), n_l = n - n_h;
  // The numerator n - c d is one double, and both subtractions are exact
  // (Sterbenz, then a multiple of 2^-63 below 2^-10 or of 2^-62 below 2^-9).
  const double N = (n - c * d_h) - c * d_l;
  // d + c n as dh + dl within 2^-94 of itself, normalized; d >= c n.
  double dh, dl, f;
  somme_exacte_ordonnee(d, c * n_h, dh, f);
  somme_exacte_ordonnee(dh, f + c * n_l, dh, dl);
  // One division. q1 is N / dh cut to 26 bits and dh_h is dh cut to 27, so
  // q1 dh_h is exact and so is N - q1 dh_h (Sterbenz); the remainder's other
  // terms weigh 2^-24 of N, and their roundings stay below 2^-75.5 |u|.
  const double y = 1.0 / dh;
  const double q1 = depuis_bits(bits(N * y) & 0xfffffffff8000000u);
  const double dh_h = depuis_bits(bits(dh) & 0xfffffffffc000000u), dh_l = dh - dh_h;
  const double reste = ((N - q1 * dh_h) - q1 * dh_l) - q1 * dl;
  double uh, ul;
  somme_exacte_ordonnee(q1, reste * y, uh, ul);

  // atan u - u = -u^3/3 + u^5/5 - u^7/7 (the rest < 2^-91 |u|), in doubles,
  // with the first-order effect -u^2 ul of the low part: five roundings and
  // that of 1/3 count, 6 2^-53 of a value below 2^-23.58 |u|, so 2^-74 |u|.
  const double u2 = uh * uh;
  const double queue = uh * u2 * (-0x1.5555555555555p-2 + u2 * (0.2 - u2 * 0x1.2492492492492p-3)) - u2 * ul;

  // atan t = table + u + tail (|u| < atan c unless c = 0); |u| <= 1.0001 atan t:
  // within 2^-73.4 of it in all.
  double s, se;
  somme_exacte_ordonnee(ATAN_TABLE[i][0], uh, s, se);
  se += ATAN_TABLE[i][1] + ul + queue;

  // K + -atan t: atan t <= pi/4 never exceeds the result, so its relative
  // error carries over; pi's table and the two roundings here add 2^-104.
  // Without branches (the signs of a flight's coordinates are anyone's guess):
  // for K = 0 the sum with 0 leaves mh and ml as they are.
  K = static_cast<int>(echange) + 2 * static_cast<int>(!echange & x_negatif);  // in units of pi/2
  moins = echange != x_negatif;
  static constexpr double Kh[3] = {0, PI_2_H, PI_H}, Kl[3] = {0, PI_2_L, PI_L};
  const std::uint64_t signe = static_cast<std::uint64_t>(moins) << 63;
  somme_exacte_ordonnee(Kh[K], depuis_bits(bits(s) ^ signe), mh, ml);
  ml += Kl[K] + depuis_bits(bits(se) ^ signe);
}

// True when mh + ml certainly rounds to res. Rounding is monotone: when
// ml + e and ml - e, rounded outwards of ml +- the bound, give mh the same
// rounding, so does every value between. e = 2^-72 |mh| covers the bound 2.4
// times over, and the roundings of ml +- e themselves (|ml| < 2^-23 |mh|).
[[gnu::always_inline]] inline bool Decide(double mh, double ml, double& res) {
  const double e = depuis_bits(bits(mh) & 0x7fffffffffffffffu) * 0x1p-72;
  res = mh + (ml + e);
  return res == mh + (ml - e);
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
    double mh, ml, res;
    int K;
    bool moins;
    Approche(n, d, echange, ux != bits(x), mh, ml, K, moins);
    if (Decide(mh, ml, res)) return depuis_bits(bits(res) ^ (bits(y) & 0x8000000000000000u));
  }
  return Atan2_Hors_Ligne(y, x);
}

}  // namespace numerics
