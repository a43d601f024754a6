// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <cstdint>

#include "numerics/atan2_noyau.h"
#include "numerics/compteurs.h"
#include "numerics/elementaires.h"
#include "numerics/exacts.h"
#include "numerics/fixe.h"

// atan2 in three steps. Quadrant and octant first: with b = min(|x|,|y|) and
// a = max, the result is K + s atan(b/a), K in {0, pi/2, pi}. Then the fast
// path in double-double: t = b/a, t near c = i/1024 whose arctangent is in
// the table, atan t = atan c + atan((t - c) / (1 + t c)), a short odd series
// for the latter. Its error is below 2^-73.4 of the result (derived term by
// term in docs/numerics/atan2.md); when the result is within 2^-72 of a
// rounding midpoint, a fixed-point CORDIC at 256 bits decides, then 512, then
// 1024 (atan2 is transcendental away from 0, so it never lands on a midpoint;
// past the last precision the result is counted as undecided).
namespace numerics {

namespace {

using namespace exacts;

using namespace atan2_noyau;

using fixe::Fixe;

// atan(1/m) and a bound of its error in ulps: w_j = floor(w_(j-1) / m^2) is
// within 2 ulps below 2^P / m^(2j+1), each term within 3 below its value, and
// once w_j is 0 the alternating tail is below 2 ulps.
Fixe atan_inverse(std::uint32_t m, int n, std::uint64_t& erreur) {
  Fixe w = fixe::puissance(0, n);
  fixe::diviser(w, m, n);
  Fixe somme;
  erreur = 2;
  for (std::uint32_t j = 0; !fixe::nul(w, n); ++j) {
    Fixe terme = w;
    fixe::diviser(terme, 2 * j + 1, n);
    if (j % 2 == 0)
      fixe::ajouter(somme, terme, n);
    else
      fixe::retrancher(somme, terme, n);
    erreur += 3;
    fixe::diviser(w, m * m, n);
  }
  return somme;
}

// atan(2^-k), k >= 1: the series' terms 2^-k(2j+1) / (2j+1) each lose less
// than an ulp, and the tail beyond 2^-P is below one ulp.
Fixe atan_puissance(int k, int n, std::uint64_t& erreur) {
  const int P = 32 * (n - 1);
  Fixe somme;
  erreur = 1;
  for (int j = 0; k * (2 * j + 1) <= P; ++j) {
    Fixe terme = fixe::puissance(k * (2 * j + 1), n);
    fixe::diviser(terme, static_cast<std::uint32_t>(2 * j + 1), n);
    if (j % 2 == 0)
      fixe::ajouter(somme, terme, n);
    else
      fixe::retrancher(somme, terme, n);
    erreur += 1;
  }
  return somme;
}

// atan(2^-k) for k >= 1, and atan(1) = pi/4 = 4 atan(1/5) - atan(1/239)
// (Machin) for k = 0, with the bound of its error in ulps.
Fixe angle(int k, int n, std::uint64_t& erreur) {
  if (k > 0) return atan_puissance(k, n, erreur);
  std::uint64_t e_5, e_239;
  const Fixe a5 = atan_inverse(5, n, e_5);
  Fixe pi_4;
  for (int i = 0; i < 4; ++i) fixe::ajouter(pi_4, a5, n);
  fixe::retrancher(pi_4, atan_inverse(239, n, e_239), n);
  erreur = 4 * e_5 + e_239;
  return pi_4;
}

// The angles of the first precision, which nearly always suffices, computed once.
constexpr int Mots_256 = 9;
struct Angles_256 {
  Fixe a[32 * (Mots_256 - 1) + 1];
  std::uint64_t erreur[32 * (Mots_256 - 1) + 1];
};
const Angles_256& angles_256() {
  static const Angles_256 t = [] {
    Angles_256 r;
    for (int k = 0; k <= 32 * (Mots_256 - 1); ++k) r.a[k] = angle(k, Mots_256, r.erreur[k]);
    return r;
  }();
  return t;
}

// Magnitude of atan2 for 1 <= a < 2, 2^-60 <= b <= a (so both are exact with
// P >= 113): K pi/4 + s atan(b/a). CORDIC in vectoring mode: (x, y) is turned
// by -+atan(2^-k), k = 0..P, an exact multiplication by (1 -+ i 2^-k) before
// the truncation of the two shifted terms, so z + arg(x + iy) stays atan(b/a)
// up to the truncations. Each moves (x, y) by less than sqrt(2) ulps while
// |x + iy| >= 1, so arg by less than 5 ulps; what is left at the end,
// arg < |y| / x <= |y|, is read off the last y. The bound is thus
//   sum of the angles' bounds + 5 (P + 1) + |y| + K's bound,
// and the result is certain when both ends of that interval round alike.
// P = 256, then 512, then 1024, the last precision (see docs/numerics/atan2.md).
double atan2_lent(double a, double b, int K, bool moins) {
  double meilleur = 0;
  for (int niveau = 0; niveau < 3; ++niveau) {
    const int n = (8 << niveau) + 1, P = 32 * (n - 1);
    const Angles_256* table = niveau == 0 ? &angles_256() : nullptr;
    std::uint64_t erreur = 0, erreur_pi_4 = 0;
    Fixe x = fixe::depuis_double(a, n), y = fixe::depuis_double(b, n), z, pi_4;
    for (int k = 0; k <= P; ++k) {
      std::uint64_t e;
      Fixe calcule;
      if (!table) calcule = angle(k, n, e);
      const Fixe& ak = table ? table->a[k] : calcule;
      if (table) e = table->erreur[k];
      if (k == 0) {
        pi_4 = ak;
        erreur_pi_4 = e;
      }
      erreur += e + 5;
      const Fixe dx = fixe::decaler(y, k, n), dy = fixe::decaler(x, k, n);
      if (!fixe::negatif(y, n)) {
        fixe::ajouter(x, dx, n);
        fixe::retrancher(y, dy, n);
        fixe::ajouter(z, ak, n);
      } else {
        fixe::retrancher(x, dx, n);
        fixe::ajouter(y, dy, n);
        fixe::retrancher(z, ak, n);
      }
    }
    Fixe m;
    for (int i = 0; i < K; ++i) fixe::ajouter(m, pi_4, n);  // K in quarters of pi
    erreur += static_cast<std::uint64_t>(K) * erreur_pi_4;
    if (moins)
      fixe::retrancher(m, z, n);
    else
      fixe::ajouter(m, z, n);
    // |y| in ulps; should it not fit in 32 bits, this precision is not enough.
    const Fixe absy = fixe::negatif(y, n) ? fixe::oppose(y, n) : y;
    bool petit = true;
    for (int i = 1; i < n; ++i) petit = petit && absy.m[i] == 0;
    double r;
    if (petit && fixe::decider(m, fixe::ulps(erreur + absy.m[0], n), n, r)) {
      compteurs::Compter(static_cast<compteurs::Compteur>(compteurs::Atan2_256 + niveau));
      return r;
    }
    fixe::arrondir(m, n, meilleur);
  }
  compteurs::Indecis(compteurs::Atan2_Indecis);
  return meilleur;
}

// atan t for 0 <= t < 2^-60 rounds as t itself unless t is a tie: t - atan t
// < t^3/3 < 2^-120 t, while t = b/a (53-bit b and a) is at least 2^-107 t away
// from any midpoint of the normal range. In the subnormal range it can be a
// midpoint; then atan t, just below, rounds down.
double petit_quotient(double b, double a) {
  const double q = b / a;
  if (q == 0 || q >= 0x1p-1021) return q;
  // Is t = q - 2^-1075, i.e. b 2^1075 == (2Q - 1) a with Q = q 2^1074?
  // Scaled to bring a and b to [1, 2): b' 2^D == (2Q - 1) a'.
  const double bb = b < 0x1p-1000 ? b * 0x1p600 : b;
  const int eb = exposant(bb) - (b < 0x1p-1000 ? 600 : 0);
  const int ea = exposant(a);
  const double b1 = bb * puissance_de_2(-exposant(bb));
  const double a1 = a * puissance_de_2(-ea);
  const int D = eb - ea + 1075;  // t >= 2^-1075 keeps D >= -1; t < 2^-1020 keeps it small
  if (D < -1 || D > 60) return q;
  const double gauche = b1 * puissance_de_2(D);
  const double Q2 = q * 0x1p600 * 0x1p475;  // 2Q
  double t[4];
  produit_exact(Q2, a1, t[0], t[1]);
  t[0] = -t[0];
  t[1] = -t[1];
  t[2] = a1;
  t[3] = gauche;
  if (signe_somme(t, 4) == 0) return q - 0x1p-1074;
  return q;
}

// Magnitude for finite b, a > 0.
double atan2_fini(double b, double a, bool x_negatif, bool lent, double* approche = nullptr) {
  // min and max by masks: positive doubles order as their bits, and a branch
  // on which of a flight's coordinates is the larger would be a coin toss.
  const std::uint64_t ua = bits(a), ub = bits(b);
  const bool echange = ub > ua;
  const std::uint64_t masque = 0 - static_cast<std::uint64_t>(echange);
  double n = depuis_bits((ua & masque) | (ub & ~masque)), d = depuis_bits((ub & masque) | (ua & ~masque));
  if (n * 0x1p60 < d) {
    // pi - t and pi/2 +- t, t < 2^-60, stay well inside the rounding
    // intervals of the doubles nearest pi and pi/2.
    if (!echange && !x_negatif) return petit_quotient(b, a);
    return echange ? PI_2_H : PI_H;
  }
  if (d < 0x1p-1000) {
    n *= 0x1p600;
    d *= 0x1p600;
  }
  const double vers = puissance_de_2(-exposant(d));
  n *= vers;  // both exact: d in [1, 2), n >= 2^-60
  d *= vers;

  const atan2_noyau::Approchee r = atan2_noyau::Approche(n / d, n, d, echange, x_negatif, 0);
  double res;
  const bool decide = atan2_noyau::Decide(r, res);
  if (approche) {
    approche[0] = r.mh;
    approche[1] = r.bas;
    return res;
  }
  if (!lent && decide) return res;

  if (!lent) compteurs::Compter(compteurs::Atan2_Lents);
  return atan2_lent(d, n, 2 * r.K, r.moins);
}

double atan2_general(double y, double x, bool lent) {
  if (x != x || y != y) return x + y;
  const double a = std::fabs(x), b = std::fabs(y);
  const bool x_negatif = std::signbit(x);
  double r;
  if (b == 0)
    r = x_negatif ? PI_H : 0.0;
  else if (a == 0)
    r = PI_2_H;
  else if (b == INFINITY)
    r = a == INFINITY ? (x_negatif ? TROIS_PI_4_H : PI_4_H) : PI_2_H;
  else if (a == INFINITY)
    r = x_negatif ? PI_H : 0.0;
  else
    r = atan2_fini(b, a, x_negatif, lent);
  return depuis_bits(bits(r) ^ (bits(y) & 0x8000000000000000u));
}

}  // namespace

double atan2_noyau::Atan2_Hors_Ligne(double y, double x) { return atan2_general(y, x, false); }

namespace essais {

double Atan2_Lent(double y, double x) { return atan2_general(y, x, true); }

bool Atan2_Rapide(double y, double x, double& h, double& l) {
  const double a = std::fabs(x), b = std::fabs(y);
  if (!(a > 0 && b > 0 && a < INFINITY && b < INFINITY) || a * 0x1p60 < b || b * 0x1p60 < a) return false;
  double paire[2];
  atan2_fini(b, a, std::signbit(x), false, paire);
  h = paire[0];
  l = paire[1];
  return true;
}

}  // namespace essais
}  // namespace numerics
