// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the run has written so far that a player may keep (Ctrl+S in the
// window): its trace and its key record, the same bytes as --trace and
// --record give, kept by the program whether or not they were asked for.
// The program registers where they are; the window asks when the key comes.
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct RunOutputs {
  std::string trace;   // CSV, header first
  std::string record;  // a key script
};

// Registers what gives them (nullopt: none kept); an empty function forgets it.
void on_save(std::function<std::optional<RunOutputs>()> outputs);

// nullopt when the run keeps none.
std::optional<RunOutputs> run_outputs();

}  // namespace platform
