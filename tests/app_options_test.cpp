// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: every slip is one line naming it, status 2; a good line
// gives the options it spells.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

struct Lu {
  Options_Resultat r;
  std::string err, out;
};

Lu Lire(std::vector<const char*> argv) {
  argv.insert(argv.begin(), "voile-solaire");
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  Lu lu{Lire_Options(static_cast<int>(argv.size()), argv.data()), "", ""};
  lu.out = testing::internal::GetCapturedStdout();
  lu.err = testing::internal::GetCapturedStderr();
  return lu;
}

struct Glissade {
  std::vector<const char*> argv;
  std::string ligne;
};

TEST(LigneDeCommande, GlissadesRefuseesEnLesNommant) {
  const Glissade cas[] = {
      {{"--trace", "--headless"},
       "--trace needs a value, not the option '--headless' (--trace=--headless for a value that is an option's name)"},
      {{"--record", "-h"},
       "--record needs a value, not the option '-h' (--record=-h for a value that is an option's name)"},
      {{"--keys", "--help"},
       "--keys needs a value, not the option '--help' (--keys=--help for a value that is an option's name)"},
      // the other spellings of an option: one dash or three, an '=value' after it
      {{"--trace", "-headless"},
       "--trace needs a value, not the option '-headless' (--trace=-headless for a value that is an option's name)"},
      {{"--keys-file", "---record"},
       "--keys-file needs a value, not the option '---record' (--keys-file=---record for a value that is an option's "
       "name)"},
      {{"--record", "--trace=t.csv"},
       "--record needs a value, not the option '--trace=t.csv' (--record=--trace=t.csv for a value that is an option's "
       "name)"},
      {{"--trace"}, "--trace needs a value"},
      {{"--scale", "2.5"}, "--scale takes a whole number from 1 to 8, not '2.5'"},
      {{"--scale", "9"}, "--scale takes a whole number from 1 to 8, not '9'"},
      {{"--scale=0"}, "--scale takes a whole number from 1 to 8, not '0'"},
      {{"--scale", "--headless"}, "--scale takes a whole number from 1 to 8, not '--headless'"},
      {{"--pace", "1e3"}, "--pace takes a whole number from 0 to 100000, not '1e3'"},
      {{"--pace", "-1"}, "--pace takes a whole number from 0 to 100000, not '-1'"},
      {{"--pace", "100001"}, "--pace takes a whole number from 0 to 100000, not '100001'"},
      {{"--pace", ""}, "--pace takes a whole number from 0 to 100000, not ''"},
      {{"--trace", "a", "--trace", "b"}, "--trace is given twice"},
      {{"--headless", "--headless"}, "--headless is given twice"},
      {{"--headless=1"}, "--headless takes no value"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=3"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"extra"}, "unexpected argument 'extra'"},
      {{"--", "--headless"}, "unexpected argument '--'"},
      {{"--keys", "a", "--keys-file", "b"}, "--keys and --keys-file cannot be given together"},
      {{"--headless", "--replay", "vol.touches"},
       "--replay plays in a window and cannot be given with --headless (--keys-file reads the same file without one)"},
  };
  for (const Glissade& c : cas) {
    const Lu lu = Lire(c.argv);
    ASSERT_TRUE(lu.r.sortie) << c.ligne;
    EXPECT_EQ(*lu.r.sortie, 2) << c.ligne;
    EXPECT_EQ(lu.err, std::string("voile-solaire: ") + c.ligne + " (see --help)\n");
    EXPECT_EQ(lu.out, "");
  }
}

// What a message quotes of a person's text is one line, escaped and cut
// short: a newline, an escape sequence or a 3 000-character value in it
// would spoil the terminal or drown the message.
TEST(LigneDeCommande, CeQuUnMessageCiteEstEchappeEtBorne) {
  const std::string long_ = std::string(3000, 'k');
  const std::string debut = std::string(60, 'k') + "…";
  const std::string oubli = "--trace=\n" + long_;
  const Glissade cas[] = {
      {{"--pace", "1\n2"}, "--pace takes a whole number from 0 to 100000, not '1\\n2'"},
      {{"--scale", "\x1b[31m"}, "--scale takes a whole number from 1 to 8, not '\\x1b[31m'"},
      {{"--scale=\t3\r"}, "--scale takes a whole number from 1 to 8, not '\\t3\\r'"},
      {{"--bo\ngus"}, "unknown option '--bo\\ngus'"},
      {{"--\x1b]0;title\x07=1"}, "unknown option '--\\x1b]0;title\\x07'"},
      {{"stray\nline"}, "unexpected argument 'stray\\nline'"},
      {{"caf\xC3\xA9\xFF\xC3"}, "unexpected argument 'caf\xC3\xA9\\xff\\xc3'"},
      {{"\xE2\x80\xAEtxt.exe"}, "unexpected argument '\\u202etxt.exe'"},
      {{long_.c_str()}, "unexpected argument '" + debut + "'"},
      {{"--pace", long_.c_str()}, "--pace takes a whole number from 0 to 100000, not '" + debut + "'"},
      {{"--record", oubli.c_str()},
       "--record needs a value, not the option '--trace=\\n" + std::string(51, 'k') + "…' (--record=--trace=\\n" +
           std::string(51, 'k') + "… for a value that is an option's name)"},
  };
  for (const Glissade& c : cas) {
    const Lu lu = Lire(c.argv);
    ASSERT_TRUE(lu.r.sortie) << c.ligne;
    EXPECT_EQ(*lu.r.sortie, 2) << c.ligne;
    EXPECT_EQ(lu.err, std::string("voile-solaire: ") + c.ligne + " (see --help)\n");
  }
}

TEST(LigneDeCommande, ValeursQuiCommencentParUnTiret) {
  const Lu lu = Lire({"--trace=--x", "--record", "-", "--keys-file=-h", "--scale=8", "--pace", "100000"});
  ASSERT_FALSE(lu.r.sortie) << lu.err;
  EXPECT_EQ(lu.r.options.trace, "--x");
  EXPECT_EQ(lu.r.options.record, "-");
  EXPECT_EQ(lu.r.options.keys_file, "-h");
  EXPECT_EQ(lu.r.options.scale, 8);
  EXPECT_EQ(lu.r.options.pace, 100000);
  // a value that is no option's name needs no '=': the '-' key, a file
  // named -x.csv, a name that only starts like an option's
  struct Cas {
    std::vector<const char*> argv;
    std::optional<std::string> Options::*champ;
    const char* valeur;
  };
  const Cas cas[] = {
      {{"--keys", "-*7"}, &Options::keys, "-*7"},
      {{"--keys", "-"}, &Options::keys, "-"},
      {{"--keys", ""}, &Options::keys, ""},
      {{"--keys="}, &Options::keys, ""},
      {{"--trace", "-x.csv"}, &Options::trace, "-x.csv"},
      {{"--trace", "--"}, &Options::trace, "--"},
      {{"--record", "--traces"}, &Options::record, "--traces"},
      {{"--screenshot", "-h.png"}, &Options::screenshot, "-h.png"},
      {{"--shots", "-d=x"}, &Options::shots, "-d=x"},
      {{"--keys-file", "a=b"}, &Options::keys_file, "a=b"},
  };
  for (const Cas& c : cas) {
    const Lu v = Lire(c.argv);
    ASSERT_FALSE(v.r.sortie) << c.argv[0] << " " << v.err;
    EXPECT_EQ(v.r.options.*c.champ, c.valeur) << c.argv[0];
  }
}

TEST(LigneDeCommande, AideFinitParLesTouches) {
  for (const char* demande : {"--help", "-h"}) {
    const Lu lu = Lire({"--headless", demande, "--bogus"});
    ASSERT_TRUE(lu.r.sortie);
    EXPECT_EQ(*lu.r.sortie, 0);
    EXPECT_EQ(lu.err, "");
    const std::size_t touches = lu.out.rfind("\nKeys:");
    ASSERT_NE(touches, std::string::npos) << lu.out;
    for (const char* cle : {"Esc", "F11", "F12", "Ctrl+F11", "Pause", "Enter"})
      EXPECT_NE(lu.out.find(cle, touches), std::string::npos) << cle;
    for (const char* option : {"--scale", "--pace", "--headless", "--keys-file", "--shots", "--trace", "--record"})
      EXPECT_NE(lu.out.find(option), std::string::npos) << option;
  }
}

// --- the option table against what is written from it by hand ----------------

std::string Lire_Texte(const std::string& chemin) {
  std::ifstream f(std::string(VS_SOURCE_DIR) + "/" + chemin);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> Lignes(const std::string& texte) {
  std::vector<std::string> lignes;
  std::istringstream s(texte);
  for (std::string l; std::getline(s, l);) lignes.push_back(l);
  return lignes;
}

// A value's name in the French catalogue, as the French manual writes it.
std::string Traduit(const std::string& msgid) {
  const std::vector<std::string> po = Lignes(Lire_Texte("po/fr.po"));
  for (std::size_t i = 0; i + 1 < po.size(); ++i)
    if (po[i] == "msgid \"" + msgid + "\"" && po[i + 1].rfind("msgstr \"", 0) == 0)
      return po[i + 1].substr(8, po[i + 1].size() - 9);
  return "(" + msgid + " is not in po/fr.po)";
}

// Each option as a manual page names it: "-h, --help", "--scale N".
std::vector<std::string> Options_De_La_Table(bool francais) {
  std::vector<std::string> noms;
  for (const Definition_Option& d : Table_Options) {
    std::string nom = d.court ? std::string(d.court) + ", " + d.nom : d.nom;
    if (d.valeur) nom += " " + (francais ? Traduit(d.valeur) : std::string(d.valeur));
    noms.push_back(nom);
  }
  return noms;
}

// The tag of every .TP in the OPTIONS section, its fonts and escapes taken
// off: '.BI \\-\\-scale " N"' is "--scale N".
std::vector<std::string> Options_Du_Manuel(const std::string& page) {
  const std::vector<std::string> lignes = Lignes(Lire_Texte(page));
  std::vector<std::string> noms;
  bool dedans = false;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    if (lignes[i].rfind(".SH", 0) == 0) dedans = lignes[i] == ".SH OPTIONS";
    if (!dedans || lignes[i] != ".TP" || i + 1 == lignes.size()) continue;
    const std::string& tag = lignes[i + 1];
    std::string nom;
    bool cite = false;
    for (std::size_t k = tag.find(' ') + 1; k > 0 && k < tag.size(); ++k) {
      const char c = tag[k];
      if (c == '"')
        cite = !cite;
      else if (c == '\\' && k + 1 < tag.size() && tag[k + 1] == '-')
        nom += '-', ++k;
      else if (c != ' ' || cite)
        nom += c;
    }
    noms.push_back(nom);
  }
  return noms;
}

TEST(TableDesOptions, LesPagesDeManuelListentSesOptions) {
  EXPECT_EQ(Options_Du_Manuel("data/man/voile-solaire.6"), Options_De_La_Table(false));
  EXPECT_EQ(Options_Du_Manuel("data/man/voile-solaire.fr.6"), Options_De_La_Table(true));
}

// The options' first column ("  --scale N", "  --help, --version"), in order.
std::vector<std::string> Premiere_Colonne(const std::vector<std::string>& lignes) {
  std::vector<std::string> colonne;
  for (const std::string& l : lignes)
    if (l.rfind("  -", 0) == 0) colonne.push_back(l.substr(0, l.find("  ", 2)));
  return colonne;
}

TEST(TableDesOptions, LeReadmeMontreLesOptionsDeLAide) {
  const std::vector<std::string> readme = Lignes(Lire_Texte("README.md"));
  std::vector<std::string> bloc;
  bool dedans = false;
  for (std::size_t i = 0; i < readme.size(); ++i) {
    if (readme[i] == "voile-solaire [OPTIONS]" && i > 0 && readme[i - 1] == "```")
      dedans = true;
    else if (readme[i] == "```")
      dedans = false;
    if (dedans) bloc.push_back(readme[i]);
  }
  const Lu aide = Lire({"--help"});
  const std::vector<std::string> options = Premiere_Colonne(Lignes(aide.out));
  ASSERT_FALSE(options.empty()) << aide.out;
  EXPECT_EQ(Premiere_Colonne(bloc), options);
  // and the help names every option: "--help, --version" is two
  std::string noms = " ";
  for (std::string entree : options) {
    for (std::size_t virgule; (virgule = entree.find(", ")) != std::string::npos;) entree.replace(virgule, 2, " ");
    noms += entree.substr(2) + " ";
  }
  for (const Definition_Option& d : Table_Options)
    EXPECT_NE(noms.find(std::string(" ") + d.nom + " "), std::string::npos) << d.nom << " in" << noms;
}

TEST(TableDesOptions, LaPageLitLesOptionsQueSonAdresseDonne) {
  // every row: its sample spelling is read exactly when the page may give it
  for (const Definition_Option& d : Table_Options) {
    std::string argument = d.nom;
    if (d.genre == Genre::Nombre) argument += "=" + std::to_string(d.max);
    if (d.genre == Genre::Texte) argument += "=x";
    const char* argv[] = {"voile-solaire", argument.c_str()};
    Options o;
    int refuse = 0;
    EXPECT_EQ(Lire_Options_Page(2, argv, o, refuse), d.page) << argument;
  }
  struct Cas {
    std::vector<const char*> argv;
    int refuse;  // 0: read
  };
  const Cas cas[] = {
      {{"--pace=200", "--keys=intro right*27", "--trace=t.csv", "--record=r"}, 0},
      {{"--keys="}, 0},
      {{"--pace=100001"}, 1},
      {{"--pace=1e3"}, 1},
      {{"--pace"}, 1},
      {{"--keys"}, 1},
      {{"--trace=t", "--scale=2"}, 2},
      {{"--headless"}, 1},
      {{"--bogus=1"}, 1},
      {{"pace=3"}, 1},
      {{"-h"}, 1},
      {{"--keys=a", "--replay=b"}, 2},
      {{"--replay=b", "--keys-file=a"}, 2},
  };
  for (const Cas& c : cas) {
    std::vector<const char*> argv = c.argv;
    argv.insert(argv.begin(), "voile-solaire");
    Options o;
    int refuse = 0;
    const bool lu = Lire_Options_Page(static_cast<int>(argv.size()), argv.data(), o, refuse);
    EXPECT_EQ(lu ? 0 : refuse, c.refuse) << c.argv[0];
    if (c.refuse == 0 && std::string(c.argv[0]) == "--pace=200") {
      EXPECT_EQ(o.pace, 200);
      EXPECT_EQ(o.keys, "intro right*27");
      EXPECT_EQ(o.trace, "t.csv");
      EXPECT_EQ(o.record, "r");
    }
  }
}

}  // namespace
