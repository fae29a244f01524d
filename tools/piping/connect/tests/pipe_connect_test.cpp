// pipeConnect's parameter match and fitting table, each as one table of
// cases.
#include "piping/connect/pipe_connect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PipeConnectValues, MatchScaledByTheLargerPowerOfTenWithinAHalf) {
  struct Case {
    const char *a, *b;
    bool match;
  } cases[] = {
      {"20", "20.0", true},    // 200 and 200
      {"20", "20.4", false},   // 200 and 204
      {"20.4", "20.45", false},  // 2040 and 2045
      {"20,0", "20", true},    // a comma counts like a point
      {"DN20", "DN20", true},  // texts equal byte for byte
      {"DN20", "dn20", false},
      {nullptr, "20", false},  // a missing value never matches
      {nullptr, nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(connectValuesMatch(c.a, c.b), c.match)
        << (c.a ? c.a : "null") << " " << (c.b ? c.b : "null");
}

TEST(PipeConnectFittings, TheTableByProfessionKindParametersAndBend) {
  struct Case {
    const char* id;
    int parameters;
    double bend;
    bool reducing;
    std::string expected;  // ids, "*" after a fixed angle; "" for none
  } cases[] = {
      {"TPP0000-0001", 1, 135, false, "TPT0000-0013"},
      {"VPS0000-0001", 1, 30, false, "VPS0000-0034"},
      {"VPK0000-0001", 1, 30, false, "VPK0000-0004"},
      {"VPF0000-0001", 1, 30, false, "VPF0000-0043"},
      {"VPX0000-0001", 1, 30, false, ""},
      {"VPH0000-0001", 2, 90, false, "VPH0001-0001 VPH0001-0002*"},
      {"VPH0000-0001", 2, 89.5, false, "VPH0001-0001 VPH0001-0002*"},
      {"VPH0000-0001", 2, 90, true, "VPH0001-0003* VPH0001-0004*"},
      {"VPH0000-0001", 2, 60, false, "VPH0001-0001"},
      {"EKA0000-0001", 2, 90, false, "EKA0000-0233*"},
      {"EKA0000-0001", 2, 45.5, false, "EKA0000-0234*"},
      {"EKA0000-0001", 2, 60, false, ""},
      {"ZPP0000-0001", 1, 90, false, ""},
      {"ZPP0000-0001", 2, 90, false, ""},
      {"tPP0000-0001", 1, 90, false, ""},  // compared as it stands
  };
  for (const Case& c : cases) {
    elbowFittingChoice choice = elbowFittingFor(c.id, c.parameters, c.bend, c.reducing);
    std::string shown;
    for (int i = 0; i < choice.count; ++i)
      shown += (i ? " " : "") + std::string(choice.ids[i]) + (choice.fixed[i] ? "*" : "");
    EXPECT_EQ(shown, c.expected) << c.id << " " << c.parameters << " " << c.bend;
  }
}

}  // namespace
