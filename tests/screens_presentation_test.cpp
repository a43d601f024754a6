// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "banc.h"
#include "ecran_outils.h"
#include "screens/presentation.h"
#include "state/fin_programme.h"

namespace {

using namespace ecran_test;

// What each screen shows is held by the golden screens; here what they do
// with the keys, for every screen of the program's own table.
std::string Nom(const ::testing::TestParamInfo<int>& info) { return "Ecran" + std::to_string(info.param + 1); }

class Presentation_Echap : public ::testing::TestWithParam<int> {};

TEST_P(Presentation_Echap, MontreLEcranDeFin) {
  Banc b;
  b.touches("esc enter");
  try {
    Ecrans_Presentation[GetParam()](b.j);
    FAIL() << "the screen went on after ESC";
  } catch (const Fin_Programme& f) {
    EXPECT_EQ(f.status, 0);
  }
  // The closing prompt stands where this screen's was, on a cleared screen.
  EXPECT_TRUE(Texte_Present(b.fb, {300, 430, 14, "Tapez ESC pour quitter ... ", 0}));
  EXPECT_EQ(b.j.petit_cadre_terre, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ecrans, Presentation_Echap, ::testing::Range(0, Nombre_Ecrans_Presentation), Nom);

// Any key but ESC goes on, and exactly one code is read: the next one is left.
struct Touche {
  const char* nom;
  const char* script;
  int code_suivant;
};

const Touche Touches_Suite[] = {
    {"Entree", "enter M", 77},     {"Espace", "space M", 77},    {"Lettre", "a M", 77}, {"Code200", "#200 M", 77},
    {"FlecheDroite", "right", 77}, {"FlecheGauche", "left", 75}, {"F1", "f1", 59},
};

void PrintTo(const Touche& t, std::ostream* os) { *os << t.script; }

class Presentation_Suite : public ::testing::TestWithParam<std::tuple<int, Touche>> {};

TEST_P(Presentation_Suite, UneToucheQuelconqueContinueEtLaisseLeCodeSuivant) {
  const auto& [ecran, touche] = GetParam();
  Banc b;
  b.touches(touche.script);
  ASSERT_NO_THROW(Ecrans_Presentation[ecran](b.j));
  EXPECT_EQ(b.gr.getch(), touche.code_suivant);
}

INSTANTIATE_TEST_SUITE_P(Ecrans, Presentation_Suite,
                         ::testing::Combine(::testing::Range(0, Nombre_Ecrans_Presentation),
                                            ::testing::ValuesIn(Touches_Suite)),
                         [](const auto& info) {
                           return "Ecran" + std::to_string(std::get<0>(info.param) + 1) + "_" +
                                  std::get<1>(info.param).nom;
                         });

// The whole presentation reads one code per screen, and 'intro' is as many ENTERs.
TEST(Presentation, IntroPasseTousLesEcransEtRienDePlus) {
  Banc b;
  b.touches("intro M");
  Presentation(b.j);
  EXPECT_EQ(b.gr.getch(), 77);
}

TEST(Titre, FondBleu) {
  Banc b;
  b.gr.setbkcolor(0);
  b.touches("enter");
  Objectif_Jeu(b.j);
  EXPECT_EQ(b.fb.background, 1);
}

TEST(Titre, LaFlecheDuTitrePasseLEcranSuivant) {
  Banc b;
  b.touches("right");
  Objectif_Jeu(b.j);
  Info_Grand_Ecran(b.j);  // ended by the arrow's 77
  EXPECT_TRUE(Texte_Present(b.fb, {440, 80, 14, "Le grand écran montre", 0}));
  EXPECT_THROW(Info_Petit_Ecran(b.j), platform::Quit);  // nothing left to read
}

TEST(Grand_Ecran, NiLuneNiTrace) {
  Banc b;
  b.touches("enter");
  Info_Grand_Ecran(b.j);
  // Inside the square only the Earth shows blue.
  const std::set<Point> terre = Pixels_Cercle(220, 220, 2);
  for (int y = 40; y <= 400; ++y)
    for (int x = 40; x <= 400; ++x)
      if (b.pixel(x, y) == 0) {
        EXPECT_TRUE(terre.count({x, y})) << x << ", " << y;
      }
  EXPECT_TRUE(Pixels_De_Couleur(b.fb, terre, 0));
  EXPECT_TRUE(Pixels_De_Couleur(b.fb, Pixels_Bande_Orbite(), 15));
}

TEST(Petit_Ecran, LaTerreEtLaLuneEnsemble) {
  Banc b;
  b.touches("enter");
  Info_Petit_Ecran(b.j);
  EXPECT_TRUE(Pixels_De_Couleur(b.fb, Pixels_Cercle(520, 120, 6), 0));
  EXPECT_TRUE(Pixels_De_Couleur(b.fb, Pixels_Cercle(520, 120, 2), 0));
  // The square, both corners included.
  for (const auto& [x, y] : {Point{440, 40}, Point{600, 200}, Point{440, 200}, Point{600, 40}})
    EXPECT_EQ(b.pixel(x, y), 14) << x << ", " << y;
  for (const auto& [x, y] : {Point{439, 40}, Point{601, 200}, Point{440, 39}, Point{600, 201}})
    EXPECT_EQ(b.pixel(x, y), 0) << x << ", " << y;
}

}  // namespace
