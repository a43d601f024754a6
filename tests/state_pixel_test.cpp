// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "state/pixel.h"

namespace {

struct Cas {
  double v;
  int16_t attendu;
  const char* texte;
};

class Conversion : public ::testing::TestWithParam<Cas> {};

TEST_P(Conversion, ArrondiSixDecimalesPuisTronque) {
  char tampon[20];
  const Cas c = GetParam();
  EXPECT_EQ(Conversion_Pixel(c.v, tampon), c.attendu) << c.v;
  EXPECT_STREQ(tampon, c.texte);
}

INSTANTIATE_TEST_SUITE_P(Exemples, Conversion,
                         ::testing::Values(Cas{5.0591974, 5, "5.059197"}, Cas{-12.7, -12, "-12.700000"},
                                           Cas{-0.4, 0, "-0.400000"}, Cas{45.9999997, 46, "46.000000"},
                                           Cas{0.0050592, 0, "0.005059"}, Cas{-0.9999999, -1, "-1.000000"},
                                           Cas{-0.9999994, 0, "-0.999999"}, Cas{46.08, 46, "46.080000"},
                                           // the low 16 bits of the long are kept
                                           Cas{65536.0 + 7.5, 7, "65543.500000"},
                                           Cas{32768.0, -32768, "32768.000000"}));

// The rule as written: the C library's "%f" and strtol. The whole buffer is
// compared, since the screens keep its text.
void Comme_La_Bibliotheque(double v) {
  char attendu[20], vu[20];
  std::memset(attendu, '#', sizeof attendu);
  std::memset(vu, '#', sizeof vu);
  std::snprintf(attendu, sizeof attendu, "%f", v);
  const long l = std::strtol(attendu, nullptr, 10);
  const auto bits = static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(l) & 0xFFFFu));
  ASSERT_EQ(Conversion_Pixel(v, vu), bits) << std::hexfloat << v;
  ASSERT_EQ(std::memcmp(vu, attendu, sizeof vu), 0) << std::hexfloat << v << ": " << vu << " for " << attendu;
}

// A value and its two neighbours, of both signs.
void Autour(double v) {
  for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, HUGE_VAL)}) {
    Comme_La_Bibliotheque(w);
    Comme_La_Bibliotheque(-w);
  }
}

TEST(ConversionExacte, EgalitesArrondiesAuPair) {
  // An odd multiple of 2^-7 lies exactly halfway between two sixth decimals.
  for (int k = 1; k < 4000; k += 2) Autour(k / 128.0);
  for (double entier : {1.0, 219.0, 65535.0, 1e6, 4294967295.0 - 1})
    for (int k = 1; k < 128; k += 2) Autour(entier + k / 128.0);
}

TEST(ConversionExacte, RetenueVersLaPartieEntiere) {
  for (double entier : {0.0, 1.0, 9.0, 99.0, 45.0, 32767.0, 65535.0, 999999.0, 4294967294.0})
    for (double d : {0.9999995, 0.99999949999999, 0.9999994999, 0.999999, 0.9999999999}) Autour(entier + d);
}

TEST(ConversionExacte, BornesDuCalculExact) {
  // where the exact path starts and ends, zeros, the smallest values, and
  // what the library writes alone: beyond 2^32, infinities, NaN
  for (double v : {0x1p-21,
                   0x1p-22,
                   4.9999999e-7,
                   5e-7,
                   5.0000001e-7,
                   1.5e-6,
                   2.5e-6,
                   0.0,
                   std::numeric_limits<double>::denorm_min(),
                   std::numeric_limits<double>::min(),
                   0x1p32,
                   0x1p31,
                   4294967295.5,
                   4294967295.9999996,
                   1e11,
                   1e12,
                   9.2233720368547758e18,
                   1e19,
                   1e300,
                   std::numeric_limits<double>::max(),
                   HUGE_VAL,
                   std::numeric_limits<double>::quiet_NaN()})
    Autour(v);
}

TEST(ConversionExacte, ValeursAuHasard) {
  std::mt19937_64 alea(20240611);
  std::uniform_real_distribution<double> ecran(-700, 700), large(-5e9, 5e9), petit(-2e-5, 2e-5);
  std::uniform_int_distribution<uint64_t> bits;
  for (int n = 0; n < 50000; ++n) {
    Comme_La_Bibliotheque(ecran(alea));
    Comme_La_Bibliotheque(large(alea));
    Comme_La_Bibliotheque(petit(alea));
    // any bit pattern: every exponent, NaNs and infinities included
    Comme_La_Bibliotheque(std::bit_cast<double>(bits(alea)));
  }
  // near every sixth decimal's midpoint over a stretch of the screen
  for (int m = -2000000; m < 2000000; m += 7) Autour((m + 0.5) / 1e6);
}

}  // namespace
