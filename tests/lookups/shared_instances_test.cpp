// The lookups among the module's shared instances: created at load with
// their parameters at the defaults, released (and their variables cleared)
// by LibExit's release.
#include <gtest/gtest.h>

#include "forms/TF_PesquisaGlobal.h"
#include "forms/TF_PesquisaGlobal2.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TF_PesquisaGlobal5Report.h"
#include "module/SharedInstances.h"

namespace {

TEST(SharedLookups, CreatedInTheirOrderAndReleasedWithTheModule) {
  orbex::CreateSharedInstances();
  ASSERT_NE(orbex::F_PesquisaGlobal, nullptr);
  ASSERT_NE(orbex::F_PesquisaGlobal2, nullptr);
  ASSERT_NE(orbex::F_PesquisaGlobal5, nullptr);
  ASSERT_NE(orbex::F_PesquisaGlobal5Report, nullptr);
  EXPECT_EQ(orbex::F_PesquisaGlobal->Name(), "F_PesquisaGlobal");
  EXPECT_EQ(orbex::F_PesquisaGlobal2->Name(), "F_PesquisaGlobal2");
  EXPECT_EQ(orbex::F_PesquisaGlobal5Report->Name(), "F_PesquisaGlobal5Report");
  // The multi-selection lookup's creation handler has put its parameters at their defaults.
  EXPECT_EQ(orbex::F_PesquisaGlobal5Report->parametrosPesquisa.DefaultOperator, 3);
  EXPECT_TRUE(orbex::F_PesquisaGlobal5Report->parametrosPesquisa.Sql.empty());
  orbex::ReleaseSharedInstances();
  EXPECT_EQ(orbex::F_PesquisaGlobal, nullptr);
  EXPECT_EQ(orbex::F_PesquisaGlobal2, nullptr);
  EXPECT_EQ(orbex::F_PesquisaGlobal5, nullptr);
  EXPECT_EQ(orbex::F_PesquisaGlobal5Report, nullptr);
}

}  // namespace
