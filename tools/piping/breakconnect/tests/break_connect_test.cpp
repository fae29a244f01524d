// The stand-alone host's way out of the command, through a stand-in table:
// a first point that is the host's last point ends the command there; on
// the full host the same point starts a stretch.
#include "piping/breakconnect/break_connect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resbuf/resbuf16.h"
#include "table/result_codes.h"
#include "testsupport/framework_fixture.h"

namespace {

std::vector<std::string> g_prompts;
resbuf_16 g_last{};

resbuf_16* getVarRb(const char* name, int) { return std::string(name) == "LASTPOINT" ? &g_last : nullptr; }

// The first prompt gets (5, 7); the second is cancelled.
int getPoint(const double*, const char* prompt, double* point) {
  g_prompts.push_back(prompt ? prompt : "");
  if (g_prompts.size() > 1)
    return RTCAN;
  point[0] = 5, point[1] = 7, point[2] = 0;
  return RTNORM;
}

class BreakConnectTable : public vl::testing::FrameworkTest {
 protected:
  BreakConnectTable() : FrameworkTest(std::string(VL_RUN_DIR) + "/vltools.vlr") {}
  void SetUp() override {
    FrameworkTest::SetUp();
    g_prompts.clear();
    table_.GetVarRb = getVarRb;
    table_.GetPoint = getPoint;
  }
  Export2D table_{};
};

TEST_F(BreakConnectTable, TheLastPointEndsTheCommandOnlyOnTheStandAloneHost) {
  struct Case {
    const char* what;
    unsigned char ltHost;
    double last[2];
    int restype;
    std::size_t prompts;
  } cases[] = {
      {"stand-alone, the last point", 1, {5, 7}, RTPOINT, 1},
      {"stand-alone, a 3D last point", 1, {5, 7}, RT3DPOINT, 1},
      {"stand-alone, another point", 1, {5, 8}, RTPOINT, 2},
      {"stand-alone, no last point", 1, {5, 7}, RTSTR, 2},
      {"full host, the last point", 0, {5, 7}, RTPOINT, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_prompts.clear();
    table_.isLtHost = c.ltHost;
    g_last.restype = short(c.restype);
    g_last.resval.rpoint[0] = c.last[0], g_last.resval.rpoint[1] = c.last[1], g_last.resval.rpoint[2] = 0;
    EXPECT_EQ(breakConnectCommand(&table_), -1);
    ASSERT_EQ(g_prompts.size(), c.prompts);
    // "Počáteční bod: " in code page 1250.
    EXPECT_EQ(g_prompts[0], "Po\xe8\xe1te\xe8n\xed bod: ");
  }
}

}  // namespace
