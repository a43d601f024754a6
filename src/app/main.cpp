#include "app/lancement.h"
#include "app/options.h"
#include "platform/window.h"

int main(int argc, char** argv) {
  const Options_Resultat lu = Lire_Options(argc, argv);
  if (lu.sortie) return *lu.sortie;
  return Executer(lu.options, [](const Options& o) {
    platform::WindowOptions w;
    w.scale = o.scale;
    w.fullscreen = o.fullscreen;
    w.pace = o.pace;
    return platform::make_window(w);
  });
}
