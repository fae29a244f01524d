// Editing a drawn insulation band end to end: a band drawn by
// INSULATIONBYSELECT is selected again with INSULATIONEDIT, its settings
// come back into the dialog and, confirmed unchanged, it is drawn again.
#include <gtest/gtest.h>

#include <string>

#include "drafting_host.h"

namespace {

namespace fs = std::filesystem;

constexpr char kLibrary[] = "*SIKMA,sikma cara\nL:1,1\n*KRIZ\nL:1,1\nR:0,1\nL:1,0\n";

// The geometry of model space: entities with their XData, INSERTs with
// their point and rotation and the entities of their blocks.
constexpr char kGeometry[] = R"(
rows = []
for e in msp:
    row = entity(e)
    if e.dxftype() == 'INSERT':
        inside = sorted(entity(x) for x in doc.blocks[e.dxf.name])
        row += " at " + p(e.dxf.insert) + " rot %g" % round(e.dxf.rotation, 6) + " {" + "; ".join(inside) + "}"
    rows.append(row)
print("\n".join(sorted(rows)))
)";

class InsulationEditHost : public draftingTest::draftingHost {
 protected:
  void SetUp() override {
    draftingHost::SetUp();
    if (IsSkipped()) return;
    fs::path profile = dat().parent_path();
    fs::create_directories(profile / "ISOL");
    std::ofstream(dat() / "Library.ini", std::ios::binary)
        << "[LIBRARY_PATHS]\r\nINSUL_LIBRARY=C:\\Users\\varlek\\AppData\\Roaming\\QM House\\VARLEK2D\\ISOL\\\r\n";
    std::ofstream(profile / "ISOL" / "Varlek.ISL", std::ios::binary) << kLibrary;
  }
  // The saved drawing becomes the next run's drawing.
  void carryOver() { fs::copy_file(dir_ / "out.dxf", dir_ / "in.dxf", fs::copy_options::overwrite_existing); }
  std::string geometry(const std::string& file = "out.dxf") { return query(kGeometry, file); }
};

// A pattern band with per-piece blocks, a far bound and closing lines,
// selected whole: thickness, pattern, layers and closing come back; confirmed
// unchanged it is the same band again.
TEST_F(InsulationEditHost, APatternBandComesBackWithItsSettings) {
  drawing("msp.add_line((0, 0), (1000, 0))");
  std::string log = run(
      "dialog 102: set 1009 \"100\"; check 1003; check 1007; set 1008 \"HRANICE\"; check 1416 on; "
      "set 1017 \"UZAVRENI\"; ok\n"
      "INSULATIONBYSELECT\npick 500,0\n\n500,100\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  carryOver();
  std::string before = geometry("in.dxf");
  ASSERT_NE(before.find("INSERT IZOLACE"), std::string::npos) << before;
  ASSERT_NE(before.find("LINE UZAVRENI"), std::string::npos) << before;

  log = run(
      "dialog 102: expect 1009 text \"100\"; expect 1001 selected #0; expect 1416 check on; "
      "expect 1017 text \"UZAVRENI\"; expect 1012 text \"IZOLACE\"; ok\n"
      "INSULATIONEDIT\ncrossing -10,-10 1010,110\n\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(geometry(), before) << log;
  // Drawn anew, not put back: its unit block is a new one.
  const char* blocks = "print(sorted(e.dxf.name for e in msp if e.dxftype() == 'INSERT'))";
  EXPECT_NE(query(blocks), query(blocks, "in.dxf"));
}

// Cancel at the dialog, and a selection that is no band, leave the drawing
// as it was.
TEST_F(InsulationEditHost, CancelAndSelectionsThatAreNoBandLoseNothing) {
  drawing("msp.add_line((0, 0), (1000, 0))");
  std::string log = run("dialog 102: set 1009 \"100\"; check 1003; ok\nINSULATIONBYSELECT\npick 500,0\n\n500,100\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  carryOver();
  std::string before = geometry("in.dxf");
  log = run("dialog 102: cancel\nINSULATIONEDIT\ncrossing -10,-10 1010,110\n\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(geometry(), before);

  drawing("msp.add_line((0, 0), (1000, 0))\nmsp.add_circle((0, 500), 50)");
  before = geometry("in.dxf");
  log = run("INSULATIONEDIT\ncrossing -100,-10 1010,600\n\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(geometry(), before);
}

// Closing lines of lengths 100 and 99.8 (ratio 0.998) stay pieces of the
// bound: the band comes back without closing.
TEST_F(InsulationEditHost, UnequalClosingLinesStayPiecesOfTheBound) {
  drawing(
      "doc.appids.new('VL_LT_ELEM')\n"
      "b = doc.blocks.new('*U'); b.add_line((-50, -50), (50, 50))\n"
      "i = msp.add_blockref(b.name, (0, 50), dxfattribs={'layer': 'IZOLACE'})\n"
      "i.set_xdata('VL_LT_ELEM', [(1000, 'VL_ISOL-1'), (1000, 'SIKMA,sikma cara')])\n"
      "msp.add_line((0, 0), (0, 100)); msp.add_line((0, 100), (1000, 100)); msp.add_line((1000, 100), (1000, 0.2))\n");
  std::string before = geometry("in.dxf");
  std::string log = run("dialog 102: expect 1416 check off; expect 1001 selected #0; cancel\n"
                        "INSULATIONEDIT\ncrossing -10,-10 1010,110\n\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(geometry(), before);
}

// A line-type band drawn as polylines: the thickness is the polyline's
// width in millimetres, the length factor its line-type scale.
TEST_F(InsulationEditHost, ALineTypeBandOfPolylines) {
  drawing("msp.add_line((0, 0), (1000, 0))");
  std::string log = run(
      "dialog 364: select 1001 \"ACAD_ISO02W100\"; ok\n"
      "dialog 102: check 1498; press 1500; set 1009 \"100\"; set 1010 \"2\"; check 1003; check 1007; ok\n"
      "INSULATIONBYSELECT\npick 500,0\n\n500,100\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  carryOver();
  std::string before = geometry("in.dxf");
  ASSERT_NE(before.find("LWPOLYLINE IZOLACE"), std::string::npos) << before;

  log = run("dialog 102: expect 1498 check on; expect 1009 text \"100\"; expect 1010 text \"2\"; cancel\n"
            "INSULATIONEDIT\ncrossing -10,-10 1010,110\n\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(geometry(), before);

  // The far bound selected before the middle line: no band, all back.
  log = run("INSULATIONEDIT\npick 500,100\n\npick 500,50\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(geometry(), before);

  // Only the middle line: the side is asked for, and the band is drawn
  // again around the same middle line.
  log = run("dialog 102: expect 1009 text \"100\"; ok\n"
            "INSULATIONEDIT\npick 500,50\n\n\n500,80\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_NE(log.find("Strana izolace"), std::string::npos) << log;
  std::string middle = query(R"(
lines = [e for e in msp if e.dxftype() == 'LWPOLYLINE' and e.xdata and 'VL_LT_ELEM' in e.xdata.data]
print(len(lines), [p(v) for v in lines[0].get_points()] if lines else None)
)");
  EXPECT_EQ(middle, "1 ['0,50', '1000,50']\n") << geometry();
}

}  // namespace
