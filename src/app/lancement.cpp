// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lancement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "app/deroulement.h"
#include "app/mots_script.h"
#include "app/options.h"
#include "app/trace.h"
#include "display/services.h"
#include "platform/files/output_file.h"
#include "platform/files/png.h"
#include "platform/headless/headless.h"
#include "platform/i18n.h"
#include "platform/input/keyboard.h"
#include "platform/saved_run.h"
#include "platform/sudden_end.h"
#include "state/jeu.h"

namespace {

using platform::shown_path;
using platform::tr;
using platform::trf;

// Past this a key file is a mistake (or endless), not a script.
constexpr std::size_t Taille_Max_Fichier_Touches = std::size_t{64} << 20;

struct Erreur_Entree {
  std::string message;
};

[[noreturn]] void Refuser(const std::string& message) { throw Erreur_Entree{message}; }

// A stop signal while a key file is read: the run ends before it starts.
struct Arret_Demande {};

volatile std::sig_atomic_t Arret_En_Lecture = 0;
extern "C" void Noter_Arret(int) { Arret_En_Lecture = 1; }

// A key file may keep the run waiting (a FIFO for its writer, a terminal for
// its end): meanwhile SIGINT and SIGTERM end it as they do later, status 0,
// instead of killing it. Without SA_RESTART, so that the wait returns. The
// handlers before come back after, for the display to take its own.
class Arret_Pendant_Lecture {
 public:
  Arret_Pendant_Lecture() {
    struct sigaction action {};
    action.sa_handler = Noter_Arret;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &avant_int_);
    sigaction(SIGTERM, &action, &avant_term_);
  }
  ~Arret_Pendant_Lecture() {
    sigaction(SIGINT, &avant_int_, nullptr);
    sigaction(SIGTERM, &avant_term_, nullptr);
  }
  Arret_Pendant_Lecture(const Arret_Pendant_Lecture&) = delete;
  Arret_Pendant_Lecture& operator=(const Arret_Pendant_Lecture&) = delete;

 private:
  struct sigaction avant_int_ {};
  struct sigaction avant_term_ {};
};

std::string Lire_Fichier(const std::string& chemin) {
  const auto echec = [&](const std::string& pourquoi) {
    return chemin == "-" ? trf("cannot read key file standard input: %s", {pourquoi})
                         : trf("cannot read key file '%s': %s", {shown_path(chemin), pourquoi});
  };
  const Arret_Pendant_Lecture arret;
  std::string pourquoi;
  const int fd = platform::open_to_read(chemin, pourquoi);
  if (fd == -2) throw Arret_Demande{};
  if (fd < 0) Refuser(echec(pourquoi));
  std::string texte;
  char bloc[1 << 16];
  int erreur = 0;
  for (;;) {
    const ssize_t n = read(fd, bloc, sizeof bloc);
    if (n < 0 && errno == EINTR && !Arret_En_Lecture) continue;
    if (n < 0) erreur = errno;
    if (n <= 0) break;
    texte.append(bloc, static_cast<std::size_t>(n));
    if (texte.size() > Taille_Max_Fichier_Touches) break;
  }
  close(fd);
  if (Arret_En_Lecture) throw Arret_Demande{};
  if (erreur != 0) Refuser(echec(std::strerror(erreur)));
  if (texte.size() > Taille_Max_Fichier_Touches)
    Refuser(chemin == "-" ? std::string(tr("key file standard input is larger than 64 MiB"))
                          : trf("key file '%s' is larger than 64 MiB", {shown_path(chemin)}));
  return texte;
}

// The end a name must have, in any case.
bool Finit_Par(const std::string& chemin, std::string_view fin) {
  if (chemin.size() < fin.size()) return false;
  for (std::size_t i = 0; i < fin.size(); ++i) {
    char c = chemin[chemin.size() - fin.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != fin[i]) return false;
  }
  return true;
}

bool Donnee(const Definition_Option& d, const Options& o) { return d.ecriture != Ecriture::Aucune && o.*d.texte; }

// Every output is checked, and none touched, before anything runs.
void Verifier_Sorties(const Options& o) {
  std::vector<std::string> prises;  // what a folder's files will write over
  const Definition_Option* dossier = nullptr;
  for (const Definition_Option& d : Table_Options) {
    if (!Donnee(d, o)) continue;
    const std::string& chemin = *(o.*d.texte);
    if (d.fin && !Finit_Par(chemin, d.fin)) Refuser(trf(d.fin_message, {shown_path(chemin)}));
    if (chemin == "-" && d.echec_sortie_standard) {
      if (const std::string pourquoi = platform::check_output(chemin, platform::WriteMode::InPlace); !pourquoi.empty())
        Refuser(trf(d.echec_sortie_standard, {pourquoi}));
      continue;
    }
    std::string pourquoi;
    if (d.ecriture == Ecriture::Dossier) {
      pourquoi = platform::check_output_folder(chemin, prises);
      dossier = &d;
    } else {
      pourquoi = platform::check_output(chemin, d.ecriture == Ecriture::Entiere ? platform::WriteMode::Replace
                                                                                : platform::WriteMode::InPlace);
    }
    if (!pourquoi.empty()) Refuser(trf(d.echec, {shown_path(chemin), pourquoi}));
  }

  // Two outputs into one file would spoil each other: compared by what they
  // reach on disk, standard output by the file it is open on.
  struct Fichier {
    const Definition_Option* d;
    const std::string& chemin;
    std::string identite;
  };
  std::vector<Fichier> fichiers;
  for (const Definition_Option& d : Table_Options) {
    if (!Donnee(d, o) || d.ecriture == Ecriture::Dossier) continue;
    const std::string& chemin = *(o.*d.texte);
    fichiers.push_back({&d, chemin, platform::output_identity(chemin)});
    if (dossier && platform::lands_in_shots(fichiers.back().identite, prises))
      Refuser(trf("%s and %s name the same file '%s'", {d.nom, dossier->nom, shown_path(chemin)}));
  }
  for (std::size_t a = 0; a < fichiers.size(); ++a)
    for (std::size_t b = a + 1; b < fichiers.size(); ++b) {
      const Fichier &x = fichiers[a], &y = fichiers[b];
      const bool deux_sorties_standard = x.chemin == "-" && y.chemin == "-";
      if (!deux_sorties_standard && (x.identite.empty() || x.identite != y.identite)) continue;
      if (deux_sorties_standard) Refuser(trf("%s and %s cannot both write to standard output", {x.d->nom, y.d->nom}));
      Refuser(trf("%s and %s name the same file '%s'",
                  {x.d->nom, y.d->nom, shown_path(y.chemin == "-" ? x.chemin : y.chemin)}));
    }
}

// The display is opened before any output is created; the game's own
// opening then finds it open.
class Deja_Ouvert final : public platform::Presenter {
 public:
  explicit Deja_Ouvert(std::unique_ptr<platform::Presenter> p) : p_(std::move(p)) {}
  bool ouvrir(std::string& erreur) { return p_->open(erreur); }
  bool open(std::string&) override { return true; }
  void present(const platform::Framebuffer& fb) override { p_->present(fb); }
  std::optional<platform::KeyPress> wait_key(const platform::Framebuffer& fb) override { return p_->wait_key(fb); }
  std::optional<platform::KeyPress> poll_key() override { return p_->poll_key(); }
  void pace(const platform::Framebuffer& fb) override { p_->pace(fb); }
  void pace_key(const platform::Framebuffer& fb, std::chrono::milliseconds settle) override {
    p_->pace_key(fb, settle);
  }
  void guard_escape(bool on) override { p_->guard_escape(on); }

 private:
  std::unique_ptr<platform::Presenter> p_;
};

// A closed terminal ends the run as SIGTERM does, whoever handles that.
extern "C" void Relayer_Sighup(int) { raise(SIGTERM); }

void Preparer_Signaux() {
  // A reader that went away is a write error, reported, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  struct sigaction avant {};
  sigaction(SIGHUP, nullptr, &avant);
  if (avant.sa_handler == SIG_IGN) return;  // nohup
  struct sigaction action {};
  action.sa_handler = Relayer_Sighup;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
}

struct Oubli_Fin_Brutale {
  ~Oubli_Fin_Brutale() {
    platform::on_sudden_end(nullptr);
    platform::on_save(nullptr);
  }
};

// The key record to its file when one was named, and kept in memory too when
// the window may save it.
class Record_Double final : public std::streambuf {
 public:
  Record_Double(platform::CheckedOutput* fichier, bool garder) : fichier_(fichier), garder_(garder) {}
  const std::string& copie() const { return copie_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (fichier_) fichier_->sputn(s, n);
    if (garder_) copie_.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int sync() override { return fichier_ ? fichier_->pubsync() : 0; }

 private:
  platform::CheckedOutput* fichier_;
  bool garder_;
  std::string copie_;
};

// The key script the run reads first, and every output checked: on any
// fault its line and status 2, before anything is touched.
std::optional<int> Preparer_Entrees(const Options& o, std::vector<platform::ScriptEntry>& script) {
  try {
    if (o.keys) script = Lire_Script(*o.keys);
    if (o.keys_file) script = Lire_Script(Lire_Fichier(*o.keys_file));
    if (o.replay) script = Lire_Script(Lire_Fichier(*o.replay));
    Verifier_Sorties(o);
  } catch (const Arret_Demande&) {
    return 0;
  } catch (const platform::ScriptError& e) {
    std::fprintf(stderr, "voile-solaire: %s\n", e.what());
    return 2;
  } catch (const Erreur_Entree& e) {
    std::fprintf(stderr, "voile-solaire: %s\n", e.message.c_str());
    return 2;
  }
  return std::nullopt;
}

std::unique_ptr<platform::Presenter> Choisir_Affichage(const Options& o, const Fabrique_Fenetre& fenetre) {
  if (!o.headless && fenetre) return fenetre(o);
  auto sans_fenetre = std::make_unique<platform::HeadlessPresenter>();
  platform::install_stop_signals();
  return sans_fenetre;
}

// The run's files, from their creation to their last byte, however the run
// ends.
class Sorties_Du_Vol {
 public:
  // garder: a window keeps the trace and the record for Ctrl+S, asked for or not.
  Sorties_Du_Vol(const Options& o, bool garder, const platform::Framebuffer& fb)
      : o_(o),
        garder_(garder),
        fb_(fb),
        trace_sortie_(tr(Option("--trace").echec), tr(Option("--trace").echec_sortie_standard), o.trace.value_or("")),
        record_sortie_(tr(Option("--record").echec), tr(Option("--record").echec_sortie_standard),
                       o.record.value_or("")),
        record_double_(o.record ? &record_sortie_ : nullptr, garder),
        record_(&record_double_),
        trace_(o.trace ? &trace_sortie_ : nullptr, garder ? &trace_gardee_ : nullptr),
        cliches_(o.shots.has_value()),
        dossier_cliches_(platform::normal_folder(o.shots.value_or(""))) {}

  // Only now is any output created or truncated. One that fails from here
  // on is reported once and the others are still completed. False when a
  // stop signal came while a FIFO waited for its reader: the run ends there,
  // what was opened left as it is, the rest untouched.
  bool ouvrir() {
    // Without a window the run is a command-line tool's, which ends when
    // its reader goes; in a window the player's game goes on.
    if (!garder_) {
      trace_sortie_.on_reader_gone(platform::request_stop);
      record_sortie_.on_reader_gone(platform::request_stop);
    }
    if (o_.trace && !trace_sortie_.open() && trace_sortie_.interrupted()) return false;
    if (o_.record && !record_sortie_.open() && record_sortie_.interrupted()) return false;
    if (cliches_) {
      if (const std::string pourquoi = platform::make_output_folder(dossier_cliches_, dossier_reel_);
          !pourquoi.empty()) {
        dire(trf(Option("--shots").echec, {shown_path(*o_.shots), pourquoi}));
        manquee_ = true;
        cliches_ = false;
      }
    }
    if (o_.trace || garder_) trace_.entete();
    // Before a flight's first step there is nothing of a flight to keep.
    if (garder_)
      platform::on_save([this]() -> std::optional<platform::RunOutputs> {
        if (trace_gardee_.find('\n') + 1 >= trace_gardee_.size()) return std::nullopt;
        return platform::RunOutputs{trace_gardee_, record_double_.copie()};
      });
    ouvertes_ = true;
    return true;
  }

  void brancher(platform::Keyboard& clavier) {
    if (o_.record || garder_) clavier.set_record(&record_);
    if (cliches_) clavier.on_block([this] { prendre_cliche(); });
  }

  // The flight's rows, when they go anywhere.
  Trace* trace() { return o_.trace || garder_ ? &trace_ : nullptr; }

  // Completes the files, once; the exit status it leaves.
  int finir(int status) {
    if (fini_) return status;
    fini_ = true;
    // one run's shots in the folder, not the tail of a longer one before it
    if (cliches_ && ouvertes_) {
      if (const std::string pourquoi = platform::remove_later_shots(dossier_reel_, cliche_); !pourquoi.empty()) {
        dire(trf(Option("--shots").echec, {shown_path(*o_.shots), pourquoi}));
        manquee_ = true;
      }
    }
    if (o_.screenshot && ouvertes_) {
      const std::string pourquoi = platform::replace_file(*o_.screenshot, platform::encode_png(fb_), true);
      if (!pourquoi.empty()) {
        dire(trf(Option("--screenshot").echec, {shown_path(*o_.screenshot), pourquoi}));
        manquee_ = true;
      }
    }
    if (o_.trace && !trace_sortie_.close()) manquee_ = true;
    if (o_.record && !record_sortie_.close()) manquee_ = true;
    return status == 0 && manquee_ ? 3 : status;
  }

 private:
  static void dire(const std::string& ligne) { std::fprintf(stderr, "voile-solaire: %s\n", ligne.c_str()); }

  void prendre_cliche() {
    const std::string chemin = (std::filesystem::path(dossier_cliches_) / platform::shot_name(++cliche_)).string();
    const std::string pourquoi = platform::replace_file(chemin, platform::encode_png(fb_), false);
    // the first failure is told; a full disk would repeat it at every wait
    if (!pourquoi.empty() && !manquee_) dire(trf(Option("--shots").echec_fichier, {shown_path(chemin), pourquoi}));
    if (!pourquoi.empty()) manquee_ = true;
  }

  const Options& o_;
  const bool garder_;
  const platform::Framebuffer& fb_;
  platform::CheckedOutput trace_sortie_, record_sortie_;
  Record_Double record_double_;
  std::ostream record_;
  std::string trace_gardee_;
  Trace trace_;
  bool cliches_;
  const std::string dossier_cliches_;
  std::string dossier_reel_;  // the same, its links followed, as it was made
  int cliche_ = 0;
  bool manquee_ = false;
  bool ouvertes_ = false;
  bool fini_ = false;
};

int Lancer(Jeu& j, Trace* trace) {
  try {
    Programme(j, trace);
  } catch (const Fin_Programme& fin) {
    return fin.status;
  } catch (const platform::Quit& q) {
    return q.status;
  }
  return 0;
}

}  // namespace

int Executer(const Options& o, const Fabrique_Fenetre& fenetre, const char* adresse) {
  // first: a closed terminal during a key file's wait is a stop too
  Preparer_Signaux();
  std::vector<platform::ScriptEntry> script;
  if (const std::optional<int> refus = Preparer_Entrees(o, script)) return *refus;

  Deja_Ouvert presenter(Choisir_Affichage(o, fenetre));
  if (std::string erreur; !presenter.ouvrir(erreur)) {
    std::fprintf(stderr, "voile-solaire: %s\n", erreur.c_str());
    return 1;
  }

  platform::Framebuffer fb;
  Sorties_Du_Vol sorties(o, !o.headless && fenetre, fb);
  const Oubli_Fin_Brutale oubli;
  if (!sorties.ouvrir()) return sorties.finir(0);
  platform::Keyboard clavier(presenter, fb);
  clavier.set_script(std::move(script));
  clavier.set_paced(o.replay.has_value());
  sorties.brancher(clavier);

  Services services(fb, clavier, presenter);
  Jeu j(services);
  j.Adresse = adresse;
  // However the run ends, even from where it cannot unwind, the files are
  // completed.
  platform::on_sudden_end([&] { return sorties.finir(0); });
  return sorties.finir(Lancer(j, sorties.trace()));
}
