// A small deterministic random source for the demo data: the same seed gives
// the same numbers on every platform (unlike the standard distributions).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace suitedb::demo {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  /// A whole number in [low, high].
  long long Between(long long low, long long high);
  /// A number in [0, 1).
  double Uniform();
  double Uniform(double low, double high) { return low + (high - low) * Uniform(); }
  bool Chance(double probability) { return Uniform() < probability; }
  /// An index chosen with the given weights (not all zero).
  size_t Weighted(const std::vector<double>& weights);

 private:
  std::uint64_t state_;
};

/// Rounds half away from zero to `decimals` places (money, rates, weights).
double RoundTo(double value, int decimals);

}  // namespace suitedb::demo
