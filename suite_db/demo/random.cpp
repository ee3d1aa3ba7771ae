// SplitMix64 and the helpers the generator draws its data with.
#include "suite_db/demo/random.h"

#include <cmath>

namespace suitedb::demo {

std::uint64_t Random::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

long long Random::Between(long long low, long long high) {
  const auto span = static_cast<std::uint64_t>(high - low) + 1;
  return low + static_cast<long long>(Next() % span);
}

double Random::Uniform() {
  return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

size_t Random::Weighted(const std::vector<double>& weights) {
  double total = 0;
  for (double w : weights) total += w;
  double pick = Uniform() * total;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (pick < weights[i]) return i;
    pick -= weights[i];
  }
  return weights.size() - 1;
}

double RoundTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // The small nudge keeps values such as 2.675 (stored as 2.67499...) rounding as written.
  return std::round(value * scale + (value >= 0 ? 1e-9 : -1e-9)) / scale;
}

}  // namespace suitedb::demo
