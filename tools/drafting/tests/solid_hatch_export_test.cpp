// create_solid_hatch through vltools.vmx's export, called as another module
// calls it, over a stand-in table.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chain_text.h"
#include "platform/modules.h"
#include "platform/ui.h"
#include "platform/win_types.h"
#include "shared/rb/rb_chain.h"
#include "table/export_cast.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;

using HatchProc = resbuf_16* (*)(resbuf_16**, unsigned int);

int millimetres() { return 1000; }

class SolidHatchExport : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW(vltest::widePath(fs::path(VL_RUN_DIR) / "vltools.vmx").c_str());
    ASSERT_NE(module_, nullptr);
    hatch_ = vl::exportAs<HatchProc>(GetProcAddress(module_, "create_solid_hatch"));
    ASSERT_NE(hatch_, nullptr);
    host_.table()->GetDrawingUnits = millimetres;
    vl::platform::headlessUi().clear();
  }
  void TearDown() override {
    if (hatch_)
      hatch_(nullptr, 0);  // lets go of the last result
    for (resbuf_16* chain : chains_)
      rbFree(chain);
    if (module_)
      FreeLibrary(module_);
  }

  resbuf_16* call(const std::vector<std::string>& texts) {
    for (resbuf_16* chain : chains_)
      rbFree(chain);
    chains_.clear();
    for (const std::string& text : texts)
      chains_.push_back(chaintext::make(text));
    return hatch_(chains_.data(), static_cast<unsigned>(chains_.size()));
  }

  static int integer(const resbuf_16* chain, int code) {
    const resbuf_16* rb = rbFind(chain, code);
    return rb ? rb->resval.rint : -1;
  }
  static std::string text(const resbuf_16* chain, int code) {
    const resbuf_16* rb = rbFind(chain, code);
    return rb && rb->resval.rstring ? rb->resval.rstring : "";
  }

  vltest::standInHost host_;
  HMODULE module_ = nullptr;
  HatchProc hatch_ = nullptr;
  std::vector<resbuf_16*> chains_;
};

std::string line(double x1, double y1, double x2, double y2) {
  return "0 LINE | 8 OKRAJ | 62 3 | 10 " + std::to_string(x1) + "," + std::to_string(y1) + ",0 | 11 " +
         std::to_string(x2) + "," + std::to_string(y2) + ",0";
}

TEST_F(SolidHatchExport, LoopsOfTheCurvesBecomeOneSolidHatch) {
  // Four lines of a rectangle, running on end to start; the properties are
  // the first line's.
  resbuf_16* rectangle =
      call({line(0, 0, 100, 0), line(100, 0, 100, 50), line(100, 50, 0, 50), line(0, 50, 0, 0)});
  ASSERT_NE(rectangle, nullptr);
  EXPECT_EQ(text(rectangle, 0), "HATCH");
  EXPECT_EQ(text(rectangle, 2), "SOLID");
  EXPECT_EQ(text(rectangle, 8), "OKRAJ");
  EXPECT_EQ(integer(rectangle, 62), 3);
  EXPECT_EQ(integer(rectangle, 91), 1);
  EXPECT_TRUE(vl::platform::headlessUi().boxes().empty());

  // Two separate circles, with a text that is no curve among them: two
  // loops. The first result was freed by this call (the sanitizer build
  // would tell otherwise).
  resbuf_16* circles = call({"0 CIRCLE | 8 0 | 10 0,0,0 | 40 10", "0 TEXT | 8 0 | 10 0,0,0 | 40 2 | 1 A",
                             "0 CIRCLE | 8 0 | 10 50,0,0 | 40 10"});
  ASSERT_NE(circles, nullptr);
  EXPECT_EQ(integer(circles, 91), 2);
}

TEST_F(SolidHatchExport, WithoutAClosedLoopThereIsNoHatch) {
  // Three lines with a gap: the message, and null.
  EXPECT_EQ(call({line(0, 0, 100, 0), line(100, 0, 100, 50), line(100, 50, 0, 50)}), nullptr);
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  EXPECT_EQ(vl::platform::headlessUi().boxes()[0].text, u"Unable to create hatch");
  EXPECT_TRUE(vl::platform::headlessUi().boxes()[0].style & MB_ICONERROR);

  // Nothing that is a curve, or no chains at all: null without a message.
  EXPECT_EQ(call({"0 TEXT | 8 0 | 10 0,0,0 | 40 2 | 1 A"}), nullptr);
  EXPECT_EQ(hatch_(nullptr, 3), nullptr);
  EXPECT_EQ(call({}), nullptr);
  EXPECT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
}

}  // namespace
