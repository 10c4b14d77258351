// The side-by-side comparisons: interleaved timing rounds and the printed table.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace compare {

// The median seconds of `rounds` alternating rounds of each contender (the machine is shared:
// interleaving makes a load spike fall on all of them alike).
inline std::vector<double> InterleavedMedians(const std::vector<std::function<void()>>& contenders, int rounds) {
  std::vector<std::vector<double>> times(contenders.size());
  for (int r = 0; r < rounds; ++r) {
    for (size_t c = 0; c < contenders.size(); ++c) {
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

// One line of the table: what, our figure, the peer's, and ours over theirs.
inline void Row(const std::string& what, const std::string& ours, const std::string& peer, double ratio,
                const std::string& goal) {
  std::printf("| %-44s | %14s | %14s | %6.2f | %-12s |\n", what.c_str(), ours.c_str(), peer.c_str(), ratio,
              goal.c_str());
  std::fflush(stdout);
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
