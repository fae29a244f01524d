// ceilingSuppLines through the module's export: the LINE chains it queues,
// its prompts and the builder calls, checked against values worked by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/modules.h"
#include "platform/text.h"
#include "resbuf/resbuf16.h"
#include "table/export_cast.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;

using CommandProc = int (*)(int argc, char** argv);

struct Answer {
  int status;
  double x, y;
};

// The stand-in host's side: scripted point answers, and one line of text
// per call it hears.
std::vector<Answer> g_answers;
std::size_t g_nextAnswer = 0;
bool g_failConversion = false;
std::vector<std::string> g_events;

std::string point(double x, double y) {
  char text[64];
  std::snprintf(text, sizeof text, "%g,%g", x, y);
  return text;
}

std::string prompt(const char* utf8) { return vl::text::utf8ToCp1250(utf8); }

int getPoint(const double* base, const char* text, double* out) {
  g_events.push_back("ask " + std::string(base ? point(base[0], base[1]) : "-") + " " +
                     (text ? text : "(null)"));
  Answer a = g_nextAnswer < g_answers.size() ? g_answers[g_nextAnswer++] : Answer{5000, 0, 0};
  if (a.status == 5100) {
    out[0] = a.x;
    out[1] = a.y;
    out[2] = 0;
  }
  return a.status;
}

// The user system lies 1000 along x and 500 along y from the world's.
int ucsToWcs(double* p, int displacement) {
  if (g_failConversion)
    return -5001;
  if (!displacement) {
    p[0] += 1000;
    p[1] += 500;
  }
  return 5100;
}

int entmake(const resbuf_16* entity, int) {
  std::string line = "make";
  for (const resbuf_16* rb = entity; rb; rb = rb->rbnext) {
    switch (rb->restype) {
      case 0:
      case 8:
        line += ' ';
        line += std::to_string(rb->restype) + "=" + rb->resval.rstring;
        break;
      case 10:
      case 11:
        line += ' ';
        line += std::to_string(rb->restype) + "=" +
                point(rb->resval.rpoint[0], rb->resval.rpoint[1]);
        break;
      case 62:
        line += " 62=" + std::to_string(rb->resval.rint);
        break;
    }
  }
  g_events.push_back(line);
  return 5100;
}

class CeilingSuppLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW(vltest::widePath(fs::path(VL_RUN_DIR) / "vltools.vmx").c_str());
    ASSERT_NE(module_, nullptr);
    command_ = vl::exportAs<CommandProc>(GetProcAddress(module_, "ceilingSuppLines"));
    ASSERT_NE(command_, nullptr);
    Export2D* t = host_.table();
    t->GetPoint = getPoint;
    t->UcsToWcs = ucsToWcs;
    t->alt_entmake_bin = entmake;
    t->DXF_HEADER_BIN = [] { g_events.push_back("header"); };
    t->DXF_EOF_BIN = [](int mode) { g_events.push_back("eof " + std::to_string(mode)); };
    g_answers.clear();
    g_nextAnswer = 0;
    g_failConversion = false;
    g_events.clear();
  }
  void TearDown() override {
    if (module_)
      FreeLibrary(module_);
  }

  int run() { return command_(0, nullptr); }

  vltest::standInHost host_;
  HMODULE module_ = nullptr;
  CommandProc command_ = nullptr;
};

TEST_F(CeilingSuppLinesTest, ThreePointsThenEnterMakeTwoLines) {
  g_answers = {{5100, 0, 0}, {5100, 2500, 0}, {5100, 2500, 1200}, {5000, 0, 0}};
  EXPECT_EQ(run(), 0);
  std::vector<std::string> expected = {
      "ask - " + prompt("Počáteční bod: "),
      "header",
      "ask 0,0 " + prompt("Další bod: "),
      "make 0=LINE 8=STROP_PODPERY 62=256 10=1000,500 11=3500,500",
      "ask 2500,0 " + prompt("Další bod <konec>: "),
      "make 0=LINE 8=STROP_PODPERY 62=256 10=3500,500 11=3500,1700",
      "ask 2500,1200 " + prompt("Další bod <konec>: "),
      "eof 1",
  };
  EXPECT_EQ(g_events, expected);
}

TEST_F(CeilingSuppLinesTest, EnterAtTheSecondPromptMakesNone) {
  g_answers = {{5100, 10, 20}, {5000, 0, 0}};
  EXPECT_EQ(run(), 0);
  std::vector<std::string> expected = {
      "ask - " + prompt("Počáteční bod: "),
      "header",
      "ask 10,20 " + prompt("Další bod: "),
      "eof 1",
  };
  EXPECT_EQ(g_events, expected);
}

TEST_F(CeilingSuppLinesTest, CancelKeepsTheSegmentsDrawn) {
  g_answers = {{5100, 0, 0}, {5100, 0, 100}, {-5002, 0, 0}};
  EXPECT_EQ(run(), 0);
  ASSERT_EQ(g_events.size(), 6u);
  EXPECT_EQ(g_events[3], "make 0=LINE 8=STROP_PODPERY 62=256 10=1000,500 11=1000,600");
  EXPECT_EQ(g_events.back(), "eof 1") << "the builder still creates the line";
}

TEST_F(CeilingSuppLinesTest, NoFirstPointDrawsNothing) {
  g_answers = {{-5002, 0, 0}};
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(g_events.size(), 1u) << "no builder call after the first prompt";

  g_events.clear();
  g_nextAnswer = 0;
  g_answers = {{5100, 0, 0}};
  g_failConversion = true;
  EXPECT_EQ(run(), -1) << "the first point cannot be converted";
  EXPECT_EQ(g_events.size(), 1u);
}

}  // namespace
