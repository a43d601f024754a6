// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line. Every option is one row of Table_Options: the native
// parser, the page's reading, --help, the outputs' checks and messages, and
// the test that holds the manual pages and the README to it all read the
// rows, so that an option is added in one place. Nothing here brings the
// command-line parser or the streams, which the page does without.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct Options {
  int scale = 0;  // 0: chosen from the desktop
  bool fullscreen = false;
  int pace = 40;
  bool headless = false;
  std::optional<std::string> keys;
  std::optional<std::string> keys_file;
  std::optional<std::string> replay;  // a key file replayed at a pace to watch
  std::optional<std::string> screenshot;
  std::optional<std::string> shots;
  std::optional<std::string> trace;
  std::optional<std::string> record;
  std::optional<std::string> eleve;  // the pupil's name, at the start of the window's saved files
};

struct Options_Resultat {
  Options options;
  std::optional<int> sortie;  // set when the program must stop now (help, version, error)
};

// Parses argv over depart (what the settings files gave); on --help/--version
// prints to stdout and asks for status 0, on an error prints one line to
// stderr and asks for status 2. verrouille: the machine is locked, and the
// rows marked verrouillee are refused.
Options_Resultat Lire_Options(int argc, const char* const* argv, const Options& depart = {}, bool verrouille = false);

// Marks a text for the catalogue where it is written; tr translates it where
// it is shown.
constexpr const char* A_Traduire(const char* texte) { return texte; }

enum class Genre { Drapeau, Nombre, Texte, Aide, Version };

// How an output is checked before the run and written during it.
enum class Ecriture {
  Aucune,    // not an output
  Entiere,   // one file written whole when the program ends, beside it then renamed
  En_Place,  // a stream written as the run goes ("-": standard output)
  Dossier,   // a folder of numbered files written whole
};

struct Definition_Option {
  const char* nom;
  const char* court = nullptr;  // the same option in one letter
  Genre genre = Genre::Drapeau;
  int min = 0, max = 0;          // a number's range
  const char* valeur = nullptr;  // what the help and the manual call the value
  // The help's line, "%s" the range of a number; none for the options told
  // together on the help's last line. A '\n' goes on under the help column.
  const char* aide = nullptr;
  bool page = false;  // the page may hand it over (from its address or its own buttons)
  // The options it cannot be given with, separated by spaces, and the line
  // that says so.
  const char* exclues = nullptr;
  const char* exclues_message = nullptr;
  // Refused on a machine its administrator has locked: what would let a
  // pupil change the pace or play keys other than their own.
  bool verrouillee = false;
  bool Options::*drapeau = nullptr;
  int Options::*nombre = nullptr;
  std::optional<std::string> Options::*texte = nullptr;
  // An output: how it is written, the end its name must have, and its lines
  // when it cannot be: "%s" the path then the reason; for standard output
  // the reason alone; for a folder, one of its files then the reason.
  Ecriture ecriture = Ecriture::Aucune;
  const char* fin = nullptr;
  const char* fin_message = nullptr;
  const char* echec = nullptr;
  const char* echec_sortie_standard = nullptr;
  const char* echec_fichier = nullptr;
};

inline constexpr Definition_Option Table_Options[] = {
    {.nom = "--scale",
     .genre = Genre::Nombre,
     .min = 1,
     .max = 8,
     .valeur = A_Traduire("N"),
     .aide = A_Traduire("window scale, whole number %s to %s; default: the largest that fits, at most 3"),
     .nombre = &Options::scale},
    {.nom = "--fullscreen",
     .aide = A_Traduire("start fullscreen; Alt+Enter or F11 toggles"),
     .drapeau = &Options::fullscreen},
    {.nom = "--pace",
     .genre = Genre::Nombre,
     .min = 0,
     .max = 100000,
     .valeur = A_Traduire("N"),
     .aide = A_Traduire("automatic-phase flight steps per second in a window, %s to %s;\n"
                        "default 40; 0 = unpaced"),
     .page = true,
     .verrouillee = true,
     .nombre = &Options::pace},
    // A replay is paced for a person to watch: without a window nobody does.
    {.nom = "--headless",
     .aide = A_Traduire("no window and no pacing; keys come only from --keys / --keys-file"),
     .exclues = "--replay",
     .exclues_message = A_Traduire("--replay plays in a window and cannot be given with --headless "
                                   "(--keys-file reads the same file without one)"),
     .drapeau = &Options::headless},
    {.nom = "--keys",
     .genre = Genre::Texte,
     .valeur = A_Traduire("SCRIPT"),
     .aide = A_Traduire("keys typed, as a key script (with a window: before the keyboard)"),
     .page = true,
     .verrouillee = true,
     .texte = &Options::keys},
    {.nom = "--keys-file",
     .genre = Genre::Texte,
     .valeur = A_Traduire("FILE"),
     .aide = A_Traduire("the same, read from FILE ('-' for standard input)"),
     .page = true,
     .exclues = "--keys",
     .exclues_message = A_Traduire("--keys and --keys-file cannot be given together"),
     .verrouillee = true,
     .texte = &Options::keys_file},
    {.nom = "--replay",
     .genre = Genre::Texte,
     .valeur = A_Traduire("FILE"),
     .aide = A_Traduire("replay a key file (as --record writes) at a pace to watch, then the keyboard"),
     .page = true,
     .exclues = "--keys --keys-file",
     .exclues_message = A_Traduire("--replay cannot be given with --keys or --keys-file"),
     .verrouillee = true,
     .texte = &Options::replay},
    {.nom = "--screenshot",
     .genre = Genre::Texte,
     .valeur = A_Traduire("FILE"),
     .aide = A_Traduire("write the screen as PNG when the program ends; FILE ends in .png"),
     .page = true,
     .texte = &Options::screenshot,
     .ecriture = Ecriture::Entiere,
     .fin = ".png",
     .fin_message = A_Traduire("the screenshot name '%s' does not end in .png"),
     .echec = A_Traduire("cannot write screenshot '%s': %s")},
    {.nom = "--shots",
     .genre = Genre::Texte,
     .valeur = A_Traduire("DIR"),
     .aide = A_Traduire("write the screen as PNG at every blocking key wait: DIR/0001.png, ..."),
     .texte = &Options::shots,
     .ecriture = Ecriture::Dossier,
     .echec = A_Traduire("cannot write shots into '%s': %s"),
     .echec_fichier = A_Traduire("cannot write shot '%s': %s")},
    {.nom = "--trace",
     .genre = Genre::Texte,
     .valeur = A_Traduire("FILE"),
     .aide = A_Traduire("write one CSV row per flight step ('-' for standard output)"),
     .page = true,
     .texte = &Options::trace,
     .ecriture = Ecriture::En_Place,
     .echec = A_Traduire("cannot write trace '%s': %s"),
     .echec_sortie_standard = A_Traduire("cannot write trace to standard output: %s")},
    {.nom = "--record",
     .genre = Genre::Texte,
     .valeur = A_Traduire("FILE"),
     .aide = A_Traduire("write every key code read, as a key script that --keys-file replays"),
     .page = true,
     .texte = &Options::record,
     .ecriture = Ecriture::En_Place,
     .echec = A_Traduire("cannot write key record '%s': %s"),
     .echec_sortie_standard = A_Traduire("cannot write key record to standard output: %s")},
    {.nom = "--eleve",
     .genre = Genre::Texte,
     .valeur = A_Traduire("NAME"),
     .aide = A_Traduire("the pupil's or group's name, at the start of the files F12 and Ctrl+S save"),
     .texte = &Options::eleve},
    {.nom = "--help", .court = "-h", .genre = Genre::Aide},
    {.nom = "--version", .genre = Genre::Version},
};

// Each row's field is the one its kind fills, and each output can tell its
// failures: a slip here would be found only by the run that meets it.
consteval bool Table_Coherente() {
  for (const Definition_Option& d : Table_Options) {
    const bool champ = d.genre == Genre::Drapeau  ? d.drapeau && !d.nombre && !d.texte
                       : d.genre == Genre::Nombre ? d.nombre && !d.drapeau && !d.texte && d.min <= d.max
                       : d.genre == Genre::Texte  ? d.texte && !d.drapeau && !d.nombre
                                                  : !d.drapeau && !d.nombre && !d.texte;
    if (!champ || (d.exclues && !d.exclues_message) || (d.fin && !d.fin_message)) return false;
    if (d.ecriture != Ecriture::Aucune && (!d.texte || !d.echec)) return false;
    if (d.ecriture == Ecriture::Dossier && !d.echec_fichier) return false;
  }
  return true;
}
static_assert(Table_Coherente());

// The row of a name as written, long or short.
constexpr const Definition_Option* Trouver_Option(std::string_view nom) {
  for (const Definition_Option& d : Table_Options)
    if (nom == d.nom || (d.court && nom == d.court)) return &d;
  return nullptr;
}

// The row of an option the program itself names: a wrong name does not build.
consteval const Definition_Option& Option(std::string_view nom) { return *Trouver_Option(nom); }

inline bool Prend_Valeur(const Definition_Option& d) { return d.genre == Genre::Nombre || d.genre == Genre::Texte; }

// Digits only, so that "1e3", "+5" or " 5" are refused as a person means them.
inline bool Entier(std::string_view s, int min, int max, int& n) {
  if (s.empty() || s.size() > 7) return false;
  n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return n >= min && n <= max;
}

// The value handed to its field; false for a number out of its range.
inline bool Donner(const Definition_Option& d, std::string_view valeur, Options& o) {
  switch (d.genre) {
    case Genre::Nombre: return Entier(valeur, d.min, d.max, o.*d.nombre);
    case Genre::Texte: o.*d.texte = std::string(valeur); return true;
    case Genre::Drapeau: o.*d.drapeau = true; return true;
    case Genre::Aide:
    case Genre::Version: return true;
  }
  return false;
}

// Whether the space-separated names hold nom.
inline bool Parmi(std::string_view noms, std::string_view nom) {
  while (!noms.empty()) {
    const std::size_t espace = noms.find(' ');
    if (noms.substr(0, espace) == nom) return true;
    if (espace == std::string_view::npos) break;
    noms.remove_prefix(espace + 1);
  }
  return false;
}

// The line of the first two options given that cannot go together, in the
// table's order; null when there are none. donnee(name) tells a given one.
template <typename Donnee>
const char* Options_Exclues(const Donnee& donnee) {
  for (const Definition_Option& d : Table_Options) {
    if (!d.exclues || !donnee(d.nom)) continue;
    for (const Definition_Option& autre : Table_Options)
      if (Parmi(d.exclues, autre.nom) && donnee(autre.nom)) return d.exclues_message;
  }
  return nullptr;
}

// The page's arguments, "--name=value" (or "--name" for a flag), each of an
// option its address may give. False at the first it does not understand.
inline bool Lire_Options_Page(int argc, const char* const* argv, Options& o, int& refuse) {
  std::string donnees = " ";
  for (int i = 1; i < argc; ++i) {
    refuse = i;
    const std::string_view a = argv[i];
    const std::size_t egal = a.find('=');
    const Definition_Option* d = a.substr(0, 2) == "--" ? Trouver_Option(a.substr(0, egal)) : nullptr;
    if (!d || !d->page || (egal != std::string_view::npos) != Prend_Valeur(*d)) return false;
    if (!Donner(*d, egal == std::string_view::npos ? "" : a.substr(egal + 1), o)) return false;
    donnees += std::string(d->nom) + " ";
    if (Options_Exclues([&](std::string_view nom) { return Parmi(donnees, nom); })) return false;
  }
  return true;
}
