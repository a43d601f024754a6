// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/output_file.h"
#include "platform/i18n.h"

using platform::shown_value;
using platform::tr;
using platform::trf;

namespace {

struct Erreur {
  std::string message;
  bool verrou = false;  // told as it is: --help has nothing to add
};

// Whether an argument where a value belongs is one of the options, with one
// dash or more and perhaps "=value" (--trace --headless, --keys -h,
// --record -trace=t.csv): a value forgotten there, not a value that starts
// with '-' (--keys -*7, --trace -x.csv).
bool Est_Une_Option(std::string_view a) {
  const std::size_t debut = a.find_first_not_of('-');
  if (debut == 0 || debut == std::string_view::npos) return false;
  const std::string_view nom = a.substr(debut, a.find('=', debut) - debut);
  for (const Definition_Option& d : Table_Options)
    if (nom == std::string_view(d.nom).substr(2) || (d.court && nom == std::string_view(d.court).substr(1)))
      return true;
  return false;
}

// Reads argv and says what is wrong with it; the arguments as the parser is
// to take them, a value always after its option's '=' (or on its own when
// empty), so that a value that starts with '-' is no option to it.
// verrouille: the rows marked verrouillee are refused.
std::vector<std::string> Verifier(int argc, const char* const* argv, bool verrouille) {
  std::vector<std::string> lus;
  std::string vus = " ";
  const auto vu = [&](std::string_view nom) { return Parmi(vus, nom); };
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a.size() < 2 || a[0] != '-' || a == "--") throw Erreur{trf("unexpected argument '%s'", {shown_value(a)})};
    const std::size_t egal = a.find('=');
    const std::string_view nom = a.substr(0, egal);
    const Definition_Option* d = a.substr(0, 2) == "--" ? Trouver_Option(nom) : Trouver_Option(a);
    if (!d) throw Erreur{trf("unknown option '%s'", {shown_value(nom)})};
    if (verrouille && d->verrouillee)
      throw Erreur{trf("%s is refused: this machine is locked by its administrator", {d->nom}), true};
    if (vu(d->nom)) throw Erreur{trf("%s is given twice", {d->nom})};
    vus += std::string(d->nom) + " ";
    if (!Prend_Valeur(*d)) {
      if (egal != std::string_view::npos) throw Erreur{trf("%s takes no value", {d->nom})};
      lus.emplace_back(d->nom);
      continue;
    }
    std::string_view valeur;
    const bool collee = egal != std::string_view::npos;
    if (collee) {
      valeur = a.substr(egal + 1);
    } else {
      if (i + 1 == argc) throw Erreur{trf("%s needs a value", {d->nom})};
      valeur = argv[++i];
    }
    if (d->genre == Genre::Nombre) {
      int n = 0;
      if (!Entier(valeur, d->min, d->max, n))
        throw Erreur{trf("%s takes a whole number from %s to %s, not '%s'",
                         {d->nom, std::to_string(d->min), std::to_string(d->max), shown_value(valeur)})};
    } else if (!collee && Est_Une_Option(valeur)) {
      // such a name is still a value when given with '='
      const std::string montre = shown_value(valeur);
      throw Erreur{trf("%s needs a value, not the option '%s' (%s=%s for a value that is an option's name)",
                       {d->nom, montre, d->nom, montre})};
    }
    if (valeur.empty()) {
      lus.emplace_back(d->nom);
      lus.emplace_back();
    } else {
      lus.push_back(std::string(d->nom) + "=" + std::string(valeur));
    }
  }
  if (const char* exclues = Options_Exclues(vu)) throw Erreur{tr(exclues)};
  return lus;
}

// Where an option's help begins, and the least space before it.
constexpr std::size_t Colonne_Aide = 21;
constexpr std::size_t Marge_Aide = 2;

std::string Ligne_Aide(const Definition_Option& d) {
  std::string ligne = std::string("  ") + d.nom;
  if (d.valeur) ligne += std::string(" ") + tr(d.valeur);
  ligne.append(ligne.size() + Marge_Aide > Colonne_Aide ? Marge_Aide : Colonne_Aide - ligne.size(), ' ');
  const std::string texte =
      d.genre == Genre::Nombre ? trf(d.aide, {std::to_string(d.min), std::to_string(d.max)}) : std::string(tr(d.aide));
  for (char c : texte) {
    ligne += c;
    if (c == '\n') ligne.append(Colonne_Aide, ' ');
  }
  return ligne + "\n";
}

void Aide() {
  std::string aide =
      tr("Voile Solaire: solar-sail navigation between the Earth, the Moon and the Sun.\n"
         "\n"
         "Usage: voile-solaire [OPTIONS]\n"
         "  (none)             open a window and run the simulation\n");
  std::string sans_aide;
  for (const Definition_Option& d : Table_Options) {
    if (d.aide)
      aide += Ligne_Aide(d);
    else
      sans_aide += std::string(sans_aide.empty() ? "  " : ", ") + d.nom;
  }
  aide += sans_aide + "\n";
  aide +=
      tr("\n"
         "A value follows its option, or an '=' after it (--trace t.csv, --trace=t.csv). It may\n"
         "begin with '-' (--keys '-*7', --trace -x.csv), unless it is one of the options\n"
         "(--trace --headless is a value forgotten): give that one after '=' (--trace=--headless).\n");
  aide +=
      tr("\n"
         "Exit status: 0 after any orderly end; 1 when no display can be set up; 2 for a bad command\n"
         "line, key script or output file, before anything runs or is written; 3 when an output\n"
         "could not be completely written (the others are still completed).\n"
         "\n"
         "Keys: any key passes a presentation screen; at the Moon's phase, Right moves the Moon six\n"
         "hours on and Enter departs; in manual flight, Left and Right turn the sail 10 degrees and\n"
         "Enter, Space or Up flies one step; Esc ends. In the window: Alt+Enter or F11 fullscreen,\n"
         "F12 screenshot, Ctrl+S saves the flight, Ctrl+F11 / Ctrl+F12 halve / double the pace,\n"
         "Pause pauses.\n");
  std::fputs(aide.c_str(), stdout);
}

// What --help or --version wrote, on its way: a full or broken standard
// output is a write that failed.
int Sortie_Ecrite() {
  if (std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "voile-solaire: %s\n",
               trf("cannot write to standard output: %s", {std::strerror(errno)}).c_str());
  return 3;
}

}  // namespace

Options_Resultat Lire_Options(int argc, const char* const* argv, const Options& depart, bool verrouille) {
  Options_Resultat r;
  r.options = depart;
  for (int i = 1; i < argc; ++i) {
    const Definition_Option* d = Trouver_Option(argv[i]);
    if (d && d->genre == Genre::Aide) {
      Aide();
      r.sortie = Sortie_Ecrite();
      return r;
    }
    if (d && d->genre == Genre::Version) {
      std::printf("voile-solaire %s\n%s", VS_VERSION,
                  tr("Copyright 2026 the Voile Solaire developers.\n"
                     "Licence GPL-3.0-or-later: the GNU General Public License, version 3 or later\n"
                     "<https://www.gnu.org/licenses/gpl-3.0.html>. This is free software: you may\n"
                     "copy it, change it and pass it on under that licence. There is NO WARRANTY,\n"
                     "to the extent permitted by law.\n"));
      r.sortie = Sortie_Ecrite();
      return r;
    }
    // a value is no request for help: "--keys --help" is a slip, told below
    if (d && Prend_Valeur(*d)) ++i;
  }
  std::vector<std::string> lus;
  try {
    lus = Verifier(argc, argv, verrouille);
  } catch (const Erreur& e) {
    const std::string ligne = e.verrou ? e.message : trf("%s (see --help)", {e.message});
    std::fprintf(stderr, "voile-solaire: %s\n", ligne.c_str());
    r.sortie = 2;
    return r;
  }
  // The line is known good: the parser only hands the values over.
  CLI::App app{"", "voile-solaire"};
  app.set_help_flag();
  Options& o = r.options;
  for (const Definition_Option& d : Table_Options) {
    switch (d.genre) {
      case Genre::Drapeau: app.add_flag(d.nom, o.*d.drapeau); break;
      case Genre::Nombre: app.add_option(d.nom, o.*d.nombre); break;
      case Genre::Texte: app.add_option(d.nom, o.*d.texte); break;
      case Genre::Aide:
      case Genre::Version: break;
    }
  }
  try {
    // the parser takes its arguments from the last
    app.parse(std::vector<std::string>(lus.rbegin(), lus.rend()));
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "voile-solaire: %s\n",
                 trf("bad command line: %s (see --help)", {shown_value(e.what())}).c_str());
    r.sortie = 2;
  }
  return r;
}
