// Loading and unloading the report module.
#include "host/ModuleLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace host {

namespace {
template <class F>
F Symbol(void* library, const char* name) {
  dlerror();
  void* symbol = dlsym(library, name);
  if (const char* error = dlerror(); error || !symbol) {
    throw std::runtime_error(std::string("the module does not export ") + name + (error ? std::string(": ") + error : ""));
  }
  return reinterpret_cast<F>(symbol);
}
}  // namespace

ModuleLibrary::ModuleLibrary(const std::string& path, bool keep_in_memory) {
  // The module leaves nothing of its own behind in the process after LibExit
  // and unloading, so it may really go; a host may still keep it mapped.
  library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | (keep_in_memory ? RTLD_NODELETE : 0));
  if (!library_) throw std::runtime_error("cannot load the module " + path + ": " + dlerror());
  try {
    dbsync_ = Symbol<decltype(dbsync_)>(library_, "DBSync");
    report_ = Symbol<decltype(report_)>(library_, "Ex_F_RFinanceiroVendasExportacao");
    libexit_ = Symbol<decltype(libexit_)>(library_, "LibExit");
  } catch (...) {
    dlclose(library_);
    throw;
  }
}

ModuleLibrary::~ModuleLibrary() {
  try {
    LibExit();
  } catch (...) {
    // Unloading goes on: the process is leaving the module behind anyway.
  }
  dlclose(library_);
}

void ModuleLibrary::DBSync(std::uint32_t handle) { dbsync_(0, handle, 0); }
void ModuleLibrary::OpenReport(bool modal) { report_(0, modal ? 1 : 0); }

void ModuleLibrary::LibExit() {
  if (released_) return;
  released_ = true;
  libexit_();
}

}  // namespace host
