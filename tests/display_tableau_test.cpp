// SPDX-License-Identifier: GPL-3.0-or-later
// The dashboard's value line and the two ends of flight it shows.
#include <gtest/gtest.h>

#include <string>

#include "display/decor.h"
#include "display/panneaux.h"
#include "display/services.h"
#include "dynamics/dynamique.h"
#include "ecran_outils.h"

namespace {

using namespace ecran_test;

struct Valeurs {
  int statut;
  double Temps, dt, Nb_Orbites, DTer, DLun, V_Voile;
};

std::ostream& operator<<(std::ostream& os, const Valeurs& v) {
  return os << (v.statut == zoom_terre ? "Terre" : "Lune") << " DTer " << v.DTer << " DLun " << v.DLun;
}

void Poser(Jeu& j, const Valeurs& v) {
  j.statut_petit_cadre = static_cast<int16_t>(v.statut);
  j.Temps = v.Temps;
  j.dt = v.dt;
  j.Nb_Orbites = v.Nb_Orbites;
  j.DTer = v.DTer;
  j.DLun = v.DLun;
  j.V_Voile = v.V_Voile;
}

// What the layout leaves: the fill style solid yellow; a flight running.
std::unique_ptr<Banc> Banc_Vol() {
  auto b = Nouveau_Banc();
  b->gr.setfillstyle(SOLID_FILL, 14);
  b->j.course = 1;
  return b;
}

constexpr double Jour = 86400, Heure = 3600;

// --- the value line ----------------------------------------------------------

struct Cas_Ligne {
  Valeurs v;
  const char* texte;
};

std::ostream& operator<<(std::ostream& os, const Cas_Ligne& c) { return os << c.v; }

class Ligne_Tableau : public ::testing::TestWithParam<Cas_Ligne> {};

TEST_P(Ligne_Tableau, TexteExact) {
  const Cas_Ligne c = GetParam();
  auto b = Banc_Vol();
  Poser(b->j, c.v);
  Affichage_Tableau_de_Bord(b->j);
  EXPECT_STREQ(b->j.tbstr, c.texte);
  EXPECT_EQ(b->j.course, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Formes, Ligne_Tableau,
    ::testing::Values(Cas_Ligne{{zoom_terre, 12.5 * Jour + Heure, 2.5 * Heure, 18, 42160000, 400e6, 3076},
                                "  12.5      2.5        18       Terre:    42160 km         3076 m/s"},
                      // the Moon's form shows DLun
                      Cas_Ligne{{zoom_lune, 123.4 * Jour, 24 * Heure, 126, 400e6, 61234000, 987.6},
                                " 123.4     24.0       126       Lune :    61234 km          988 m/s"},
                      // from 999,999.5 km the distance takes seven characters
                      Cas_Ligne{{zoom_terre, 999.9 * Jour, 24 * Heure, 126, 999999500, 0, 9999},
                                " 999.9     24.0       126       Terre:   1000000 km         9999 m/s"},
                      Cas_Ligne{{zoom_terre, 0, 0, 0, 999999499, 0, 0},
                                "   0.0      0.0         0       Terre:   999999 km            0 m/s"}));

// Each figure ends under its header word.
TEST(Colonnes_Tableau, ChaqueValeurSousSonMot) {
  struct Colonne {
    int fin;
    const char* mot;
  };
  const Colonne colonnes[] = {
      {5, "Jours :"}, {14, "Pas(h) :"}, {24, "Orbites :"}, {46, "Dist. Terre ou Lune :"}, {62, "Vitesse Voile :"}};
  const std::string entete = Entete_Tableau_de_Bord;
  for (int statut : {zoom_terre, zoom_lune}) {
    auto b = Banc_Vol();
    Poser(b->j, {statut, 999.9 * Jour, 24 * Heure, 126, 999999000, 999999000, 9999});
    Affichage_Tableau_de_Bord(b->j);
    const std::string ligne = b->j.tbstr;
    for (const Colonne& c : colonnes) {
      SCOPED_TRACE(c.mot);
      const size_t debut = entete.find(c.mot);
      ASSERT_NE(debut, std::string::npos);
      EXPECT_GE(c.fin, static_cast<int>(debut));
      EXPECT_LT(c.fin, static_cast<int>(debut + std::string(c.mot).size()));
      ASSERT_LT(c.fin + 1, static_cast<int>(ligne.size()));
      EXPECT_TRUE(ligne[c.fin] >= '0' && ligne[c.fin] <= '9') << ligne;
      EXPECT_EQ(ligne[c.fin + 1], ' ') << ligne;
    }
  }
}

// --- erasing the previous line -------------------------------------------------

struct Cas_Deux_Lignes {
  Valeurs premiere, seconde;
};

std::ostream& operator<<(std::ostream& os, const Cas_Deux_Lignes& c) {
  return os << c.premiere << ", then " << c.seconde;
}

class Effacement_Tableau : public ::testing::TestWithParam<Cas_Deux_Lignes> {};

TEST_P(Effacement_Tableau, SeuleLaSecondeLigneReste) {
  const Cas_Deux_Lignes c = GetParam();
  auto b = Banc_Vol();
  Poser(b->j, c.premiere);
  Affichage_Tableau_de_Bord(b->j);
  Poser(b->j, c.seconde);
  Affichage_Tableau_de_Bord(b->j);

  auto attendu = Banc_Vol();
  Poser(attendu->j, c.seconde);
  Affichage_Tableau_de_Bord(attendu->j);
  // The old line is written again in blue, which shows as the background.
  for (int y = 440; y < 470; ++y)
    for (int x = 0; x < 640; ++x) {
      const platform::Rgb vu = b->fb.shown(b->pixel(x, y)), voulu = attendu->fb.shown(attendu->pixel(x, y));
      ASSERT_TRUE(vu.r == voulu.r && vu.g == voulu.g && vu.b == voulu.b) << "(" << x << ", " << y << ")";
    }
  int jaunes = 0;
  for (int x = 40; x < 640; ++x) jaunes += b->pixel(x, 454) == 14;
  EXPECT_GT(jaunes, 0) << "the second line is drawn";

  // Later in a flight only the characters that change are drawn: the screen
  // must come out the same, over a background that shows any stray pixel.
  auto entier = Banc_Vol(), partiel = Banc_Vol();
  for (Banc* v : {entier.get(), partiel.get()}) {
    for (int x = 0; x < 640; x += 3) v->fb.set(x, 452, 9);
    Poser(v->j, c.premiere);
    Affichage_Tableau_de_Bord(v->j);
    Poser(v->j, c.seconde);
  }
  partiel->j.Numero_Pas = 1;
  Affichage_Tableau_de_Bord(entier->j);
  Affichage_Tableau_de_Bord(partiel->j);
  EXPECT_TRUE(partiel->fb.pixels == entier->fb.pixels);
  EXPECT_STREQ(partiel->j.tbstr, entier->j.tbstr);
}

INSTANTIATE_TEST_SUITE_P(
    Paires, Effacement_Tableau,
    ::testing::Values(Cas_Deux_Lignes{{zoom_terre, 1 * Jour, 2 * Heure, 18, 42160000, 0, 3076},
                                      {zoom_terre, 1.5 * Jour, 3 * Heure, 18, 42170000, 0, 3070}},
                      // the distance grows to seven characters, then the line shrinks back
                      Cas_Deux_Lignes{{zoom_terre, 80 * Jour, 24 * Heure, 126, 999999000, 0, 1888},
                                      {zoom_terre, 81 * Jour, 24 * Heure, 126, 1000001000, 0, 1888}},
                      Cas_Deux_Lignes{{zoom_terre, 80 * Jour, 24 * Heure, 126, 1000001000, 0, 1888},
                                      {zoom_lune, 81 * Jour, 24 * Heure, 126, 0, 35000000, 1222}},
                      // the same line twice; every figure changes
                      Cas_Deux_Lignes{{zoom_terre, 2 * Jour, 2 * Heure, 18, 42160000, 0, 3076},
                                      {zoom_terre, 2 * Jour, 2 * Heure, 18, 42160000, 0, 3076}},
                      Cas_Deux_Lignes{{zoom_lune, 12.3 * Jour, 4.5 * Heure, 36, 0, 123456000, 789},
                                      {zoom_lune, 98.7 * Jour, 6.1 * Heure, 170, 0, 987654000, 5012}}));

// --- re-entry and impact -----------------------------------------------------

struct Cas_Fin {
  const char* nom;
  int statut;
  double DTer, DLun;
  Issue_Vol fin;
  const char* message;  // nullptr: no box
  double DTer_apres, DLun_apres;
  const char* distance;  // as the value line shows it
};

std::ostream& operator<<(std::ostream& os, const Cas_Fin& c) { return os << c.nom; }

class Fin_de_Vol : public ::testing::TestWithParam<Cas_Fin> {};

TEST_P(Fin_de_Vol, BoiteMessageEtDistance) {
  const Cas_Fin c = GetParam();
  auto b = Banc_Vol();
  Poser(b->j, {c.statut, 3 * Jour, 2 * Heure, 4, c.DTer, c.DLun, 3200});
  // as the flight's displays call them, once the zoom screen has chosen
  Finir_Vol(b->j, Issue_du_Vol(b->j, Moment_Pas::Fin));
  Affichage_Tableau_de_Bord(b->j);

  EXPECT_EQ(b->j.Fin_Vol, c.fin);
  EXPECT_EQ(b->j.course, c.message ? 0 : 1);
  EXPECT_EQ(b->j.DTer, c.DTer_apres);
  EXPECT_EQ(b->j.DLun, c.DLun_apres);
  EXPECT_NE(std::string(b->j.tbstr).find(c.distance), std::string::npos) << b->j.tbstr;

  auto attendu = Banc_Vol();
  if (c.message) {
    attendu->gr.bar(420, 210, 620, 230);
    attendu->gr.setcolor(4);
    attendu->gr.outtextxy(430, 218, c.message);
  }
  EXPECT_TRUE(Regions_Egales(b->fb, attendu->fb, 400, 200, 639, 240));
}

INSTANTIATE_TEST_SUITE_P(Cas, Fin_de_Vol,
                         ::testing::Values(Cas_Fin{"Rentree", zoom_terre, 7377999.9, 4e8,
                                                   Issue_Vol::Rentree_Atmospherique, "Rentrée atmosphérique !",
                                                   Rayon_Terre, 4e8, "Terre:     6378 km"},
                                           Cas_Fin{"MilleKmPile", zoom_terre, 7378000, 4e8, Issue_Vol::En_Vol, nullptr,
                                                   7378000, 4e8, "Terre:     7378 km"},
                                           // the impact test runs only on the Moon picture
                                           Cas_Fin{"SousLaLuneImageTerre", zoom_terre, 4e8, 1000, Issue_Vol::En_Vol,
                                                   nullptr, 4e8, 1000, "Terre:   400000 km"},
                                           Cas_Fin{"Impact", zoom_lune, 4e8, 1736999, Issue_Vol::Impact_Lune,
                                                   "Impact sur la surface !", 4e8, Rayon_Lune, "Lune :     1737 km"},
                                           Cas_Fin{"SurfaceLunePile", zoom_lune, 4e8, 1737000, Issue_Vol::En_Vol,
                                                   nullptr, 4e8, 1737000, "Lune :     1737 km"},
                                           // the re-entry test runs only on the Earth picture
                                           Cas_Fin{"SousLaTerreImageLune", zoom_lune, 1000, 5e6, Issue_Vol::En_Vol,
                                                   nullptr, 1000, 5e6, "Lune :     5000 km"},
                                           // the goal is not looked for as a step ends: the next one starts beyond it
                                           Cas_Fin{"AuDelaDeLObjectif", zoom_terre, 3.5e9, 3.5e9, Issue_Vol::En_Vol,
                                                   nullptr, 3.5e9, 3.5e9, "Terre:   3500000 km"}),
                         [](const ::testing::TestParamInfo<Cas_Fin>& info) { return std::string(info.param.nom); });

}  // namespace
