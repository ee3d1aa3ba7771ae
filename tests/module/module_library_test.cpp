// The module as a host sees it: a shared library loaded with dlopen that
// exports exactly three routines, takes the host's connection over and
// releases everything without closing it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "platform/db/database_error.h"
#include "tests/module/module_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

std::string LibraryPath() { return (testsupport::BinaryDir() / "lib" / "libRFinanceiroVendasExportacao.so").string(); }

/// The library's exported functions, read from its dynamic symbol table.
std::set<std::string> ExportedFunctions() {
  std::set<std::string> names;
  const std::string command = "nm -D --defined-only '" + LibraryPath() + "'";
  std::istringstream lines(testsupport::RunProgram(command).output);
  std::string line;
  while (std::getline(lines, line)) {
    char address[64], kind[8], name[400];
    if (std::sscanf(line.c_str(), "%63s %7s %399s", address, kind, name) == 3 && std::string(kind) == "T") {
      names.insert(name);
    }
  }
  return names;
}

// The library is loaded once, as a host loads it (kept in memory after
// dlclose, so the Qt application never calls into unloaded code); the
// LibExit test runs last.
class ModuleLibraryTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    moduletest::SuiteFiles::Get();
    library_ = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(library_, nullptr) << dlerror();
    dbsync_ = reinterpret_cast<void (*)(std::uint32_t, std::uint32_t, std::uint32_t)>(dlsym(library_, "DBSync"));
    libexit_ = reinterpret_cast<void (*)()>(dlsym(library_, "LibExit"));
  }
  static void TearDownTestSuite() {
    if (libexit_) libexit_();
    if (library_) dlclose(library_);
  }
  void SetUp() override {
    ASSERT_NE(dbsync_, nullptr);
    ASSERT_NE(libexit_, nullptr);
    host_.Exec("delete orbex.orbex_session");
  }
  static inline void* library_ = nullptr;
  static inline void (*dbsync_)(std::uint32_t, std::uint32_t, std::uint32_t) = nullptr;
  static inline void (*libexit_)() = nullptr;
  moduletest::HostConnection host_;
};

TEST_F(ModuleLibraryTest, ExportsExactlyTheThreeRoutines) {
  EXPECT_EQ(ExportedFunctions(), (std::set<std::string>{"DBSync", "Ex_F_RFinanceiroVendasExportacao", "LibExit"}));
}

TEST_F(ModuleLibraryTest, DBSyncConsumesTheHandOverRowsThroughTheHostsConnection) {
  host_.AddSessionRow("*BDE*LANGUAGE", "2", 1);
  host_.AddSessionRow("*BDE*DEFAULT COMPANY", "1", 2);
  host_.AddSessionRow("HOST ROW", "stays", 3);
  dbsync_(0xFFFFFFFF, host_.Handle(), 0xFFFFFFFF);  // the first and third arguments are not read
  EXPECT_EQ(host_.Scalar("select count(*) from orbex.orbex_session").AsInteger(), 1);
}

TEST_F(ModuleLibraryTest, AHandleTheEngineDoesNotKnowReachesTheHostAsAnException) {
  try {
    dbsync_(0, 0x7FFFFFFF, 0);
    FAIL() << "an unknown handle was adopted";
  } catch (const dbe::DatabaseError& e) {
    EXPECT_EQ(e.Code(), dbe::kErrInvalidHandle);
  }
}

TEST_F(ModuleLibraryTest, LibExitTwiceLeavesTheHostsConnectionWorking) {
  dbsync_(0, host_.Handle(), 0);
  libexit_();
  libexit_();
  host_.AddSessionRow("AFTER", "exit", 1);
  EXPECT_EQ(host_.Scalar("select c_value from orbex.orbex_session where name = 'AFTER'"), dbe::Value("exit"));
}

}  // namespace
