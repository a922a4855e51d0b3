// A server's start-up and shut-down run as its lifetime object is made and goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/Server.h"

namespace {

std::vector<std::string>& LifetimeCalls() {
  static std::vector<std::string> calls;
  return calls;
}

TEST(ServerLifetime, starts_up_when_made_and_shuts_down_when_it_goes) {
  LifetimeCalls().clear();
  {
    const com::ServerLifetime lifetime([] { LifetimeCalls().push_back("start-up"); },
                                       [] { LifetimeCalls().push_back("shut-down"); });
    EXPECT_EQ(LifetimeCalls(), std::vector<std::string>{"start-up"});
  }
  EXPECT_EQ(LifetimeCalls(), (std::vector<std::string>{"start-up", "shut-down"}));
}

}  // namespace
