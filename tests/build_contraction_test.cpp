// SPDX-License-Identifier: GPL-3.0-or-later
// The trace is compared to the last bit, so a product followed by a sum must
// round twice: a fused multiply-add would round once and change the flight.
#include <gtest/gtest.h>

#include <cmath>

#include "build_contraction.h"

TEST(Contraction, ProductAndSumRoundSeparately) {
  if (!Fma_Disponible()) GTEST_SKIP() << "no fused multiply-add on this processor";
  const double e = std::ldexp(1.0, -30);
  const double a = 1 + e, b = 1 - e, c = -1;
  // (1 + e)(1 - e) = 1 - e^2 rounds to 1: two roundings give 0, one gives -e^2
  ASSERT_NE(std::fma(a, b, c), 0.0);
  EXPECT_EQ(Produit_Plus_Fma(a, b, c), 0.0);
}
