// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lancement.h"
#include "app/options.h"
#include "app/reglages.h"
#include "platform/files/output_file.h"
#include "platform/i18n.h"
#include "platform/window/window.h"

#include <cstdio>
#include <string>

#ifdef VS_WINDOW_MODULE
#include <utility>

#include "platform/window/loader.h"

namespace {

// Stands for a window that could not be loaded: opening it fails and says why.
class Sans_Fenetre final : public platform::Presenter {
 public:
  explicit Sans_Fenetre(std::string raison) : raison_(std::move(raison)) {}
  bool open(std::string& error) override {
    error = platform::trf("cannot open a window: %s", {raison_});
    return false;
  }
  void present(const platform::Framebuffer&) override {}
  std::optional<platform::KeyPress> wait_key(const platform::Framebuffer&) override { return std::nullopt; }
  std::optional<platform::KeyPress> poll_key() override { return std::nullopt; }
  void pace(const platform::Framebuffer&) override {}

 private:
  std::string raison_;
};

}  // namespace
#endif

int main(int argc, char** argv) {
  platform::guard_standard_descriptors();
  platform::init_messages();
  const Reglages reglages = Lire_Reglages(Fichiers_Du_Poste());
  for (const std::string& erreur : reglages.erreurs) std::fprintf(stderr, "voile-solaire: %s\n", erreur.c_str());
  const Options_Resultat lu = Lire_Options(argc, argv, reglages.options, reglages.verrouille);
  if (lu.sortie) return *lu.sortie;
  const auto fenetre = [&reglages](const Options& o) -> std::unique_ptr<platform::Presenter> {
    platform::WindowOptions w;
    w.scale = o.scale;
    w.fullscreen = o.fullscreen;
    w.pace = o.pace;
    w.locked = reglages.verrouille;
    w.run_folder = reglages.dossier_vols.value_or("");
    w.screen_folder = reglages.dossier_images.value_or("");
    w.pupil = o.eleve.value_or("");
#ifdef VS_WINDOW_MODULE
    std::string erreur;
    if (auto fenetre = platform::load_window_module(w, VS_WINDOW_MODULE, VS_WINDOW_MODULE_INSTALLED,
                                                    VS_WINDOW_MODULE_INSTALLED_DIR, erreur))
      return fenetre;
    return std::make_unique<Sans_Fenetre>(erreur);
#else
    return platform::make_window(w);
#endif
  };
  return Executer(lu.options, fenetre, reglages.adresse ? reglages.adresse->c_str() : nullptr);
}
