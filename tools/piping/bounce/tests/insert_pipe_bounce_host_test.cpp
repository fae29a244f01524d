// The pipe bounce command end to end: vltools.vmx through vlcore.irx in the
// headless host over a copy of the product layout, with the plumbing
// database of the bounce dialog's tests (producer "Wavin", material "PP",
// dimensions 50, 75, 110) and drawings of database parts written by
// make_part_drawing.py; the saved drawing is read back with ezdxf.
//
// The pipe is a part 3000 x 100 (block coordinates (0, -50) to
// (3000, 50)) inserted at (1000, 500) in a millimetre drawing: its end B at
// the block origin, its end A at (3000, 0).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/product_layout.h"
#include "testsupport/python_script.h"

namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string pipe(const char* letterA = "A", const char* letterB = "B",
                 const char* values = "\"_DIM\": \"75\", \"_MATERIAL\": \"PP\", "
                                      "\"_QPROD\": \"Wavin\", \"_SLOPE\": \"2\"") {
  return std::string("{\"part\": \"ZPP0000-0001\", \"at\": [1000, 500], \"layer\": \"ZTI_KANALIZACE\", "
                     "\"outline\": [[0, -50], [3000, -50], [3000, 50], [0, 50]], "
                     "\"points\": [{\"name\": \"75\", \"p\": [0, 0], \"d\": [-1, 0], \"letter\": \"") +
         letterB + "\"}, {\"name\": \"75\", \"p\": [3000, 0], \"d\": [1, 0], \"letter\": \"" + letterA +
         "\"}], \"values\": {" + values + "}}";
}

// Every entity of a drawing: type, layer, position and XData.
const char kEntities[] = R"(import sys, ezdxf
def entities(path):
    out = []
    for e in ezdxf.readfile(path).modelspace():
        where = e.dxf.insert if e.dxftype() == "INSERT" else e.dxf.start if e.dxftype() == "LINE" else None
        xdata = [(app, [tuple(t) for t in e.get_xdata(app)]) for app in sorted(e.xdata.data)] if e.xdata else []
        out.append(repr((e.dxftype(), e.dxf.layer, None if where is None else tuple(round(v, 6) for v in where), xdata)))
    return sorted(out)
before, after = entities(sys.argv[1]), entities(sys.argv[2])
print("same %d" % len(before) if before == after else "differ %d %d" % (len(before), len(after)))
)";

class InsertPipeBounceInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf())
      GTEST_SKIP() << "python3-ezdxf is not installed";
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    for (const char* module : {"vlhelp.dll", "kvzDBase.dll", "GUIDE.DLL"})
      layout_->addModule(module);
    dir_ = layout_->folder();
    python("'" MAKE_BOUNCE_DATABASE "' '" KVZ_SCHEMA "' '" + (dir_ / "drives" / "c").string() + "'");
  }

  void python(const std::string& arguments) {
    vl::testing::CommandRun made =
        vl::testing::runCommand(std::string("'") + vl::testing::kSystemPython + "' " + arguments);
    ASSERT_EQ(made.exitCode, 0) << arguments << "\n" << made.output;
  }
  void drawing(const std::string& entities) {
    python("'" MAKE_PART_DRAWING "' '" + (dir_ / "in.dxf").string() + "' '{\"units\": 1000, \"entities\": [" +
           entities + "]}'");
  }
  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout_->run(script, "--drawing in.dxf");
    EXPECT_EQ(ran.exitCode, 0) << ran.output << ran.log;
    return ran.log;
  }
  std::string compared() {
    return vl::testing::runPythonScript(dir_.string(), kEntities,
                                        {(dir_ / "in.dxf").string(), (dir_ / "drawing.dxf").string()});
  }

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  fs::path dir_;
};

// The dialog gets the pipe's values; Cancel (or closing it) puts the pipe
// back as it was.
TEST_F(InsertPipeBounceInHost, TheDialogGetsThePipesValuesAndCancelPutsThePipeBack) {
  struct Case {
    const char* what;
    std::string pipe;
    const char* answer;
  } cases[] = {
      {"A and B", pipe(),
       "dialog 112: expect 1046 text \"Wavin\"; expect 1047 text \"PP\"; expect 1048 text \"75\"; cancel\n"},
      {"only a and b", pipe("a", "b"),
       "dialog 112: expect 1046 text \"Wavin\"; expect 1048 text \"75\"; close\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawing(c.pipe);
    std::string log = run(std::string(c.answer) + "INSERTPIPEBOUNCE\npick 2000,550\n3500,500\n");
    EXPECT_TRUE(contains(log, "note: dialog 112 \"Odskok potrubí\" -> 2")) << log;
    EXPECT_FALSE(contains(log, "message box")) << log;
    EXPECT_EQ(compared(), "same 1\n");
  }
}

// A pick that is no pipe part, or a pipe without end B, is refused with 153
// and leaves the drawing as it was.
TEST_F(InsertPipeBounceInHost, WhatIsNoUsablePipeIsRefusedAndStays) {
  struct Case {
    const char* what;
    std::string entity;
  } cases[] = {
      {"a line", "{\"line\": [[1000, 550], [4000, 550]]}"},
      {"no end B", pipe("A", "X")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawing(c.entity);
    std::string log = run("INSERTPIPEBOUNCE\npick 2000,550\n2500,500\n");
    EXPECT_TRUE(contains(log, "message box")) << log;
    EXPECT_TRUE(contains(log, "Vybrané díly nelze propojit")) << log;
    EXPECT_EQ(compared(), "same 1\n");
  }
}

// Escape at the point prompt ends the command without touching the drawing.
TEST_F(InsertPipeBounceInHost, EscapeAtThePointLeavesTheDrawing) {
  drawing(pipe());
  std::string log = run("INSERTPIPEBOUNCE\npick 2000,550\nescape\n");
  EXPECT_FALSE(contains(log, "message box")) << log;
  EXPECT_EQ(compared(), "same 1\n");
}

}  // namespace

namespace {

// OK keeps what the dialog queued in place of the pipe. The point picked at
// x = 2500 lies 1.5 m from B; the dialog's default placement ends the
// bounce there: four elbows of 45 degrees of 70.711 each in plan (the
// bounce database's elbow of 75), so the first piece from B is
// 1500 - 4 x 70.711 = 1217.157 long, and the rest of the pipe from the
// point to A is 1500.
TEST_F(InsertPipeBounceInHost, OkKeepsTheBounceInPlaceOfThePipe) {
  drawing(pipe());
  std::string log = run("dialog 112: ok\nINSERTPIPEBOUNCE\npick 2000,550\n2500,500\n");
  EXPECT_TRUE(contains(log, "note: dialog 112 \"Odskok potrubí\" -> 1")) << log;
  EXPECT_EQ(vl::testing::runPythonScript(dir_.string(), R"(import sys, ezdxf
out = []
for e in ezdxf.readfile(sys.argv[1]).modelspace():
    d = [v for c, v in e.get_xdata("KVZ_DATA")]
    length = dict(zip(d[1::2], d[2::2])).get("L")
    out.append("%s %s %.3f %.3f %s" % (d[0], e.dxf.layer, e.dxf.insert.x, e.dxf.insert.y, length and "%.3f" % float(length)))
print("\n".join(sorted(out, key=lambda t: float(t.split()[2]))))
)", {(dir_ / "drawing.dxf").string()}),
            "ZPP0000-0010 ZTI_KANALIZACE 1000.000 500.000 1217.157\n"
            "ZKO0000-0011 ZTI_KANALIZACE 2217.157 500.000 None\n"
            "ZKO0000-0011 ZTI_KANALIZACE 2287.868 500.000 None\n"
            "ZKO0000-0011 ZTI_KANALIZACE 2358.579 500.000 None\n"
            "ZKO0000-0011 ZTI_KANALIZACE 2429.289 500.000 None\n"
            "ZPP0000-0010 ZTI_KANALIZACE 2500.000 500.000 1500.000\n");
}

}  // namespace
