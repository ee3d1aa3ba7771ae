// Temporary folders for tests.
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <system_error>

namespace testsupport {

TempDir::TempDir() {
  std::random_device rd;
  std::mt19937_64 gen(rd());
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("orbex-test-" + std::to_string(gen()));
    std::error_code ec;
    if (std::filesystem::create_directory(candidate, ec)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder under " + base.string());
}

TempDir::~TempDir() {
  std::error_code ec;  // a folder that cannot be removed must not fail the test run
  std::filesystem::remove_all(path_, ec);
}

static std::filesystem::path FromEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::filesystem::path(value) : std::filesystem::current_path();
}

std::filesystem::path SourceDir() { return FromEnv("ORBEX_SOURCE_DIR"); }
std::filesystem::path BinaryDir() { return FromEnv("ORBEX_BINARY_DIR"); }

}  // namespace testsupport
