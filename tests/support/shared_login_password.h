// The password every suite database loaded on the tests' shared PostgreSQL
// cluster gives its login users. Login roles belong to the whole server, so
// the test and benchmark programs that load at the same time must agree on
// it: the first one makes it (random) beside the cluster's URL file, the
// others read it there. Header-only, for the tests' and the benchmarks'
// support alike.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace testsupport {

inline std::string SharedLoginPassword() {
  static const std::string password = [] {
    // 29 capital letters and digits, as the demo's passwords are.
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;  // the kernel's random source on Linux
    std::string fresh;
    for (int i = 0; i < 29; ++i) fresh += kAlphabet[random() % 36];
    const char* url_file = std::getenv("ORBEX_PG_URL_FILE");
    if (!url_file) return fresh;
    const std::filesystem::path kept = std::filesystem::path(url_file).parent_path() / "suite-login-password";
    const std::filesystem::path mine = kept.string() + "." + std::to_string(getpid());
    {
      std::ofstream out(mine);
      out << fresh;
    }
    std::filesystem::permissions(mine, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // link() puts it in place only where no other program was first.
    const bool first = link(mine.c_str(), kept.c_str()) == 0;
    std::filesystem::remove(mine);
    if (first) return fresh;
    std::ifstream in(kept);
    std::string theirs;
    std::getline(in, theirs);
    if (theirs.empty()) throw std::runtime_error("no password in " + kept.string());
    return theirs;
  }();
  return password;
}

}  // namespace testsupport
