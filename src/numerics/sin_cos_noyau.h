// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fast path of sin and cos for |x| < 2^11, inline so that sincos costs its
// callers no call: the reduction to n pi/1024 + b, the table, the powers of b,
// the kernel and the rounding test. Everything else, and every bound, is in
// sin_cos.cpp and docs/numerics/sin_cos.md.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numerics/exacts.h"

namespace numerics {

struct Sin_Cos {
  double sin, cos;
};

namespace sin_cos_noyau {

#include "numerics/sin_cos_tables.inc"

// ---- double-double -----------------------------------------------------------

struct Dd {
  double h, l;
};

inline Dd Somme_Exacte(double a, double b) {
  Dd r;
  exacts::somme_exacte(a, b, r.h, r.l);
  return r;
}

// Needs |a| >= |b| (or a == 0).
inline Dd Somme_Rapide(double a, double b) {
  Dd r;
  exacts::somme_exacte_ordonnee(a, b, r.h, r.l);
  return r;
}

// Veltkamp: a = haut + bas, each on 26 bits. Our operands are below 2^21.
using exacts::scinder;

// Dekker: a * b = p.h + p.l exactly.
inline Dd Produit_Exact(double a, double b) {
  Dd p;
  exacts::produit_exact(a, b, p.h, p.l);
  return p;
}

using exacts::bits;
using exacts::depuis_bits;

inline double Abs(double x) { return depuis_bits(bits(x) & 0x7fffffffffffffffu); }

constexpr double Pas0 = Cw[0] * 0x1p-9, Pas1 = Cw[1] * 0x1p-9, Pas2 = Cw[2] * 0x1p-9;  // pi/1024

struct Reduit {
  std::uint32_t n;
  Dd b;
  double err;  // absolute bound on what the reduction leaves out, times 1 + 2^-20
};

// |x| < 2^11: n < 2^19.35, so n Pas0 and n Pas1 (33 bits) are exact, |x| - n Pas0 too
// (Sterbenz), and the next subtraction is an exact sum. Rounding n Pas2 and the last
// subtraction, and the constant's residue: below 2^-110 (see the note).
[[gnu::always_inline]] inline Reduit Reduire_Pres(double a) {
  const double z = a * Sur_Pas + 0x1.8p52;
  const double nd = z - 0x1.8p52;
  const Dd s = Somme_Exacte(a - nd * Pas0, -(nd * Pas1));
  return {static_cast<std::uint32_t>(bits(z)), {s.h, s.l - nd * Pas2}, 0x1.00001p-106};
}

// What sin and cos share of b: a cut b.h = bhh + bhl with bhh on 27 bits (a multiple of
// 2^-36 below 2^-9), cos b.h - 1 = c0 + c1 (c0 = -b.h^2/2 rounded, exactly halved) and
// sin b.h - b.h = d, both series to b^6 and b^7, in pieces that start together
// (b^4 = b2 b2 beside the inner terms): what follows waits for them.
struct Puissances {
  Dd b;
  double bhh, bhl, c0, c1, c, d;  // c = c0 + c1
};

[[gnu::always_inline]] inline Puissances Puissances_De(Dd b) {
  Puissances p;
  p.b = b;
  p.bhh = (b.h + 0x1.8p16) - 0x1.8p16;
  p.bhl = b.h - p.bhh;
  const double b2 = b.h * b.h, b3 = b2 * b.h, b4 = b2 * b2;
  p.c0 = -0.5 * b2;
  p.c1 = b4 * (0x1.5555555555555p-5 - b2 * 0x1.6c16c16c16c17p-10);
  p.c = p.c0 + p.c1;
  p.d = b3 * -0x1.5555555555555p-3 + (b3 * b2) * (0x1.1111111111111p-7 - b2 * 0x1.a01a01a01a01ap-13);
  return p;
}

// v = P + Q b + P (cos b - 1) + Q (sin b - b): P.h + qs bhh is exact (qs, Q.h's top 26
// bits, times 27 bits) and adds up exactly (|P| >= 2 |Q b| or P = 0); everything else is
// below 2^-19.6 |P| + 2^-24 |Q b| and summed in doubles: the small terms first, those
// ready early before the late ones, then P.h c0 with s.l. b.l enters through the
// derivative w = Q cos b - P sin b. Error: below 2^-69 |v| + the reduction's.
[[gnu::always_inline]] inline Dd Noyau(double ph, double pl, double qh, double ql, const Puissances& p) {
  const double qs = depuis_bits(bits(qh) & 0xfffffffff8000000u);
  const double qr = qh - qs;
  const Dd s = Somme_Rapide(ph, qs * p.bhh);
  const double w = (qh - ph * p.b.h) + qh * p.c;
  const double tot = ((pl + (pl * p.c0 + ph * p.c1)) + ((qr + ql) * p.b.h + qs * p.bhl)) + qh * p.d;
  const double L = (s.l + ph * p.c0) + (tot + w * p.b.l);
  return Somme_Rapide(s.h, L);
}

// True when every value within err of v = v.h + v.l rounds to v.h. With e a little
// above err, rounding v.l +- e moves it outwards, so y+ >= v.l + err and
// y- <= v.l - err; if v.h + y+ and v.h + y- both round to v.h, so does all between
// (rounding is monotone), the true value included. The asymmetric gap below a
// power of two is then no special case.
// Here e = 2^-69 (1 + 2^-19) |v.h| + the reduction's bound times 1 + 2^-20, for
// err = 2^-69 |v| + that bound: |v.l| <= 2^-53 |v.h|, so the 2^-49 |v.l| the
// test's own roundings ask for fits in the 2^-88 |v.h| to spare.
[[gnu::always_inline]] inline bool Decide(Dd v, double e) { return v.h + (v.l + e) == v.h && v.h + (v.l - e) == v.h; }

// The two kernels of sincos side by side, lane by lane the same operations in the
// same order as Noyau and Decide: the same bits, whether the compiler maps the
// lanes onto one vector register or not.
typedef double V2 __attribute__((vector_size(16)));
typedef std::uint64_t U2 __attribute__((vector_size(16)));

[[gnu::always_inline]] inline U2 Bits2(V2 x) {
  U2 u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

[[gnu::always_inline]] inline V2 Depuis_Bits2(U2 u) {
  V2 x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

struct Dd2 {
  V2 h, l;
};

// The sign bits of the two lanes, lane 0's in bit 0 of the index, lane 1's in bit 1.
inline constexpr U2 Signes[4] = {{0, 0}, {1ull << 63, 0}, {0, 1ull << 63}, {1ull << 63, 1ull << 63}};

[[gnu::always_inline]] inline Dd2 Noyau2(V2 ph, V2 pl, V2 qh, V2 ql, const Puissances& p) {
  const V2 bh = {p.b.h, p.b.h}, bl = {p.b.l, p.b.l}, bhh = {p.bhh, p.bhh}, bhl = {p.bhl, p.bhl};
  const V2 c0 = {p.c0, p.c0}, c1 = {p.c1, p.c1}, c = {p.c, p.c}, d = {p.d, p.d};
  const U2 masque = {0xfffffffff8000000u, 0xfffffffff8000000u};
  const V2 qs = Depuis_Bits2(Bits2(qh) & masque);
  const V2 qr = qh - qs;
  const V2 sh = ph + qs * bhh;
  const V2 sl = qs * bhh - (sh - ph);
  const V2 w = (qh - ph * bh) + qh * c;
  const V2 tot = ((pl + (pl * c0 + ph * c1)) + ((qr + ql) * bh + qs * bhl)) + qh * d;
  const V2 L = (sl + ph * c0) + (tot + w * bl);
  const V2 vh = sh + L;
  return {vh, L - (vh - sh)};
}

// Sin x and cos x for 2^-26 <= |x| < 2^11 and anything else: the whole road.
Sin_Cos Sincos_Hors_Ligne(double x);

}  // namespace sin_cos_noyau

// With m = n div 512, the row of a = (n mod 512) pi/1024 gives both kernels:
// (P, Q) = (sin a, cos a) and (cos a, -sin a). For even m the first is sin x and
// the second cos x, for odd m the other way round; sin x is negated when
// m mod 4 >= 2 or x < 0, cos x when (m + 1) mod 4 >= 2. Both are decided
// together, each with its own bound, exactly as sin and cos decide them.
// The lanes are put in place when the row is read, long before the kernel
// needs it: lane 0 is sin x and lane 1 cos x, and only the signs wait for the
// result.
[[gnu::always_inline]] inline Sin_Cos sincos(double x) {
  using namespace sin_cos_noyau;
  const std::uint64_t u = bits(x) & 0x7fffffffffffffffu;
  if (u - 0x3e50000000000000u < 0x40a0000000000000u - 0x3e50000000000000u) {
    // |x| from the double itself: the integer u is for the test alone.
    const Reduit red = Reduire_Pres(std::fabs(x));
    const Puissances p = Puissances_De(red.b);
    const std::uint32_t m = red.n >> 9, impair = m & 1;
    const double* t = Table_Sin_Cos[red.n & 511];
    // By addresses, not a branch the parity of m would make unpredictable.
    const double *p0 = t + 2 * impair, *p1 = t + 2 - 2 * impair;
    const U2 signe_q = Signes[2 - impair];  // Q negated in lane 0 for odd m, in lane 1 for even
    const Dd2 v = Noyau2(V2{p0[0], p1[0]}, V2{p0[1], p1[1]}, Depuis_Bits2(Bits2(V2{p1[0], p0[0]}) ^ signe_q),
                         Depuis_Bits2(Bits2(V2{p1[1], p0[1]}) ^ signe_q), p);
    const U2 abs_mask = {0x7fffffffffffffffu, 0x7fffffffffffffffu};
    const V2 marge = {0x1.00002p-69, 0x1.00002p-69}, err = {red.err, red.err};
    const V2 e = Depuis_Bits2(Bits2(v.h) & abs_mask) * marge + err;
    const auto bon = (v.h + (v.l + e) == v.h) & (v.h + (v.l - e) == v.h);
    if (bon[0] & bon[1]) {
      const std::uint32_t s_neg = ((m >> 1) & 1) ^ static_cast<std::uint32_t>(u != bits(x));
      const std::uint32_t c_neg = ((m + 1) >> 1) & 1;
      const V2 r = Depuis_Bits2(Bits2(v.h) ^ Signes[s_neg | c_neg << 1]);
      return {r[0], r[1]};
    }
  }
  return Sincos_Hors_Ligne(x);
}

}  // namespace numerics
