// Runs this program's suite-database tests on the PostgreSQL server of the
// tests: every SuiteSession made without an engine is on the server.
#include <gtest/gtest.h>

#include "tests/suite_db/suite_fixture.h"

namespace testsupport {
namespace {

class OnPostgres : public testing::Environment {
 public:
  void SetUp() override { SetDefaultSuiteEngine(SuiteEngine::Postgres); }
};

const testing::Environment* const kOnPostgres = testing::AddGlobalTestEnvironment(new OnPostgres);

}  // namespace
}  // namespace testsupport
