// The report module loaded as the suite's hosts load it: dlopen, the three
// exported routines by name, LibExit and dlclose on the way out.
#pragma once

#include <cstdint>
#include <string>

namespace host {

class ModuleLibrary {
 public:
  /// Loads the library (its start-up runs) and finds the three routines;
  /// throws std::runtime_error with the loader's message. `keep_in_memory`:
  /// loaded with RTLD_NODELETE, so unloading leaves its code mapped.
  ModuleLibrary(const std::string& path, bool keep_in_memory);
  /// Calls LibExit if it has not been called, then unloads.
  ~ModuleLibrary();
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;

  void DBSync(std::uint32_t handle);
  void OpenReport(bool modal);
  void LibExit();

 private:
  void* library_ = nullptr;
  void (*dbsync_)(std::uint32_t, std::uint32_t, std::uint32_t) = nullptr;
  void (*report_)(std::uint32_t, std::uint8_t) = nullptr;
  void (*libexit_)() = nullptr;
  bool released_ = false;
};

}  // namespace host
