// SPDX-License-Identifier: GPL-3.0-or-later
// The settings files: what each combination of the machine's and the user's
// gives, one line for each bad line or unreadable file, the others still
// taken; the command line over them, and the lock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/reglages.h"

namespace {

namespace fs = std::filesystem;

// A file's text; nullptr for no file, Dossier for a folder where the file
// should be (it cannot be read).
constexpr const char* Dossier = "\x01folder";

struct Cas {
  const char* nom;
  const char* systeme;
  const char* utilisateur;
  const char* verrou;  // the real machine file, when the system file is elsewhere
  int rythme = 40;
  bool plein_ecran = false;
  int echelle = 0;
  std::optional<std::string> vols = {}, images = {}, adresse = {};
  bool verrouille = false;
  std::vector<std::string> erreurs = {};  // {S} the system file, {U} the user's
};

class Fichiers {
 public:
  Fichiers() : dossier_(fs::temp_directory_path() / ("vs-reglages-" + std::to_string(getpid()))) {
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
  }
  ~Fichiers() { fs::remove_all(dossier_); }
  std::string ecrire(const char* nom, const char* texte) {
    const fs::path chemin = dossier_ / nom;
    fs::remove_all(chemin);
    if (texte == Dossier) {
      fs::create_directories(chemin);
    } else if (texte) {
      std::ofstream(chemin, std::ios::binary) << texte;
    }
    return chemin.string();
  }

 private:
  fs::path dossier_;
};

std::string Remplir(std::string ligne, const std::string& s, const std::string& u) {
  for (const auto& [mot, par] : {std::pair<std::string, std::string>{"{S}", s}, {"{U}", u}})
    for (std::size_t at; (at = ligne.find(mot)) != std::string::npos;) ligne.replace(at, mot.size(), par);
  return ligne;
}

TEST(Reglages, CeQueDonnentLesFichiers) {
  const char* home_env = std::getenv("HOME");
  ASSERT_TRUE(home_env && *home_env);
  const std::string home = home_env;
  const std::string longue = "rythme = " + std::string(200, '1') + "\n";
  const std::string mauvaises =
      "debut = 1\n"  // 1: before any section
      "[voile-solaire]\n"
      "rythme = vite\n"           // 3
      "cette ligne n'est rien\n"  // 4
      "echelle = 2\n"
      "Echelle = 3\n"                               // 6: names are as written
      "plein_ecran = peut-être\n"                   // 7
      "dossier_vols = Documents/vols\n"             // 8: relative
      "adresse = https://exemple.fr/une adresse\n"  // 9
      "[ailleurs\n"                                 // 10
      "adresse = https://exemple.fr/" +
      std::string(50, 'x') + "\n"  // 11: 69 characters
      + longue +                   // 12
      "[autre]\n"
      "rythme = 10\n"  // 14
      "[voile-solaire]\n"
      "rythme = 60\n"
      "plein_ecran = \x1B[2J\n";  // 17: a control character shown escaped
  const Cas cas[] = {
      {.nom = "none", .systeme = nullptr, .utilisateur = nullptr, .verrou = nullptr},
      {.nom = "the machine's alone",
       .systeme = "# the room's settings\n[voile-solaire]\nrythme = 80\nplein_ecran = vrai\nechelle = 2\n"
                  "dossier_vols = /srv/vols/\ndossier_images = ~/Images\n"
                  "adresse = https://ecole.example/voile ; the school's own\n",
       .utilisateur = nullptr,
       .verrou = nullptr,
       .rythme = 80,
       .plein_ecran = true,
       .echelle = 2,
       .vols = "/srv/vols",
       .images = home + "/Images",
       .adresse = "https://ecole.example/voile"},
      {.nom = "the user's alone",
       .systeme = nullptr,
       .utilisateur = "[voile-solaire]\nrythme=0\nplein_ecran = Non\ndossier_images = ~\n",
       .verrou = nullptr,
       .rythme = 0,
       .images = home},
      {.nom = "both: the user's beats the machine's",
       .systeme = "[voile-solaire]\nrythme = 80\nechelle = 2\nplein_ecran = oui\n",
       .utilisateur = "[voile-solaire]\nrythme = 10\nplein_ecran = faux\n",
       .verrou = nullptr,
       .rythme = 10,
       .echelle = 2},
      {.nom = "edited elsewhere: a byte-order mark, CRLF, a key given twice",
       .systeme = "\xEF\xBB\xBF[voile-solaire]\r\nrythme = 80\r\n; a comment\r\nrythme = 120\r\n",
       .utilisateur = nullptr,
       .verrou = nullptr,
       .rythme = 120},
      {.nom = "bad lines, each named, the good ones taken",
       .systeme = nullptr,
       .utilisateur = nullptr,
       .verrou = nullptr,
       .rythme = 60,
       .echelle = 2,
       .erreurs = {"{U}, line 1: the setting 'debut' is outside the [voile-solaire] section",
                   "{U}, line 3: rythme takes a whole number from 0 to 100000, not 'vite'",
                   "{U}, line 4: neither a setting (name = value) nor a [section]",
                   "{U}, line 6: unknown setting 'Echelle'",
                   "{U}, line 7: plein_ecran takes vrai or faux, not 'peut-être'",
                   "{U}, line 8: dossier_vols takes a folder, as an absolute path or under ~/, not 'Documents/vols'",
                   "{U}, line 9: adresse takes at most 67 characters, letters, digits and :/._~%?=&+@!*'(),- only, "
                   "not 'https://exemple.fr/une adresse'",
                   "{U}, line 10: neither a setting (name = value) nor a [section]",
                   "{U}, line 11: adresse takes at most 67 characters, letters, digits and :/._~%?=&+@!*'(),- only, "
                   "not 'https://exemple.fr/" +
                       std::string(41, 'x') + "…'",
                   "{U}, line 12: longer than 198 characters",
                   "{U}, line 14: the setting 'rythme' is in the section [autre], not [voile-solaire]",
                   "{U}, line 17: plein_ecran takes vrai or faux, not '\\x1b[2J'"}},
      {.nom = "an unreadable machine file, the user's still read",
       .systeme = Dossier,
       .utilisateur = "[voile-solaire]\nechelle = 3\n",
       .verrou = nullptr,
       .echelle = 3,
       .erreurs = {"cannot read the settings file '{S}': Is a directory"}},
      {.nom = "the lock: the machine's pace, not the user's",
       .systeme = "[voile-solaire]\nrythme = 20\nverrouille = vrai\n",
       .utilisateur = "[voile-solaire]\nrythme = 90\nverrouille = faux\nechelle = 1\n",
       .verrou = nullptr,
       .rythme = 20,
       .echelle = 1,
       .verrouille = true,
       .erreurs = {"{U}, line 2: rythme is not taken: this machine is locked",
                   "{U}, line 3: verrouille is read from the machine's file only"}},
      {.nom = "the real machine file's lock holds with another system file",
       .systeme = "[voile-solaire]\nrythme = 5\nverrouille = faux\n",
       .utilisateur = nullptr,
       .verrou = "[voile-solaire]\nrythme = 300\nverrouille = vrai\nbogus\n",
       .rythme = 5,
       .verrouille = true},
      {.nom = "nor does the real file's faux lift the other's lock",
       .systeme = "[voile-solaire]\nverrouille = vrai\n",
       .utilisateur = nullptr,
       .verrou = "[voile-solaire]\nverrouille = faux\n",
       .verrouille = true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Fichiers f;
    const bool mauvaises_ici = std::string(c.nom).rfind("bad lines", 0) == 0;
    Fichiers_Reglages ou;
    ou.systeme = f.ecrire("systeme.conf", c.systeme);
    ou.utilisateur = f.ecrire("utilisateur.conf", mauvaises_ici ? mauvaises.c_str() : c.utilisateur);
    if (c.verrou) ou.verrou = f.ecrire("verrou.conf", c.verrou);
    const Reglages r = Lire_Reglages(ou);
    EXPECT_EQ(r.options.pace, c.rythme);
    EXPECT_EQ(r.options.fullscreen, c.plein_ecran);
    EXPECT_EQ(r.options.scale, c.echelle);
    EXPECT_EQ(r.dossier_vols, c.vols);
    EXPECT_EQ(r.dossier_images, c.images);
    EXPECT_EQ(r.adresse, c.adresse);
    EXPECT_EQ(r.verrouille, c.verrouille);
    std::vector<std::string> attendues;
    for (const std::string& e : c.erreurs) attendues.push_back(Remplir(e, ou.systeme, ou.utilisateur));
    EXPECT_EQ(r.erreurs, attendues);
  }
}

TEST(Reglages, LesFichiersDuPoste) {
  const auto garder = [](const char* nom) {
    const char* v = std::getenv(nom);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto remettre = [](const char* nom, const std::optional<std::string>& v) {
    if (v)
      setenv(nom, v->c_str(), 1);
    else
      unsetenv(nom);
  };
  const auto systeme = garder(Variable_Fichier_Systeme), config = garder("XDG_CONFIG_HOME"), home = garder("HOME");
  setenv("HOME", "/home/eleve", 1);
  unsetenv(Variable_Fichier_Systeme);
  unsetenv("XDG_CONFIG_HOME");
  Fichiers_Reglages f = Fichiers_Du_Poste();
  EXPECT_EQ(f.systeme, "/etc/voile-solaire.conf");
  EXPECT_EQ(f.verrou, "");
  EXPECT_EQ(f.utilisateur, "/home/eleve/.config/voile-solaire/voile-solaire.conf");
  // a relative one is no configuration folder
  setenv("XDG_CONFIG_HOME", "config", 1);
  EXPECT_EQ(Fichiers_Du_Poste().utilisateur, "/home/eleve/.config/voile-solaire/voile-solaire.conf");
  setenv("XDG_CONFIG_HOME", "/srv/config", 1);
  setenv(Variable_Fichier_Systeme, "/tmp/essai.conf", 1);
  f = Fichiers_Du_Poste();
  EXPECT_EQ(f.systeme, "/tmp/essai.conf");
  EXPECT_EQ(f.verrou, "/etc/voile-solaire.conf");
  EXPECT_EQ(f.utilisateur, "/srv/config/voile-solaire/voile-solaire.conf");
  remettre(Variable_Fichier_Systeme, systeme);
  remettre("XDG_CONFIG_HOME", config);
  remettre("HOME", home);
}

struct Lu {
  Options_Resultat r;
  std::string err, out;
};

Lu Lire(std::vector<const char*> argv, const Options& depart, bool verrouille) {
  argv.insert(argv.begin(), "voile-solaire");
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  Lu lu{Lire_Options(static_cast<int>(argv.size()), argv.data(), depart, verrouille), "", ""};
  lu.out = testing::internal::GetCapturedStdout();
  lu.err = testing::internal::GetCapturedStderr();
  return lu;
}

TEST(Reglages, LaLigneDeCommandeLesBat) {
  Options depart;
  depart.pace = 80;
  depart.scale = 2;
  depart.fullscreen = true;
  Lu lu = Lire({"--pace", "10"}, depart, false);
  ASSERT_FALSE(lu.r.sortie) << lu.err;
  EXPECT_EQ(lu.r.options.pace, 10);
  EXPECT_EQ(lu.r.options.scale, 2);
  EXPECT_TRUE(lu.r.options.fullscreen);
  lu = Lire({"--scale=1"}, depart, false);
  ASSERT_FALSE(lu.r.sortie) << lu.err;
  EXPECT_EQ(lu.r.options.pace, 80);
  EXPECT_EQ(lu.r.options.scale, 1);
}

TEST(Reglages, UnPosteVerrouille) {
  struct Refus {
    std::vector<const char*> argv;
    const char* option;
  };
  const Refus refus[] = {{{"--pace", "3"}, "--pace"},
                         {{"--keys", "esc"}, "--keys"},
                         {{"--keys-file", "t.touches"}, "--keys-file"},
                         {{"--replay=t.touches"}, "--replay"},
                         {{"--trace", "t.csv", "--keys", "esc"}, "--keys"}};
  for (const Refus& c : refus) {
    const Lu lu = Lire(c.argv, {}, true);
    ASSERT_TRUE(lu.r.sortie) << c.option;
    EXPECT_EQ(*lu.r.sortie, 2);
    EXPECT_EQ(lu.err,
              "voile-solaire: " + std::string(c.option) + " is refused: this machine is locked by its administrator\n");
  }
  for (const char* demande : {"--help", "--version"}) {
    const Lu lu = Lire({demande}, {}, true);
    ASSERT_TRUE(lu.r.sortie);
    EXPECT_EQ(*lu.r.sortie, 0) << demande;
    EXPECT_NE(lu.out, "");
    EXPECT_EQ(lu.err, "");
  }
  const Lu lu = Lire({"--trace", "t.csv", "--fullscreen", "--scale", "2"}, {}, true);
  EXPECT_FALSE(lu.r.sortie) << lu.err;
}

}  // namespace
