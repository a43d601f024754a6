// SPDX-License-Identifier: GPL-3.0-or-later
// The program in a browser page. The page turns its address's options into
// a few "--name=value" arguments, already checked in its own words; the
// option table reads them here, without the command-line parser, which keeps
// that parser and the streams it brings out of the page's download. The
// canvas takes the window's place.
#include <cstdio>

#include "app/lancement.h"
#include "app/options.h"
#include "platform/canvas/canvas.h"
#include "screens/presentation.h"

int main(int argc, char** argv) {
  Options o;
  if (int refuse = 0; !Lire_Options_Page(argc, argv, o, refuse)) {
    std::fprintf(stderr, "voile-solaire: the page's argument '%s' is not understood\n", argv[refuse]);
    return platform::canvas_finished(2);
  }
  return platform::canvas_finished(Executer(o, [](const Options& options) {
    platform::CanvasOptions c;
    c.pace = options.pace;
    c.intro = Nombre_Ecrans_Presentation;
    return platform::make_canvas(c);
  }));
}
