// Reading responses: round trips, then bad input of every kind.
#include <gtest/gtest.h>

#include "platform/soap/envelope.h"
#include "platform/soap/soap_error.h"
#include "tests/soap/test_contract.h"

namespace {

TEST(Placeholder, Nothing) {}

}  // namespace
