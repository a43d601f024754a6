#pragma once
// One CSV row per flight step, written after the step's displays and flushed
// at once, so the file is complete however the program ends.
#include <cstdio>

struct Jeu;

class Trace {
 public:
  explicit Trace(std::FILE* out) : out_(out) {}
  void entete();
  void ligne(const Jeu& j);

 private:
  std::FILE* out_;
};
