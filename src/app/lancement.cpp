#include "app/lancement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

#include "app/deroulement.h"
#include "app/trace.h"
#include "display/services.h"
#include "platform/headless/headless.h"
#include "platform/input/keyboard.h"
#include "platform/files/output_file.h"
#include "platform/files/png.h"
#include "platform/i18n.h"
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

std::string Lire_Fichier(const std::string& chemin) {
  const int fd = chemin == "-" ? STDIN_FILENO : open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  const auto echec = [&](int erreur) {
    return chemin == "-" ? trf("cannot read key file standard input: %s", {std::strerror(erreur)})
                         : trf("cannot read key file '%s': %s", {shown_path(chemin), std::strerror(erreur)});
  };
  if (fd < 0) Refuser(echec(errno));
  std::string texte;
  char bloc[1 << 16];
  int erreur = 0;
  for (;;) {
    const ssize_t n = read(fd, bloc, sizeof bloc);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) erreur = errno;
    if (n <= 0) break;
    texte.append(bloc, static_cast<std::size_t>(n));
    if (texte.size() > Taille_Max_Fichier_Touches) break;
  }
  if (fd != STDIN_FILENO) close(fd);
  if (erreur != 0) Refuser(echec(erreur));
  if (texte.size() > Taille_Max_Fichier_Touches)
    Refuser(chemin == "-" ? std::string(tr("key file standard input is larger than 64 MiB"))
                          : trf("key file '%s' is larger than 64 MiB", {shown_path(chemin)}));
  return texte;
}

bool Finit_Par_Png(const std::string& chemin) {
  if (chemin.size() < 4) return false;
  std::string fin = chemin.substr(chemin.size() - 4);
  for (char& c : fin) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return fin == ".png";
}

// What each output says when it cannot be written: "%s" the path and the
// reason, or the reason alone for standard output.
struct Sortie {
  const char* option;
  const std::optional<std::string>& chemin;
  const char* nomme;
  const char* sortie_standard;
};

void Verifier(const Sortie& s, platform::WriteMode mode) {
  const std::string& chemin = *s.chemin;
  if (chemin == "-") {
    if (platform::standard_output_was_closed())
      Refuser(platform::fill_in(tr(s.sortie_standard), {tr("it was closed when the program started")}));
    return;
  }
  if (const std::string pourquoi = platform::check_output(chemin, mode); !pourquoi.empty())
    Refuser(platform::fill_in(tr(s.nomme), {shown_path(chemin), pourquoi}));
}

// Every output is checked, and none touched, before anything runs.
void Verifier_Sorties(const Options& o) {
  const Sortie cliche{"--screenshot", o.screenshot, "cannot write screenshot '%s': %s", nullptr};
  const Sortie trace{"--trace", o.trace, "cannot write trace '%s': %s", "cannot write trace to standard output: %s"};
  const Sortie record{"--record", o.record, "cannot write key record '%s': %s",
                      "cannot write key record to standard output: %s"};
  if (o.screenshot) {
    if (!Finit_Par_Png(*o.screenshot))
      Refuser(trf("the screenshot name '%s' does not end in .png", {shown_path(*o.screenshot)}));
    Verifier(cliche, platform::WriteMode::Replace);
  }
  std::vector<std::string> prises;
  if (o.shots) {
    if (const std::string pourquoi = platform::check_output_folder(*o.shots, prises); !pourquoi.empty())
      Refuser(trf("cannot write shots into '%s': %s", {shown_path(*o.shots), pourquoi}));
  }
  if (o.trace) Verifier(trace, platform::WriteMode::InPlace);
  if (o.record) Verifier(record, platform::WriteMode::InPlace);

  // Two outputs into one file would spoil each other: compared by what they
  // reach on disk, standard output by the file it is open on.
  const Sortie* sorties[] = {&cliche, &trace, &record};
  std::string identites[std::size(sorties)];
  for (std::size_t a = 0; a < std::size(sorties); ++a) {
    if (!sorties[a]->chemin) continue;
    identites[a] = platform::output_identity(*sorties[a]->chemin);
    if (o.shots && platform::lands_in_shots(identites[a], prises))
      Refuser(trf("%s and --shots name the same file '%s'", {sorties[a]->option, shown_path(*sorties[a]->chemin)}));
  }
  for (std::size_t a = 0; a < std::size(sorties); ++a)
    for (std::size_t b = a + 1; b < std::size(sorties); ++b) {
      const auto &x = sorties[a]->chemin, &y = sorties[b]->chemin;
      if (!x || !y) continue;
      const bool meme = (*x == "-" && *y == "-") || (!identites[a].empty() && identites[a] == identites[b]);
      if (!meme) continue;
      if (*x == "-" && *y == "-")
        Refuser(trf("%s and %s cannot both write to standard output", {sorties[a]->option, sorties[b]->option}));
      const std::string& nom = *y == "-" ? *x : *y;
      Refuser(trf("%s and %s name the same file '%s'", {sorties[a]->option, sorties[b]->option, shown_path(nom)}));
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
  void pace_key(const platform::Framebuffer& fb, std::chrono::milliseconds settle) override { p_->pace_key(fb, settle); }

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

}  // namespace

int Executer(const Options& o, const Fabrique_Fenetre& fenetre) {
  std::vector<platform::ScriptEntry> script;
  try {
    if (o.keys) script = platform::parse_key_script(*o.keys);
    if (o.keys_file) script = platform::parse_key_script(Lire_Fichier(*o.keys_file));
    if (o.replay) script = platform::parse_key_script(Lire_Fichier(*o.replay));
    Verifier_Sorties(o);
  } catch (const platform::ScriptError& e) {
    std::fprintf(stderr, "voile-solaire: %s\n", e.what());
    return 2;
  } catch (const Erreur_Entree& e) {
    std::fprintf(stderr, "voile-solaire: %s\n", e.message.c_str());
    return 2;
  }

  Preparer_Signaux();
  const bool sans_fenetre = o.headless || !fenetre;
  Deja_Ouvert presenter(sans_fenetre ? std::make_unique<platform::HeadlessPresenter>() : fenetre(o));
  if (sans_fenetre) platform::install_stop_signals();
  if (std::string erreur; !presenter.ouvrir(erreur)) {
    std::fprintf(stderr, "voile-solaire: %s\n", erreur.c_str());
    return 1;
  }

  // The run starts: only now is any output created or truncated. One that
  // fails from here on is reported once and the others are still completed.
  bool sortie_manquee = false;
  platform::CheckedOutput trace_sortie(tr("cannot write trace '%s': %s"), tr("cannot write trace to standard output: %s"),
                                       o.trace.value_or(""));
  platform::CheckedOutput record_sortie(tr("cannot write key record '%s': %s"),
                                        tr("cannot write key record to standard output: %s"), o.record.value_or(""));
  // A window keeps the trace and the record for Ctrl+S, asked for or not.
  const bool garder = !sans_fenetre;
  Record_Double record_double(o.record ? &record_sortie : nullptr, garder);
  std::ostream record(&record_double);
  std::string trace_gardee;
  if (o.trace) trace_sortie.open();
  if (o.record) record_sortie.open();
  bool cliches = o.shots.has_value();
  const std::string dossier_cliches = platform::normal_folder(o.shots.value_or(""));
  if (cliches) {
    std::error_code ec;
    std::filesystem::create_directories(dossier_cliches, ec);
    if (ec) {
      std::fprintf(stderr, "voile-solaire: %s\n",
                   trf("cannot write shots into '%s': %s", {shown_path(*o.shots), ec.message()}).c_str());
      sortie_manquee = true;
      cliches = false;
    }
  }

  platform::Framebuffer fb;
  platform::Keyboard clavier(presenter, fb);
  clavier.set_script(std::move(script));
  clavier.set_paced(o.replay.has_value());
  if (o.record || garder) clavier.set_record(&record);
  int cliche = 0;
  if (cliches) {
    clavier.on_block([&] {
      char nom[16];
      std::snprintf(nom, sizeof nom, "%04d.png", ++cliche);
      const std::string chemin = (std::filesystem::path(dossier_cliches) / nom).string();
      const std::string pourquoi = platform::replace_file(chemin, platform::encode_png(fb), false);
      // the first failure is told; a full disk would repeat it at every wait
      if (!pourquoi.empty() && !sortie_manquee)
        std::fprintf(stderr, "voile-solaire: %s\n",
                     trf("cannot write shot '%s': %s", {shown_path(chemin), pourquoi}).c_str());
      if (!pourquoi.empty()) sortie_manquee = true;
    });
  }

  Services services(fb, clavier, presenter);
  Jeu j(services);
  Trace trace(o.trace ? &trace_sortie : nullptr, garder ? &trace_gardee : nullptr);
  const bool tracer = o.trace || garder;
  if (tracer) trace.entete();
  if (garder) platform::on_save([&] { return platform::RunOutputs{trace_gardee, record_double.copie()}; });

  // However the run ends, even from where it cannot unwind, this completes
  // the files; it runs once.
  bool fini = false;
  const auto finir = [&](int status) {
    if (fini) return status;
    fini = true;
    if (o.screenshot) {
      const std::string pourquoi = platform::replace_file(*o.screenshot, platform::encode_png(fb), true);
      if (!pourquoi.empty()) {
        std::fprintf(stderr, "voile-solaire: %s\n",
                     trf("cannot write screenshot '%s': %s", {shown_path(*o.screenshot), pourquoi}).c_str());
        sortie_manquee = true;
      }
    }
    if (o.trace && !trace_sortie.close()) sortie_manquee = true;
    if (o.record && !record_sortie.close()) sortie_manquee = true;
    return status == 0 && sortie_manquee ? 3 : status;
  };
  platform::on_sudden_end([&] { return finir(0); });
  const Oubli_Fin_Brutale oubli;

  int status = 0;
  try {
    Programme(j, tracer ? &trace : nullptr);
  } catch (const Fin_Programme& fin) {
    status = fin.status;
  } catch (const platform::Quit& q) {
    status = q.status;
  }
  return finir(status);
}
