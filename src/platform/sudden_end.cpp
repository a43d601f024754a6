// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sudden_end.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {
std::function<int()>& finish_hook() {
  static std::function<int()> hook;
  return hook;
}
}  // namespace

void on_sudden_end(std::function<int()> finish) { finish_hook() = std::move(finish); }

void end_suddenly() {
  std::function<int()> finish = std::move(finish_hook());
  finish_hook() = nullptr;
  const int status = finish ? finish() : 0;
  std::fflush(nullptr);
  // No destructors: the windowing library is in no state to be shut down.
  _exit(status);
}

}  // namespace platform
