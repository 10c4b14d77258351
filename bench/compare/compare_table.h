// The side-by-side comparisons: interleaved timing rounds and the printed table.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace compare {

// The median seconds of `rounds` rounds of every contender. The machine is shared: interleaving
// makes a load spike fall on all of them alike, and the order rotates from round to round, so
// that no contender always runs first (on a cold cache) or always after the same other.
inline std::vector<double> InterleavedMedians(const std::vector<std::function<void()>>& contenders, int rounds) {
  std::vector<std::vector<double>> times(contenders.size());
  for (int r = 0; r < rounds; ++r) {
    for (size_t k = 0; k < contenders.size(); ++k) {
      const size_t c = (k + static_cast<size_t>(r)) % contenders.size();
      const auto start = std::chrono::steady_clock::now();
      contenders[c]();
      times[c].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::vector<double> medians;
  for (auto& t : times) {
    std::sort(t.begin(), t.end());
    medians.push_back(t[t.size() / 2]);
  }
  return medians;
}

// What a row claims: its ratio at least or at most a figure, a goal checked otherwise (met or
// not), or nothing: the row is information beside the claims, its ratio shown or not (a ratio
// against a peer run other than at its best is none to show).
struct Goal {
  enum class Kind { kAtLeast, kAtMost, kChecked, kInformation };
  Kind kind;
  double limit = 0;
  std::string text;
  bool met = true;        // kChecked
  bool showRatio = true;  // kInformation

  static Goal AtLeast(double limit) { return {Kind::kAtLeast, limit, ">= " + Figure(limit)}; }
  static Goal AtMost(double limit) { return {Kind::kAtMost, limit, "<= " + Figure(limit)}; }
  static Goal Checked(const std::string& text, bool met) { return {Kind::kChecked, 0, text, met}; }
  static Goal Information(bool showRatio) { return {Kind::kInformation, 0, "information", true, showRatio}; }

  bool metBy(double ratio) const {
    switch (kind) {
      case Kind::kAtLeast: return ratio >= limit;
      case Kind::kAtMost: return ratio <= limit;
      case Kind::kChecked: return met;
      case Kind::kInformation: return true;
    }
    return false;
  }

 private:
  static std::string Figure(double v) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
  }
};

// Set once any row misses its goal or could not be measured: the program then ends non-zero.
inline bool& AnyRowMissed() {
  static bool missed = false;
  return missed;
}

// The table's layout, shared with the shell scripts' rows (run.sh prints the header).
inline void PrintRow(const std::string& what, const std::string& ours, const std::string& peer,
                     const std::string& ratio, const std::string& goal) {
  std::printf("| %-76s | %14s | %14s | %6s | %-28s |\n", what.c_str(), ours.c_str(), peer.c_str(), ratio.c_str(),
              goal.c_str());
  std::fflush(stdout);
}

// One line of the table: what, our figure, the peer's, ours over theirs, and the goal, marked
// MISSED when the ratio falls short of it. Information rows show no ratio. True when met.
inline bool Row(const std::string& what, const std::string& ours, const std::string& peer, double ratio,
                const Goal& goal) {
  const bool met = goal.metBy(ratio);
  char figure[16] = "-";
  if (goal.showRatio && std::isfinite(ratio)) std::snprintf(figure, sizeof figure, "%.2f", ratio);
  PrintRow(what, ours, peer, figure, met ? goal.text : goal.text + " MISSED");
  if (!met) AnyRowMissed() = true;
  return met;
}

// A row that could not be measured as it should (outputs that differ, a check that failed).
inline void FailedRow(const std::string& what, const std::string& ours, const std::string& peer,
                      const std::string& expected) {
  PrintRow(what, ours, peer, "-", expected + " FAILED");
  AnyRowMissed() = true;
}

// Runs `work` repeatedly until it has taken at least `seconds`: the count of repetitions a round makes.
inline int RepetitionsFor(const std::function<void()>& work, double seconds) {
  int n = 1;
  for (;;) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) work();
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds || n > (1 << 20))
      return n;
    n *= 2;
  }
}

}  // namespace compare
