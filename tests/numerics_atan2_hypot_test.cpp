// SPDX-License-Identifier: GPL-3.0-or-later
// atan2 and hypot against GNU MPFR, whose results are correctly rounded by
// construction: every result must be the same double, bit for bit.
// VS_BALAYAGE sets the number of random pairs per family (the `sweep` label
// runs the large count).
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "checksum/sin_cos_arguments.h"
#include "numerics/compteurs.h"
#include "numerics/elementaires.h"
#include "numerics_mpfr.h"

namespace {

using numerics_mpfr::Bits;
using numerics_mpfr::De_Bits;
using numerics_mpfr::Memes_Bits;
using namespace numerics::compteurs;

double Reference(bool est_atan2, double p, double q) {
  return numerics_mpfr::Reference(est_atan2 ? numerics_mpfr::Fonction::Atan2 : numerics_mpfr::Fonction::Hypot, p, q);
}

// Counts disagreements and shows the first few; the checksum of the results
// (FNV-1a over their bits) is printed so that builds can be compared.
struct Bilan {
  long paires = 0, atan2_faux = 0, hypot_faux = 0;
  std::uint64_t somme = 14695981039346656037ULL;
  void hacher(double v) {
    std::uint64_t u = Bits(v);
    for (int k = 0; k < 8; ++k, u >>= 8) somme = (somme ^ (u & 0xff)) * 1099511628211ULL;
  }
  void verifier(double y, double x) {
    ++paires;
    const double r = numerics::atan2(y, x), e = Reference(true, y, x);
    if (!Memes_Bits(r, e) && ++atan2_faux <= 5)
      ADD_FAILURE() << "atan2(" << std::hexfloat << y << ", " << x << ") = " << r << ", want " << e;
    const double h = numerics::hypot(x, y), f = Reference(false, x, y);
    hacher(r);
    hacher(h);
    if (!Memes_Bits(h, f) && ++hypot_faux <= 5)
      ADD_FAILURE() << "hypot(" << std::hexfloat << x << ", " << y << ") = " << h << ", want " << f;
  }
};

long Nombre_Paires() {
  const char* v = std::getenv("VS_BALAYAGE");
  return v ? std::atol(v) : 100000;
}

// Deterministic on every platform: mt19937_64 is fully specified, and the
// doubles are built from its bits rather than through a distribution.
struct Tirage {
  std::mt19937_64 g{20261222};
  double unite() { return static_cast<double>(g() >> 11) * 0x1p-53; }  // [0, 1)
  double signe(double x) { return (g() & 1) ? -x : x; }
  double uniforme(double m) { return signe(m * unite()); }
  // A double of [2^e, 2^(e+1)), its mantissa uniform; rounded when subnormal.
  double binade(int e) {
    const std::uint64_t m = g() & 0x000fffffffffffffULL;
    if (e < -1022) return binade(e + 200) * 0x1p-200;
    return De_Bits(static_cast<std::uint64_t>(e + 1023) << 52 | m);
  }
  // The exponent uniform in [e0, e1], either sign.
  double log_uniforme(int e0, int e1) {
    return signe(binade(e0 + static_cast<int>(g() % static_cast<std::uint64_t>(e1 - e0 + 1))));
  }
  // Any finite double, its exponent field uniform (subnormals included).
  double quelconque() {
    const std::uint64_t e = g() % 2047;
    return De_Bits((g() & 0x800fffffffffffffULL) | (e << 52));
  }
};

struct Famille {
  const char* nom;
  void (*tirer)(Tirage&, double&, double&);
};

const Famille FAMILLES[] = {
    // Positions about the Earth, out to the Sun's distance.
    {"positions", [](Tirage& t, double& y, double& x) { y = t.uniforme(2e11), x = t.uniforme(2e11); }},
    // Velocities, and velocities relative to the turning Moon.
    {"vitesses", [](Tirage& t, double& y, double& x) { y = t.uniforme(5e4), x = t.uniforme(5e4); }},
    // Distances to a body, from the Moon's surface to beyond the Sun.
    {"distances", [](Tirage& t, double& y, double& x) { y = t.log_uniforme(9, 40), x = t.log_uniforme(9, 40); }},
    // The whole double range, each argument on its own.
    {"tout", [](Tirage& t, double& y, double& x) { y = t.quelconque(), x = t.quelconque(); }},
    // The whole range, the two within 2^-70..2^70 of each other.
    {"rapports",
     [](Tirage& t, double& y, double& x) {
       x = t.log_uniforme(-1000, 1000);
       y = t.signe(x * t.binade(static_cast<int>(t.g() % 141) - 70));
     }},
    // Nearly equal magnitudes: atan2 near the octant's edge, hypot near sqrt 2.
    {"voisins",
     [](Tirage& t, double& y, double& x) {
       x = t.log_uniforme(-1060, 1020);
       y = t.signe(x * (1 + t.uniforme(0x1p-20)));
     }},
};

TEST(Atan2_Hypot, RandomPairsMatchMpfrInEveryFamily) {
  const long n = Nombre_Paires();
  const numerics_mpfr::Releve avant;
  long total = 0;
  Bilan b;
  for (const Famille& f : FAMILLES) {
    Tirage t;
    const long faux_a = b.atan2_faux, faux_h = b.hypot_faux;
    for (long i = 0; i < n; ++i) {
      double y, x;
      f.tirer(t, y, x);
      b.verifier(y, x);
    }
    EXPECT_EQ(b.atan2_faux - faux_a, 0) << f.nom;
    EXPECT_EQ(b.hypot_faux - faux_h, 0) << f.nom;
  }
  total = b.paires;
  const double lent = static_cast<double>(avant.Depuis(Atan2_Lents)) / static_cast<double>(total);
  std::printf(
      "%ld pairs, %ld atan2 and %ld hypot wrong; atan2 slow path %llu (%.2e), decided at 256/512/1024 "
      "bits: %llu/%llu/%llu, undecided %llu; hypot integer test handed over %llu, exact decisions %llu; "
      "checksum %016llx\n",
      total, b.atan2_faux, b.hypot_faux, static_cast<unsigned long long>(avant.Depuis(Atan2_Lents)), lent,
      static_cast<unsigned long long>(avant.Depuis(Atan2_256)),
      static_cast<unsigned long long>(avant.Depuis(Atan2_512)),
      static_cast<unsigned long long>(avant.Depuis(Atan2_1024)),
      static_cast<unsigned long long>(avant.Depuis(Atan2_Indecis)),
      static_cast<unsigned long long>(avant.Depuis(Hypot_Lents)),
      static_cast<unsigned long long>(avant.Depuis(Hypot_Exactes)), static_cast<unsigned long long>(b.somme));
  EXPECT_LT(lent, 1e-4);
  EXPECT_LT(static_cast<double>(avant.Depuis(Hypot_Lents)) / static_cast<double>(total), 1e-2);
  EXPECT_EQ(avant.Depuis(Atan2_Indecis), 0u);
}

// The slow path decides only the rare close calls; here it computes every
// pair, so its own correctness is checked on ordinary arguments too.
TEST(Atan2_Hypot, SlowPathAloneMatchesMpfr) {
  const long n = Nombre_Paires() / 50;
  for (const Famille& f : FAMILLES) {
    Tirage t;
    long faux = 0;
    for (long i = 0; i < n; ++i) {
      double y, x;
      f.tirer(t, y, x);
      const double r = numerics::essais::Atan2_Lent(y, x), e = Reference(true, y, x);
      if (!Memes_Bits(r, e) && ++faux <= 5)
        ADD_FAILURE() << f.nom << ": atan2(" << std::hexfloat << y << ", " << x << ") = " << r << ", want " << e;
    }
  }
}

// The fast path's rounding test trusts the bound derived in docs/numerics/atan2.md,
// 2^-73.4 of the result (it allows 2^-72): measured on every family and far
// from the midpoints too, where a wrong bound would rarely show as a wrong rounding.
TEST(Atan2_Hypot, FastPathStaysWithinItsErrorBound) {
  const long n = Nombre_Paires() / 10;
  mpfr_t h, l, v, y, x;
  mpfr_inits2(300, h, l, v, y, x, static_cast<mpfr_ptr>(nullptr));
  double pire = 0;
  for (const Famille& f : FAMILLES) {
    Tirage t;
    for (long i = 0; i < n; ++i) {
      double yy, xx, hh, ll;
      f.tirer(t, yy, xx);
      if (!numerics::essais::Atan2_Rapide(yy, xx, hh, ll)) continue;
      mpfr_set_d(y, std::fabs(yy), MPFR_RNDN);
      mpfr_set_d(x, xx, MPFR_RNDN);
      mpfr_atan2(v, y, x, MPFR_RNDN);
      mpfr_set_d(h, hh, MPFR_RNDN);
      mpfr_add_d(h, h, ll, MPFR_RNDN);
      mpfr_sub(h, h, v, MPFR_RNDN);
      mpfr_div(h, h, v, MPFR_RNDN);
      const double e = std::fabs(mpfr_get_d(h, MPFR_RNDN));
      if (e > pire) pire = e;
    }
  }
  mpfr_clears(h, l, v, y, x, static_cast<mpfr_ptr>(nullptr));
  std::printf("fast path: largest relative error 2^%.2f\n", std::log2(pire));
  EXPECT_LT(pire, std::exp2(-73.4));
}

// Results that land exactly on, or a hair from, a rounding midpoint, and the
// boundaries between the code's cases.
TEST(Atan2_Hypot, HardCasesMatchMpfr) {
  std::vector<std::pair<double, double>> cas;  // (y, x) for atan2, (x, y) for hypot
  auto ajouter = [&](double u, double v) {
    for (double su : {1.0, -1.0})
      for (double sv : {1.0, -1.0}) {
        cas.push_back({su * u, sv * v});
        cas.push_back({sv * v, su * u});
      }
  };
  const int echelles[] = {-1074, -1060, -1040, -1022, -1000, -600, -60, -1, 0, 1, 60, 600, 960, 967, 968, 969, 970};
  // Pythagorean triples: exact hypot, and atan2 of rational slopes.
  const double triples[][2] = {{3, 4}, {5, 12}, {8, 15}, {20, 21}, {119, 120}, {696, 697}, {4059, 4060}};
  for (const auto& tr : triples)
    for (int e : echelles) ajouter(std::ldexp(tr[0], e), std::ldexp(tr[1], e));
  // Legs m^2 - n^2 and 2mn of a hypotenuse m^2 + n^2 between 2^53 and 2^54 and
  // odd: hypot is exactly a midpoint and must go to the even neighbour.
  std::mt19937_64 g(7);
  int milieux = 0;
  while (milieux < 300) {
    const std::uint64_t n = 67108864 + g() % 20000000, m = n + 1 + 2 * (g() % 1000);
    const std::uint64_t a = m * m - n * n, b = 2 * m * n, h = m * m + n * n;
    if (h <= (std::uint64_t{1} << 53) || h >= (std::uint64_t{1} << 54) || a >= (std::uint64_t{1} << 53)) continue;
    ++milieux;
    const int e = echelles[g() % (sizeof echelles / sizeof echelles[0])];
    if (e < -1000) continue;  // the legs would lose bits
    ajouter(std::ldexp(static_cast<double>(a), e - 30), std::ldexp(static_cast<double>(b), e - 30));
  }
  // X = Y^2: hypot(X, Y) = X + 1/2 - 1/(8X) + ..., just below a midpoint.
  for (int k = 0; k < 200; ++k) {
    const double y = static_cast<double>(67108864 + g() % 27000000);
    for (int e : {-1074, -1030, 0, 900}) ajouter(std::ldexp(y * y, e), std::ldexp(y, e));
  }
  // hypot(1, y) with y^2/2 about half an ulp of 1, and a power of two above.
  for (int k = -8; k <= 8; ++k) {
    ajouter(1, std::ldexp(1 + k * 0x1p-52, -26));
    ajouter(1, std::ldexp(1 + k * 0x1p-52, -27));
    ajouter(std::sqrt(2.0) + k * 0x1p-52, std::sqrt(2.0));
  }
  // atan2: equal magnitudes, the table's breakpoints, and ratios at the
  // edges of the shortcuts (2^-60) and of the subnormal results.
  for (int e : echelles) {
    const double x = std::ldexp(1.0, e);
    ajouter(x, x);
    ajouter(std::nextafter(x, 0), x);
    for (int i : {1, 2, 3, 511, 512, 513, 1023}) ajouter(x * i / 1024, x);
    for (double r : {0x1p-60, 0x1.0000000000001p-60, 0x1.fffffffffffffp-61, 0x1p-30})
      if (x * r != 0) ajouter(x * r, x);
  }
  for (std::uint64_t k : {1ULL, 2ULL, 3ULL, 5ULL, 7ULL, 0xfffffULL, 0xfffffffffffffULL, 0x10000000000000ULL})
    for (double x : {1.0, 2.0, 3.0, 1.5, 0x1.fffffffffffffp0, 1e10, 0x1p60, 0x1p1000})
      ajouter(De_Bits(k), x);  // y / x a subnormal, a tie when k odd and x = 2
  for (int k = 0; k < 300; ++k) {
    const double a = De_Bits(g() % 0x10000000000000ULL), b = De_Bits(g() % 0x10000000000000ULL);
    ajouter(a, b);  // both subnormal
    ajouter(a, std::ldexp(1 + (g() >> 12) * 0x1p-52, -1022 + static_cast<int>(g() % 80)));
  }
  // (y, x) the fast path left to the slow one, found in a scan of 5e7 random
  // positions and points near the unit circle.
  const double lents[][2] = {
      {0x1.e661334914ee6p+0, 0x1.d9ecdbf5d0cdep+1},    {0x1.c32163315723p+42, 0x1.adadacd4f49p+42},
      {-0x1.ce5b0ea91f6fcp+0, -0x1.1e6080046d98fp+1},  {0x1.42f4bf461b733p+40, 0x1.aee29a2246d71p+42},
      {0x1.20984676b377dp+39, 0x1.4e86e0de554b4p+41},  {0x1.fcc5e7b9f918bp+41, -0x1.7939b6398e375p+41},
      {0x1.9dcac3ebc130cp-1, -0x1.738c2b69b9afcp+1},   {-0x1.321becaedb828p-1, 0x1.f4cd6cb1186e6p+0},
      {0x1.f1d6e9ae442d9p+40, -0x1.135032d4df608p+40}, {-0x1.4c671f0086a12p+0, 0x1.4318f94d512acp+1},
      {0x1.5e039178bd6ecp+0, -0x1.681ff49f40c86p+0},   {0x1.faa4150c4d5ecp+42, 0x1.8b83d1bc7860cp+41},
      {0x1.6bcf88e4984fep+39, -0x1.0eae0f20aa8fdp+42}, {0x1.bb92163d59d68p+0, -0x1.776068d1beff4p+1},
      {-0x1.9cdbab1ae722ap+0, 0x1.ec8dd3a906355p+1},   {0x1.6da83fd875779p+40, -0x1.eb6c8c49eaf55p+42},
      {0x1.037fba6427eep+0, -0x1.d71e2585bfbafp+0},    {0x1.0184aa16a9a94p+0, 0x1.371e62f3ac119p+1},
      {0x1.adc7c9dcf42f1p+42, 0x1.36f0e879a04eep+40},  {0x1.ade1bc6376008p-2, -0x1.0252675a732cap+1},
      {0x1.413eaa4537499p+42, 0x1.1734d4ac67e5ep+39},  {-0x1.1d92da60e8aep-1, 0x1.17d28c049da07p+1},
      {0x1.ad4876d28e532p+42, 0x1.1f12a3a87fff7p+42},  {0x1.23cc78ef3f462p+41, -0x1.d140e30fa5933p+40},
      {0x1.78093930ea3d6p+42, 0x1.d45b6ecc67162p+41},  {0x1.42be6383aa4d8p-1, 0x1.51d2210f55228p+1},
      {-0x1.caa6e20a0f59p-2, -0x1.a0e0300070f7ep+0},   {0x1.e80c80103f4dfp+41, 0x1.0bc7de1f3bd9p+42},
      {0x1.e8339f98dffaap+41, 0x1.9791743db1c5ap+41},  {0x1.2eae704278cdp+0, -0x1.19b615ef8bffep+1},
      {-0x1.be1fc87893e38p-2, 0x1.5b3a507e01823p+1},   {0x1.a8e5feb90b78p-1, -0x1.b07fcc789be0cp+1},
      {0x1.5d4fa666b97f4p+0, 0x1.da16b4a53800cp+1},    {0x1.6860ad6ba0263p+42, 0x1.f74899d0e2898p+42},
      {0x1.0e766b5a719edp+42, 0x1.627c20cf26317p+42},  {-0x1.35c3019ff65e6p+0, 0x1.88fc047b06fbp+1},
      {0x1.c3039a495ed04p-1, -0x1.2b4d1bcf63ca7p+1},   {0x1.9137da88efffap+42, 0x1.9c5062e92cfbp+42},
      {0x1.015cc4c080cf3p+42, -0x1.e50d074a67da2p+38}, {-0x1.3d9c8c1874d9p+0, -0x1.37a82b1d84146p+1},
  };
  for (const auto& l : lents) ajouter(l[0], l[1]);

  const numerics_mpfr::Releve avant;
  Bilan b;
  for (const auto& [u, v] : cas) b.verifier(u, v);
  EXPECT_EQ(b.atan2_faux, 0);
  EXPECT_EQ(b.hypot_faux, 0);
  // The tables must reach the decisions they are there for.
  EXPECT_GE(avant.Depuis(Atan2_Lents), 2 * std::size(lents));  // either sign of y
  EXPECT_GE(avant.Depuis(Hypot_Exactes), 1000u);
  std::printf("%zu hard pairs; atan2 slow path %llu; hypot exact decisions %llu\n", cas.size(),
              static_cast<unsigned long long>(avant.Depuis(Atan2_Lents)),
              static_cast<unsigned long long>(avant.Depuis(Hypot_Exactes)));
}

// C's annex F, signs of zero included.
TEST(Atan2_Hypot, SpecialValues) {
  const double inf = INFINITY, nan = NAN, pi = 0x1.921fb54442d18p+1, pi_2 = 0x1.921fb54442d18p+0;
  const double pi_4 = 0x1.921fb54442d18p-1, trois_pi_4 = 0x1.2d97c7f3321d2p+1;
  struct Cas {
    double y, x, atan2;
  };
  const Cas table[] = {
      {0.0, 0.0, 0.0},
      {-0.0, 0.0, -0.0},
      {0.0, -0.0, pi},
      {-0.0, -0.0, -pi},
      {0.0, 3.0, 0.0},
      {-0.0, 3.0, -0.0},
      {0.0, -3.0, pi},
      {-0.0, -3.0, -pi},
      {0.0, inf, 0.0},
      {-0.0, inf, -0.0},
      {0.0, -inf, pi},
      {-0.0, -inf, -pi},
      {2.0, 0.0, pi_2},
      {2.0, -0.0, pi_2},
      {-2.0, 0.0, -pi_2},
      {-2.0, -0.0, -pi_2},
      {2.0, inf, 0.0},
      {-2.0, inf, -0.0},
      {2.0, -inf, pi},
      {-2.0, -inf, -pi},
      {inf, 5.0, pi_2},
      {-inf, 5.0, -pi_2},
      {inf, -5.0, pi_2},
      {-inf, -0.0, -pi_2},
      {inf, inf, pi_4},
      {-inf, inf, -pi_4},
      {inf, -inf, trois_pi_4},
      {-inf, -inf, -trois_pi_4},
      {0x1p-1074, 0x1p1023, 0.0},
      {-0x1p-1074, -0x1p1023, -pi},
      {0x1p1023, 0x1p-1074, pi_2},
      {nan, 1.0, nan},
      {1.0, nan, nan},
      {nan, nan, nan},
      {inf, nan, nan},
  };
  for (const Cas& c : table) {
    EXPECT_TRUE(Memes_Bits(numerics::atan2(c.y, c.x), c.atan2))
        << "atan2(" << c.y << ", " << c.x << ") = " << numerics::atan2(c.y, c.x) << ", want " << c.atan2;
  }
  struct Cas_H {
    double x, y, hypot;
  };
  const Cas_H table_h[] = {
      {inf, nan, inf},
      {nan, -inf, inf},
      {-inf, 1.0, inf},
      {nan, 1.0, nan},
      {1.0, nan, nan},
      {-3.0, 0.0, 3.0},
      {-0.0, -7.5, 7.5},
      {0.0, -0.0, 0.0},
      {-0x1p-1074, 0.0, 0x1p-1074},
      {0x1.fffffffffffffp1023, -0.0, 0x1.fffffffffffffp1023},
      {0x1.fffffffffffffp1023, 0x1.fffffffffffffp1023, inf},
      {0x1p1023, 0x1p1023, 0x1.6a09e667f3bcdp1023},
      {0x1p-1074, 0x1p-1074, 0x1p-1074},
      {3 * 0x1p-1074, 4 * 0x1p-1074, 5 * 0x1p-1074},
  };
  for (const Cas_H& c : table_h) {
    EXPECT_TRUE(Memes_Bits(numerics::hypot(c.x, c.y), c.hypot))
        << "hypot(" << c.x << ", " << c.y << ") = " << numerics::hypot(c.x, c.y) << ", want " << c.hypot;
  }
}

}  // namespace

// The checksum that tests/numerics_checksum.sh expects from every build for
// atan2 and hypot is the one of the correctly rounded results.
TEST(Atan2_Hypot, ChecksumIsThatOfCorrectRounding) {
  using namespace sin_cos_arguments;
  std::uint64_t etat = Graine_Somme, ours = Somme_Initiale, mpfr = Somme_Initiale;
  for (int k = 0; k < Nombre_Somme; ++k) {
    const double y = Paire_Premier(etat, k), x = Paire_Second(etat, k);
    ours = Melanger(Melanger(ours, numerics::atan2(y, x)), numerics::hypot(x, y));
    mpfr = Melanger(Melanger(mpfr, Reference(true, y, x)), Reference(false, x, y));
  }
  char texte[17];
  std::snprintf(texte, sizeof texte, "%016llx", static_cast<unsigned long long>(mpfr));
  EXPECT_EQ(std::string(texte), Somme_Attendue_Paires);
  EXPECT_EQ(ours, mpfr);
}
