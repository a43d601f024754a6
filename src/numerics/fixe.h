// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed point for the slow paths of sin, cos and atan2: n little-endian 32-bit
// words in two's complement, worth their integer over 2^P, P = 32 (n - 1), so
// that the top word holds the integer part. The capacity, 33 words, is the
// last precision of every slow path (P = 1024); nothing is allocated.
//
// + and - are exact (modulo 2^(32n)); every other operation truncates towards
// -infinity, by less than one unit of the last place, 2^-P, written "ulp" in
// the proof notes of the functions that use these.
#include <cassert>
#include <cstdint>

#include "numerics/exacts.h"

namespace numerics::fixe {

constexpr int Mots_Max = 33;

struct Fixe {
  std::uint32_t m[Mots_Max] = {};
};

inline void ajouter(Fixe& a, const Fixe& b, int n) {
  std::uint64_t r = 0;
  for (int i = 0; i < n; ++i) {
    r += std::uint64_t{a.m[i]} + b.m[i];
    a.m[i] = static_cast<std::uint32_t>(r);
    r >>= 32;
  }
}

inline void retrancher(Fixe& a, const Fixe& b, int n) {
  std::uint64_t r = 1;
  for (int i = 0; i < n; ++i) {
    r += std::uint64_t{a.m[i]} + static_cast<std::uint32_t>(~b.m[i]);
    a.m[i] = static_cast<std::uint32_t>(r);
    r >>= 32;
  }
}

inline bool negatif(const Fixe& a, int n) { return (a.m[n - 1] >> 31) != 0; }

inline bool nul(const Fixe& a, int n) {
  for (int i = 0; i < n; ++i)
    if (a.m[i] != 0) return false;
  return true;
}

// -a, exactly.
inline Fixe oppose(const Fixe& a, int n) {
  Fixe r;
  retrancher(r, a, n);
  return r;
}

// v ulps, v < 2^64.
inline Fixe ulps(std::uint64_t v, int n) {
  Fixe r;
  r.m[0] = static_cast<std::uint32_t>(v);
  if (n > 1) r.m[1] = static_cast<std::uint32_t>(v >> 32);
  return r;
}

// 2^-k, 0 <= k <= P.
inline Fixe puissance(int k, int n) {
  Fixe r;
  const int pos = 32 * (n - 1) - k;
  r.m[pos / 32] = std::uint32_t{1} << (pos % 32);
  return r;
}

// A positive double below 2^31 whose last bit weighs at least 2^-P, exactly.
inline Fixe depuis_double(double x, int n) {
  const std::uint64_t u = exacts::bits(x);
  const std::uint64_t mant = (u & 0x000fffffffffffffULL) | (std::uint64_t{1} << 52);
  const int pos = static_cast<int>(u >> 52) - 1075 + 32 * (n - 1);
  assert(pos >= 0 && pos + 53 <= 32 * n - 1);
  Fixe r;
  const int q = pos / 32, s = pos % 32;
  const std::uint64_t bas = mant << s;  // the 53 bits, shifted, span at most three words
  r.m[q] = static_cast<std::uint32_t>(bas);
  if (q + 1 < n) r.m[q + 1] = static_cast<std::uint32_t>(bas >> 32);
  if (q + 2 < n && s > 11) r.m[q + 2] = static_cast<std::uint32_t>(mant >> (64 - s));
  return r;
}

// a 2^-k, rounded down (an arithmetic shift).
inline Fixe decaler(const Fixe& a, int k, int n) {
  const std::uint32_t rempli = negatif(a, n) ? 0xffffffffu : 0u;
  const int q = k / 32, s = k % 32;
  auto mot = [&](int j) { return j < n ? a.m[j] : rempli; };
  Fixe r;
  for (int i = 0; i < n; ++i) {
    const std::uint32_t bas = mot(i + q);
    r.m[i] = s == 0 ? bas : (bas >> s) | (mot(i + q + 1) << (32 - s));
  }
  return r;
}

// a / d rounded down, for a >= 0.
inline void diviser(Fixe& a, std::uint32_t d, int n) {
  std::uint64_t reste = 0;
  for (int i = n - 1; i >= 0; --i) {
    const std::uint64_t t = (reste << 32) | a.m[i];
    a.m[i] = static_cast<std::uint32_t>(t / d);
    reste = t % d;
  }
}

// a b rounded down, for 0 <= a, b < 2^15 (the product's integer part fits).
inline Fixe multiplier(const Fixe& a, const Fixe& b, int n) {
  std::uint32_t p[2 * Mots_Max] = {};
  for (int i = 0; i < n; ++i) {
    std::uint64_t retenue = 0;
    for (int j = 0; j < n; ++j) {
      const std::uint64_t t = std::uint64_t{a.m[i]} * b.m[j] + p[i + j] + retenue;
      p[i + j] = static_cast<std::uint32_t>(t);
      retenue = t >> 32;
    }
    p[i + n] = static_cast<std::uint32_t>(retenue);
  }
  Fixe c;
  for (int i = 0; i < n; ++i) c.m[i] = p[n - 1 + i];
  return c;
}

// The double nearest a (ties to even), for 2^-1022 <= a < 2^31; false when a
// is not positive. This rounds the fixed-point value itself: the bits beyond
// the last word are zeros, and they make the sticky bit with those below the
// rounding bit.
inline bool arrondir(const Fixe& a, int n, double& resultat) {
  if (negatif(a, n)) return false;
  int haut = n - 1;
  while (haut >= 0 && a.m[haut] == 0) --haut;
  if (haut < 0) return false;
  int b = 31;
  while (((a.m[haut] >> b) & 1) == 0) --b;
  const int tete = 32 * haut + b;  // the leading bit, 0 the lowest of m[0]
  auto bit = [&a](int k) { return k >= 0 && ((a.m[k >> 5] >> (k & 31)) & 1u) != 0; };
  std::uint64_t mantisse = 0;
  for (int k = tete; k > tete - 53; --k) mantisse = (mantisse << 1) | (bit(k) ? 1 : 0);
  const bool arrondi = bit(tete - 53);
  bool collant = false;
  for (int k = tete - 54; k >= 0 && !collant; --k) collant = bit(k);
  int exposant = tete - 32 * (n - 1);  // a = mantisse 2^(exposant - 52), before rounding
  if (arrondi && (collant || (mantisse & 1)) && ++mantisse == (std::uint64_t{1} << 53)) {
    mantisse >>= 1;
    ++exposant;
  }
  assert(exposant >= -1022);
  resultat = exacts::depuis_bits((static_cast<std::uint64_t>(exposant + 1023) << 52) | (mantisse & 0xfffffffffffffu));
  return true;
}

// Decided when a - e and a + e round to the same double (and so, rounding being
// monotone, does everything between them, the exact value included).
inline bool decider(const Fixe& a, const Fixe& e, int n, double& resultat) {
  Fixe bas = a, haut = a;
  retrancher(bas, e, n);
  ajouter(haut, e, n);
  double d_bas, d_haut;
  if (!arrondir(bas, n, d_bas) || !arrondir(haut, n, d_haut) || d_bas != d_haut) return false;
  resultat = d_bas;
  return true;
}

}  // namespace numerics::fixe
