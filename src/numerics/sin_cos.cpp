// SPDX-License-Identifier: GPL-3.0-or-later
// Correctly rounded sin and cos, and both at once. The proof of every bound
// below is in docs/numerics/sin_cos.md; tools/numerics_tables.py recomputes
// them and the tables.
//
// Fast path: |x| = n pi/1024 + b, |b| <= pi/2048 (Cody-Waite below 2^11; beyond,
// k pi/2 + r first, Cody-Waite below 2^19 and Payne-Hanek above), then sin or cos
// of a + b with a = (n mod 512) pi/1024 from a quarter-turn table, in
// double-double, with a proven bound E on the error (about 2^-69). If the
// interval [v - E, v + E] does not round to one double, the slow path starts
// again from x in fixed point with 256 bits of fraction, then 512, then 1024.
//
// Only +, -, * on doubles and integer operations: products are exact through
// Dekker's splitting or short operands, not a fused multiply-add, so every IEEE machine gives the
// same bits.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numerics/compteurs.h"
#include "numerics/elementaires.h"
#include "numerics/exacts.h"
#include "numerics/fixe.h"
#include "numerics/sin_cos_noyau.h"

namespace numerics {
namespace {

using namespace sin_cos_noyau;

inline Dd Mul(Dd a, Dd b) {
  Dd p = Produit_Exact(a.h, b.h);
  p.l += a.h * b.l + a.l * b.h;
  return Somme_Rapide(p.h, p.l);
}

inline Dd Add(Dd a, Dd b) {
  Dd s = Somme_Exacte(a.h, b.h);
  s.l += a.l + b.l;
  return Somme_Rapide(s.h, s.l);
}

using fixe::Fixe;
constexpr int Mots_Max = 32;  // fraction words of the last slow level

// ---- Payne-Hanek in integers ---------------------------------------------------
//
// x = m 2^e, m < 2^53. With e = 32q + rho, m' = m 2^rho < 2^84 and 2/pi = sum of
// words T_i 2^(-32(i+1)), the words i <= q - 2 give multiples of 4 and drop out.
// Words i0 .. i0+L-1 with L = W + 3 + q - i0 leave W + 3 fraction words: the
// words not taken weigh less than 2^84 2^(-32(W+3)) = 2^-12 u (u = 2^(-32W)),
// and cutting the product to W words costs less than u. So 0 <= z - z~ < 1.001 u
// for z = x 2/pi mod 4.
struct Reduction_Fixe {
  int quadrant;    // k mod 4, x = (k + f) pi/2
  bool f_negatif;  // sign of f, |f| <= 1/2
  Fixe f;          // |f|
};

Reduction_Fixe Reduire_Fixe(double a, int W) {
  const std::uint64_t u = bits(a);
  const std::uint64_t m = (u & 0xfffffffffffffu) | (std::uint64_t{1} << 52);  // a >= 2^-26: normal
  const int e = static_cast<int>(u >> 52) - 1075;
  const int rho = ((e % 32) + 32) % 32;
  const int q = (e - rho) / 32;
  std::uint32_t mp[3];
  {
    const std::uint64_t bas = m << rho;  // the low 64 bits of m 2^rho
    mp[0] = static_cast<std::uint32_t>(bas);
    mp[1] = static_cast<std::uint32_t>(bas >> 32);
    mp[2] = rho == 0 ? 0u : static_cast<std::uint32_t>(m >> (64 - rho));
  }
  const int i0 = q - 1 > 0 ? q - 1 : 0;
  const int L = W + 3 + q - i0;
  std::uint32_t t[Mots_Max + 8];
  for (int j = 0; j < L; ++j) t[j] = Deux_Sur_Pi[i0 + L - 1 - j];
  std::uint32_t p[Mots_Max + 11] = {};
  for (int i = 0; i < 3; ++i) {
    std::uint64_t retenue = 0;
    for (int j = 0; j < L; ++j) {
      const std::uint64_t v = std::uint64_t{mp[i]} * t[j] + p[i + j] + retenue;
      p[i + j] = static_cast<std::uint32_t>(v);
      retenue = v >> 32;
    }
    p[i + L] = static_cast<std::uint32_t>(retenue);
  }
  Reduction_Fixe r{};
  const std::uint32_t entier = L > W ? p[W + 3] : 0u;
  r.quadrant = static_cast<int>(entier & 3);
  for (int i = 0; i < W; ++i) r.f.m[i] = p[3 + i];
  if (r.f.m[W - 1] & 0x80000000u) {
    r.quadrant = (r.quadrant + 1) & 3;
    r.f_negatif = true;
    std::uint64_t emprunt = 0;  // |f| = 1 - fraction
    for (int i = 0; i < W; ++i) {
      const std::uint64_t v = 0 - std::uint64_t{r.f.m[i]} - emprunt;
      r.f.m[i] = static_cast<std::uint32_t>(v);
      emprunt = (v >> 32) & 1;
    }
  }
  return r;
}

// The same reduction for W = 4, the fast path's, in 64-bit limbs: the words
// p[3..7] of the same product, so the same quadrant, sign and fraction as
// Reduire_Fixe(a, 4), without its loops over runtime lengths. The 2/pi words
// q + 6 down to q - 1 are T's eight 32-bit words, those below the table's
// start zeros (for q <= 0 fewer words are taken, the missing ones being the
// high ones, which are zero).
struct Reduction_128 {
  int quadrant;
  bool f_negatif;
  std::uint32_t m[4];  // |f|, low word first
};

constexpr struct Deux_Sur_Pi_Bourre_ {
  std::uint32_t m[3 + sizeof Deux_Sur_Pi / sizeof Deux_Sur_Pi[0]];
  constexpr Deux_Sur_Pi_Bourre_() : m{} {
    for (std::size_t k = 0; k < sizeof Deux_Sur_Pi / sizeof Deux_Sur_Pi[0]; ++k) m[k + 3] = Deux_Sur_Pi[k];
  }
} Deux_Sur_Pi_Bourre;

Reduction_128 Reduire_128(double a) {
  __extension__ typedef unsigned __int128 U128;
  const std::uint64_t u = bits(a);
  const std::uint64_t m = (u & 0xfffffffffffffu) | (std::uint64_t{1} << 52);
  const int e = static_cast<int>(u >> 52) - 1075;
  const int rho = ((e % 32) + 32) % 32;
  const int q = (e - rho) / 32;
  const std::uint64_t bas = m << rho, haut = rho == 0 ? 0u : m >> (64 - rho);
  // T's limbs, low first: limb k holds the words q + 6 - 2k (low) and q + 5 - 2k.
  const std::uint32_t* d = Deux_Sur_Pi_Bourre.m + 3 + q;
  std::uint64_t t[4];
  for (int k = 0; k < 4; ++k) t[k] = std::uint64_t{d[6 - 2 * k]} | (std::uint64_t{d[5 - 2 * k]} << 32);
  auto bas64 = [](U128 v) { return static_cast<std::uint64_t>(v); };
  auto haut64 = [](U128 v) { return static_cast<std::uint64_t>(v >> 64); };
  const U128 b0 = U128{bas} * t[0], b1 = U128{bas} * t[1], b2 = U128{bas} * t[2];
  const U128 h0 = U128{haut} * t[0], h1 = U128{haut} * t[1];
  // Columns of 64 bits from bit 64; bits 256 and above are not needed.
  const U128 c1 = U128{haut64(b0)} + bas64(b1) + bas64(h0);
  const U128 c2 = (c1 >> 64) + haut64(b1) + bas64(b2) + haut64(h0) + bas64(h1);
  const std::uint64_t r3 = haut64(c2) + haut64(b2) + bas * t[3] + haut64(h1) + haut * t[2];
  const std::uint64_t r1 = bas64(c1), r2 = bas64(c2);
  Reduction_128 r{};
  r.quadrant = static_cast<int>((r3 >> 32) & 3);
  std::uint64_t f_bas = (r1 >> 32) | (r2 << 32), f_haut = (r2 >> 32) | (r3 << 32);  // words 3..6
  if (f_haut & 0x8000000000000000u) {
    r.quadrant = (r.quadrant + 1) & 3;
    r.f_negatif = true;
    // |f| = 1 - fraction, on 128 bits
    const U128 moins = 0 - ((U128{f_haut} << 64) | f_bas);
    f_bas = bas64(moins);
    f_haut = haut64(moins);
  }
  r.m[0] = static_cast<std::uint32_t>(f_bas);
  r.m[1] = static_cast<std::uint32_t>(f_bas >> 32);
  r.m[2] = static_cast<std::uint32_t>(f_haut);
  r.m[3] = static_cast<std::uint32_t>(f_haut >> 32);
  return r;
}

// Sign of the result for x = k pi/2 + r: sin x is sin r, cos r, -sin r, -cos r and
// cos x is cos r, -sin r, -cos r, sin r for k = 0..3; sin r is odd, cos r even.
bool Negatif(bool cosinus, int quadrant, bool sinus_de_r_negatif, bool x_negatif) {
  const bool signe_quadrant = cosinus ? (quadrant == 1 || quadrant == 2) : (quadrant & 2) != 0;
  return (signe_quadrant != sinus_de_r_negatif) != (!cosinus && x_negatif);
}

// ---- slow path -----------------------------------------------------------------
//
// With u = 2^(-32W): |f~ - f| < 1.001 u; r~ = |f~| * (pi/2)~ cut to W words, with
// pi/2 cut to W words too, so |r~ - r| < 1.001 u pi/2 + u/2 + u < 4u, and that
// error passes unchanged at most into sin or cos (derivatives <= 1).
// The series is then summed for r~ exactly as given: s~ = r~^2 cut (error < u),
// t_{n+2} = cut(cut(t_n s~) / ((n+1)(n+2))). Against T_n = r~^n / n!, with
// s~ < 0.62, T_n <= 1 and (n+1)(n+2) >= 2:
//   e_{n+2} <= (e_n s~ + T_n u + u) / ((n+1)(n+2)) + u,
// which from e_0 = e_1 = 0 keeps every e_n at most 2u. Sums and differences are
// exact. We stop at the first term that comes out 0: the true one is then below
// 2u, and so is the rest of the alternating, decreasing series. In all, the
// error is below (4 + 2 + 2 * terms) u; we allow (16 + 2 * terms) u.
// All partial sums stay in [0, 1]: the terms computed decrease.
// When [v - E, v + E] still straddles a rounding boundary, the next level has 2^256
// times less error; sin and cos of a nonzero double are never a double or a
// midpoint (Lindemann-Weierstrass), so only a run of more than 900 identical bits
// after the rounding bit could exhaust the levels: then the result is counted
// as undecided, and the best one returned.

[[gnu::noinline]] double Lent(double x, bool cosinus) {
  const double a = Abs(x);
  double meilleur = 0;
  for (int niveau = 0; niveau < 3; ++niveau) {
    const int W = 8 << niveau, n = W + 1;
    const Reduction_Fixe red = Reduire_Fixe(a, W);
    Fixe pi_2;
    for (int i = 0; i <= W; ++i) pi_2.m[i] = Pi_Sur_2[W - i];
    const Fixe r = fixe::multiplier(red.f, pi_2, n);
    const Fixe s = fixe::multiplier(r, r, n);
    // Even quadrants: sin(x) comes from the sine series and cos(x) from the cosine one.
    const bool serie_sinus = ((red.quadrant & 1) != 0) == cosinus;
    Fixe somme, terme;
    int k;
    if (serie_sinus) {
      somme = r;
      terme = r;
      k = 1;
    } else {
      somme.m[W] = 1;
      terme.m[W] = 1;
      k = 0;
    }
    int termes = 1;
    for (;;) {
      terme = fixe::multiplier(terme, s, n);
      fixe::diviser(terme, static_cast<std::uint32_t>((k + 1) * (k + 2)), n);
      k += 2;
      if (fixe::nul(terme, n)) break;
      ++termes;
      if ((k / 2) % 2 == 1)
        fixe::retrancher(somme, terme, n);
      else
        fixe::ajouter(somme, terme, n);
    }
    const bool negatif = Negatif(cosinus, red.quadrant, serie_sinus && red.f_negatif, x < 0);
    double v;
    if (fixe::decider(somme, fixe::ulps(static_cast<std::uint64_t>(16 + 2 * termes), n), n, v)) {
      compteurs::Compter(static_cast<compteurs::Compteur>(compteurs::Sin_Cos_256 + niveau));
      return negatif ? -v : v;
    }
    if (fixe::arrondir(somme, n, meilleur) && negatif) meilleur = -meilleur;
  }
  compteurs::Indecis(compteurs::Sin_Cos_Indecis);
  return meilleur;
}

// ---- fast path -----------------------------------------------------------------

struct Reduction {
  int quadrant;
  Dd r;        // |r| <= pi/4 + 2^-30
  double err;  // bound on |r - (x - k pi/2)|
};

// 128 bits of fraction: |f~ - f| < 1.001 2^-128; f~ to a double-double and times
// pi/2 adds less than 2^-103 |r|: in all, less than 2^-101.
[[gnu::noinline]] Reduction Reduire_Grand(double a) {
  const Reduction_128 red = Reduire_128(a);
  Dd f = Somme_Exacte(red.m[3] * 0x1p-32, red.m[2] * 0x1p-64);
  f = Add(f, {red.m[1] * 0x1p-96, 0});
  f = Add(f, {red.m[0] * 0x1p-128, 0});
  Dd r = Mul(f, {Pi_Sur_2_Dd[0], Pi_Sur_2_Dd[1]});
  if (red.f_negatif) r = {-r.h, -r.l};
  return {red.quadrant, r, 0x1p-101};
}

[[gnu::always_inline]] inline Reduction Reduire(double a) {
  if (a < 0x1p19) {
    // k < 2^19: k Cw[0] and k Cw[1] are exact, a - k Cw[0] is exact (Sterbenz), and
    // so is the next subtraction as a double-double, whose |s.l| <= 2^-54. Rounding
    // k Cw[2] (< k 2^-68.6) and the last subtraction cost less than 2^-107 +
    // k 2^-120.6, the residue of the constant times k less than k 2^-123: in all,
    // below k 2^-106 for k >= 1; we take k 2^-105.
    const double kd = (a * Deux_Sur_Pi_D + 0x1.8p52) - 0x1.8p52;
    const Dd s = Somme_Exacte(a - kd * Cw[0], -(kd * Cw[1]));
    // Left unnormalised: r.l may outweigh r.h when r is tiny, which the kernel takes.
    // k = 0 leaves r = a exactly.
    return {static_cast<int>(static_cast<std::int64_t>(kd) & 3), {s.h, s.l - kd * Cw[2]}, kd * 0x1p-105};
  }
  return Reduire_Grand(a);
}

// ---- kernel ---------------------------------------------------------------------
//
// |x| = n pi/1024 + b, |b| <= B = 1.0001 pi/2048; with t = n mod 512, a = t pi/1024 and
// q = (n div 512) mod 4, sin and cos of |x| are +-sin(a + b) or +-cos(a + b), both
//   v = P cos b + Q sin b,  (P, Q) = (sin a, cos a) or (cos a, -sin a).
// The table gives P and Q as double-doubles; b = b.h + b.l, |b.l| <= 2^-58.

// Larger: k pi/2 + r as before, then r = t pi/1024 + b the same way (|t| <= 257).
[[gnu::noinline]] Reduit Reduire_Loin(double a) {
  const Reduction red = Reduire(a);
  const double td = (red.r.h * Sur_Pas + 0x1.8p52) - 0x1.8p52;
  const Dd s = Somme_Exacte(red.r.h - td * Pas0, -(td * Pas1));
  const Dd b = Somme_Exacte(s.h, s.l + (red.r.l - td * Pas2));
  const std::uint32_t n =
      (static_cast<std::uint32_t>(red.quadrant) << 9) + static_cast<std::uint32_t>(static_cast<std::int32_t>(td));
  return {n, b, (red.err + 0x1p-100) * 0x1.00001p0};
}

[[gnu::always_inline]] inline Reduit Reduire_N(double a) { return a < 0x1p11 ? Reduire_Pres(a) : Reduire_Loin(a); }

// sin (cosinus = 0) or cos (1) of x from n and b: m = q + cosinus; the sine series
// (P, Q) = (sin a, cos a) for even m, the cosine one (cos a, -sin a) for odd m, negated
// when m mod 4 >= 2, and sin negated again for x < 0.
[[gnu::always_inline]] inline bool Un(double x, int cosinus, const Reduit& red, const Puissances& p, double& y) {
  const std::uint32_t m = (red.n >> 9) + static_cast<std::uint32_t>(cosinus);
  const double* t = Table_Sin_Cos[red.n & 511];
  const std::uint32_t impair = m & 1;
  const double* pp = t + 2 * impair;
  const double* qq = t + 2 - 2 * impair;
  const std::uint64_t signe_q = std::uint64_t{impair} << 63;
  const Dd v = Noyau(pp[0], pp[1], depuis_bits(bits(qq[0]) ^ signe_q), depuis_bits(bits(qq[1]) ^ signe_q), p);
  if (!Decide(v, Abs(v.h) * 0x1.00002p-69 + red.err)) return false;
  const std::uint64_t negatif = ((m >> 1) & 1) ^ (cosinus ? 0u : (bits(x) >> 63));
  y = depuis_bits(bits(v.h) ^ (negatif << 63));
  return true;
}

// |x| from the double itself, not from its bits: the reduction starts sooner.
template <bool cosinus>
double Rapide(double x) {
  const Reduit red = Reduire_N(std::fabs(x));
  double y;
  if (Un(x, cosinus, red, Puissances_De(red.b), y)) return y;
  compteurs::Compter(compteurs::Sin_Cos_Lents);
  return Lent(x, cosinus);
}

// Both from one reduction and one set of b's powers; each decided on its own.
Sin_Cos Rapide_Les_Deux(double x) {
  const Reduit red = Reduire_N(std::fabs(x));
  const Puissances p = Puissances_De(red.b);
  Sin_Cos res;
  if (!Un(x, 0, red, p, res.sin)) {
    compteurs::Compter(compteurs::Sin_Cos_Lents);
    res.sin = Lent(x, false);
  }
  if (!Un(x, 1, red, p, res.cos)) {
    compteurs::Compter(compteurs::Sin_Cos_Lents);
    res.cos = Lent(x, true);
  }
  return res;
}

}  // namespace

double sin(double x) {
  const std::uint64_t u = bits(x) & 0x7fffffffffffffffu;
  if (u >= 0x7ff0000000000000u) return x - x;  // NaN stays NaN, infinity gives NaN
  // Below 2^-26, x^3/6 is under half the gap to the double below x: sin x rounds to x.
  if (u < 0x3e50000000000000u) return x;
  return Rapide<false>(x);
}

double cos(double x) {
  const std::uint64_t u = bits(x) & 0x7fffffffffffffffu;
  if (u >= 0x7ff0000000000000u) return x - x;
  // Below 2^-27, x^2/2 < 2^-55, under half the gap below 1.
  if (u < 0x3e40000000000000u) return 1.0;
  return Rapide<true>(x);
}

// What the inline sincos leaves: tiny, large and special arguments, and the
// rare results its test could not decide.
Sin_Cos sin_cos_noyau::Sincos_Hors_Ligne(double x) {
  const std::uint64_t u = bits(x) & 0x7fffffffffffffffu;
  if (u >= 0x7ff0000000000000u) return {x - x, x - x};
  // As sin and cos below: sin x rounds to x, cos x to 1 below 2^-27.
  if (u < 0x3e50000000000000u) return {x, u < 0x3e40000000000000u ? 1.0 : Rapide<true>(x)};
  return Rapide_Les_Deux(x);
}

namespace essais {

bool Reduction_128_Comme_Fixe(double a) {
  const Reduction_128 vite = Reduire_128(a);
  const Reduction_Fixe lente = Reduire_Fixe(a, 4);
  bool pareil = vite.quadrant == lente.quadrant && vite.f_negatif == lente.f_negatif;
  for (int i = 0; i < 4; ++i) pareil = pareil && vite.m[i] == lente.f.m[i];
  return pareil;
}

double Sin_Lent(double x) {
  const std::uint64_t u = bits(x) & 0x7fffffffffffffffu;
  if (u >= 0x7ff0000000000000u) return x - x;
  if (u < 0x3e50000000000000u) return x;
  return Lent(x, false);
}

double Cos_Lent(double x) {
  const std::uint64_t u = bits(x) & 0x7fffffffffffffffu;
  if (u >= 0x7ff0000000000000u) return x - x;
  if (u < 0x3e40000000000000u) return 1.0;
  return Lent(x, true);
}

}  // namespace essais
}  // namespace numerics
