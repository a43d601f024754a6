// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed-point texts written without the C library, against the library.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "numerics/format_fixe.h"

namespace {

// One value through "%W.Pf" both ways; the whole buffer is compared, so
// nothing is written past the text's end either.
void Comme_Snprintf(double v, int largeur, int precision) {
  const std::string forme = "[%" + std::to_string(largeur) + "." + std::to_string(precision) + "f]";
  char attendu[100], vu[100];
  std::memset(attendu, '#', sizeof attendu);
  std::memset(vu, '#', sizeof vu);
  std::snprintf(attendu, sizeof attendu, forme.c_str(), v);
  if (!Formater_Fixe(vu, sizeof vu, forme.c_str(), {v})) {
    ASSERT_FALSE(std::fabs(v) < 0x1p32) << std::hexfloat << v << " " << forme;
    ASSERT_EQ(vu[0], '#');
    return;
  }
  ASSERT_EQ(std::memcmp(vu, attendu, sizeof vu), 0)
      << std::hexfloat << v << " " << forme << ": " << vu << " for " << attendu;
}

void Toutes_Precisions(double v) {
  for (int precision = 0; precision <= 6; ++precision)
    for (double w : {v, -v, std::nextafter(v, 0.0), std::nextafter(v, HUGE_VAL)})
      Comme_Snprintf(w, precision + 3, precision);
}

TEST(Format_Fixe, EgalitesArrondiesAuPair) {
  // k / 1024 is exact: halfway between two neighbours at every precision up to 9
  for (int k = 0; k < 100000; ++k) Toutes_Precisions(k / 1024.0);
  for (double v : {0.5, 1.5, 2.5, 999999.5, 1000000.5, 4294967294.5, 0.25, 0.75, 0.125, 0.375, 9.5, 99.5, 0.05, 0.15})
    Toutes_Precisions(v);
}

TEST(Format_Fixe, RetenuesEtLargeurs) {
  for (double v :
       {9.96, 9.95, 99.95, 999.95, 9999.5, 99999.95, 0.999999, 0.9999995, 1e9 - 0.5, 4294967295.5, 4294967295.9999995})
    Toutes_Precisions(v);
  for (int largeur = 0; largeur < 14; ++largeur) Comme_Snprintf(-3.25, largeur, 1);
}

TEST(Format_Fixe, ValeursAuHasardEtHorsDomaine) {
  std::mt19937_64 alea(7);
  std::uniform_real_distribution<double> jours(0, 2000), distance(0, 3.2e6), angle(-91, 91);
  std::uniform_int_distribution<uint64_t> bits;
  for (int n = 0; n < 100000; ++n) {
    Toutes_Precisions(jours(alea));
    Comme_Snprintf(distance(alea), 6, 0);
    Comme_Snprintf(angle(alea), 3, 0);
    Comme_Snprintf(std::bit_cast<double>(bits(alea)), 4, 1);
  }
  for (double v : {0x1p32, 1e300, HUGE_VAL, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::denorm_min(), 0.0, 0x1p-21, 0x1p-22})
    Toutes_Precisions(v);
}

// The program's own lines, and what is left to the library.
TEST(Format_Fixe, FormesDuProgramme) {
  const char* ligne = " %5.1f     %4.1f       %3.0f       Terre:   %6.0f km         %4.0f m/s";
  char attendu[100], vu[100];
  std::snprintf(attendu, sizeof attendu, ligne, 81.25, 24.0, 126.0, 1000000.5, 1888.5);
  ASSERT_TRUE(Formater_Fixe(vu, sizeof vu, ligne, {81.25, 24.0, 126.0, 1000000.5, 1888.5}));
  EXPECT_STREQ(vu, attendu);
  std::snprintf(attendu, sizeof attendu, "%3.0f°", -80.0);
  ASSERT_TRUE(Formater_Fixe(vu, sizeof vu, "%3.0f°", {-80.0}));
  EXPECT_STREQ(vu, attendu);

  struct Refus {
    const char* forme;
    std::size_t taille;
  };
  for (const Refus r : {Refus{"%d", 100}, Refus{"%-5.1f", 100}, Refus{"%5.1f%%", 100}, Refus{"%.12f", 100},
                        Refus{"%f %f", 100}, Refus{"%5.1f", 5}, Refus{"%5.1e", 100}}) {
    std::memset(vu, '#', sizeof vu);
    EXPECT_FALSE(Formater_Fixe(vu, r.taille, r.forme, {1.0})) << r.forme;
    EXPECT_EQ(vu[0], '#') << r.forme;
  }
}

}  // namespace
