#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/deroulement.h"
#include "banc.h"
#include "screens/presentation.h"
#include "ecran_outils.h"

namespace {

using namespace ecran_test;

constexpr Texte_Attendu Suite{300, 430, 14, "Tapez ENTREE pour continuer ... ", 0};

struct Ecran {
  const char* nom;
  void (*dessin)(Jeu&);
  std::vector<Texte_Attendu> textes;
};

const std::vector<Ecran> Ecrans_Presentation = {
    {"Titre",
     Objectif_Jeu,
     {
         {60, 60, 14, "  ORVA - Kelvarine  ", 0},
         {60, 160, 14, "Navigation d'un voilier solaire entre la Terre et la Lune", 0},
         {100, 240, 14, "Simulation pilotée de navigation en voile solaire", 0},
         {100, 260, 14, "dans l'environnement interactif Terre/Lune/Soleil", 0},
         {88, 300, 14, "- version gratuite de démonstration et découverte -", 0},
         Suite,
     }},
    {"GrandEcran",
     Info_Grand_Ecran,
     {
         {120, 380, 1, "3 000 000  x  3 000 000 km", 14},
         {381, 218, 4, "*", 14},
         {440, 80, 14, "Le grand écran montre", 0},
         {440, 110, 14, "la Terre, l'orbite de", 0},
         {440, 140, 14, "la Lune, la direction", 0},
         {440, 170, 14, "du Soleil et la trace", 0},
         {440, 200, 14, "du voilier solaire...", 0},
         {440, 260, 15, "La durée des 'pas' de", 0},
         {440, 290, 15, "calcul est ajustée en", 0},
         {440, 320, 15, "fonction des vitesses", 0},
         {440, 350, 15, "et des distances...", 0},
         Suite,
     }},
    {"PetitEcran",
     Info_Petit_Ecran,
     {
         {450, 50, 1, "Terre ou Lune", 14},
         {440, 180, 1, "<-   160 000  km  ->", 14},
         {60, 80, 14, "Le petit écran montre un agrandissement", 0},
         {60, 110, 14, "des orbites du voilier quand il passe à", 0},
         {60, 140, 14, "proximité de la Terre ou de la Lune ...", 0},
         {60, 200, 15, "Un coefficient d'accélération du calcul", 0},
         {60, 230, 15, "est appliqué aux premières orbites : le", 0},
         {60, 260, 15, "premier tracé représente 18 orbites, il", 0},
         {60, 290, 15, "y en 16 pour le second, puis 14, 12, et", 0},
         {60, 320, 15, "ainsi de suite. Toutes les trajectoires", 0},
         {60, 350, 15, "finales sont en tracé réel...", 0},
         Suite,
     }},
    // its picture is tested with the sail control screen; here only its prompt and wait
    {"EcranVoile", Info_Ecran_Voile, {Suite}},
    {"TableauDeBord",
     Info_Tableau_de_Bord,
     {
         {140, 80, 14, "    L A   F O R C E   D U   S O L E I L", 0},
         {140, 120, 14, "C'est le choc et le rebond des PHOTONS, les", 0},
         {140, 160, 14, "petites particules de la lumière du Soleil,", 0},
         {140, 200, 14, "qui produisent une accélération de la voile", 0},
         {140, 240, 14, "très faible, mais suffisante pour changer à", 0},
         {140, 280, 14, "la longue la trajectoire du voilier ...", 0},
         {40, 350, 14, "Un Tableau de Bord vous permet de suivre les paramètres essentiels...", 0},
         {40, 380, 15, "Jours :   Pas(h) :  Orbites :   Dist. Terre ou Lune :  Vitesse Voile :", 0},
         Suite,
     }},
};

void PrintTo(const Ecran& e, std::ostream* os) { *os << e.nom; }

std::string Nom(const ::testing::TestParamInfo<Ecran>& info) { return info.param.nom; }

class Presentation_Textes : public ::testing::TestWithParam<Ecran> {};

TEST_P(Presentation_Textes, ChaqueTexteASaPlaceDansSaCouleur) {
  Banc b;
  b.touches("enter");
  GetParam().dessin(b.j);
  for (const Texte_Attendu& t : GetParam().textes) EXPECT_TRUE(Texte_Present(b.fb, t));
}

TEST_P(Presentation_Textes, EscMontreLEcranDeFin) {
  Banc b;
  b.touches("esc enter");
  try {
    GetParam().dessin(b.j);
    FAIL() << "the screen went on after ESC";
  } catch (const Fin_Programme& f) {
    EXPECT_EQ(f.status, 0);
  }
  // The closing prompt stands where this screen's was, on a cleared screen.
  EXPECT_TRUE(Texte_Present(b.fb, {300, 430, 14, "Tapez ESC pour quitter ... ", 0}));
  EXPECT_EQ(b.j.petit_cadre_terre, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ecrans, Presentation_Textes, ::testing::ValuesIn(Ecrans_Presentation), Nom);

// Any key but ESC goes on, and exactly one code is read: the next one is left.
struct Touche {
  const char* nom;
  const char* script;
  int code_suivant;
};

const Touche Touches_Suite[] = {
    {"Entree", "enter M", 77}, {"Espace", "space M", 77},        {"Lettre", "a M", 77},
    {"Code200", "#200 M", 77}, {"FlecheDroite", "right", 77}, {"FlecheGauche", "left", 75},
    {"F1", "f1", 59},
};

void PrintTo(const Touche& t, std::ostream* os) { *os << t.script; }

class Presentation_Suite : public ::testing::TestWithParam<std::tuple<Ecran, Touche>> {};

TEST_P(Presentation_Suite, UneToucheQuelconqueContinueEtLaisseLeCodeSuivant) {
  const auto& [ecran, touche] = GetParam();
  Banc b;
  b.touches(touche.script);
  ASSERT_NO_THROW(ecran.dessin(b.j));
  EXPECT_EQ(b.gr.getch(), touche.code_suivant);
}

INSTANTIATE_TEST_SUITE_P(Ecrans, Presentation_Suite,
                         ::testing::Combine(::testing::ValuesIn(Ecrans_Presentation), ::testing::ValuesIn(Touches_Suite)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).nom) + "_" + std::get<1>(info.param).nom;
                         });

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
