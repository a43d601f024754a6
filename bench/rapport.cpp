// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' entry: the runs as usual, then the ratios the bench files
// declared, from the same run so that they come from the same machine state
// (medians when the run is repeated, --benchmark_repetitions).
#include "rapport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<Ratio>& Ratios() {
  static std::vector<Ratio> r;
  return r;
}

class Rapport : public benchmark::ConsoleReporter {
 public:
  Rapport() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) temps_[r.benchmark_name()] = r.GetAdjustedRealTime() * Facteur(r.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Ratio& r : Ratios()) {
      const double a = Temps(r.numerateur), b = Temps(r.denominateur);
      if (a > 0 && b > 0) std::printf("%s: %.3f\n", r.libelle, a / b);
    }
  }

 private:
  double Temps(const std::string& n) const {
    for (const std::string& cle : {n + "_median", n}) {
      const auto t = temps_.find(cle);
      if (t != temps_.end()) return t->second;
    }
    return 0;
  }
  static double Facteur(benchmark::TimeUnit u) {
    switch (u) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1;
    }
  }
  std::map<std::string, double> temps_;
};

}  // namespace

bool Declarer_Ratios(std::initializer_list<Ratio> ratios) {
  Ratios().insert(Ratios().end(), ratios);
  return true;
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Rapport rapport;
  benchmark::RunSpecifiedBenchmarks(&rapport);
  benchmark::Shutdown();
  return 0;
}
