// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/input/keyboard.h"

#include <algorithm>
#include <csignal>
#include <ostream>

namespace platform {

namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void on_stop_signal(int) { g_stop = 1; }

}  // namespace

void install_stop_signals() {
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool stop_requested() { return g_stop != 0; }

void request_stop() { g_stop = 1; }

Keyboard::Keyboard(Presenter& presenter, const Framebuffer& fb)
    : presenter_(presenter), fb_(fb), now_([] { return std::chrono::steady_clock::now(); }) {}

void Keyboard::set_clock(Clock now) { now_ = std::move(now); }

void Keyboard::set_paced(bool paced) { paced_ = paced; }

void Keyboard::set_script(std::vector<ScriptEntry> script) {
  script_ = std::move(script);
  next_ = 0;
}

void Keyboard::set_record(std::ostream* out) {
  record_ = out;
  idle_tests_ = 0;
}

void Keyboard::on_block(std::function<void()> hook) { on_block_ = std::move(hook); }

void Keyboard::record(const KeyPress& key, bool ahead) {
  if (!record_) return;
  // The tests that found nothing matter only before a key typed ahead: a key
  // typed at a blocking wait is never seen by a test anyway.
  if (ahead) {
    for (long left = idle_tests_; left > 0; left -= std::min(left, kMaxRepeat)) {
      const long n = std::min(left, kMaxRepeat);
      *record_ << (n == 1 ? std::string("idle") : "idle*" + std::to_string(n)) << '\n';
    }
  }
  *record_ << (ahead ? "+" : "") << key_token(key) << '\n';
  record_->flush();
}

int Keyboard::take(const KeyPress& key, bool ahead) {
  record(key, ahead);
  idle_tests_ = 0;
  if (key.count == 2) second_ = key.codes[1];
  return key.codes[0];
}

int Keyboard::getch() { return read(false, {}); }

int Keyboard::getch_answer(std::chrono::milliseconds settle) { return read(true, settle); }

int Keyboard::read(bool answer, std::chrono::milliseconds settle) {
  if (stop_requested()) throw Quit{0};
  if (second_) {
    const uint8_t code = *second_;
    second_.reset();
    idle_tests_ = 0;
    return code;
  }
  if (polled_) {
    const KeyPress key = *polled_;
    polled_.reset();
    return take(key, true);
  }
  if (next_ < script_.size() && script_[next_].kind == ScriptEntry::Kind::Key && script_[next_].ahead)
    return take(script_[next_++].key, true);

  // Nothing waiting: the program blocks here.
  if (on_block_) on_block_();
  while (next_ < script_.size() && script_[next_].kind == ScriptEntry::Kind::Idle) ++next_;
  if (next_ < script_.size()) {
    if (paced_) presenter_.pace_key(fb_, settle);
    return take(script_[next_++].key, false);
  }
  // What is dropped here was never read, so a record holds only keys that
  // were, and its replay needs no notion of a key held down.
  if (answer)
    while (presenter_.poll_key()) {
    }
  const auto asked = now_();
  for (;;) {
    const std::optional<KeyPress> key = presenter_.wait_key(fb_);
    if (!key) throw Quit{0};
    if (!wanted(*key, answer)) continue;
    // dropped; its repeats, should it stay held, answer nothing either
    if (now_() - asked < settle) continue;
    if (answer) answer_ = *key;
    return take(*key, false);
  }
}

bool Keyboard::wanted(const KeyPress& key, bool answer) {
  if (!key.repeat) {
    answer_.reset();  // a new press: whatever was held is let go
    return true;
  }
  return !answer && !(answer_ && *answer_ == key);
}

bool Keyboard::kbhit() {
  if (stop_requested()) throw Quit{0};
  if (second_ || polled_) return true;
  if (next_ < script_.size()) {
    const ScriptEntry& entry = script_[next_];
    if (entry.kind == ScriptEntry::Kind::Key && entry.ahead) return true;
    if (entry.kind == ScriptEntry::Kind::Idle) ++next_;
  } else {
    // The real keyboard takes over only once the script has run out.
    while ((polled_ = presenter_.poll_key()) && !wanted(*polled_, false)) {
    }
    if (polled_) return true;
  }
  ++idle_tests_;
  return false;
}

}  // namespace platform
