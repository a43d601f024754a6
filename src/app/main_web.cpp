// The program in a browser page. The page turns its address's options into
// a few "--name=value" arguments, already checked in its own words; reading
// them here, without the command-line parser, keeps that parser and the
// streams it brings out of the page's download. The canvas takes the
// window's place.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/lancement.h"
#include "app/options.h"
#include "platform/canvas/canvas.h"
#include "screens/presentation.h"

namespace {

bool lire(std::string_view argument, Options& o) {
  if (argument.substr(0, 2) != "--") return false;
  const auto egal = argument.find('=');
  if (egal == std::string_view::npos) return false;
  const std::string_view nom = argument.substr(2, egal - 2);
  const std::string valeur(argument.substr(egal + 1));
  if (nom == "pace") {
    int n = -1;
    const auto [fin, ec] = std::from_chars(valeur.data(), valeur.data() + valeur.size(), n);
    if (ec != std::errc{} || fin != valeur.data() + valeur.size() || n < 0 || n > 100000) return false;
    o.pace = n;
  } else if (nom == "keys") {
    o.keys = valeur;
  } else if (nom == "keys-file") {
    o.keys_file = valeur;
  } else if (nom == "replay") {
    o.replay = valeur;
  } else if (nom == "record") {
    o.record = valeur;
  } else if (nom == "trace") {
    o.trace = valeur;
  } else if (nom == "screenshot") {
    o.screenshot = valeur;
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    if (!lire(argv[i], o) || (!!o.keys + !!o.keys_file + !!o.replay > 1)) {
      std::fprintf(stderr, "voile-solaire: the page's argument '%s' is not understood\n", argv[i]);
      return platform::canvas_finished(2);
    }
  }
  return platform::canvas_finished(Executer(o, [](const Options& options) {
    platform::CanvasOptions c;
    c.pace = options.pace;
    c.intro = Nombre_Ecrans_Presentation;
    return platform::make_canvas(c);
  }));
}
