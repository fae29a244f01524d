// The host program end to end: it loads a plug-in carrying the dispatcher,
// runs commands of a command table from a script, and each runs through
// VLCommand (GATE.VMX loaded from the program's folder) into the runner,
// which loads the tool module and calls its export.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>

#include "testsupport/python_script.h"
#include "testsupport/host_run.h"

namespace fs = std::filesystem;

namespace {

class HostDispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vldispatch-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    std::ofstream(dir / "VARLEK2D.RES") << "STRING 10000 \"Modul %s nelze zavést: %s\"\n"
                                       << "STRING 10001 \"Příkaz %s nemá funkci: %s\"\n";
  }
  void TearDown() override { fs::remove_all(dir); }

  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  // Runs the host with the plug-in and a script; the session log.
  std::string runHost(const std::string& script) {
    write("session.scr", script);
    vl::testing::CommandRun ran = vl::testing::runHost(
        "--plugin " + std::string(VL_RUN_DIR) + "/VLDISPATCH.IRX --data-root '" + (dir / "drives").string() +
            "' --registry '" + (dir / "registry.txt").string() + "' --script '" +
            (dir / "session.scr").string() + "' --log '" + (dir / "session.log").string() + "'",
        {},
        "VL_DISPATCH_TABLE='" + (dir / "table.txt").string() + "' LtExecDir='" + std::string(VL_RUN_DIR) + "'");
    output = ran.output;
    exitCode = ran.exitCode;
    return vl::testing::readFile(dir / "session.log");
  }

  fs::path dir;
  std::string output;
  int exitCode = 0;
};

TEST_F(HostDispatch, TableCommandsRunFromAScript) {
  // "Žluť" and "a:b" in code page 1250; a module that is missing and an
  // export that is missing.
  write("table.txt",
        "; the test's commands\r\n"
        "echotool.vmx ::\r\n"
        " : OZVENA : _OZVENA : VARLEK2D : vl_echo : : \x8Elu\x9D : a\\:b :\r\n"
        " : TICHO : _TICHO : VARLEK2D : vl_echo :\r\n"
        " : BEZFUNKCE : _BEZFUNKCE : VARLEK2D : vl_none :\r\n"
        "chybi.vmx ::\r\n"
        " : NIC : _NIC : VARLEK2D : vl_echo :\r\n");
  std::string log = runHost("OZVENA\nTICHO\n_OZVENA\nBEZFUNKCE\nNIC\n");
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_NE(log.find("command: OZVENA\nprint: ECHO 2: [Žluť] [a:b] \n"
                     "command: TICHO\nprint: ECHO 0: \n"
                     "command: OZVENA\nprint: ECHO 2: [Žluť] [a:b] \n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Příkaz BEZFUNKCE nemá funkci: Uvedená procedura nebyla nalezena."),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("chybi.vmx nelze zavést: Uvedený modul nebyl nalezen."), std::string::npos)
      << log;
  // GATE.VMX came from the program's folder: the commands ran.
  EXPECT_EQ(log.find("Cannot load VMX aplication"), std::string::npos) << log;
}

// vlcore.irx over a copy of the product layout: a command of the product's
// own command table goes through VLCommand (its layer-map timing line in the
// trace) into the runner, which loads vltools.vmx from the program folder.
class ProductInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vlproduct-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::path run = VL_RUN_DIR;
    fs::create_directories(dir / "program");
    for (const char* module : {"vlcore.irx", "VARLEK2D.ARX", "GATE.VMX", "LAUNCH.VMX", "vltools.vmx", "vltools.vlr"})
      fs::create_symlink(run / module, dir / "program" / module);
    for (const char* file : {"config.ini", "VARLEK2D.RES"})
      fs::copy_file(run / file, dir / "program" / file);
    fs::copy(run / "drives", dir / "drives", fs::copy_options::recursive);
    fs::copy_file(run / "registry.txt", dir / "registry.txt");
  }
  void TearDown() override { fs::remove_all(dir); }

  // The host's output with the trace, and the session log; the drawing is
  // saved to drawing.dxf.
  std::pair<std::string, std::string> run(const std::string& script) {
    std::ofstream(dir / "session.scr", std::ios::binary) << script;
    vl::testing::CommandRun ran = vl::testing::runHost(
        "--plugin program/vlcore.irx --data-root drives --registry registry.txt --script session.scr"
        " --log session.log --output drawing.dxf",
        dir, "VL_TRACE=1 VL_REGISTRY_FILE='" + (dir / "registry.txt").string() + "'");
    exitCode = ran.exitCode;
    return {ran.output, vl::testing::readFile(dir / "session.log")};
  }

  fs::path dir;
  int exitCode = 0;
};

TEST_F(ProductInHost, ProductCommandRunsThroughTheDispatcher) {
  auto [output, log] = run("CEILINGSUPPLINES\n");
  EXPECT_NE(output.find("ReloadLayerInfo time: "), std::string::npos) << output;
  EXPECT_NE(log.find("command: CEILINGSUPPLINES"), std::string::npos) << log;
  EXPECT_EQ(log.find("message box"), std::string::npos) << log;

  // Without the tool module the runner shows its path.
  fs::remove(dir / "program" / "vltools.vmx");
  std::tie(output, log) = run("CEILINGSUPPLINES\n");
  EXPECT_NE(output.find("ReloadLayerInfo time: "), std::string::npos) << output;
  EXPECT_NE(log.find("program\\vltools.vmx"), std::string::npos) << log;
  EXPECT_NE(log.find("Uvedený modul nebyl nalezen."), std::string::npos) << log;
}

// The main road: vlcore.irx runs the product's command, which draws through
// vltools.vmx and the function table's builders; ezdxf reads the result.
TEST_F(ProductInHost, ToolCommandDrawsIntoTheSavedDrawing) {
  auto [output, log] = run("CEILINGSUPPLINES\n0,0\n4000,0\n4000,3000\n\n");
  ASSERT_EQ(log.find("message box"), std::string::npos) << log;
  if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::string lines = vl::testing::runPythonScript(dir.string(), R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("LINE"):
    print(e.dxf.layer, "%g,%g %g,%g" % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))
)", {(dir / "drawing.dxf").string()});
  EXPECT_EQ(lines, "STROP_PODPERY 0,0 4000,0\nSTROP_PODPERY 4000,0 4000,3000\n") << output << log;
}

// Layer keys end to end: with a layer map in the user's profile, the tool
// command's layer key becomes the mapped layer, made with the record's
// colour, linetype (from the ISO file of the layout) and line weight, and
// the entities keep their key.
TEST_F(ProductInHost, LayerKeysOfAToolCommandBecomeMappedLayers) {
  fs::path dat = dir / "drives/c/Users/varlek/AppData/Roaming/QM House/VARLEK2D/DAT";
  std::ofstream(dat / "LayerMap.cfg", std::ios::binary)
      << "STROP_PODPERY S-PODPERY 4 -5 ACAD_ISO02W100 0 35\r\n";
  auto [output, log] = run("CEILINGSUPPLINES\n0,0\n4000,0\n\n");
  ASSERT_EQ(log.find("message box"), std::string::npos) << log;
  if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::string shown = vl::testing::runPythonScript(dir.string(), R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
line = doc.modelspace().query("LINE")[0]
layer = doc.layers.get(line.dxf.layer)
print(line.dxf.layer, layer.dxf.color, layer.dxf.linetype, layer.is_frozen(), layer.dxf.plot,
      layer.dxf.lineweight, [tuple(t) for t in line.get_xdata("VL_KEY")])
print("linetype", "ACAD_ISO02W100" in doc.linetypes, len(doc.linetypes.get("ACAD_ISO02W100").pattern_tags.tags))
)", {(dir / "drawing.dxf").string()});
  EXPECT_NE(shown.find("S-PODPERY -5 ACAD_ISO02W100 True 0 35 [(1000, 'STROP_PODPERY')]"), std::string::npos)
      << shown << output << log;
  EXPECT_EQ(shown.find("linetype True 0"), std::string::npos) << "the linetype has its dashes: " << shown;
}

// The built-in commands and the LISP functions are registered by the
// plug-in itself: a built-in case without work, LISP answers of the layer
// keys (after the drawing's set-up) and of the test function.
TEST_F(ProductInHost, BuiltInCommandsAndLispFunctionsAnswer) {
  auto [output, log] = run("VLB136\n(VL_TF)\n(VL_KEY_NC \"A,B\")\n");
  EXPECT_NE(log.find("command: VLB136"), std::string::npos) << log;
  EXPECT_NE(log.find("print: => \"TEST\""), std::string::npos) << log;
  EXPECT_NE(log.find("print: => \"A,B\""), std::string::npos) << log;
  EXPECT_EQ(log.find("Unknown command"), std::string::npos) << log;
  EXPECT_EQ(log.find("message box"), std::string::npos) << log;
}

// A dialog command end to end: ENTLEN of vltools.vmx through vlcore.irx
// over the example's room, its result box checked while it is open. Then
// the host script's refusals: an action the box cannot take fails the run
// with its line, unless the script expects that failure; an answer that no
// dialog takes fails it too.
TEST_F(ProductInHost, EntityLengthsResultBoxAsTheScriptExpects) {
  const std::string room =
      "_LINE\n0,0\n4000,0\n@0,3000\n@-4000,0\n_C\n"
      "expect entities 0 4 LINE\n";
  const std::string select = "ENTLEN\nwindow -10,-10 4010,3010\n\n";
  auto [output, log] = run(room +
                           "dialog 360: expect 1030 text \"Celková délka:\"; expect 1031 text \"14000.00\"; "
                           "expect 1032 text \"Délka v metrech:\"; expect 1033 text \"14000.00\"; "
                           "expect 1 enabled; snapshot; ok\n" +
                           select + "expect output \"Vyberte křivky k měření\"\n");
  EXPECT_EQ(exitCode, 0) << output << log;
  EXPECT_EQ(log.find("error: "), std::string::npos) << log;
  EXPECT_NE(log.find("note: dialog 360:   1031 static \"14000.00\"\n"), std::string::npos) << log;
  EXPECT_NE(log.find("note: dialog 360 \"VARLEK 2D\" -> 1\n"), std::string::npos) << log;

  // Line 8 is the dialog answer.
  std::tie(output, log) = run(room + "dialog 360: expect 1031 text \"1\"; set 4242 \"x\"; ok\n" + select);
  EXPECT_EQ(exitCode, 1) << output;
  EXPECT_NE(log.find("error: script line 8: dialog 360: expected text \"1\", found \"14000.00\" (control 1031)\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("error: script line 8: dialog 360: no such control (control 4242)\n"), std::string::npos) << log;
  EXPECT_NE(output.find("vlhost: script line 8: dialog 360: expected text"), std::string::npos) << output;

  std::tie(output, log) = run(room + "expect failure \"no such control (control 4242)\"\n" +
                              "dialog 360: set 4242 \"x\"; ok\n" + select);
  EXPECT_EQ(exitCode, 0) << output << log;
  EXPECT_NE(log.find("note: expected failure: script line 9: dialog 360: no such control"), std::string::npos) << log;

  std::tie(output, log) = run(room + "dialog 372: ok\nmsgbox yes\n" + select + "expect entities * 5\n");
  EXPECT_EQ(exitCode, 1) << output;
  EXPECT_NE(log.find("script line 13: expected 5 entities, found 4"), std::string::npos) << log;
  std::tie(output, log) = run(room + "dialog 372: ok\nmsgbox yes\n" + select);
  EXPECT_EQ(exitCode, 1) << output;
  EXPECT_NE(log.find("error: script line 8: the answer for dialog 372 (the dialog did not show) was never taken"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("error: script line 9: the message box answer (no box showed) was never taken"),
            std::string::npos)
      << log;
}

}  // namespace
