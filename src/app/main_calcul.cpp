// SPDX-License-Identifier: GPL-3.0-or-later
// The class page's program: a flight's keys in, its trace out, headless and
// unpaced, in the page's own file system. It reads only what the class page
// gives it, so that neither the command-line parser nor a canvas comes into
// its download.
#include <cstdio>
#include <string>
#include <string_view>

#include "app/lancement.h"
#include "app/options.h"

int main(int argc, char** argv) {
  Options o;
  o.headless = true;
  o.pace = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const auto egal = a.find('=');
    const std::string_view nom = a.substr(0, egal);
    const std::string valeur(egal == std::string_view::npos ? std::string_view{} : a.substr(egal + 1));
    if (egal != std::string_view::npos && nom == "--keys" && !o.keys_file) {
      o.keys = valeur;
    } else if (egal != std::string_view::npos && nom == "--keys-file" && !o.keys) {
      o.keys_file = valeur;
    } else if (egal != std::string_view::npos && nom == "--trace") {
      o.trace = valeur;
    } else {
      std::fprintf(stderr, "voile-solaire: the class page's argument '%s' is not understood\n", argv[i]);
      return 2;
    }
  }
  return Executer(o);
}
