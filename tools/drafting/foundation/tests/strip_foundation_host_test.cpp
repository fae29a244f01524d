// The strip foundation command end to end: vlcore.irx in the headless host
// runs vltools.vmx's STRIPFOUNDATION with its dialog answered by the
// script, GUIDE.DLL's stand-in and the plumbing database of
// host/make_profile_database.py beside it; ezdxf writes the drawings and
// reads the saved one back.
#include <filesystem>
#include <string>

#include "drafting_host.h"

namespace draftingTest {
namespace {

namespace fs = std::filesystem;

class StripFoundationHost : public draftingHost {
 protected:
  void SetUp() override {
    draftingHost::SetUp();
    if (IsSkipped()) return;
    fs::path run = VL_RUN_DIR;
    for (const char* module : {"GUIDE.DLL", "kvzDBase.dll"})
      fs::create_symlink(run / module, dir_ / "program" / module);
    database("");
  }
  // The plumbing database at its default place, with `change` (SQL) run
  // over it.
  void database(const std::string& change) {
    vl::testing::CommandRun made = vl::testing::runCommand(
        std::string("'").append(vl::testing::kSystemPython) + "' '" MAKE_PROFILE_DATABASE "' '" KVZ_SCHEMA "' '" +
        (dir_ / "drives/c").string() + "'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    if (change.empty()) return;
    std::string script = "import sqlite3, sys\ndb = sqlite3.connect(sys.argv[1])\ndb.executescript(\"\"\"" + change +
                         "\"\"\")\ndb.commit()\n";
    made = vl::testing::runPython(dir_.string(), script, {(dir_ / "drives/c/Z.sqlite").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }
};

// Each insert: layer, position, item id and the foundation pairs.
const char kParts[] = R"(for e in msp.query("INSERT"):
    data = [t.value for t in e.get_xdata("KVZ_DATA")]
    pairs = dict(zip(data[1::2], data[2::2]))
    print("INSERT", e.dxf.layer, p(e.dxf.insert), data[0], " ".join(pairs.get(k, "-") for k in ("ZP_A", "ZP_B", "ZP_C", "ZP_D", "ZP_E", "ZP_F", "ZP_G", "ZP_H")))
for e in msp:
    if e.dxftype() != "INSERT": print(entity(e))
)";

// A placed plumbing part of the item id with the pairs of `values`.
std::string placedPart(const std::string& itemId, const std::string& values) {
  return "doc.appids.add('KVZ_DATA')\n"
         "b = doc.blocks.new('PART'); b.add_line((0, 0), (100, 0))\n"
         "e = msp.add_blockref('PART', (500, 500))\n"
         "e.set_xdata('KVZ_DATA', [(1000, '" + itemId + "')] + [(1000, x) for x in " + values + "])\n";
}

TEST_F(StripFoundationHost, TwoPicksGiveTheWidthAndTheInsertionPoint) {
  struct pickCase {
    const char* what;
    double units;
    const char* picks;
    const char* shown;
    const char* part;
  } cases[] = {
      {"millimetres", 1000, "0,0\n2500,0\n", "2,5", "INSERT ZTI_ZAKLADY 1250,0 ZKS0000-0001 0.000 1.000 0.100 0.100 0.200 0.500 2.500 0.100\n"},
      {"metres", 1, "0,0\n2.5,0\n", "2,5", "INSERT ZTI_ZAKLADY 1.25,0 ZKS0000-0001 0.000 1.000 0.100 0.100 0.200 0.500 2.500 0.100\n"},
      // Without units per metre the pick gives no length: G keeps 0.4.
      {"no units", 0, "0,0\n2500,0\n", "0,4", "INSERT ZTI_ZAKLADY 1250,0 ZKS0000-0001 0.000 1.000 0.100 0.100 0.200 0.500 0.400 0.100\n"},
  };
  for (const pickCase& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dat() / "STRIP_FOUNDATION.INI");
    drawing("", c.units);
    std::string log = run("dialog 321: expect 1291 text \"" + std::string(c.shown) + "\"; ok\nSTRIPFOUNDATION\n" + c.picks);
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_EQ(query(kParts), c.part) << log;
  }
}

TEST_F(StripFoundationHost, EditingShowsThePartsValuesAndWritesTheKeys) {
  drawing(placedPart("ZKS0000-0001", "['ZP_A', '0.2', 'ZP_B', '1.5', 'ZP_G', 'x']") +
          "msp.add_line((0, 0), (10, 0))\n");
  // A new part stores B = 2; the edited part shows its own B over it (text
  // that is no number reads 0, missing keys the defaults); the next new
  // part shows the stored history again.
  std::string log = run("dialog 321: set 1286 \"2\"; ok\nSTRIPFOUNDATION\n0,0\n100,0\n"
                        "dialog 321: expect 1285 text \"0,2\"; expect 1286 text \"1,5\"; expect 1291 text \"0\"; "
                        "set 1290 \"0,7\"; ok\nSTRIPFOUNDATION\n\npick 550,500\n"
                        "dialog 321: expect 1286 text \"1,5\"; expect 1290 text \"0,7\"; cancel\n"
                        "STRIPFOUNDATION\n0,0\n100,0\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kParts),
            "INSERT ZTI_ZAKLADY 50,0 ZKS0000-0001 0.000 2.000 0.100 0.100 0.200 0.500 0.100 0.100\n"
            "INSERT 0 500,500 ZKS0000-0001 0.200 1.500 0.100 0.100 0.200 0.700 0.000 0.100\n"
            "LINE 0 256 0,0 10,0\n");
}

TEST_F(StripFoundationHost, AnotherPlumbingPartIsAcceptedOtherEntitiesAreNot) {
  drawing(placedPart("ZPP0000-0100", "['DN', '20']") + "msp.add_line((0, 0), (100, 0))\n");
  std::string before = query(kParts, "in.dxf");
  std::string log = run("STRIPFOUNDATION\n\npick 50,0\n"  // a line: message 440, back as it was
                        "dialog 321: ok\nSTRIPFOUNDATION\n\npick 550,500\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_NE(log.find("Vyberte jeden díl ZTI"), std::string::npos) << log;
  EXPECT_EQ(query(kParts),
            "INSERT 0 500,500 ZPP0000-0100 0.000 1.000 0.100 0.100 0.200 0.500 0.400 0.100\n"
            "LINE 0 256 0,0 100,0\n");
}

TEST_F(StripFoundationHost, APickWithABadValueStaysOpenCancelPutsThePartBack) {
  drawing(placedPart("ZKS0000-0001", "['ZP_B', '1.5']"));
  std::string before = query(kParts, "in.dxf");
  // The pick button refuses while F holds no number; then G is picked.
  std::string log = run("dialog 321: set 1290 \"abc\"; press 1410; expect 1290 text \"\"; set 1290 \"0,6\"; press 1410\n"
                        "dialog 321: expect 1291 text \"3\"; expect 1290 text \"0,6\"; cancel\n"
                        "STRIPFOUNDATION\n\npick 550,500\n0,0\n3000,0\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kParts), before);
}

TEST_F(StripFoundationHost, AFailedGenerationCreatesNothing) {
  // The generator refuses the part: its database item draws a pipe of a
  // negative length.
  database("UPDATE items SET params = 'L|Délka|1|-1\n' || params WHERE entry = 1;");
  drawing("msp.add_line((0, 0), (100, 0))");
  std::string log = run("dialog 321: ok\nSTRIPFOUNDATION\n0,0\n2500,0\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_NE(log.find("Díl základového pasu nelze vytvořit."), std::string::npos) << log;
  EXPECT_EQ(query(kParts), "LINE 0 256 0,0 100,0\n");
}

}  // namespace
}  // namespace draftingTest
