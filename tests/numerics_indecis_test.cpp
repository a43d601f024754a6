// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever a test process computed, flights included: no elementary function
// may have left a result undecided at its last precision. Checked at the end
// of every test program, so over every sweep too.
#include <gtest/gtest.h>

#include "numerics/compteurs.h"

namespace {

class Aucun_Indecis : public ::testing::Environment {
 public:
  void TearDown() override {
    EXPECT_EQ(numerics::compteurs::Lire(numerics::compteurs::Sin_Cos_Indecis), 0u) << "sin/cos undecided";
    EXPECT_EQ(numerics::compteurs::Lire(numerics::compteurs::Atan2_Indecis), 0u) << "atan2 undecided";
  }
};

[[maybe_unused]] ::testing::Environment* const aucun_indecis = ::testing::AddGlobalTestEnvironment(new Aucun_Indecis);

}  // namespace
