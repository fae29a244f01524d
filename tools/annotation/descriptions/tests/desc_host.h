// The description commands end to end: vlcore.irx in the headless host
// over a copy of the product layout runs the commands of vltools.vmx on
// drawings that ezdxf builds, with the stand-ins of KVZ_DESC.VMX and
// KVZ_INFO.VMX beside the modules and empty part databases of the heating,
// air and plumbing professions (their property names are the defaults:
// the dimension is "_DIM"); ezdxf reads the saved drawing.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/python_script.h"

namespace descTest {

namespace fs = std::filesystem;

class descHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    std::string pattern = (fs::path(::testing::TempDir()) / "vldesc-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::path run = VL_RUN_DIR;
    fs::create_directories(dir_ / "program");
    for (const char *module : {"vlcore.irx", "VARLEK2D.ARX", "GATE.VMX", "LAUNCH.VMX", "vltools.vmx", "vltools.vlr",
                               "KVZ_DESC.VMX", "KVZ_INFO.VMX", "kvzDBase.dll"})
      fs::create_symlink(run / module, dir_ / "program" / module);
    for (const char *file : {"config.ini", "VARLEK2D.RES"}) fs::copy_file(run / file, dir_ / "program" / file);
    fs::copy(run / "drives", dir_ / "drives", fs::copy_options::recursive);
    fs::copy_file(run / "registry.txt", dir_ / "registry.txt");
    vl::testing::CommandRun made = vl::testing::runPython(dir_.string(), R"(
import sqlite3, sys
schema = open(sys.argv[1], encoding="utf-8").read()
for letter in "TVZ":
    db = sqlite3.connect(sys.argv[2] + "/" + letter + ".sqlite")
    db.executescript(schema)
    db.commit()
    db.close()
)",
                                                          {KVZ_SCHEMA, (dir_ / "drives/c").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    fs::create_directories(dat());
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // The test's command table in place of the product's: DIMDESC_LIST_T and
  // DIMDESC_SILENT_T, the mode that prompts for nothing.
  void useTestCommands() {
    fs::copy_file(VL_DESC_TEST_TABLE, dir_ / "drives/c/ProgramData/QM House/VARLEK2D/regCmds.dat",
                  fs::copy_options::overwrite_existing);
  }

  // The profile's DAT folder.
  fs::path dat() const { return dir_ / "drives/c/Users/varlek/AppData/Roaming/QM House/VARLEK2D/DAT"; }

  void writeDat(const std::string &name, const std::string &text) {
    std::ofstream(dat() / name, std::ios::binary) << text;
  }
  std::string readDat(const std::string &name) const {
    return fs::exists(dat() / name) ? vl::testing::readFile(dat() / name) : std::string();
  }

  // The drawing in.dxf: a millimetre drawing at 1:100 with the application
  // KVZ_DATA and what `body` adds through doc and msp; route(points, data)
  // adds a polyline with that KVZ_DATA (a list of texts, the id first).
  void drawing(const std::string &body) {
    std::string script = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
doc.header['$USERI1'] = 100
doc.header['$USERR5'] = 1000.0
doc.appids.new("KVZ_DATA")
msp = doc.modelspace()
def route(points, data=None, layer="0", bulges=None):
    e = msp.add_lwpolyline(points, dxfattribs={"layer": layer})
    if data is not None: e.set_xdata("KVZ_DATA", [(1000, t) for t in data])
    return e
)";
    script += body + "\ndoc.saveas(sys.argv[1])\n";
    vl::testing::CommandRun made = vl::testing::runPython(dir_.string(), script, {(dir_ / "in.dxf").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }

  // Runs the script over in.dxf; the session log. The drawing is saved to
  // out.dxf.
  std::string run(const std::string &script) {
    std::ofstream(dir_ / "session.scr", std::ios::binary) << script;
    vl::testing::CommandRun ran = vl::testing::runHost(
        "--plugin program/vlcore.irx --data-root drives --registry "
        "registry.txt --drawing in.dxf"
        " --script session.scr --log session.log --output out.dxf",
        dir_, "VL_REGISTRY_FILE='" + (dir_ / "registry.txt").string() + "'");
    exitCode_ = ran.exitCode;
    output_ = ran.output;
    return vl::testing::readFile(dir_ / "session.log");
  }

  // What `body` prints about a drawing (doc, msp and the helpers of the
  // prelude at hand): out.dxf unless told.
  std::string query(const std::string &body, const std::string &file = "out.dxf") {
    std::string script = std::string(kPrelude) + body;
    return vl::testing::runPythonScript(dir_.string(), script, {(dir_ / file).string()});
  }

  // The new entities of the drawing (all but routes and parts), one a line:
  // LINE from to colour, TEXT text insert alignment h v rotation height width,
  // MTEXT text insert attachment rotation height (line feeds shown as "|").
  std::string added() {
    return query(R"(
for e in msp:
    if e.dxftype() in ("LWPOLYLINE", "INSERT"): continue
    print(entity(e))
)");
  }

  static constexpr const char *kPrelude = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
def n(v):
    r = round(v, 3)
    return ("%.3f" % r).rstrip("0").rstrip(".") if r else "0"
def p(v):
    return n(v[0]) + "," + n(v[1])
def lines(t):
    return t.replace("^J", "|").replace("\n", "|")
def entity(e):
    t = e.dxftype()
    d = e.dxf
    head = "%s %s %s" % (t, d.layer, d.get("color", 256))
    if t == "LINE": return head + " " + p(d.start) + " " + p(d.end)
    if t == "TEXT": return head + " %r %s %s %d %d %s %s %s" % (lines(d.text), p(d.insert), p(d.get("align_point", d.insert)), d.halign, d.valign, n(d.rotation), n(d.height), n(d.width))
    if t == "MTEXT": return head + " %r %s %d %s %s %s" % (lines(e.text), p(d.insert), d.attachment_point, n(d.get("rotation", 0)), n(d.char_height), d.get("style"))
    return head
)";

  fs::path dir_;
  int exitCode_ = 0;
  std::string output_;
};

inline bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

inline int occurrences(const std::string &text, const std::string &part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

}  // namespace descTest
