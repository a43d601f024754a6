// SPDX-License-Identifier: GPL-3.0-or-later
// The window built as a module of its own, which the program loads with
// platform::load_window_module only when it opens a window.
//
// platform::Quit, thrown by the window's key waits when the window is closed
// or the program is stopped, crosses out of this module into the program's
// run, which catches it (app/lancement.cpp). Both sides are built together
// from the same headers, and the ABI number below keeps a module of another
// build from being run; the type is matched by name across the two.
#include "platform/saved_run.h"
#include "platform/sudden_end.h"
#include "platform/window/loader.h"
#include "platform/window/window.h"

namespace {

void (*program_end)() = nullptr;
std::optional<platform::RunOutputs> (*program_outputs)() = nullptr;

}  // namespace

extern "C" __attribute__((visibility("default"))) const int voile_solaire_window_abi = platform::kWindowModuleAbi;

// The module holds its own copy of the platform code, whose sudden end would
// not know what the program's run still owes, nor what it keeps: it hands
// over to the program's.
extern "C" __attribute__((visibility("default"))) platform::Presenter* voile_solaire_window(
    const platform::WindowOptions& options, void (*end_suddenly)(), std::optional<platform::RunOutputs> (*outputs)()) {
  program_end = end_suddenly;
  program_outputs = outputs;
  platform::on_sudden_end([] {
    program_end();
    return 0;
  });
  platform::on_save([] { return program_outputs(); });
  return platform::make_window(options).release();
}
