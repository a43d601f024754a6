// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reglages.h"

#include <fcntl.h>
#include <ini.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

#include "platform/files/output_file.h"
#include "platform/i18n.h"

using platform::shown_path;
using platform::shown_value;
using platform::tr;
using platform::trf;

namespace {

constexpr const char* Section = "voile-solaire";
// An administrator's file is a few lines; past this it is something else.
constexpr std::size_t Taille_Max = std::size_t{1} << 20;
// inih reads a line into a buffer of its own size: a longer one would be cut
// and its end taken for the next line.
constexpr std::size_t Ligne_Max = 200;

std::string Dossier_Personnel() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return {};
}

struct Ligne {
  std::size_t numero;
  std::string section, cle, valeur;
};

struct Erreur_Ligne {
  std::size_t numero;
  std::string message;
};

// What inih reads: the file's lines one at a time, counted, those already
// found wrong given as empty.
struct Lecture {
  const std::vector<std::string>* lignes;
  const std::set<std::size_t>* vides;
  std::size_t suivante = 0;  // 0-based
  std::vector<Ligne> lues;
};

char* Lire_Ligne(char* tampon, int taille, void* flux) {
  Lecture& l = *static_cast<Lecture*>(flux);
  if (l.suivante >= l.lignes->size()) return nullptr;
  const std::string& ligne = (*l.lignes)[l.suivante++];
  const bool vide = l.vides->count(l.suivante) != 0;
  const std::size_t n = vide ? 0 : std::min(ligne.size(), static_cast<std::size_t>(taille) - 2);
  std::memcpy(tampon, ligne.data(), n);
  tampon[n] = '\n';
  tampon[n + 1] = '\0';
  return tampon;
}

int Ligne_Lue(void* flux, const char* section, const char* cle, const char* valeur) {
  Lecture& l = *static_cast<Lecture*>(flux);
  l.lues.push_back({l.suivante, section, cle, valeur});
  return 1;
}

// The file's settings in order, and its lines that are none; false, with the
// reason, when it cannot be read. A missing file is no error: it says nothing.
bool Lire_Fichier_Reglages(const std::string& chemin, std::vector<Ligne>& lues, std::vector<Erreur_Ligne>& erreurs,
                           std::string& pourquoi) {
  const int fd = open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int erreur_ouverture = errno;
    // a file there that cannot be read is told; one that cannot even be
    // seen (another's home folder) is as good as missing
    struct stat st {};
    if (erreur_ouverture == ENOENT || erreur_ouverture == ENOTDIR || stat(chemin.c_str(), &st) != 0) return true;
    pourquoi = std::strerror(erreur_ouverture);
    return false;
  }
  std::string texte;
  char bloc[1 << 14];
  int erreur = 0;
  for (;;) {
    const ssize_t n = read(fd, bloc, sizeof bloc);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) erreur = errno;
    if (n <= 0) break;
    texte.append(bloc, static_cast<std::size_t>(n));
    if (texte.size() > Taille_Max) break;
  }
  close(fd);
  if (erreur != 0) {
    pourquoi = std::strerror(erreur);
    return false;
  }
  if (texte.size() > Taille_Max) {
    pourquoi = tr("larger than 1 MiB");
    return false;
  }

  std::vector<std::string> lignes;
  for (std::size_t debut = 0; debut < texte.size();) {
    std::size_t fin = texte.find('\n', debut);
    if (fin == std::string::npos) fin = texte.size();
    lignes.push_back(texte.substr(debut, fin - debut));
    debut = fin + 1;
  }
  std::set<std::size_t> vides;
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    if (lignes[i].size() + 2 <= Ligne_Max) continue;
    vides.insert(i + 1);
    erreurs.push_back({i + 1, trf("longer than %s characters", {std::to_string(Ligne_Max - 2)})});
  }
  // inih names the first line it cannot read; read again with it left
  // out, every such line is named, not only the first.
  for (;;) {
    Lecture l{&lignes, &vides, 0, {}};
    const int mauvaise = ini_parse_stream(Lire_Ligne, &l, Ligne_Lue, &l);
    if (mauvaise <= 0 || vides.count(static_cast<std::size_t>(mauvaise)) != 0) {
      lues = std::move(l.lues);
      break;
    }
    vides.insert(static_cast<std::size_t>(mauvaise));
    erreurs.push_back({static_cast<std::size_t>(mauvaise), tr("neither a setting (name = value) nor a [section]")});
  }
  return true;
}

std::optional<bool> Booleen(std::string valeur) {
  for (char& c : valeur)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const char* oui : {"vrai", "oui", "true", "yes", "1"})
    if (valeur == oui) return true;
  for (const char* non : {"faux", "non", "false", "no", "0"})
    if (valeur == non) return false;
  return std::nullopt;
}

// An absolute folder, or one under the home folder of whoever runs the
// program ("~/…"), so that the machine's file can name a folder for each.
std::optional<std::string> Dossier(std::string valeur) {
  // the saved files' names are the folder's and theirs joined by one slash
  while (valeur.size() > 1 && valeur.back() == '/') valeur.pop_back();
  if (!valeur.empty() && valeur[0] == '/') return valeur;
  if (valeur == "~" || valeur.rfind("~/", 0) == 0) {
    const std::string home = Dossier_Personnel();
    if (!home.empty()) return home + valeur.substr(1);
  }
  return std::nullopt;
}

enum class Quel { Systeme, Utilisateur };

// One setting given to r; the line's fault, or empty.
std::string Appliquer(const Ligne& l, Quel quel, Reglages& r) {
  if (l.section != Section)
    return l.section.empty() ? trf("the setting '%s' is outside the [%s] section", {shown_value(l.cle), Section})
                             : trf("the setting '%s' is in the section [%s], not [%s]",
                                   {shown_value(l.cle), shown_value(l.section), Section});
  const auto nombre = [&](const char* option, int& champ) -> std::string {
    const Definition_Option& d = *Trouver_Option(option);
    int n = 0;
    if (!Entier(l.valeur, d.min, d.max, n))
      return trf("%s takes a whole number from %s to %s, not '%s'",
                 {l.cle, std::to_string(d.min), std::to_string(d.max), shown_value(l.valeur)});
    champ = n;
    return {};
  };
  const auto booleen = [&](bool& champ) -> std::string {
    const std::optional<bool> b = Booleen(l.valeur);
    if (!b) return trf("%s takes vrai or faux, not '%s'", {l.cle, shown_value(l.valeur)});
    champ = *b;
    return {};
  };
  const auto dossier = [&](std::optional<std::string>& champ) -> std::string {
    const std::optional<std::string> d = Dossier(l.valeur);
    if (!d) return trf("%s takes a folder, as an absolute path or under ~/, not '%s'", {l.cle, shown_value(l.valeur)});
    champ = d;
    return {};
  };
  if (l.cle == "rythme") {
    if (quel == Quel::Utilisateur && r.verrouille) return trf("%s is not taken: this machine is locked", {l.cle});
    return nombre("--pace", r.options.pace);
  }
  if (l.cle == "plein_ecran") return booleen(r.options.fullscreen);
  if (l.cle == "echelle") return nombre("--scale", r.options.scale);
  if (l.cle == "dossier_vols") return dossier(r.dossier_vols);
  if (l.cle == "dossier_images") return dossier(r.dossier_images);
  if (l.cle == "adresse") {
    if (!Adresse_Valide(l.valeur))
      return trf("adresse takes at most 67 characters, letters, digits and %s only, not '%s'",
                 {":/._~%?=&+@!*'(),-", shown_value(l.valeur)});
    r.adresse = l.valeur;
    return {};
  }
  if (l.cle == "verrouille") {
    if (quel == Quel::Utilisateur) return trf("%s is read from the machine's file only", {l.cle});
    return booleen(r.verrouille);
  }
  return trf("unknown setting '%s'", {shown_value(l.cle)});
}

void Lire_Un(const std::string& chemin, Quel quel, Reglages& r) {
  std::vector<Ligne> lues;
  std::vector<Erreur_Ligne> erreurs;
  std::string pourquoi;
  if (!Lire_Fichier_Reglages(chemin, lues, erreurs, pourquoi)) {
    r.erreurs.push_back(trf("cannot read the settings file '%s': %s", {shown_path(chemin), pourquoi}));
    return;
  }
  for (const Ligne& l : lues)
    if (std::string faute = Appliquer(l, quel, r); !faute.empty()) erreurs.push_back({l.numero, std::move(faute)});
  std::stable_sort(erreurs.begin(), erreurs.end(),
                   [](const Erreur_Ligne& a, const Erreur_Ligne& b) { return a.numero < b.numero; });
  for (const Erreur_Ligne& e : erreurs)
    r.erreurs.push_back(trf("%s, line %s: %s", {shown_path(chemin), std::to_string(e.numero), e.message}));
}

}  // namespace

bool Adresse_Valide(const std::string& adresse) {
  constexpr std::string_view Signes = ":/._~%?=&+@!*'(),-";
  if (adresse.empty() || adresse.size() > 67) return false;
  return std::all_of(adresse.begin(), adresse.end(), [&](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           Signes.find(c) != std::string_view::npos;
  });
}

Fichiers_Reglages Fichiers_Du_Poste() {
  Fichiers_Reglages f;
  const char* autre = std::getenv(Variable_Fichier_Systeme);
  f.systeme = autre && *autre ? autre : Fichier_Systeme;
  if (f.systeme != Fichier_Systeme) f.verrou = Fichier_Systeme;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') {
    f.utilisateur = std::string(config) + "/voile-solaire/voile-solaire.conf";
  } else if (const std::string home = Dossier_Personnel(); !home.empty()) {
    f.utilisateur = home + "/.config/voile-solaire/voile-solaire.conf";
  }
  return f;
}

Reglages Lire_Reglages(const Fichiers_Reglages& fichiers) {
  Reglages r;
  Lire_Un(fichiers.systeme, Quel::Systeme, r);
  if (!fichiers.verrou.empty()) {
    // its other settings and its faults are the real file's business, told
    // when the program runs without the variable
    std::vector<Ligne> lues;
    std::vector<Erreur_Ligne> erreurs;
    std::string pourquoi;
    if (Lire_Fichier_Reglages(fichiers.verrou, lues, erreurs, pourquoi))
      for (const Ligne& l : lues)
        if (l.section == Section && l.cle == "verrouille" && Booleen(l.valeur).value_or(false)) r.verrouille = true;
  }
  if (!fichiers.utilisateur.empty()) Lire_Un(fichiers.utilisateur, Quel::Utilisateur, r);
  return r;
}
