// Registrations queued for the process's registries: they run in the order
// queued at the first look at either registry, once, also when a
// registration itself asks for the registries; a cancelled one never runs;
// one that fails leaves those after it queued.
#include "platform/soap/deferred_registration.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(DeferredRegistration, RunsInQueueOrderAtTheFirstLookOnce) {
  std::string ran;
  soap::RunDeferredRegistrations();
  soap::DeferRegistration([&](soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& types) {
    EXPECT_EQ(&inv, &soap::InvRegistry());  // asking again from inside runs nothing twice
    EXPECT_EQ(&types, &soap::RemTypeRegistry());
    ran += "a";
  });
  const soap::DeferredTicket cancelled =
      soap::DeferRegistration([&](soap::TInvokableClassRegistry&, soap::TRemotableTypeRegistry&) { ran += "x"; });
  soap::DeferRegistration([&](soap::TInvokableClassRegistry&, soap::TRemotableTypeRegistry&) { ran += "b"; });
  EXPECT_EQ(soap::DeferredRegistrationCount(), 3u);
  EXPECT_TRUE(soap::CancelDeferredRegistration(cancelled));
  EXPECT_EQ(ran, "");

  soap::RemTypeRegistry();
  EXPECT_EQ(ran, "ab");
  soap::InvRegistry();
  EXPECT_EQ(ran, "ab");
  EXPECT_EQ(soap::DeferredRegistrationCount(), 0u);
  EXPECT_FALSE(soap::CancelDeferredRegistration(cancelled));
}

TEST(DeferredRegistration, AFailureIsPassedOnAndTheRestStaysQueued) {
  std::string ran;
  soap::RunDeferredRegistrations();
  soap::DeferRegistration([](soap::TInvokableClassRegistry&, soap::TRemotableTypeRegistry&) {
    throw std::runtime_error("broken contract");
  });
  soap::DeferRegistration([&](soap::TInvokableClassRegistry&, soap::TRemotableTypeRegistry&) { ran += "after"; });
  EXPECT_THROW(soap::InvRegistry(), std::runtime_error);
  EXPECT_EQ(ran, "");
  EXPECT_EQ(soap::DeferredRegistrationCount(), 1u);
  soap::InvRegistry();
  EXPECT_EQ(ran, "after");
}

}  // namespace
