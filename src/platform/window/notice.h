// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// In fullscreen no title shows: a notice goes over the picture instead,
// drawn by the window alone, so that no screenshot, trace or record holds
// it. In the 8x8 font, white on blue, at the top of the picture, in lines
// that fit it.
#include <chrono>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace platform {

class Notice {
 public:
  using Clock = std::chrono::steady_clock;

  Notice() = default;
  ~Notice() { drop_texture(); }
  Notice(const Notice&) = delete;
  Notice& operator=(const Notice&) = delete;

  void show(std::string text, Clock::time_point until);
  void hide();
  bool shown() const { return text_.has_value(); }
  Clock::time_point until() const { return until_; }
  // Before the renderer goes, or when its textures' contents are lost.
  void drop_texture();
  // Over the picture that fills area, at the picture's scale.
  void draw(SDL_Renderer* renderer, const SDL_Rect& area);

 private:
  std::optional<std::string> text_;
  Clock::time_point until_{};
  SDL_Texture* texture_ = nullptr;  // the text drawn, at w_ x h_
  int w_ = 0, h_ = 0;
};

}  // namespace platform
