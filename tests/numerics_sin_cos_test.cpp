// SPDX-License-Identifier: GPL-3.0-or-later
// numerics::sin and cos against GNU MPFR, correctly rounded by design: every
// result must be the nearest double to the exact value, bit for bit.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "checksum/sin_cos_arguments.h"
#include "numerics/compteurs.h"
#include "numerics/elementaires.h"
#include "numerics_mpfr.h"

namespace {

using numerics_mpfr::Bits;

double Mpfr(double x, bool cosinus) {
  return numerics_mpfr::Reference(cosinus ? numerics_mpfr::Fonction::Cos : numerics_mpfr::Fonction::Sin, x);
}

struct Bilan {
  long verifies = 0;
  long faux = 0;
};

// Compares both functions and sincos (or the slow path alone) with MPFR at x.
void Verifier(double x, Bilan& bilan, bool lent = false) {
  const numerics::Sin_Cos sc = lent ? numerics::Sin_Cos{} : numerics::sincos(x);
  for (const bool cosinus : {false, true}) {
    const double attendu = Mpfr(x, cosinus);
    double obtenu;
    if (lent)
      obtenu = cosinus ? numerics::essais::Cos_Lent(x) : numerics::essais::Sin_Lent(x);
    else
      obtenu = cosinus ? numerics::cos(x) : numerics::sin(x);
    ++bilan.verifies;
    if (!numerics_mpfr::Memes_Bits(obtenu, attendu) && ++bilan.faux <= 20)
      ADD_FAILURE() << (lent ? "slow " : "") << (cosinus ? "cos(" : "sin(") << std::hexfloat << x << ") = " << obtenu
                    << ", want " << attendu;
    const double fusionne = cosinus ? sc.cos : sc.sin;
    if (!lent && !numerics_mpfr::Memes_Bits(fusionne, attendu) && ++bilan.faux <= 20)
      ADD_FAILURE() << "sincos(" << std::hexfloat << x << ")." << (cosinus ? "cos = " : "sin = ") << fusionne
                    << ", want " << attendu;
  }
}

// The double nearest k pi/2, k = m 2^e.
double Pres_De_K_Pi_Sur_2(mpfr_t k) {
  mpfr_t v;
  mpfr_init2(v, 2400);
  mpfr_const_pi(v, MPFR_RNDN);
  mpfr_mul(v, v, k, MPFR_RNDN);
  mpfr_div_2ui(v, v, 1, MPFR_RNDN);
  const double d = mpfr_get_d(v, MPFR_RNDN);
  mpfr_clear(v);
  return d;
}

long Compte_Balayage() {
  const char* s = std::getenv("VS_NUMERICS_SWEEP");
  return s != nullptr ? std::atol(s) : 200000;
}

// From V. Lefevre's published worst cases for sin (46 to 59 identical bits after
// the rounding bit), a selection over [2^-24, pi] and over the large binades.
const double Pires_Sin[] = {
    0x1.005023d32fee5p+1,    0x1.00874a5f9fc33p-13,   0x1.009ee184a02e7p-8,   0x1.0192deafac33fp+0,
    0x1.034c2318b3f2dp+0,    0x1.039d88c480fccp-22,   0x1.04394261cffa6p-1,   0x1.043e268ba402ap+1,
    0x1.05149eefb774ap-1,    0x1.0518fffe634f2p-2,    0x1.057e5c72ad274p+0,   0x1.05f9d4d29a671p-1,
    0x1.06800e629d672p-23,   0x1.06800e629d673p-23,   0x1.07d5978b896fcp+0,   0x1.07edc73037d32p+1,
    0x1.08c495b034a31p+0,    0x1.093026e62d889p+1,    0x1.0aedf4dd4ccf8p-2,   0x1.0ba1b997d2e32p+0,
    0x1.0d80ff9981295p+0,    0x1.0e9f8bb095163p+1,    0x1.0eb0a4929f5afp-1,   0x1.0f94413988ba3p-1,
    0x1.104614176463ep+0,    0x1.1065078d33361p+1,    0x1.10b4048d92a67p+1,   0x1.1398b2271821p+0,
    0x1.156eb7ebe052ep-1,    0x1.164149539c81dp+1,    0x1.17ea5cdc2dfabp-2,   0x1.184a0aa58191dp-24,
    0x1.184a0aa58191ep-24,   0x1.184a0aa58191fp-24,   0x1.184a0aa58192p-24,   0x1.184a0aa581922p-24,
    0x1.191e692fcac47p-2,    0x1.1acbd0dc6d5c2p-1,    0x1.1b44eae436cb3p-1,   0x1.1da5d5a23306dp+0,
    0x1.1ef3fcf9c2943p-1,    0x1.1fa6b462b1c81p+1,    0x1.203cb9cfd8df4p-1,   0x1.222e07323e776p-1,
    0x1.23f40dccdef72p+0,    0x1.2645db00c9b84p+1,    0x1.273a233829bc6p+0,   0x1.276d5c5c9df2cp+1,
    0x1.28fef55a2d3a4p-1,    0x1.29b798b1566fcp+1,    0x1.2b355124f0498p-1,   0x1.2daf8e028c6c9p+0,
    0x1.2e8439fd922dep+1,    0x1.2ebea3f228638p+1,    0x1.2eec2492cd293p-1,   0x1.2f2cc9bd434fbp+1,
    0x1.306705e372fb7p+1,    0x1.30c7efbee12acp-24,   0x1.30c7efbee12bp-24,   0x1.31a22ec73dd62p+1,
    0x1.34b19761f1f4bp+0,    0x1.36bd8001bb569p+1,    0x1.3721d2f8b5805p-1,   0x1.3ada488786eacp-1,
    0x1.3aff240e7a743p+1,    0x1.3b727649b9393p+0,    0x1.3fad7c8a838d2p-1,   0x1.407f8eb75c76p+1,
    0x1.45dd7c26e54b9p-24,   0x1.45dd7c26e54bdp-24,   0x1.46552b86d2836p+1,   0x1.49a4334fee0f3p+1,
    0x1.4b6ccc52c899cp-1,    0x1.4bcc0c8872f76p+1,    0x1.4e644e05f6f29p+1,   0x1.504e02d68ac0bp-1,
    0x1.5473f39abf1e6p+0,    0x1.54b3504c6b4a3p-1,    0x1.553151fbcd204p+0,   0x1.55b92c74d29cbp+1,
    0x1.57006c1b011c8p+0,    0x1.57103291e1dc5p-1,    0x1.5723548f77d75p-1,   0x1.5737aafdabdf3p-1,
    0x1.57d2baabad457p+1,    0x1.58868e3115187p-24,   0x1.58868e311518ap-24,  0x1.5a6f19f60d638p-1,
    0x1.5c68997fe1bdap+0,    0x1.5d9b876341713p+1,    0x1.5e5fe5d033da6p+0,   0x1.63ee34129c226p-1,
    0x1.6417b6cbed906p-1,    0x1.65ddbedbb99d2p-1,    0x1.695b9b149a438p-24,  0x1.695b9b149a43bp-24,
    0x1.6a8730cd13abcp-1,    0x1.6ebdedd37ba17p+1,    0x1.6f623e27cdb79p-1,   0x1.959cedbbee908p+584,
    0x1.374df5fe03662p+588,  0x1.518acd4fe45e6p+591,  0x1.1312ad8b78947p+596, 0x1.f0feb7a52df64p+597,
    0x1.d893a099137d3p+601,  0x1.435eccf87bbe8p+603,  0x1.0d09901565674p+611, 0x1.83009e2e9e2ebp+614,
    0x1.3dfd068a4875p+621,   0x1.118b5283cb548p+627,  0x1.5e13dc1c15d0ep+632, 0x1.539db14a8f332p+635,
    0x1.faceff3b75254p+638,  0x1.4992749b12068p+643,  0x1.3bd7cdea6f38p+653,  0x1.41c5fceb2921dp+661,
    0x1.e7e16d0c96f8ap+667,  0x1.97e359bb79bb4p+672,  0x1.db41f3cb71d7bp+680, 0x1.dfa8d18f2b3eep+689,
    0x1.29460d8eb8d38p+695,  0x1.a6427ab7d6a9ap+700,  0x1.01b5d89b91aeap+707, 0x1.5ae169cea43d6p+712,
    0x1.7297569b20594p+721,  0x1.817050190d2a4p+733,  0x1.e038ad65a52ccp+737, 0x1.7369da61b3214p+755,
    0x1.3138d13685ec8p+762,  0x1.9e0cf28408e96p+775,  0x1.0a7473c7012e8p+785, 0x1.6e8d778c94d66p+794,
    0x1.52f4fe34c0ep+800,    0x1.52f4fe34c0ep+813,    0x1.c2af3697047p+817,   0x1.203863b3edc9p+825,
    0x1.8b544bb006698p+834,  0x1.6ac5b262ca1ffp+849,  0x1.6ac5b262ca1ffp+857, 0x1.cfe482285f8edp+860,
    0x1.a5de46db774e4p+872,  0x1.52324ef30a8cp+885,   0x1.f08b14e1c4d0fp+888, 0x1.9abf499df9d6cp+897,
    0x1.212e7467facccp+915,  0x1.c309215988102p+924,  0x1.4117573397d42p+939, 0x1.62d237048d83p+940,
    0x1.ed3b71dd7a104p+945,  0x1.e1987122b7e06p+951,  0x1.3cd06d91bde34p+979, 0x1.3f8fea87156cep+986,
    0x1.e009c53148be1p+991,  0x1.7e08f009596e4p+1004, 0x1.36bf9a50c044p+1008, 0x1.b1c15d78e7c7cp+1017,
    0x1.61a3db8c8d129p+1022,
};

}  // namespace

TEST(SinCos, SpecialValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Bits(numerics::sin(0.0)), Bits(0.0));
  EXPECT_EQ(Bits(numerics::sin(-0.0)), Bits(-0.0));
  EXPECT_EQ(numerics::cos(0.0), 1.0);
  EXPECT_EQ(numerics::cos(-0.0), 1.0);
  for (const double x : {inf, -inf, nan, -nan}) {
    EXPECT_TRUE(std::isnan(numerics::sin(x))) << x;
    EXPECT_TRUE(std::isnan(numerics::cos(x))) << x;
  }
}

// Subnormals, where each shortcut and each reduction takes over, the edges
// between the table's points (i - 1/2)/256, the extremes.
TEST(SinCos, MatchesMpfrOnEdges) {
  std::vector<double> x = {0x1p-1074,
                           0x3p-1074,
                           0x1.8p-1060,
                           0x0.fffffffffffffp-1022,
                           0x0.8000000000001p-1022,
                           0x1p-1022,
                           0x1.0000000000001p-1022,
                           0x1.fffffffffffffp+1023,
                           0x1p+1023,
                           1.0,
                           2.0};
  std::vector<double> seuils = {0x1p-27, 0x1p-26, 0x1.921fb54442d18p-1, 0x1p19};
  for (int i = 1; i <= 202; ++i) seuils.push_back((i - 0.5) / 256);
  for (const double seuil : seuils) {
    double y = seuil;
    for (int i = 0; i < 3; ++i) y = std::nextafter(y, 0.0);
    for (int i = 0; i < 7; ++i, y = std::nextafter(y, 1e300)) x.push_back(y);
  }
  std::uint64_t etat = 7;
  for (int i = 0; i < 200; ++i) x.push_back(sin_cos_arguments::De_Bits(sin_cos_arguments::Suivant(etat) >> 12));
  Bilan bilan;
  for (const double v : x) {
    Verifier(v, bilan);
    Verifier(-v, bilan);
  }
  EXPECT_EQ(bilan.faux, 0) << "of " << bilan.verifies;
}

// The published worst cases for sin, and cos near 0 where 1 - x^2/2 falls on a
// double or a midpoint and only x^4/24 decides: dozens of identical bits.
TEST(SinCos, MatchesMpfrOnHardToRoundCases) {
  std::vector<double> x(std::begin(Pires_Sin), std::end(Pires_Sin));
  for (int e = 14; e <= 27; ++e)
    for (int j = 1; j <= 15; j += 2) x.push_back(std::ldexp(j, -e));
  const numerics_mpfr::Releve avant;
  Bilan bilan;
  for (const double v : x) {
    Verifier(v, bilan);
    Verifier(-v, bilan);
  }
  EXPECT_EQ(bilan.faux, 0) << "of " << bilan.verifies;
  std::printf("hard cases: %ld results, slow path %" PRIu64 " times\n", bilan.verifies,
              avant.Depuis(numerics::compteurs::Sin_Cos_Lents));
}

// The doubles nearest k pi/2 and their neighbours, where the result is tiny and
// the reduction must keep every bit: k up to 2^14, k around 2^19 2/pi where one
// reduction hands over to the other, k = 2^j and 3^j up to the top of the
// doubles, and 6381956970095103 2^797, the double nearest a multiple of pi/2.
TEST(SinCos, MatchesMpfrNearMultiplesOfHalfPi) {
  std::vector<double> centres = {0x1.6ac5b262ca1ffp+849};
  mpfr_t k;
  mpfr_init2(k, 2400);
  for (long n = 1; n <= 16384; ++n) {
    mpfr_set_si(k, n, MPFR_RNDN);
    centres.push_back(Pres_De_K_Pi_Sur_2(k));
  }
  for (long n = 333600; n <= 334000; ++n) {
    mpfr_set_si(k, n, MPFR_RNDN);
    centres.push_back(Pres_De_K_Pi_Sur_2(k));
  }
  for (int j = 15; j <= 1022; ++j) {
    mpfr_set_ui(k, 1, MPFR_RNDN);
    mpfr_mul_2ui(k, k, j, MPFR_RNDN);
    centres.push_back(Pres_De_K_Pi_Sur_2(k));
  }
  mpfr_set_ui(k, 1, MPFR_RNDN);
  for (int j = 1; j <= 644; ++j) {
    mpfr_mul_ui(k, k, 3, MPFR_RNDN);
    if (j >= 9) centres.push_back(Pres_De_K_Pi_Sur_2(k));
  }
  mpfr_clear(k);
  Bilan bilan;
  for (const double c : centres) {
    double y = std::nextafter(std::nextafter(c, 0.0), 0.0);
    for (int i = 0; i < 5; ++i, y = std::nextafter(y, 1e308)) {
      Verifier(y, bilan);
      Verifier(-y, bilan);
    }
  }
  EXPECT_EQ(bilan.faux, 0) << "of " << bilan.verifies;
}

// The slow path alone, on arguments of every kind, including those the fast path
// would settle: it must be right wherever it is called.
TEST(SinCos, SlowPathAloneMatchesMpfr) {
  std::uint64_t etat = 99;
  Bilan bilan;
  for (int i = 0; i < 4000; ++i) Verifier(sin_cos_arguments::Argument(etat, i), bilan, true);
  for (const double v : Pires_Sin) Verifier(v, bilan, true);
  for (int e = 14; e <= 27; ++e) Verifier(std::ldexp(3, -e), bilan, true);
  EXPECT_EQ(bilan.faux, 0) << "of " << bilan.verifies;
}

// The large arguments' reduction in 64-bit limbs must give the very words of
// the general one at 128 bits: every exponent from 2^19 to the largest double
// (each takes its own window of 2/pi and its own shift), with the smallest,
// the largest and random significands.
TEST(SinCos, LargeReductionGivesTheGeneralOnesWords) {
  std::uint64_t etat = 17;
  int differents = 0;
  for (std::uint64_t exposant = 1023 + 19; exposant <= 2046; ++exposant) {
    for (int k = 0; k < 40; ++k) {
      const std::uint64_t fraction = k == 0   ? 0
                                     : k == 1 ? 0xfffffffffffffu
                                              : sin_cos_arguments::Suivant(etat) & 0xfffffffffffffu;
      const double a = sin_cos_arguments::De_Bits((exposant << 52) | fraction);
      if (!numerics::essais::Reduction_128_Comme_Fixe(a) && ++differents <= 5)
        ADD_FAILURE() << std::hexfloat << a << ": the two reductions differ";
    }
  }
  EXPECT_EQ(differents, 0);
}

// Random arguments over the flight's ranges and the whole double range; the count
// comes from VS_NUMERICS_SWEEP (make numerics-sweep runs 10^7). The slow path
// must stay below one call in 10^4.
TEST(SinCosSweep, RandomArgumentsMatchMpfr) {
  const long n = Compte_Balayage();
  using namespace numerics::compteurs;
  const numerics_mpfr::Releve avant;
  std::uint64_t etat = 0x5eed;
  Bilan bilan;
  for (long i = 0; i < n; ++i) Verifier(sin_cos_arguments::Argument(etat, static_cast<int>(i % 4)), bilan);
  const std::uint64_t lents = avant.Depuis(Sin_Cos_Lents), indecis = avant.Depuis(Sin_Cos_Indecis);
  std::printf("sin/cos sweep: %ld arguments, %ld results (and as many by sincos), %ld wrong; slow path %" PRIu64
              " times (%.2e per result), decided at 256/512/1024 bits: %" PRIu64 "/%" PRIu64 "/%" PRIu64
              ", undecided %" PRIu64 "\n",
              n, bilan.verifies, bilan.faux, lents,
              static_cast<double>(lents) / static_cast<double>(2 * bilan.verifies), avant.Depuis(Sin_Cos_256),
              avant.Depuis(Sin_Cos_512), avant.Depuis(Sin_Cos_1024), indecis);
  EXPECT_EQ(bilan.faux, 0) << "of " << bilan.verifies;
  EXPECT_LT(static_cast<double>(lents), 1e-4 * static_cast<double>(2 * bilan.verifies));
  EXPECT_EQ(indecis, 0u);
}

// The checksum that tests/numerics_checksum.sh expects from every build is the one
// of the correctly rounded results.
TEST(SinCos, ChecksumIsThatOfCorrectRounding) {
  using namespace sin_cos_arguments;
  std::uint64_t etat = Graine_Somme, ours = Somme_Initiale, mpfr = Somme_Initiale;
  for (int k = 0; k < Nombre_Somme; ++k) {
    const double x = Argument(etat, k);
    ours = Melanger(Melanger(ours, numerics::sin(x)), numerics::cos(x));
    mpfr = Melanger(Melanger(mpfr, Mpfr(x, false)), Mpfr(x, true));
  }
  char texte[17];
  std::snprintf(texte, sizeof texte, "%016" PRIx64, mpfr);
  EXPECT_EQ(std::string(texte), Somme_Attendue);
  EXPECT_EQ(ours, mpfr);
}
