// Names parameterized test cases after their row's `name`, so a failure points at the row.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct CaseName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& row) const {
    return row.param.name;
  }
};
