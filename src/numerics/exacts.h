// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Error-free sums and products of doubles, and the exact sign of a short sum,
// for the elementary functions. Round to nearest, no FMA: products are split by
// Veltkamp and multiplied by Dekker, so any IEEE 754 machine gives these bits.
#include <cstdint>
#include <cstring>

namespace numerics::exacts {

inline std::uint64_t bits(double x) {
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

inline double depuis_bits(std::uint64_t u) {
  double x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

// 2^e for -1074 <= e <= 1023, built from its bits.
inline double puissance_de_2(int e) {
  if (e >= -1022) return depuis_bits(static_cast<std::uint64_t>(e + 1023) << 52);
  return depuis_bits(std::uint64_t{1} << (e + 1074));
}

// Unbiased exponent of a normal double.
inline int exposant(double x) { return static_cast<int>((bits(x) >> 52) & 0x7ff) - 1023; }

// s + e == a + b exactly.
inline void somme_exacte(double a, double b, double& s, double& e) {
  s = a + b;
  const double bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}

// Same, when |a| >= |b| (or a == 0).
inline void somme_exacte_ordonnee(double a, double b, double& s, double& e) {
  s = a + b;
  e = b - (s - a);
}

// a == h + l with h holding the upper 26 bits; |a| < 2^996 keeps it finite.
inline void scinder(double a, double& h, double& l) {
  const double c = 134217729.0 * a;  // 2^27 + 1
  h = c - (c - a);
  l = a - h;
}

// p + e == a * b exactly, as long as nothing underflows or overflows.
inline void produit_exact(double a, double b, double& p, double& e) {
  double ah, al, bh, bl;
  scinder(a, ah, al);
  scinder(b, bh, bl);
  p = a * b;
  e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// p + e == a * a exactly, under the same conditions.
inline void carre_exact(double a, double& p, double& e) {
  double ah, al;
  scinder(a, ah, al);
  p = a * a;
  e = ((ah * ah - p) + 2 * ah * al) + al * al;
}

// Sign (-1, 0 or +1) of t[0] + ... + t[n-1], exactly. The terms are gathered
// into a non-overlapping expansion (Shewchuk's grow-expansion), whose sign is
// that of its largest non-zero component. n <= 16; no term may overflow.
inline int signe_somme(const double* t, int n) {
  double e[16];
  int m = 0;
  for (int i = 0; i < n; ++i) {
    double q = t[i];
    for (int k = 0; k < m; ++k) {
      double s, r;
      somme_exacte(q, e[k], s, r);
      e[k] = r;
      q = s;
    }
    e[m++] = q;
  }
  for (int k = m - 1; k >= 0; --k) {
    if (e[k] > 0) return 1;
    if (e[k] < 0) return -1;
  }
  return 0;
}

// Half the gaps to the neighbours of a positive normal double c: above, and below
// (a quarter of ulp(c) when c is a power of two, since the binade below is finer).
inline void demi_ecarts(double c, double& haut, double& bas) {
  const std::uint64_t u = bits(c);
  haut = puissance_de_2(static_cast<int>(u >> 52) - 1023 - 53);
  bas = (u & 0x000fffffffffffffULL) == 0 ? haut * 0.5 : haut;
}

}  // namespace numerics::exacts
