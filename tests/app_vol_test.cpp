// SPDX-License-Identifier: GPL-3.0-or-later
// Whole flights, headless and in-process, read back from their trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/lancement.h"
#include "state/constantes.h"

namespace {

struct Ligne {
  int vol, pas, automat, fin;
  double temps, dter, arg_lune, valeurs[10];  // Temps .. Theta, for whole-row comparisons
};

struct Course {
  int status;
  std::vector<Ligne> lignes;
  std::vector<Ligne> du_vol(int n) const {
    std::vector<Ligne> r;
    for (const Ligne& l : lignes)
      if (l.vol == n) r.push_back(l);
    return r;
  }
};

Course Voler(const std::string& touches) {
  // one file per test: CTest runs them side by side
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string nom = std::string(test->test_suite_name()) + "_" + test->name();
  for (char& ch : nom)
    if (ch == '/') ch = '_';
  const std::string chemin = ::testing::TempDir() + "app_vol_" + nom + "_" + std::to_string(getpid()) + ".csv";
  Options o;
  o.headless = true;
  o.keys = touches;
  o.trace = chemin;
  Course c;
  c.status = Executer(o);
  std::ifstream in(chemin);
  std::string texte;
  std::getline(in, texte);  // header
  while (std::getline(in, texte)) {
    std::vector<double> v;
    std::stringstream s(texte);
    for (std::string champ; std::getline(s, champ, ',');) v.push_back(std::stod(champ));
    if (v.size() != 18) {
      ADD_FAILURE() << "bad row: " << texte;
      continue;
    }
    Ligne l{static_cast<int>(v[0]),
            static_cast<int>(v[1]),
            static_cast<int>(v[12]),
            static_cast<int>(v[16]),
            v[2],
            v[14],
            v[17],
            {}};
    for (int k = 0; k < 10; ++k) l.valeurs[k] = v[2 + k];
    c.lignes.push_back(l);
  }
  std::remove(chemin.c_str());
  return c;
}

bool Memes_Valeurs(const Ligne& a, const Ligne& b) {
  for (int k = 0; k < 10; ++k)
    if (a.valeurs[k] != b.valeurs[k]) return false;
  return a.pas == b.pas && a.automat == b.automat && a.dter == b.dter && a.fin == b.fin && a.arg_lune == b.arg_lune;
}

// Every row but the last says the flight goes on; the last says how it
// ended; the Moon's departure argument is the phasing's on every row.
void Fin_Au_Dernier_Pas(const std::vector<Ligne>& v, int fin, double arg_lune) {
  ASSERT_FALSE(v.empty());
  EXPECT_NEAR(v[0].arg_lune, arg_lune, 1e-12);
  for (size_t n = 0; n < v.size(); ++n) {
    ASSERT_EQ(v[n].fin, n + 1 == v.size() ? fin : 0) << "step " << n + 1;
    ASSERT_EQ(v[n].arg_lune, v[0].arg_lune) << "step " << n + 1;
  }
}

// After the end-of-flight question (one key), a second game with the same phase must
// fly the same steps: nothing of the first flight carries over.
void Second_Vol_Identique(const Course& c) {
  const auto v1 = c.du_vol(1), v2 = c.du_vol(2);
  ASSERT_FALSE(v2.empty()) << "no second flight: the first one did not stop";
  ASSERT_LE(v2.size(), v1.size());
  for (size_t n = 0; n < v2.size(); ++n) ASSERT_TRUE(Memes_Valeurs(v1[n], v2[n])) << "step " << n + 1;
}

TEST(WholeFlight, ReentryEndsTheFlightAtThatStep) {
  const Course c = Voler("intro right*27 enter enter*107  enter  intro right*27 enter");
  EXPECT_EQ(c.status, 0);
  const auto v = c.du_vol(1);
  ASSERT_EQ(v.size(), 740u);
  EXPECT_EQ(v.back().dter, Rayon_Terre);
  EXPECT_EQ(v.back().automat, 0);
  for (size_t n = 0; n + 1 < v.size(); ++n) ASSERT_GE(v[n].dter, Rayon_Terre + Altitude_Rentree) << n;
  Fin_Au_Dernier_Pas(v, 1, 27 * 21600 * V_angulaire_Lune);
  Second_Vol_Identique(c);
  EXPECT_EQ(c.du_vol(2).size(), 633u);  // its automatic phase
}

TEST(WholeFlight, DistanceEndCompletesTheStepThenStops) {
  const Course c = Voler("intro enter enter*50 right*3 enter*505  enter  intro enter");
  EXPECT_EQ(c.status, 0);
  const auto v = c.du_vol(1);
  ASSERT_EQ(v.size(), 1154u);
  // the last step began beyond the limit (the distance the row before ended
  // at) and was still flown; the one before began inside
  EXPECT_GT(v[v.size() - 2].dter, Dist_Max_Course);
  EXPECT_LE(v[v.size() - 3].dter, Dist_Max_Course);
  EXPECT_GT(v.back().temps, v[v.size() - 2].temps);
  Fin_Au_Dernier_Pas(v, 3, 0);
  Second_Vol_Identique(c);
  EXPECT_EQ(c.du_vol(2).size(), 599u);
}

TEST(WholeFlight, AutomaticPhaseRunsToTheFirstManualWait) {
  const Course c = Voler("intro enter");
  EXPECT_EQ(c.status, 0);
  ASSERT_EQ(c.lignes.size(), 599u);
  for (size_t n = 0; n < c.lignes.size(); ++n) {
    EXPECT_EQ(c.lignes[n].pas, static_cast<int>(n + 1));
    ASSERT_EQ(c.lignes[n].automat, 1);
    ASSERT_EQ(c.lignes[n].fin, 0);
  }
  EXPECT_GT(c.lignes.back().dter, Dist_Max_Auto);  // the next step is manual
}

// 'intro' types what passing the screens before a flight takes, in the first
// game and the next.
TEST(WholeFlight, IntroFliesAsTheKeysItStandsFor) {
  const Course a = Voler("intro right*27 enter enter*107 x intro enter");
  const Course b = Voler("enter*5 right*27 enter enter*107 x enter*5 enter");  // spelt out
  ASSERT_EQ(a.lignes.size(), b.lignes.size());
  ASSERT_FALSE(a.du_vol(2).empty());
  for (size_t n = 0; n < a.lignes.size(); ++n)
    ASSERT_TRUE(a.lignes[n].vol == b.lignes[n].vol && Memes_Valeurs(a.lignes[n], b.lignes[n])) << "row " << n + 1;
}

// ESC ends the program wherever the flight stands; the flight is not finished.
struct Cas_Esc {
  const char* nom;
  const char* touches;
  size_t pas;
};
std::ostream& operator<<(std::ostream& o, const Cas_Esc& c) { return o << "'" << c.touches << "'"; }
class FlightEsc : public ::testing::TestWithParam<Cas_Esc> {};

TEST_P(FlightEsc, EndsTheProgramAtOnce) {
  const Course c = Voler(GetParam().touches);
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.lignes.size(), GetParam().pas);
}

INSTANTIATE_TEST_SUITE_P(Where, FlightEsc,
                         ::testing::Values(Cas_Esc{"TypedAheadAtTheFirstStep", "intro enter +esc x enter*10", 0},
                                           Cas_Esc{"OneCodePerStep", "intro enter +x +esc x enter*10", 1},
                                           Cas_Esc{"AtTheManualWait", "intro enter enter*3 esc x enter*10", 602},
                                           Cas_Esc{"AfterTurningTheSail", "intro enter right left esc x enter*10",
                                                   599}),
                         [](const ::testing::TestParamInfo<Cas_Esc>& i) { return std::string(i.param.nom); });

}  // namespace
