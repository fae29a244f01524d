// The fence commands end to end: vlcore.irx in the headless host over a
// copy of the product layout runs QTRN_TEXTDESC and DIMAUTO of vltools.vmx
// on drawings that ezdxf builds, and ezdxf reads the saved drawing.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/product_layout.h"
#include "testsupport/entity_prelude.h"
#include "testsupport/python_script.h"

namespace fenceTest {

namespace fs = std::filesystem;

class fenceHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    layout_->addModule("vlhelp.dll");
    dir_ = layout_->folder();
  }

  // The profile's DAT folder.
  fs::path dat() const { return layout_->profileFolder() / "DAT"; }

  void writeDat(const std::string& name, const std::string& text) {
    std::ofstream(dat() / name, std::ios::binary) << text;
  }
  std::string readDat(const std::string& name) const { return vl::testing::readFile(dat() / name); }

  // The drawing in.dxf: a millimetre drawing at 1:100 (units and scale
  // unless told otherwise) with what `body` adds through doc and msp.
  void drawing(const std::string& body, bool withScale = true) {
    std::string script = "import sys, ezdxf\ndoc = ezdxf.new('R2010')\n";
    if (withScale) script += "doc.header['$USERI1'] = 100\ndoc.header['$USERR5'] = 1000.0\n";
    script += "msp = doc.modelspace()\n" + body + "\ndoc.saveas(sys.argv[1])\n";
    vl::testing::CommandRun made = vl::testing::runPython(dir_.string(), script, {(dir_ / "in.dxf").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }

  // Runs the script over in.dxf; the session log. The drawing is saved to
  // drawing.dxf.
  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout_->run(script, "--drawing in.dxf");
    exitCode_ = ran.exitCode;
    output_ = ran.output;
    return ran.log;
  }

  // What `body` prints about a drawing (doc, msp and the helpers of the
  // prelude at hand): the saved drawing unless told.
  std::string query(const std::string& body, const std::string& file = "drawing.dxf") {
    std::string script = std::string(vl::testing::kEntityPrelude) + body;
    return vl::testing::runPythonScript(dir_.string(), script, {(dir_ / file).string()});
  }

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  fs::path dir_;
  int exitCode_ = 0;
  std::string output_;
};

}  // namespace fenceTest
