// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings of a machine and of its users, read before the command line:
// the system file, then the user's, a setting in a later one beating the
// same in an earlier one; the command line beats both. INI files with one
// [voile-solaire] section, read by inih. A bad line is told and passed
// over, so that one slip of an administrator does not stop a room.
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"

// Where the files are looked for.
struct Fichiers_Reglages {
  std::string systeme;      // the machine's settings
  std::string utilisateur;  // the user's; empty for none
  // Read for verrouille alone when systeme is somewhere else, so that
  // pointing the environment at another file lifts no lock; empty for none.
  std::string verrou;
};

// The machine's file, unless the environment names another one (for tests
// and packagers); the user's under $XDG_CONFIG_HOME, else ~/.config.
inline constexpr const char* Fichier_Systeme = "/etc/voile-solaire.conf";
inline constexpr const char* Variable_Fichier_Systeme = "VOILE_SOLAIRE_SYSTEM_CONF";
Fichiers_Reglages Fichiers_Du_Poste();

struct Reglages {
  Options options;                            // the pace, fullscreen and scale they give, over the defaults
  std::optional<std::string> dossier_vols;    // where Ctrl+S saves
  std::optional<std::string> dossier_images;  // where F12 saves
  std::optional<std::string> adresse;         // the closing screen's web address
  bool verrouille = false;
  // One line for each bad line or file that could not be read, as it is to
  // be shown after "voile-solaire: ".
  std::vector<std::string> erreurs;
};

Reglages Lire_Reglages(const Fichiers_Reglages& fichiers);

// Whether an address fits the closing screen's line and is plain URL
// characters, as the build's own is held to.
bool Adresse_Valide(const std::string& adresse);
