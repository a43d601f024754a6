// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL2 window. SDL and Xlib are seen by src/platform/window/ alone.
#include "platform/window/window.h"

#include <SDL.h>

#include <langinfo.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <deque>
#include <initializer_list>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/i18n.h"
#include "platform/input/key_codes.h"
#include "platform/input/key_names.h"
#include "platform/pace.h"
#include "platform/window/notice.h"
#include "platform/window/saving.h"
#include "platform/window/window_fit.h"
#include "platform/window/window_lost.h"
#include "platform/window/window_scale.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Like the BIOS type-ahead buffer: keys typed while it is full are lost.
constexpr size_t kTypeAhead = 16;
// Room kept above a window for the title bar a desktop adds, when the
// desktop does not say how tall it is.
constexpr int kTitleBar = 32;
// Ctrl+F11 and Ctrl+F12 halve and double the pace within these.
constexpr int kSlowest = 5, kFastest = 320;
// How long a note stays in the title, or on the picture in fullscreen.
constexpr auto kNoteTime = std::chrono::seconds(2);
// How long a first ESC waits for the second on a locked machine, as the page's
// ESC button does.
constexpr auto kEscapeArmed = std::chrono::seconds(3);

// The program's icon, 64x64 RGBA, converted from the installed one at build time.
constexpr unsigned char kIcon[] = {
#include "icon_data.inc"
};
constexpr int kIconSize = 64;
static_assert(sizeof kIcon == kIconSize * kIconSize * 4);

bool wanted(const char* driver) {
  const std::string_view name = driver;
  // Without a display SDL would pick a driver that shows nothing, and the
  // program would wait for keys nobody can type.
  if (name == "offscreen" || name == "dummy" || name == "evdev") return false;
  // Without a runtime folder there is no Wayland socket, and the attempt
  // prints its own complaint.
  if (name == "wayland") {
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    return (runtime && *runtime) || (display && display[0] == '/');
  }
  return true;
}

// X turns the UTF-8 title into the desktop's text only under a UTF-8
// character type; the C library's default is plain ASCII. Numbers are not
// touched: their formatting belongs to another category.
void utf8_titles() {
  const char* got = std::setlocale(LC_CTYPE, "");
  if (!got || std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Video on a real display; why gets one line when there is none.
bool init_video(std::string& why) {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) {
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    why = SDL_GetError();
    return false;
  }
  std::string tried;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (!driver || !wanted(driver)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
    tried += (tried.empty() ? "" : ", ") + std::string(SDL_GetError());
    SDL_Quit();
  }
  why = tried.empty() ? std::string(tr("no video driver")) : trf("no display (%s)", {tried});
  return false;
}

// OpenGL drawn by the processor (no graphics card, a virtual X server) costs
// several times more per frame than SDL's own copy to the window: under Xvfb,
// at 40 steps a second, 24 % of a core against 4 %.
bool drawn_by_cpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get_string) return false;
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = get_string(kGlRenderer);
  if (!name) return false;
  const std::string_view n = reinterpret_cast<const char*>(name);
  return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software Rasterizer") != n.npos;
}

class Window final : public Presenter {
 public:
  explicit Window(const WindowOptions& options) : options_(options), pace_(options.pace) {}
  ~Window() override {
    notice_.drop_texture();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_) SDL_Quit();
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool open(std::string& error) override {
    const auto fail = [&](const char* what) {
      error = trf("cannot open a window: %s (use --headless to run without one)", {what});
      return false;
    };
    utf8_titles();
    std::string why;
    if (!init_video(why)) return fail(why.c_str());
    sdl_ = true;
    end_like_closed_when_display_lost();

    SDL_Rect usable{0, 0, kWidth, kHeight};
    const bool know_desktop = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    const int scale = chosen_scale(know_desktop ? &usable : nullptr);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale,
                               kHeight * scale, flags);
    if (!window_) return fail(SDL_GetError());
    windowed_w_ = kWidth * scale;
    windowed_h_ = kHeight * scale;
    set_icon();
    if (!make_renderer()) return fail(SDL_GetError());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
      max_texture_ = std::min(info.max_texture_width, info.max_texture_height);
    // Only now: a renderer that recreates the window drops the minimum size.
    SDL_SetWindowMinimumSize(window_, kWidth, kHeight);
    if (know_desktop) place_inside(usable);
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) refresh_hz_ = mode.refresh_rate;
    frame_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / refresh_hz_));
    SDL_ShowWindow(window_);
    if (options_.fullscreen) set_fullscreen(true);
    if (!make_texture(kWidth, kHeight)) return fail(SDL_GetError());
    retitle();
    SDL_StartTextInput();
    show(true);
    deadline_ = Clock::now();
    return true;
  }

  void present(const Framebuffer& fb) override {
    sync(false);
    refresh(fb);
    if (unshown_ && due()) show();
    pump();
    hold_while_paused();
  }

  std::optional<KeyPress> wait_key(const Framebuffer& fb) override {
    sync(false);
    refresh(fb);
    if (unshown_) {
      wait_until(last_present_ + frame_);
      show();
    }
    // Paused, a key typed waits for the pause to end.
    while (keys_.empty() || paused_) wait_event(Clock::time_point::max());
    // the player took their time: the pace starts afresh
    deadline_ = Clock::now();
    return next_key();
  }

  std::optional<KeyPress> poll_key() override {
    pump();
    if (paused_) return std::nullopt;
    return next_key();
  }

  // A replay's keys come at their own pace, kept from one key to the next.
  void pace_key(const Framebuffer& fb, std::chrono::milliseconds settle) override {
    sync(false);
    refresh(fb);
    if (unshown_ && due()) show();
    const auto now = Clock::now();
    const auto gap = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / key_pace_));
    wait_until(std::max(last_key_ + gap, now + std::chrono::duration_cast<Clock::duration>(settle)));
    hold_while_paused();
    last_key_ = Clock::now();
    deadline_ = last_key_;
  }

  void guard_escape(bool on) override {
    guarded_ = on;
    if (!on) disarm();
  }

  void pace(const Framebuffer& fb) override {
    if (pace_ <= 0) {
      present(fb);
      return;
    }
    // Faster than the display, waiting for it would slow the pace.
    sync(pace_ <= refresh_hz_);
    refresh(fb);
    if (unshown_ && due()) show();
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / pace_));
    deadline_ = next_deadline(deadline_, Clock::now(), step);
    wait_until(deadline_);
    hold_while_paused();
  }

 private:
  // The scale asked for, or the largest that fits the desktop (at most 3);
  // one that does not fit is said and brought down. usable: the desktop's
  // room, nullptr when it does not say.
  int chosen_scale(const SDL_Rect* usable) const {
    int scale = options_.scale;
    if (!usable) return scale > 0 ? scale : 1;
    const int fits = std::max(1, std::min(usable->w / kWidth, (usable->h - kTitleBar) / kHeight));
    if (scale <= 0) scale = std::min(fits, 3);
    if (scale > fits) {
      std::fprintf(stderr, "voile-solaire: %s\n",
                   trf("--scale %s does not fit the desktop (%sx%s): the window is at scale %s",
                       {std::to_string(scale), std::to_string(usable->w), std::to_string(usable->h),
                        std::to_string(fits)})
                       .c_str());
      scale = fits;
    }
    return scale;
  }

  void set_icon() {
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(kIcon), kIconSize, kIconSize,
                                                               32, kIconSize * 4, SDL_PIXELFORMAT_RGBA32)) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    }
  }

  bool make_renderer() {
    // SDL's software renderer draws into the window's memory, which X then
    // copies from its own shared memory; SDL would otherwise put an OpenGL
    // texture between them, on the processor too without a graphics card.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Synchronised with the display when paced, so that a step is never shown
    // half drawn; other presents turn it off (see sync()).
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    vsync_ = renderer_ != nullptr;
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    if (drawn_by_cpu(renderer_) && !SDL_getenv("SDL_RENDER_DRIVER")) {
      // A plain copy into the window's shared memory, as X does it.
      SDL_DestroyRenderer(renderer_);
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
      vsync_ = renderer_ != nullptr;
      if (!renderer_) return false;
    }
    return true;
  }

  std::optional<KeyPress> next_key() {
    if (keys_.empty()) return std::nullopt;
    const KeyPress key = keys_.front();
    keys_.pop_front();
    return key;
  }

  void type(KeyPress key, bool repeat) {
    key.repeat = repeat;
    if (keys_.size() < kTypeAhead) keys_.push_back(key);
  }

  void pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    expire_note();
  }

  // Sleeps on events until `until`, or until the next thing due: the frame
  // not yet shown, the end of a note in the title.
  void wait_event(Clock::time_point until) {
    auto wake = until;
    if (unshown_) wake = std::min(wake, last_present_ + frame_);
    if (note_) wake = std::min(wake, note_until_);
    if (notice_.shown()) wake = std::min(wake, notice_.until());
    const auto now = Clock::now();
    SDL_Event event;
    if (wake == Clock::time_point::max()) {
      if (SDL_WaitEvent(&event))
        handle(event);
      else
        SDL_Delay(10);  // the event queue failed: do not spin
    } else if (wake > now) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wake - now).count();
      if (ms < 1)
        std::this_thread::sleep_until(wake);
      else if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<long long>(ms, 1000))))
        handle(event);
    }
    pump();
    if (unshown_ && due()) show();
  }

  void wait_until(Clock::time_point until) {
    while (Clock::now() < until) wait_event(until);
  }

  // The Pause key stops the flight at the end of its step.
  void hold_while_paused() {
    if (!paused_) return;
    while (paused_) wait_event(Clock::time_point::max());
    deadline_ = Clock::now();
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: throw Quit{0};
      case SDL_KEYDOWN: key_down(event.key); break;
      case SDL_TEXTINPUT: text_typed(event.text.text); break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          show(true);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // the textures' contents are lost
        anew_ = true;
        notice_.drop_texture();
        show(true);
        break;
      default: break;
    }
  }

  // The window's own keys act once however long they are held; the others
  // type their code, repeats marked.
  void key_down(const SDL_KeyboardEvent& event) {
    const SDL_Keysym& k = event.keysym;
    const bool first = event.repeat == 0;
    held_ = !first;
    const bool ctrl = (k.mod & KMOD_CTRL) != 0;
    if ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT)) {
      if (first) toggle_fullscreen();
    } else if (ctrl && (k.sym == SDLK_F11 || k.sym == SDLK_F12)) {
      // locked, the pace is the administrator's
      if (first && !options_.locked)
        set_pace(k.sym == SDLK_F11 ? (pace_ > 0 ? pace_ / 2 : kFastest) : (pace_ > 0 ? pace_ * 2 : 0));
    } else if (k.sym == SDLK_F11) {
      if (first) toggle_fullscreen();
    } else if (k.sym == SDLK_F12) {
      if (first) tell(save_screen(shown_, options_.pupil, options_.screen_folder));
    } else if (k.sym == SDLK_PAUSE) {
      if (first) {
        paused_ = !paused_;
        retitle();
        notice(paused_ ? tr("paused") : tr("resumed"));
      }
    } else if (k.sym == SDLK_s && ctrl) {
      if (first) tell(save_run(options_.pupil, options_.run_folder));
    } else if (k.sym == SDLK_c && ctrl) {
      throw Quit{0};
    } else if (const auto key = key_from_name(SDL_GetKeyName(k.sym), (k.mod & KMOD_NUM) != 0)) {
      if (options_.locked && guarded_ && *key == KeyPress::plain(keys::kEscape)) {
        if (first) escape_pressed(*key);
        return;
      }
      disarm();
      type(*key, held_);
    }
  }

  // On a locked machine the first ESC only arms the second, for a while,
  // said on the picture whether fullscreen or not.
  void escape_pressed(KeyPress key) {
    const auto now = Clock::now();
    if (armed_ && now < armed_until_) {
      disarm();
      // the flight is over: the closing screen takes any key
      guarded_ = false;
      type(key, false);
      return;
    }
    armed_ = true;
    armed_until_ = now + kEscapeArmed;
    notice_.show(tr("press ESC again within 3 seconds to end the program"), armed_until_);
    show(true);
  }

  void disarm() {
    if (!armed_) return;
    armed_ = false;
    if (notice_.shown() && notice_.until() == armed_until_) {
      notice_.hide();
      show(true);
    }
  }

  // The text of a key held down follows its repeated key event. Malformed
  // bytes are skipped.
  void text_typed(const char* text) {
    for (std::size_t pos = 0; text[pos] != '\0';) {
      const std::optional<char32_t> cp = next_utf8(text, pos);
      if (!cp) continue;
      if (const auto code = cp437_from_unicode(*cp); code && *code >= 0x20 && *code != 0x7F)
        type(KeyPress::plain(*code), held_);
    }
  }

  // A paced step waits for the display; nothing else does.
  void sync(bool on) {
    if (on == vsync_ || !can_sync_) return;
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0)
      vsync_ = on;
    else
      can_sync_ = false;  // not asked again at every step
  }

  bool due() const { return Clock::now() - last_present_ >= frame_; }

  // The frame is copied when it is shown: until then the game may draw the
  // next one over it, and copying is wasted on frames nobody sees.
  void refresh(const Framebuffer& fb) {
    shown_ = &fb;
    unshown_ = true;
  }

  // A texture of w x h pixels, the picture's own colour format without
  // alpha, so that copying it is a plain copy; it starts empty.
  bool make_texture(int w, int h) {
    if (texture_ && w == texture_w_ && h == texture_h_) return true;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = t;
    texture_w_ = w;
    texture_h_ = h;
    anew_ = true;
    return true;
  }

  // Brings the picture to the area it fills and presents it when it differs
  // from the one on screen; `again` when the screen must be drawn anew
  // whatever it holds (exposed, resized, a notice come or gone).
  void show(bool again = false) {
    int w = kWidth, h = kHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Fit f = fit(w, h);
    // The picture is brought to the area itself; past the renderer's largest
    // texture, to the largest that fits, and the renderer scales the rest.
    int tw = f.w, th = f.h;
    if (max_texture_ > 0 && (tw > max_texture_ || th > max_texture_)) {
      const int most = max_texture_ / kWidth;
      tw = kWidth * std::max(1, most);
      th = kHeight * std::max(1, most);
    }
    const int held = f.smooth ? f.factor : f.w / kWidth;
    if (tw != scaler_.width() || th != scaler_.height() || held != held_factor_) {
      scaler_.resize(tw, th, tw == f.w ? held : tw / kWidth);
      held_factor_ = held;
      anew_ = true;
    }
    if (!make_texture(tw, th) && !make_texture(kWidth, kHeight)) return;
    bool changed = false;
    if (shown_) {
      if (texture_w_ != scaler_.width() || texture_h_ != scaler_.height()) scaler_.resize(texture_w_, texture_h_, 1);
      const std::vector<Band>& bands = scaler_.update(*shown_, anew_);
      anew_ = false;
      for (const Band& b : bands) {
        const SDL_Rect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        SDL_UpdateTexture(texture_, &r, scaler_.pixels() + static_cast<std::size_t>(b.y0) * scaler_.width() + b.x0,
                          static_cast<int>(sizeof(uint32_t)) * scaler_.width());
      }
      changed = !bands.empty();
    }
    unshown_ = false;
    if (!changed && !again) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{f.x, f.y, f.w, f.h};
    if (shown_) {
      SDL_SetTextureScaleMode(texture_, texture_w_ == f.w ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    }
    notice_.draw(renderer_, dst);
    SDL_RenderPresent(renderer_);
    last_present_ = Clock::now();
  }

  // The window wholly inside the desktop when it fits, else its title bar.
  void place_inside(const SDL_Rect& usable) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    int top = kTitleBar, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 || top <= 0) top = kTitleBar;
    const int outer_w = w + left + right, outer_h = h + top + bottom;
    const int x = usable.x + left + std::max(0, (usable.w - outer_w) / 2);
    const int y = usable.y + top + std::max(0, (usable.h - outer_h) / 2);
    SDL_SetWindowPosition(window_, x, y);
  }

  bool fullscreen() const {
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  }

  void set_fullscreen(bool on) {
    if (!on) {
      if (covering_) {
        covering_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowPosition(window_, windowed_x_, windowed_y_);
      } else {
        SDL_SetWindowFullscreen(window_, 0);
      }
      // Not every desktop gives the old size back by itself.
      SDL_SetWindowSize(window_, windowed_w_, windowed_h_);
      return;
    }
    SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
    SDL_GetWindowPosition(window_, &windowed_x_, &windowed_y_);
    SDL_Rect screen;
    if (!has_window_manager(window_) &&
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
      covering_ = true;
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, screen.x, screen.y);
      SDL_SetWindowSize(window_, screen.w, screen.h);
      SDL_RaiseWindow(window_);
      return;
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  void toggle_fullscreen() {
    set_fullscreen(!fullscreen());
    show(true);
  }

  void set_pace(int pace) {
    const int before = pace_;
    pace_ = pace > 0 ? std::clamp(pace, kSlowest, kFastest) : pace;
    // a replay's keys go faster or slower with the steps
    if (before > 0 && pace_ > 0) key_pace_ = std::clamp(key_pace_ * pace_ / before, 0.5, 80.0);
    deadline_ = Clock::now();
    retitle();
    notice(pace_ > 0 ? trf("%s steps/s", {std::to_string(pace_)}) : std::string(tr("unpaced")));
  }

  void retitle() {
    std::string title = options_.title;
    if (pace_ > 0) title += " — " + trf("%s steps/s", {std::to_string(pace_)});
    if (paused_) title += " — " + std::string(tr("paused"));
    if (note_) title += " — " + *note_;
    if (title != title_) {
      SDL_SetWindowTitle(window_, title.c_str());
      title_ = title;
    }
  }

  // Said in the title for a while, and on the picture in fullscreen.
  void note(std::string text) {
    note_ = text;
    note_until_ = Clock::now() + kNoteTime;
    retitle();
    notice(std::move(text));
  }

  void expire_note() {
    const auto now = Clock::now();
    if (note_ && now >= note_until_) {
      note_.reset();
      retitle();
    }
    if (notice_.shown() && now >= notice_.until()) {
      notice_.hide();
      show(true);
    }
  }

  // Only in fullscreen, where no title shows.
  void notice(std::string text) {
    if (!window_ || !fullscreen()) return;
    notice_.show(std::move(text), Clock::now() + kNoteTime);
    show(true);
  }

  // A save's outcome in the title, and on stderr when it tells one.
  void tell(const SaveOutcome& said) {
    if (said.told) std::fprintf(stderr, "voile-solaire: %s\n", said.text.c_str());
    note(said.text);
  }

  WindowOptions options_;
  bool sdl_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;  // the picture at the size it is shown
  int texture_w_ = 0, texture_h_ = 0;
  Scaler scaler_;        // brings the picture to that size
  int held_factor_ = 0;  // the whole factor it is brought down from
  bool anew_ = true;     // the texture holds nothing of the picture
  int max_texture_ = 0;  // the renderer's limit, 0 for none known
  bool vsync_ = false;
  bool can_sync_ = true;
  int refresh_hz_ = 60;
  Clock::duration frame_{};             // the display's refresh period
  const Framebuffer* shown_ = nullptr;  // the screen last presented; redrawn on exposure
  bool unshown_ = false;                // a frame presented since the last show
  std::deque<KeyPress> keys_;           // typed and not yet read
  bool held_ = false;                   // the last key event was a key held down
  int pace_;                            // steps per second; 0 unpaced
  bool paused_ = false;
  Clock::time_point deadline_{};  // when the current paced step may end
  double key_pace_ = 5;           // a replay's keys per second
  Clock::time_point last_key_{};  // when the replay's last key was read
  Clock::time_point last_present_{};
  std::optional<std::string> note_;  // said in the title until note_until_
  Clock::time_point note_until_{};
  Notice notice_;  // on the picture in fullscreen
  std::string title_;
  int windowed_w_ = kWidth, windowed_h_ = kHeight;  // the size to come back to from fullscreen
  int windowed_x_ = 0, windowed_y_ = 0;             // and the place, when there is no window manager
  bool covering_ = false;                           // fullscreen by covering the screen ourselves
  bool guarded_ = false;                            // the game guards ESC (a flight is under way)
  bool armed_ = false;                              // a first ESC waits for the second, until armed_until_
  Clock::time_point armed_until_{};
};

}  // namespace

std::unique_ptr<Presenter> make_window(const WindowOptions& options) { return std::make_unique<Window>(options); }

}  // namespace platform
