// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the program's spine, headless: which screen a key sequence
// reaches, how the program ends and with what status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/deroulement.h"
#include "app/lancement.h"
#include "app/options.h"
#include "banc.h"
#include "ecran_outils.h"
#include "platform/graphics/raster.h"

namespace {

namespace fs = std::filesystem;
using namespace ecran_test;

// Runs the whole program on a bench; returns how it ended.
struct Issue {
  bool termine = false;  // Terminer ran to its end (the closing screen's key was read)
  int status = -1;
};

Issue lancer(Banc& b, const std::string& touches) {
  b.touches(touches);
  Issue r;
  try {
    Programme(b.j);
  } catch (const Fin_Programme& f) {
    r.termine = true;
    r.status = f.status;
  } catch (const platform::Quit& q) {
    r.status = q.status;
  }
  return r;
}

// The closing screen as a person sees it, drawn from its texts alone.
platform::Framebuffer ecran_de_fin(const char* adresse = Adresse_Internet) {
  platform::Framebuffer fb;
  fb.background = 1;
  platform::draw_text(fb, 100, 160, "Retrouvez l'ORVA et les Voiles Solaires sur Internet :", 14);
  platform::draw_text(fb, 100, 240, adresse, 14);
  platform::draw_text(fb, 300, 430, "Tapez ESC pour quitter ... ", 14);
  return fb;
}

class EchapPresentation : public ::testing::TestWithParam<int> {};

TEST_P(EchapPresentation, MontreLEcranDeFinPuisSortAvecZero) {
  const int ecran = GetParam();  // 0 = title, then the four explanations
  std::string touches;
  for (int k = 0; k < ecran; ++k) touches += "enter ";
  {
    Banc b;
    const Issue r = lancer(b, touches + "esc");  // the closing screen's wait finds no key
    EXPECT_FALSE(r.termine);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(b.fb.pixels, ecran_de_fin().pixels);
    EXPECT_FALSE(b.j.petit_cadre_terre) << "pictures released before the closing screen";
  }
  Banc b;
  const Issue r = lancer(b, touches + "esc x");
  EXPECT_TRUE(r.termine);
  EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(ChaqueEcran, EchapPresentation, ::testing::Range(0, 5));

// The settings' address takes the build's place on the same line.
TEST(EcranDeFin, AdresseDesReglages) {
  Banc b;
  b.j.Adresse = "https://ecole.example/voile-solaire";
  lancer(b, "esc");
  EXPECT_EQ(b.fb.pixels, ecran_de_fin("https://ecole.example/voile-solaire").pixels);
}

TEST(Presentation, UneFlecheAuTitrePasseLEcranSuivant) {
  Banc b;
  lancer(b, "right");  // 0 ends the title, 77 the large-screen explanation
  EXPECT_TRUE(Texte_Present(b.fb, {60, 80, 14, "Le petit écran montre un agrandissement", Sans_Fond}));
}

TEST(Presentation, ToucheQuelconqueContinue) {
  Banc b;
  lancer(b, "space a");
  EXPECT_TRUE(Texte_Present(b.fb, {60, 80, 14, "Le petit écran montre un agrandissement", Sans_Fond}));
}

TEST(Fin, LaToucheDeLEcranDeFinEstQuelconque) {
  for (const char* touche : {"esc", "enter", "a", "right"}) {
    Banc b;
    const Issue r = lancer(b, std::string("esc ") + touche);
    EXPECT_TRUE(r.termine) << touche;
    EXPECT_EQ(r.status, 0) << touche;
  }
}

TEST(Encore, EchapMetFinAuxPartiesUneAutreToucheEnRelance) {
  struct Cas {
    const char* touche;
    int action;
    int encore;
  };
  // an extended key's first code, 0, is "another key" too
  for (const Cas c : {Cas{"esc", 27, 0}, Cas{"enter", 13, 1}, Cas{"right", 0, 1}, Cas{"a", 97, 1}}) {
    Banc b;
    b.gr.setcolor(3);
    b.gr.bar(0, 0, 639, 479);  // the last flight picture
    b.touches(c.touche);
    Encore(b.j);
    EXPECT_EQ(b.j.encore, c.encore) << c.touche;
    EXPECT_EQ(b.j.action, c.action) << c.touche;
    EXPECT_EQ(b.fb.pixels, platform::Framebuffer{}.pixels) << "screen cleared";
  }
}

// The automatic phase ends at step 599; with the sail turned to 0° the
// manual flight falls back into the atmosphere at step 761.
constexpr const char* Vol_Rentree = "intro enter right*7 enter*162";

TEST(Partie, FinDeVolPuisQuestionSurLeDernierEcran) {
  Banc b;
  const Issue r = lancer(b, Vol_Rentree);  // the script runs out at the question
  EXPECT_FALSE(r.termine);
  EXPECT_EQ(b.j.Numero_Pas, 761);
  EXPECT_EQ(b.j.course, 0);
  EXPECT_EQ(b.j.Fin_Vol, Issue_Vol::Rentree_Atmospherique);
  EXPECT_EQ(b.j.DTer, Rayon_Terre);
  EXPECT_TRUE(Texte_Present(b.fb, {430, 218, 4, "Rentrée atmosphérique !", Sans_Fond}));
  EXPECT_TRUE(Texte_Present(b.fb, {60, 60, 5, "Fin de cette simulation de trajectoire.", Sans_Fond}));
  EXPECT_TRUE(Texte_Present(b.fb, {60, 380, 5, "ou une autre touche pour recommencer...", Sans_Fond}));
}

TEST(Partie, UneAutreToucheRelanceAuTitreEtLeVolSuivantRepartDeZero) {
  Banc b;
  lancer(b, std::string(Vol_Rentree) + " x");
  EXPECT_EQ(b.j.encore, 1);
  EXPECT_TRUE(Texte_Present(b.fb, {60, 60, 14, "  ORVA - Kelvarine  ", Sans_Fond}));
  EXPECT_TRUE(Texte_Present(b.fb, {300, 430, 14, "Tapez ENTREE pour continuer ... ", Sans_Fond}));

  // the second flight starts on the Earth picture, automatic, from the start orbit
  Banc c;
  lancer(c, std::string(Vol_Rentree) + " x intro enter");
  EXPECT_EQ(c.j.Numero_Vol, 2);
  EXPECT_EQ(c.j.Numero_Pas, 599);
}

TEST(Partie, EchapALaQuestionMontreLEcranDeFin) {
  Banc b;
  const Issue r = lancer(b, std::string(Vol_Rentree) + " esc");
  EXPECT_FALSE(r.termine);
  EXPECT_EQ(b.j.encore, 0);
  EXPECT_EQ(b.fb.pixels, ecran_de_fin().pixels);
}

TEST(Partie, EchapPendantLeVolVaAuFermetureSansLaQuestion) {
  for (const char* touches : {"intro enter +esc", "intro enter right*3 esc", "intro right*4 esc"}) {
    Banc b;
    const Issue r = lancer(b, touches);
    EXPECT_FALSE(r.termine) << touches;
    EXPECT_EQ(b.fb.pixels, ecran_de_fin().pixels) << touches;
  }
}

// --- the command line and the files it asks for ---------------------------

struct Dossier {
  fs::path p =
      fs::temp_directory_path() / ("vs-flows-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Dossier() {
    fs::remove_all(p);
    fs::create_directories(p);
  }
  ~Dossier() { fs::remove_all(p); }
  std::string operator/(const std::string& nom) const { return (p / nom).string(); }
};

Options headless(const std::string& touches) {
  Options o;
  o.headless = true;
  o.keys = touches;
  return o;
}

TEST(LigneDeCommande, EntreesRefuseesAvantToutAvecDeux) {
  Dossier d;
  struct Cas {
    const char* nom;
    Options o;
  };
  Options script = headless("enter entr");
  Options fichier = headless("");
  fichier.keys.reset();
  fichier.keys_file = d / "absent.keys";
  Options trace = headless("");
  trace.trace = d / "pas/de/dossier/trace.csv";
  Options cliche = headless("");
  cliche.screenshot = d.p.string();  // a directory
  Options record = headless("");
  record.record = d / "pas/de/dossier/keys";
  for (const Cas& c : {Cas{"script", script}, Cas{"keys-file", fichier}, Cas{"trace", trace}, Cas{"screenshot", cliche},
                       Cas{"record", record}}) {
    testing::internal::CaptureStderr();
    const int status = Executer(c.o);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << c.nom;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.nom << ": " << err;
    EXPECT_EQ(err.rfind("voile-solaire: ", 0), 0u) << err;
  }
}

TEST(LigneDeCommande, OptionsInconnuesOuHorsBornes) {
  for (std::vector<const char*> argv : {std::vector<const char*>{"voile-solaire", "--bogus"},
                                        {"voile-solaire", "--scale", "9"},
                                        {"voile-solaire", "--scale", "0"},
                                        {"voile-solaire", "--pace", "-1"},
                                        {"voile-solaire", "--keys", "a", "--keys-file", "b"},
                                        {"voile-solaire", "extra"}}) {
    testing::internal::CaptureStderr();
    const Options_Resultat r = Lire_Options(static_cast<int>(argv.size()), argv.data());
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(r.sortie) << argv[1];
    EXPECT_EQ(*r.sortie, 2) << argv[1];
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  std::vector<const char*> bon{"voile-solaire", "--headless", "--keys", "intro", "--pace", "0", "--scale", "2"};
  const Options_Resultat r = Lire_Options(static_cast<int>(bon.size()), bon.data());
  EXPECT_FALSE(r.sortie);
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.keys, "intro");
  EXPECT_EQ(r.options.pace, 0);
  EXPECT_EQ(r.options.scale, 2);
}

TEST(Sorties, ClichesAChaqueAttenteEtEcranFinal) {
  Dossier d;
  Options o = headless("enter enter esc");
  o.shots = d / "shots";
  o.screenshot = d / "fin.png";
  EXPECT_EQ(Executer(o), 0);
  // title, large-screen explanation, small-screen explanation, closing screen
  for (const char* nom : {"0001.png", "0002.png", "0003.png", "0004.png"})
    EXPECT_TRUE(fs::exists(d.p / "shots" / nom)) << nom;
  EXPECT_FALSE(fs::exists(d.p / "shots" / "0005.png"));
  EXPECT_TRUE(fs::exists(d.p / "fin.png"));
}

}  // namespace
