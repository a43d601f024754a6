#include "app/lancement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/deroulement.h"
#include "app/trace.h"
#include "display/services.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/png.h"
#include "state/jeu.h"

namespace {

struct Erreur_Entree {
  std::string message;
};

[[noreturn]] void refuser(const std::string& message) { throw Erreur_Entree{message}; }

std::string lire_fichier(const std::string& chemin) {
  if (chemin == "-") {
    std::ostringstream s;
    s << std::cin.rdbuf();
    return s.str();
  }
  std::ifstream in(chemin, std::ios::binary);
  if (!in) refuser("cannot read key file '" + chemin + "': " + std::strerror(errno));
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Opens an output file now, so that a bad path is refused before anything runs.
std::FILE* ouvrir_sortie(const std::string& chemin, const char* quoi) {
  if (chemin == "-") return stdout;
  std::FILE* f = std::fopen(chemin.c_str(), "w");
  if (!f) refuser(std::string("cannot write ") + quoi + " '" + chemin + "': " + std::strerror(errno));
  return f;
}

void verifier_png(const std::string& chemin) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(chemin, ec)) refuser("cannot write screenshot '" + chemin + "': it is a directory");
  const bool existait = fs::exists(chemin, ec);
  std::FILE* f = std::fopen(chemin.c_str(), "ab");
  if (!f) refuser("cannot write screenshot '" + chemin + "': " + std::strerror(errno));
  std::fclose(f);
  if (!existait) fs::remove(chemin, ec);
}

void preparer_dossier(const std::string& dossier) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dossier, ec);
  if (!fs::is_directory(dossier, ec)) refuser("cannot write shots into '" + dossier + "': not a directory");
  const std::string essai = (fs::path(dossier) / ".voile-solaire-test").string();
  std::FILE* f = std::fopen(essai.c_str(), "wb");
  if (!f) refuser("cannot write shots into '" + dossier + "': " + std::strerror(errno));
  std::fclose(f);
  fs::remove(essai, ec);
}

struct Fichiers {
  std::FILE* trace = nullptr;
  std::ofstream record;
  ~Fichiers() {
    if (trace && trace != stdout) std::fclose(trace);
  }
};

}  // namespace

int Executer(const Options& o, const Fabrique_Fenetre& fenetre) {
  Fichiers fichiers;
  std::vector<platform::ScriptEntry> script;
  try {
    if (o.keys) script = platform::parse_key_script(*o.keys);
    if (o.keys_file) script = platform::parse_key_script(lire_fichier(*o.keys_file));
    if (o.shots) preparer_dossier(*o.shots);
    if (o.screenshot) verifier_png(*o.screenshot);
    if (o.trace) fichiers.trace = ouvrir_sortie(*o.trace, "trace");
    if (o.record) {
      fichiers.record.open(*o.record, std::ios::out | std::ios::trunc);
      if (!fichiers.record) refuser("cannot write key record '" + *o.record + "': " + std::strerror(errno));
    }
  } catch (const platform::ScriptError& e) {
    std::fprintf(stderr, "voile-solaire: %s\n", e.what());
    return 2;
  } catch (const Erreur_Entree& e) {
    std::fprintf(stderr, "voile-solaire: %s\n", e.message.c_str());
    return 2;
  }

  std::unique_ptr<platform::Presenter> presenter;
  if (o.headless || !fenetre) {
    presenter = std::make_unique<platform::HeadlessPresenter>();
    platform::install_stop_signals();
  } else {
    presenter = fenetre(o);
  }

  platform::Framebuffer fb;
  platform::Keyboard clavier(*presenter, fb);
  clavier.set_script(std::move(script));
  if (o.record) clavier.set_record(&fichiers.record);
  int cliche = 0;
  if (o.shots) {
    clavier.on_block([&] {
      char nom[16];
      std::snprintf(nom, sizeof nom, "%04d.png", ++cliche);
      std::string erreur;
      if (!platform::write_png(fb, (std::filesystem::path(*o.shots) / nom).string(), erreur))
        std::fprintf(stderr, "voile-solaire: %s\n", erreur.c_str());
    });
  }

  Services services(fb, clavier, *presenter);
  Jeu j(services);
  Trace trace(fichiers.trace);
  if (fichiers.trace) {
    trace.entete();
    j.trace = &trace;
  }

  int status = 0;
  try {
    Programme(j);
  } catch (const Fin_Programme& fin) {
    status = fin.status;
  } catch (const platform::Quit& q) {
    status = q.status;
  }

  if (o.screenshot) {
    std::string erreur;
    if (!platform::write_png(fb, *o.screenshot, erreur)) {
      std::fprintf(stderr, "voile-solaire: %s\n", erreur.c_str());
      if (status == 0) status = 1;
    }
  }
  return status;
}
