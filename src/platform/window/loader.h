// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window from its module, loaded only when a window opens, so that a
// headless run starts without SDL and the libraries SDL brings in. This unit
// sees no SDL: the program links it, the module holds the window.
#include <memory>
#include <string>

#include "platform/presenter.h"
#include "platform/saved_run.h"
#include "platform/window/window.h"

namespace platform {

// Raised whenever a type that crosses between the program and the module
// changes its layout or meaning: Presenter, KeyPress, Framebuffer,
// WindowOptions, Quit, RunOutputs, the factory's arguments. A module of another layout is refused, not run.
inline constexpr int kWindowModuleAbi = 4;

// The names the module exports, with C linkage.
inline constexpr const char* kWindowModuleAbiSymbol = "voile_solaire_window_abi";
inline constexpr const char* kWindowModuleFactorySymbol = "voile_solaire_window";
// end_suddenly and outputs are the program's own end_suddenly and run_outputs.
using WindowModuleFactory = Presenter* (*)(const WindowOptions& options, void (*end_suddenly)(),
                                           std::optional<RunOutputs> (*outputs)());

// Loads file_name from the program's own folder, then from installed_relative
// to it; when the program's place cannot be read (no /proc), from
// installed_folder, absolute, alone. Each file is checked to be a whole
// module before it is loaded. nullptr when none would do; error then names
// every place tried and why each failed. A module that fails is closed again.
std::unique_ptr<Presenter> load_window_module(const WindowOptions& options, const std::string& file_name,
                                              const std::string& installed_relative,
                                              const std::string& installed_folder, std::string& error);

}  // namespace platform
