// Database parts end to end: vlcore.irx in the headless host runs the test
// module PARTSTEPS.VMX (from a command table signed for the test), whose
// command drives one part through vlcore's function table, its builder and
// its part database, with GUIDE.DLL's stand-in beside the module; the
// saved drawing is read back with ezdxf.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class PartsInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = vltest::newTempFolder();
    fs::path run = VL_RUN_DIR;
    fs::create_directories(dir / "program");
    for (const char* module :
         {"vlcore.irx", "VARLEK2D.ARX", "GATE.VMX", "LAUNCH.VMX", "PARTSTEPS.VMX", "GUIDE.DLL", "kvzDBase.dll"})
      fs::create_symlink(run / module, dir / "program" / module);
    for (const char* file : {"config.ini", "VARLEK2D.RES"})
      fs::copy_file(run / file, dir / "program" / file);
    fs::copy(run / "drives", dir / "drives", fs::copy_options::recursive);
    fs::copy_file(run / "registry.txt", dir / "registry.txt");

    // The plumbing database where the profile's settings look by default.
    command("'" + std::string(vl::testing::kSystemPython) + "' '" MAKE_INSERT_DATABASES "' '" KVZ_SCHEMA
            "' '" + (dir / "drives/c").string() + "'");

    // A command table with the test module's command, signed with the
    // build's key: the only key vlcore.irx reads is the one built into it.
    std::ofstream(dir / "table.txt") << "; the test's commands\r\n"
                                        "PARTSTEPS.VMX : :\r\n"
                                        ": PARTSTEPS : _PARTSTEPS : VARLEK2D : partSteps : :\r\n";
    command("'" VLCMDSIGN "' sign '" VL_COMMAND_PRIVATE_KEY "' '" + (dir / "table.txt").string() + "' '" +
            (dir / "drives/c/ProgramData/QM House/VARLEK2D/regCmds.dat").string() + "'");
  }
  void TearDown() override { fs::remove_all(dir); }

  void command(const std::string& line) {
    vl::testing::CommandRun ran = vl::testing::runCommand(line);
    ASSERT_EQ(ran.exitCode, 0) << line << "\n" << ran.output;
  }

  // The session log; the drawing is saved to drawing.dxf.
  std::string run(const std::string& script) {
    std::ofstream(dir / "session.scr", std::ios::binary) << script;
    vl::testing::CommandRun ran = vl::testing::runHost(
        "--plugin program/vlcore.irx --data-root drives --registry registry.txt --script session.scr"
        " --log session.log --output drawing.dxf",
        dir, "VL_REGISTRY_FILE='" + (dir / "registry.txt").string() + "'");
    EXPECT_EQ(ran.exitCode, 0) << ran.output;
    return vl::testing::readFile(dir / "session.log");
  }

  std::string readDrawing(const std::string& script) {
    return vl::testing::runPythonScript(dir.string(), script, {(dir / "drawing.dxf").string()});
  }

  fs::path dir;
};

// What the drawing's inserts are: block, point, rotation, the block's
// entities and the XData of each.
const char kShowInserts[] = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("INSERT"):
    block = doc.blocks.get(e.dxf.name)
    kinds = sorted(set(x.dxftype() for x in block))
    layers = sorted(set(x.dxf.layer.upper() for x in block))
    print("insert", e.dxf.name.startswith("*U"), e.dxf.name, "%g,%g" % (e.dxf.insert.x, e.dxf.insert.y),
          "%g" % e.dxf.rotation, len(block), kinds, layers)
    print("  inspt", [(c, tuple(round(v, 6) for v in p) if c == 1010 else p)
                     for c, p in e.get_xdata("KVZ_INSPT")])
    print("  data", [v for c, v in e.get_xdata("KVZ_DATA")])
)";

}  // namespace

// The main road: loaded from the database, generated (which gives the
// connections their geometry), placed at its connection B and inserted
// twice; the second insert reuses the block. Then a
// second command refreshes the last insert from the database and inserts it
// again.
TEST_F(PartsInHost, APartIsLoadedGeneratedPlacedAndInserted) {
  std::string log = run(
      "PARTSTEPS\n"
      "load/ZPP0000-0100/0\nvalue/_QPROD/0.25\nproperty/0/PE-X\ngenerate\nselect/B\n"
      "place/1000,500/0,1/B\ninsert/0\nposition/3000,500\ninsert/0\n\n"
      "PARTSTEPS\nlast\nrefresh/0\nreport\ngenerate\ninsert/0\n\n");
  EXPECT_TRUE(contains(log, "load=0; value=0; property=0; generate=0; select=0; place=0; insert=0;"
                            " position=0; insert=0; "))
      << log;
  EXPECT_TRUE(contains(log, "last=0; refresh=0; report=at 0,0 dir 1,0 p0=PE-X p3=DN20 u=0.25"
                            " u=GUIDE; generate=0; insert=0; "))
      << log;
  if (!vl::testing::haveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed";
  std::string shown = readDrawing(kShowInserts);
  // The first two name one anonymous block of the outline alone (no marks,
  // no axis on DEFPOINTS); connection B lies at the block's base.
  const char* data =
      "  data ['ZPP0000-0100', '_TYPE', '387', '_PTS', '2^JA/#DN^J1^J0^JA^JB/#DN^J1^J0^JB^J',"
      " 'DN', '20', 'L', '1000', 'A', '', 'B', '',"
      " 'C', '', '_DIM', 'DN20', '_QPROD', '0.25', '_NOTE', 'GUIDE', '_MATERIAL', 'PE-X']\n";
  const char* inspt =
      "  inspt [(1070, 0), (1010, (-1000.0, 0.0, 0.0)), (1010, (-1001.0, 0.0, 0.0)),"
      " (1010, (0.0, 0.0, 0.0)), (1010, (1.0, 0.0, 0.0))]\n";
  std::size_t first = shown.find("insert True ");
  ASSERT_NE(first, std::string::npos) << shown;
  std::string name = shown.substr(first + 12, shown.find(' ', first + 12) - first - 12);
  EXPECT_TRUE(contains(shown, "insert True " + name + " 1000,500 270 4 ['LINE'] ['0']\n" + inspt +
                                  data + "insert True " + name + " 3000,500 270 4 ['LINE'] ['0']\n" +
                                  inspt + data))
      << shown;
  // The refreshed part: at the origin by its connection A (turned onto +X),
  // with the drawn part's values, in a block of its own.
  EXPECT_TRUE(contains(shown, " 0,0 180 4 ['LINE'] ['0']\n"
                              "  inspt [(1070, 0), (1010, (0.0, 0.0, 0.0)), (1010, (-1.0, 0.0, 0.0)),"
                              " (1010, (1000.0, 0.0, 0.0)), (1010, (1001.0, 0.0, 0.0))]\n" +
                              std::string(data)))
      << shown;
  EXPECT_FALSE(contains(shown, "insert True " + name + " 0,0")) << shown;
}

// What cannot be inserted is not; the part dialog is answered by the
// script; without GUIDE.DLL nothing is generated.
TEST_F(PartsInHost, StatusesOfTheSteps) {
  std::string log = run(
      "dialog 7100: cancel\n"
      "dialog 7100: ok\n"
      "PARTSTEPS\n"
      "load/ZPP0000-0100/0\ninsert/0\n"
      "load/ZSY0000-0102/0\ngenerate\ninsert/0\n"
      "load/ZPP0000-0103/0\ngenerate\n"
      "load/ZKO0000-0101/0\ndialog\ndialog\nselect/B\nposition/200,300\ninsert/0\n\n");
  EXPECT_TRUE(contains(log, "load=0; insert=3; load=0; generate=0; insert=3; load=0; generate=6;"
                            " load=0; dialog=10; dialog=0; select=0; position=0; insert=0; "))
      << log;
  EXPECT_TRUE(contains(log, "dialog 7100 \"Díl\" -> 2\nnote: dialog 7100 \"Díl\" -> 1\n")) << log;
  if (vl::testing::haveEzdxf()) {
    std::string shown = readDrawing(kShowInserts);
    EXPECT_TRUE(contains(shown, " 200,300 270 1 ['ARC'] ['0']\n")) << shown;  // only the elbow
    EXPECT_EQ(shown.find("insert", shown.find("insert") + 1), std::string::npos) << shown;
  }

  fs::remove(dir / "program" / "GUIDE.DLL");  // GUIDE.DLL of the run folder is not looked for
  log = run("PARTSTEPS\nload/ZPP0000-0100/0\ngenerate\ndialog\n\n");
  EXPECT_TRUE(contains(log, "load=0; generate=5; dialog=5; ")) << log;
  EXPECT_FALSE(contains(log, "dialog 7100")) << log;
}
