// The rows of the front end's semantic tables: a statement with the rows (or
// the refusal) Oracle gives, each run on every engine and named "Engine_Case".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/sql/oracle_fixture.h"

namespace sqltest {

struct RowsCase {
  const char* name;
  const char* sql;
  std::vector<std::string> rows;
};

struct ErrorCase {
  const char* name;
  const char* sql;
  const char* message;
};

struct EngineCaseName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& row) const {
    return std::string(EngineName(std::get<0>(row.param))) + "_" + std::get<1>(row.param).name;
  }
};

}  // namespace sqltest
