// A temporary folder for database files and exports, removed with its
// contents when the fixture goes away.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

/// A fresh folder under the system's temporary folder; removed on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  /// A path inside the folder (the file itself is not created).
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

/// GoogleTest fixture that gives every test its own temporary folder.
class TempDirTest : public testing::Test {
 protected:
  TempDir temp_;
};

/// The project's source folder (set by ctest; falls back to the build's).
std::filesystem::path SourceDir();
/// The project's build folder (set by ctest).
std::filesystem::path BinaryDir();

}  // namespace testsupport
