// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/saved_run.h"

namespace platform {

namespace {
std::function<std::optional<RunOutputs>()>& outputs_hook() {
  static std::function<std::optional<RunOutputs>()> hook;
  return hook;
}
}  // namespace

void on_save(std::function<std::optional<RunOutputs>()> outputs) { outputs_hook() = std::move(outputs); }

std::optional<RunOutputs> run_outputs() {
  if (!outputs_hook()) return std::nullopt;
  return outputs_hook()();
}

}  // namespace platform
