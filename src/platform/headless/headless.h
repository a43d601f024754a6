// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/presenter.h"

namespace platform {

// No window and no pacing: nobody types, every key comes from the script.
class HeadlessPresenter final : public Presenter {
 public:
  bool open(std::string&) override { return true; }
  void present(const Framebuffer&) override {}
  std::optional<KeyPress> wait_key(const Framebuffer&) override { return std::nullopt; }
  std::optional<KeyPress> poll_key() override { return std::nullopt; }
  void pace(const Framebuffer&) override {}
};

}  // namespace platform
