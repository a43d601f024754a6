#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/i18n.h"

using platform::tr;
using platform::trf;

namespace {

enum class Genre { Drapeau, Texte, Nombre };

struct Definition {
  const char* nom;
  Genre genre;
  int min = 0, max = 0;  // a number's range
};

// Every option the command line knows, so that a slip is told before any
// value is taken.
constexpr Definition kOptions[] = {
    {"--scale", Genre::Nombre, 1, 8},      {"--fullscreen", Genre::Drapeau}, {"--pace", Genre::Nombre, 0, 100000},
    {"--headless", Genre::Drapeau},        {"--keys", Genre::Texte},         {"--keys-file", Genre::Texte},
    {"--screenshot", Genre::Texte},        {"--shots", Genre::Texte},        {"--trace", Genre::Texte},
    {"--record", Genre::Texte},            {"--help", Genre::Drapeau},       {"-h", Genre::Drapeau},
    {"--version", Genre::Drapeau},         {"--replay", Genre::Texte},
};

const Definition* Trouver(std::string_view nom) {
  for (const Definition& d : kOptions)
    if (nom == d.nom) return &d;
  return nullptr;
}

bool Entier(std::string_view s, int min, int max, int& n) {
  if (s.empty() || s.size() > 7) return false;
  n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return n >= min && n <= max;
}

struct Erreur {
  std::string message;
};

// Reads argv the way the parser will, and says what is wrong with it.
void Verifier(int argc, const char* const* argv) {
  std::string vus;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a.size() < 2 || a[0] != '-' || a == "--") throw Erreur{trf("unexpected argument '%s'", {a})};
    const std::size_t egal = a.find('=');
    const std::string_view nom = a.substr(0, egal);
    const Definition* d = a.substr(0, 2) == "--" ? Trouver(nom) : Trouver(a);
    if (!d) throw Erreur{trf("unknown option '%s'", {nom})};
    if (vus.find(std::string(" ") + d->nom + " ") != std::string::npos)
      throw Erreur{trf("%s is given twice", {d->nom})};
    vus += std::string(" ") + d->nom + " ";
    if (d->genre == Genre::Drapeau) {
      if (egal != std::string_view::npos) throw Erreur{trf("%s takes no value", {d->nom})};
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
                         {d->nom, std::to_string(d->min), std::to_string(d->max), valeur})};
      continue;
    }
    // An option where a value belongs is a slip; a name that starts with
    // '-' is still given with '='.
    if (!collee && valeur.size() > 1 && valeur[0] == '-')
      throw Erreur{trf("%s needs a value, not the option '%s' (%s=%s for a value that starts with '-')",
                       {d->nom, valeur, d->nom, valeur})};
  }
  if (vus.find(" --keys ") != std::string::npos && vus.find(" --keys-file ") != std::string::npos)
    throw Erreur{tr("--keys and --keys-file cannot be given together")};
  if (vus.find(" --replay ") != std::string::npos &&
      (vus.find(" --keys ") != std::string::npos || vus.find(" --keys-file ") != std::string::npos))
    throw Erreur{tr("--replay cannot be given with --keys or --keys-file")};
}

void Aide() {
  std::fputs(tr("Voile Solaire: solar-sail navigation between the Earth, the Moon and the Sun.\n"
                "\n"
                "Usage: voile-solaire [OPTIONS]\n"
                "  (none)             open a window and run the simulation\n"
                "  --scale N          window scale, whole number 1 to 8; default: the largest that fits, at most 3\n"
                "  --fullscreen       start fullscreen; Alt+Enter or F11 toggles\n"
                "  --pace N           automatic-phase flight steps per second in a window, 0 to 100000;\n"
                "                     default 40; 0 = unpaced\n"
                "  --headless         no window and no pacing; keys come only from --keys / --keys-file\n"
                "  --keys SCRIPT      keys typed, as a key script (with a window: before the keyboard)\n"
                "  --keys-file FILE   the same, read from FILE ('-' for standard input)\n"
                "  --replay FILE      replay a key file (as --record writes) at a pace to watch, then the keyboard\n"
                "  --screenshot FILE  write the screen as PNG when the program ends; FILE ends in .png\n"
                "  --shots DIR        write the screen as PNG at every blocking key wait: DIR/0001.png, ...\n"
                "  --trace FILE       write one CSV row per flight step ('-' for standard output)\n"
                "  --record FILE      write every key code read, as a key script that --keys-file replays\n"
                "  --help, --version\n"
                "\n"
                "Exit status: 0 after any orderly end; 1 when no display can be set up; 2 for a bad command\n"
                "line, key script or output file, before anything runs or is written; 3 when an output\n"
                "could not be completely written (the others are still completed).\n"
                "\n"
                "Keys: any key passes a presentation screen; at the Moon's phase, Right moves the Moon six\n"
                "hours on and Enter departs; in manual flight, Left and Right turn the sail 10 degrees and\n"
                "Enter, Space or Up flies one step; Esc ends. In the window: Alt+Enter or F11 fullscreen,\n"
                "F12 screenshot, Ctrl+S saves the flight, Ctrl+F11 / Ctrl+F12 halve / double the pace,\n"
                "Pause pauses.\n"),
             stdout);
}

}  // namespace

Options_Resultat Lire_Options(int argc, const char* const* argv) {
  Options_Resultat r;
  Options& o = r.options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      Aide();
      r.sortie = 0;
      return r;
    }
    if (a == "--version") {
      std::printf("voile-solaire %s\n%s", VS_VERSION,
                  tr("Copyright 2026 the Voile Solaire developers.\n"
                     "Licence GPL-3.0-or-later: the GNU General Public License, version 3 or later\n"
                     "<https://www.gnu.org/licenses/gpl-3.0.html>. This is free software: you may\n"
                     "copy it, change it and pass it on under that licence. There is NO WARRANTY,\n"
                     "to the extent permitted by law.\n"));
      r.sortie = 0;
      return r;
    }
    // a value is no request for help: "--keys --help" is a slip, told below
    if (const Definition* d = Trouver(a); d && d->genre != Genre::Drapeau) ++i;
  }
  try {
    Verifier(argc, argv);
  } catch (const Erreur& e) {
    std::fprintf(stderr, "voile-solaire: %s\n", trf("%s (see --help)", {e.message}).c_str());
    r.sortie = 2;
    return r;
  }
  // The line is known good: the parser only hands the values over.
  CLI::App app{"", "voile-solaire"};
  app.set_help_flag();
  app.add_option("--scale", o.scale);
  app.add_flag("--fullscreen", o.fullscreen);
  app.add_option("--pace", o.pace);
  app.add_flag("--headless", o.headless);
  app.add_option("--keys", o.keys);
  app.add_option("--keys-file", o.keys_file);
  app.add_option("--replay", o.replay);
  app.add_option("--screenshot", o.screenshot);
  app.add_option("--shots", o.shots);
  app.add_option("--trace", o.trace);
  app.add_option("--record", o.record);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    if (const auto nl = what.find('\n'); nl != std::string::npos) what.resize(nl);
    std::fprintf(stderr, "voile-solaire: %s\n", trf("bad command line: %s (see --help)", {what}).c_str());
    r.sortie = 2;
  }
  return r;
}
