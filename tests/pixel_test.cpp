#include <gtest/gtest.h>

#include <cstring>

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
                                           Cas{65536.0 + 7.5, 7, "65543.500000"}, Cas{32768.0, -32768, "32768.000000"}));

}  // namespace
