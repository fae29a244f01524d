// PIPEINSERTV2 end to end: vltools.vmx through vlcore.irx in the headless
// host over a copy of the product layout, with the part databases of
// make_insertion_databases.py and drawings of database parts written by
// make_part_drawing.py; the saved drawing is read back with ezdxf.
//
// The parts lie at (1000, 500) in a millimetre drawing: a valve from its
// end A at the block origin (pointing to -X) to its end B at (200, 0)
// (pointing to +X), its outline 20 wide; a tee as long again with its end
// C at (150, 10) pointing to +Y. The part values give d = 110, which the
// pipe takes over at the connection.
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

std::string valve(const char* item) {
  return std::string("{\"part\": \"") + item +
         "\", \"at\": [1000, 500], \"layer\": \"ZTI_VODA\", "
         "\"outline\": [[0, -10], [200, -10], [200, 10], [0, 10]], "
         "\"points\": [{\"p\": [0, 0], \"d\": [-1, 0], \"letter\": \"A\"}, "
         "{\"p\": [200, 0], \"d\": [1, 0], \"letter\": \"B\"}], \"values\": {\"d\": \"110\"}}";
}

const char kTee[] =
    "{\"part\": \"ZTE0000-0001\", \"at\": [1000, 500], \"layer\": \"ZTI_VODA\", "
    "\"outline\": [[0, -10], [300, -10], [300, 10], [0, 10]], "
    "\"points\": [{\"p\": [0, 0], \"d\": [-1, 0], \"letter\": \"A\"}, "
    "{\"p\": [300, 0], \"d\": [1, 0], \"letter\": \"B\"}, "
    "{\"p\": [150, 10], \"d\": [0, 1], \"letter\": \"C\"}], \"values\": {\"d\": \"110\"}}";

// The inserted pipes: item id, layer, length L, the value d and the
// extents of the pipe's drawn outline (the block placed by the insert).
const char kPipes[] = R"(import sys, ezdxf
from ezdxf import bbox
out = []
for e in ezdxf.readfile(sys.argv[1]).modelspace().query("INSERT"):
    d = [v for c, v in e.get_xdata("KVZ_DATA")]
    if not d[0].endswith("-0387"):
        continue
    values = dict(zip(d[1::2], d[2::2]))
    box = bbox.extents(v for v in e.virtual_entities() if v.dxf.layer != "DEFPOINTS")
    out.append("%s %s L=%s d=%s %.3f,%.3f %.3f,%.3f" % (d[0], e.dxf.layer, values.get("L"), values.get("d"),
               box.extmin.x + 0.0, box.extmin.y + 0.0, box.extmax.x + 0.0, box.extmax.y + 0.0))
print("\n".join(out))
)";

// Every entity of both drawings, in any order: "same N" or what differs.
const char kCompare[] = R"(import sys, ezdxf
def value(v):
    return tuple(round(c, 9) for c in v) if not isinstance(v, (str, int, float)) else v
def entities(path):
    out = []
    for e in ezdxf.readfile(path).modelspace():
        attribs = sorted((k, value(v)) for k, v in e.dxf.all_existing_dxf_attribs().items()
                         if k not in ("handle", "owner"))
        xdata = sorted((app, [(c, value(v)) for c, v in e.get_xdata(app)]) for app in
                       (e.xdata.data if e.xdata else {}))
        out.append(repr((e.dxftype(), attribs, xdata)))
    return sorted(out)
before, after = entities(sys.argv[1]), entities(sys.argv[2])
print("same %d" % len(before) if before == after else "differ %d %d" % (len(before), len(after)))
)";

class PipeInsertInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf())
      GTEST_SKIP() << "python3-ezdxf is not installed";
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    for (const char* module : {"kvzDBase.dll", "GUIDE.DLL"})
      layout_->addModule(module);
    dir_ = layout_->folder();
    python("'" MAKE_INSERTION_DATABASES "' '" KVZ_SCHEMA "' '" + (dir_ / "drives" / "c").string() + "'");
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
  std::string pipes() {
    return vl::testing::runPythonScript(dir_.string(), kPipes, {(dir_ / "drawing.dxf").string()});
  }
  std::string compared() {
    return vl::testing::runPythonScript(dir_.string(), kCompare,
                                        {(dir_ / "in.dxf").string(), (dir_ / "drawing.dxf").string()});
  }

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  fs::path dir_;
};

// The nearest connection wins (A on a tie); the pipe joins it by the first
// letter it has of B, b, C, c (for A) or A, a (else), runs along the
// connection's direction whichever side the end was picked, takes the
// part's layer and joint value, and is 60 shorter at a plumbing part's B.
TEST_F(PipeInsertInHost, ThePipeRunsOutOfTheNearestConnection) {
  struct Case {
    const char* what;
    std::string part;
    const char* picks;
    const char* pipe;
  } cases[] = {
      {"between A and B: A, joined by B", valve("ZVE0000-0001"), "pick 1100,510\n600,500\n",
       "ZVE0000-0387 ZTI_VODA L=400.000 d=110 600.000,490.000 1000.000,510.000\n"},
      {"the end behind A: the same pipe", valve("ZVE0000-0001"), "pick 1100,510\n1400,530\n",
       "ZVE0000-0387 ZTI_VODA L=400.000 d=110 600.000,490.000 1000.000,510.000\n"},
      {"plumbing at B: 60 shorter, joined by A", valve("ZVE0000-0001"), "pick 1190,510\n1600,500\n",
       "ZVE0000-0387 ZTI_VODA L=340.000 d=110 1200.000,490.000 1540.000,510.000\n"},
      {"heating at B: as picked", valve("TVE0000-0001"), "pick 1190,510\n1600,500\n",
       "TVE0000-0387 ZTI_VODA L=400.000 d=110 1200.000,490.000 1600.000,510.000\n"},
      {"the tee at C: joined by a, three decimals", kTee, "pick 1150,510\n1180,1744.5678\n",
       "ZTE0000-0387 ZTI_VODA L=1234.568 d=110 1140.000,510.000 1160.000,1744.568\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawing(c.part);
    std::string log = run(std::string("dialog 7100: ok\nPIPEINSERTV2\n") + c.picks);
    EXPECT_FALSE(contains(log, "message box")) << log;
    EXPECT_EQ(pipes(), c.pipe);
  }
}

// Every failure shows its message and leaves the drawing as it was; so do
// a cancelled part dialog and a cancelled end pick, without a message.
TEST_F(PipeInsertInHost, WhatCannotBeInsertedLeavesTheDrawing) {
  struct Case {
    const char* what;
    std::string entity;
    const char* script;
    const char* message;
  } cases[] = {
      {"plumbing at B within the socket", valve("ZVE0000-0001"), "pick 1190,510\n1240,500\n",
       "Potrubí by muselo růst za svůj konec."},
      {"the end at the connection", valve("TVE0000-0001"), "pick 1010,510\n1000,800\n",
       "Potrubí by muselo růst za svůj konec."},
      {"a pipe without a length", valve("ZNL0000-0001"), "pick 1010,510\n",
       "Potrubí této řady nemá parametr délky"},
      {"joints that differ", valve("ZPN0000-0001"), "pick 1010,510\n600,500\n",
       "Parametry spojovaných dílů se neshodují."},
      {"an unusable pipe item", valve("ZNG0000-0001"), "pick 1010,510\n", "Vybrané díly nelze propojit."},
      {"a family without a pipe", valve("ZXX0000-0001"), "pick 1010,510\n", "Vybrané díly nelze propojit."},
      {"no part", "{\"line\": [[1000, 510], [2000, 510]]}", "pick 1010,510\n", "Vybrané díly nelze propojit."},
      {"the part dialog cancelled", valve("ZVE0000-0001"), "pick 1010,510\n600,500\n", nullptr},
      {"the end pick cancelled", valve("ZVE0000-0001"), "pick 1010,510\nescape\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawing(c.entity);
    const bool dialog = !c.message && std::string(c.script).find("escape") == std::string::npos;
    std::string log = run(std::string(dialog ? "dialog 7100: cancel\n" : "") + "PIPEINSERTV2\n" + c.script);
    if (c.message)
      EXPECT_TRUE(contains(log, c.message)) << log;
    else
      EXPECT_FALSE(contains(log, "message box")) << log;
    EXPECT_EQ(compared(), "same 1\n");
  }
}

}  // namespace
