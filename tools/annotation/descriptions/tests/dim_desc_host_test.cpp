// Dimension descriptions end to end: DIMDESC_LIST_x and DIMDESC_TEXT_x of
// the product's command table in the headless host over routes that ezdxf
// builds (a millimetre drawing at 1:100: the text height is 250, the gap
// 100, the overshoot 250, a tick 250 long), the stand-in of KVZ_INFO.VMX
// filling its mask from the row; ezdxf reads the drawn lines and texts.
#include "desc_host.h"

namespace descTest {
namespace {

constexpr const char *kAll = "window -100000,-100000 100000,100000\n\n";

class DimDescInHost : public descHost {
 protected:
  // The texts, one a line as entity() prints them.
  std::string texts() {
    return query(R"(
for e in msp:
    if e.dxftype() in ("TEXT", "MTEXT"): print(entity(e))
)");
  }
  // The middles of the ticks (the lines as long as a tick), sorted.
  std::string ticks() {
    return query(R"(
out = []
for e in msp.query("LINE"):
    s, t = e.dxf.start, e.dxf.end
    if abs(s.distance(t) - 250) < 1e-6: out.append(p(s.lerp(t)))
print("\n".join(sorted(out)))
)");
  }
  // One run of the command over everything, the line through `pick`, then
  // the next selection prompt cancelled.
  std::string describe(const std::string &command, const std::string &pick, const std::string &before = "") {
    return run(before + command + "\n" + kAll + pick + "\nescape\n");
  }
};

// Horizontal heating routes 2000 long at the heights given, each with the
// dimension "DN 20".
std::string heatingRoutes(std::initializer_list<int> heights) {
  std::string body;
  int id = 1;
  for (int y : heights)
    body += "route([(0, " + std::to_string(y) + "), (2000, " + std::to_string(y) + ")], [\"T" + std::to_string(id++) +
            "\", \"_DIM\", \"DN 20\"])\n";
  return body;
}

TEST_F(DimDescInHost, OneRouteInListMode) {
  // Picked 100 above the route: the free end moves to the overshoot, 250
  // above it; the far end lies 250 below. The label's shelf runs to the
  // right, 5 characters x 250 x 0.8 x 0.78 plus two gaps long.
  drawing(heatingRoutes({0}));
  std::string log = describe("DIMDESC_LIST_T", "1000,100");
  ASSERT_EQ(exitCode_, 0) << log << output_;
  EXPECT_EQ(added(),
            "LINE 0 256 1000,250 1980,250\n"
            "TEXT 0 256 'DN 20' 1100,350 1100,350 0 0 0 250 0.8\n"
            "LINE 0 256 1000,250 1000,-250\n"
            "LINE 0 256 1088.388,88.388 911.612,-88.388\n")
      << log;
}

TEST_F(DimDescInHost, TheEndsOfTheLine) {
  struct lineCase {
    const char *settings;  // [DESC] of KVZ.INI
    std::string routes;
    const char *pick;
    const char *line;  // the description line, from its free end
  } cases[] = {
      // A point farther out than the overshoot keeps its place...
      {"", heatingRoutes({0}), "1000,1000", "1000,1000 1000,-250"},
      // ...unless the free end is fixed, 10 x 100 beyond the crossing.
      {"USE_FIXED_LINE=1\r\n", heatingRoutes({0}), "1000,2000", "1000,1000 1000,-250"},
      // Between the outer routes, nearer to an inner one: the line starts
      // at the nearer outer crossing, the free end the overshoot beyond.
      {"", heatingRoutes({0, 500, 1000}), "1000,300", "1000,-250 1000,1250"},
      {"", heatingRoutes({0, 500, 1000}), "1000,600", "1000,1250 1000,-250"},
      {"", heatingRoutes({0, 500, 1000}), "1000,200", "1000,-250 1000,1250"},
      {"USE_FIXED_LINE=1\r\n", heatingRoutes({0, 500, 1000}), "1000,300", "1000,-1000 1000,1250"},
      // Routes at 30 degrees: along the user Y axis with DimDescAngleZero,
      // through the crossing at 500 x tan 30 degrees.
      {"DimDescAngleZero=1\r\n",
       "route([(0, 0), (1732.0508075688772, 1000)], [\"T1\", \"_DIM\", \"DN "
       "20\"])\n",
       "500,1000", "500,1000 500,38.675"},
      // Horizontal routes keep the perpendicular line.
      {"DimDescAngleZero=1\r\n", heatingRoutes({0}), "1000,100", "1000,250 1000,-250"},
  };
  for (const lineCase &c : cases) {
    drawing(c.routes);
    writeDat("KVZ.INI", std::string("[DESC]\r\n") + c.settings);
    std::string log = describe("DIMDESC_LIST_T", c.pick);
    ASSERT_EQ(exitCode_, 0) << log << output_;
    EXPECT_TRUE(contains(added(), std::string("LINE 0 256 ") + c.line + "\n")) << c.settings << c.pick << "\n"
                                                                               << added();
  }
  // Without DimDescAngleZero the line across a 30-degree route is square to
  // it: from 500,1000 down to the right.
  drawing(cases[6].routes);
  writeDat("KVZ.INI", "[DESC]\r\n");
  describe("DIMDESC_LIST_T", "500,1000");
  EXPECT_TRUE(contains(added(), "LINE 0 256 500,1000 933.013,250\n")) << added();
}

TEST_F(DimDescInHost, OnlyTheRoutesOfTheCommandsProfessionAndUndescribedOnes) {
  drawing(heatingRoutes({0}) +
          "route([(0, 500), (2000, 500)], [\"V1\", \"_DIM\", \"100x50\"])\n"
          "route([(0, 1000), (2000, 1000)])\n");
  // The route without data opens the dialog with the heating texts.
  std::string log = describe("DIMDESC_TEXT_T", "1000,1500", "dialog 366: expect 1368 text \"DN 20\"; ok\n");
  ASSERT_EQ(exitCode_, 0) << log << output_;
  EXPECT_EQ(ticks(), "1000,0\n1000,1000\n") << log;
  EXPECT_TRUE(contains(texts(), "'DN 20'")) << texts();
  // Plumbing is neither of them: nothing is described and the routes are
  // asked for again.
  log = describe("DIMDESC_TEXT_Z", "1000,1500");
  ASSERT_EQ(exitCode_, 0) << log << output_;
  EXPECT_EQ(added(), "") << log;
  EXPECT_EQ(occurrences(log, "Vyberte popisované trasy"), 2) << log;
}

TEST_F(DimDescInHost, TheTextsOfTheRoutes) {
  // Electrical rows of ten strings: the text mode 0 gives strings 3 and 4,
  // the underline is string 9.
  auto electrical = [](int y, const std::string &id, const std::string &strings) {
    return "route([(0, " + std::to_string(y) + "), (2000, " + std::to_string(y) + ")], [\"" + id + "\", " + strings +
           "])\n";
  };
  const std::string rowJ = R"("0", "1", "CYKY", "J", "3x1,5", "5", "R1", "7", "8", "POD")";
  const std::string rowN = R"("0", "1", "CYKY", "N", "2x1", "5", "R2", "7", "8", "")";
  struct textCase {
    const char *command;
    std::string routes;
    const char *settings;  // [DESC] of KVZ.INI
    const char *dialog;    // the answer to the description dialog, if it shows
    std::vector<std::string> texts;
  } cases[] = {
      // Three routes of one dimension: the dimension without a count.
      {"DIMDESC_TEXT_T", heatingRoutes({0, 500, 1000}), "", nullptr, {"'DN 20'"}},
      {"DIMDESC_LIST_T", heatingRoutes({0, 500, 1000}), "", nullptr, {"'DN 20'"}},
      // Keys written in another case.
      {"DIMDESC_TEXT_T",
       "route([(0, 0), (2000, 0)], [\"T1\", \"_dim\", \"DN 25\", "
       "\"_Underline_Desc\", \"V PODLAZE\"])\n",
       "",
       nullptr,
       {"'DN 25'", "'V PODLAZE'"}},
      // Three electrical routes of one text: its count form.
      {"DIMDESC_TEXT_E",
       electrical(0, "E@1x10", rowJ) + electrical(500, "E@1x10", rowJ) + electrical(1000, "E@1x10", rowJ),
       "",
       nullptr,
       {"'3x J 3x1,5'", "'POD'"}},
      {"DIMDESC_LIST_E",
       electrical(0, "E@1x10", rowJ) + electrical(500, "E@1x10", rowJ),
       "",
       nullptr,
       {"'2x J 3x1,5'", "'POD'"}},
      // Two rows: two texts, one a line of an MTEXT.
      {"DIMDESC_TEXT_E", electrical(0, "E@2x10", rowJ + ", " + rowN), "", nullptr, {"'J 3x1,5|N 2x1'", "'POD'"}},
      // Fifteen strings for two rows of ten: no description, the dialog.
      {"DIMDESC_TEXT_E",
       electrical(0, "E@2x10", rowJ + R"(, "0", "1", "CYKY", "N", "2x1")"),
       "",
       "dialog 366: expect 1368 text \"\"; set 1368 \"RUCNE\"; ok\n",
       {"'RUCNE'"}},
      // In the single text's dialog a box left empty keeps what it offered,
      // a line typed over it replaces it.
      {"DIMDESC_TEXT_E", electrical(0, "E@1x10", rowJ) + "route([(0, 500), (2000, 500)])\n", "",
       "dialog 366: expect 1285 text \"POD\"; set 1285 \"\"; set 1368 \"J 3x2,5\"; ok\n", {"'J 3x2,5'", "'POD'"}},
      {"DIMDESC_TEXT_E", electrical(0, "E@1x10", rowJ) + "route([(0, 500), (2000, 500)])\n", "",
       "dialog 366: expect 1368 text \"J 3x1,5\"; set 1368 \"\"; set 1285 \"V ZEMI\"; ok\n",
       {"'J 3x1,5'", "'V ZEMI'"}},
      // The text modes of the rows; 4 through KVZ_INFO.VMX, whose mask
      // breaks the line.
      {"DIMDESC_TEXT_E", electrical(0, "E@1x10", rowJ), "ONLY_NUMBER=1\r\n", nullptr, {"'CYKY'", "'POD'"}},
      {"DIMDESC_TEXT_E", electrical(0, "E@1x10", rowJ), "ONLY_NUMBER=2\r\n", nullptr, {"'CYKY,J 3x1,5,R1'", "'POD'"}},
      {"DIMDESC_TEXT_E", electrical(0, "E@1x10", rowJ), "ONLY_NUMBER=3\r\n", nullptr, {"'CYKY,R1'", "'POD'"}},
      {"DIMDESC_TEXT_E",
       electrical(0, "E@1x10", rowJ),
       "ONLY_NUMBER=4\r\nMASK_EPIPE=#E2\\#E6\r\n",
       nullptr,
       {"'CYKY|R1'", "'POD'"}},
  };
  for (const textCase &c : cases) {
    drawing(c.routes);
    writeDat("KVZ.INI", std::string("[DESC]\r\n") + c.settings);
    std::string log = describe(c.command, "1000,1500", c.dialog ? c.dialog : "");
    ASSERT_EQ(exitCode_, 0) << log << output_;
    std::string drawn = texts();
    int found = 0;
    for (const std::string &text : c.texts) found += contains(drawn, text) ? 1 : 0;
    EXPECT_EQ(found, int(c.texts.size())) << c.command << " " << c.settings << "\n" << drawn;
    EXPECT_EQ(occurrences(drawn, "\n"), int(c.texts.size())) << c.command << " " << c.settings << "\n" << drawn;
    EXPECT_EQ(contains(log, "dialog 366"), c.dialog != nullptr) << log;
    // A single text of one line is a TEXT, of more lines an MTEXT.
    EXPECT_EQ(contains(drawn, "MTEXT"), contains(drawn, "|")) << drawn;
  }
}

TEST_F(DimDescInHost, TheLineOfASingleTextIsLongEnoughForIt) {
  // The free end of the description line (its far end is 250 below the
  // route at 1000,0) for a text and a pick: a pick near the route moves it
  // out by the text's width plus the indent, farther for a longer text; a
  // pick far enough out stays, and a fixed line is not fitted.
  auto freeEnd = [this](const std::string& text, const std::string& settings, const std::string& pick) {
    drawing("route([(0, 0), (2000, 0)], [\"T1\", \"_DIM\", \"" + text + "\"])\n");
    writeDat("KVZ.INI", "[DESC]\r\n" + settings);
    std::string log = describe("DIMDESC_TEXT_T", pick);
    EXPECT_EQ(exitCode_, 0) << log << output_;
    std::string start = query(R"(
for e in msp.query("LINE"):
    if p(e.dxf.end) == "1000,-250": print(p(e.dxf.start))
)");
    EXPECT_EQ(start.substr(0, 5), "1000,") << start;
    return start.size() > 5 ? std::stod(start.substr(5)) : 0.0;
  };
  double shortText = freeEnd("DN 20", "", "1000,100");
  double longText = freeEnd("DN 20 OCEL", "", "1000,100");
  EXPECT_GT(shortText, 450.0);  // beyond the overshoot and the indent
  EXPECT_GT(longText, shortText + 200.0);
  EXPECT_EQ(freeEnd("DN 20", "", "1000,3000"), 3000.0);
  EXPECT_EQ(freeEnd("DN 20", "USE_FIXED_LINE=1\r\n", "1000,100"), 1000.0);
  // The text stands right-aligned at the free end, 100 to the side.
  EXPECT_TRUE(contains(texts(), "'DN 20' 900,1000 900,1000 2 0 90 250 0.8")) << texts();
}

TEST_F(DimDescInHost, ALabelOfTwoLinesTakesTwoPitchesAndOneShelf) {
  // The mask of KVZ_INFO.VMX writes strings 2 and 3 on two lines; the lower
  // line nearer the route, a pitch of 2 x 100 + 250 above it the upper.
  drawing(
      "route([(0, 0), (2000, 0)], [\"E@1x10\", \"0\", \"1\", \"CYKY\", "
      "\"J\", \"3x1,5\", \"5\", \"R1\", \"7\", "
      "\"8\", \"\"])\n");
  writeDat("KVZ.INI", "[DESC]\r\nONLY_NUMBER=4\r\nMASK_EPIPE=#E2\\#E3\r\n");
  std::string log = describe("DIMDESC_LIST_E", "1000,1000");
  ASSERT_EQ(exitCode_, 0) << log << output_;
  EXPECT_EQ(added(),
            "LINE 0 256 1000,1000 2136,1000\n"
            "TEXT 0 256 'J' 1100,1100 1100,1100 0 0 0 250 0.8\n"
            "TEXT 0 256 'CYKY' 1100,1550 1100,1550 0 0 0 250 0.8\n"
            "LINE 0 256 1000,1000 1000,-250\n"
            "LINE 0 256 1088.388,88.388 911.612,-88.388\n")
      << log;
}

TEST_F(DimDescInHost, CancellingTheDialogDrawsNothingAndEndsTheCommand) {
  drawing("route([(0, 0), (2000, 0)])\n");
  writeDat("KVZ.INI", "[DIM_DESC_T]\r\nUNDERLINE_DESC_SL=\r\n");
  std::string before = readDat("KVZ.INI");
  std::string log = run(std::string("dialog 366: set 1368 \"DN 20\"; cancel\nDIMDESC_LIST_T\n") + kAll +
                        "1000,1000\n_LINE\n0,0\n10,0\n\n");
  ASSERT_EQ(exitCode_, 0) << log << output_;
  EXPECT_EQ(added(), "LINE 0 256 0,0 10,0\n") << log;
  EXPECT_EQ(readDat("KVZ.INI"), before);
}

TEST_F(DimDescInHost, AModeThatAsksForNothingEndsAfterOneRun) {
  useTestCommands();
  drawing(heatingRoutes({0}));
  std::string log = run("DIMDESC_SILENT_T\n_LINE\n0,0\n10,0\n\n");
  ASSERT_EQ(exitCode_, 0) << log << output_;
  EXPECT_FALSE(contains(log, "Vyberte popisované trasy")) << log;
  EXPECT_EQ(added(), "LINE 0 256 0,0 10,0\n") << log;
}

TEST_F(DimDescInHost, TheDialogSplitsTheTextsAndKeepsTheUnderlineHistories) {
  // A described heating route and one without data: the dialog shows in
  // every run, its histories under [DIM_DESC_T].
  drawing(heatingRoutes({0}) + "route([(0, 500), (2000, 500)])\n");
  std::string runs = "DIMDESC_TEXT_T\n";
  for (int i = 0; i < 4; ++i) runs += std::string(kAll) + "1000,1500\n";
  std::string log =
      run("dialog 366: set 1285 \"A\"; ok\n"
          "dialog 366: expect 1285 count 1; set 1285 \"B\"; ok\n"
          "dialog 366: expect 1285 count 2; set 1285 \"A\"; ok\n"
          "dialog 366: expect 1285 count 2; cancel\n" +
          runs);
  ASSERT_EQ(exitCode_, 0) << log << output_;
  std::string history = readDat("KVZ.INI");
  EXPECT_TRUE(contains(history, "[DIM_DESC_T]")) << history;
  // The same text twice: one entry, in front.
  EXPECT_TRUE(contains(history, "UNDERLINE_DESC_SL=A|B|\r\n")) << history;

  // A two-line underline goes to the multi-line history, offered in list
  // mode only; the description lines lose their trailing break and keep an
  // empty middle line (three shelves, a pitch of 450 apart; the underline
  // lines on the route's side of the first shelf).
  drawing(heatingRoutes({0}) + "route([(0, 500), (2000, 500)])\n");
  writeDat("KVZ.INI", "");
  log =
      run("dialog 366: set 1368 \"DN 20\\n\\nDN 25\\n\"; set 1285 \"X\\nY\"; ok\n"
          "dialog 366: expect 1285 count 0; set 1285 \"A\"; ok\n"
          "dialog 366: expect 1285 count 2; cancel\n"
          "DIMDESC_LIST_T\n" +
          std::string(kAll) + "1000,1500\n" + "escape\nDIMDESC_TEXT_T\n" + kAll + "1000,1500\n" + "escape\n" +
          "DIMDESC_LIST_T\n" + kAll + "1000,1500\n");
  ASSERT_EQ(exitCode_, 0) << log << output_;
  history = readDat("KVZ.INI");
  EXPECT_TRUE(contains(history, "UNDERLINE_DESC_SL=A|\r\nUNDERLINE_DESC_ML=X\\nY|\r\n")) << history;
  // The list mode's run comes first in the drawing.
  const std::string listRun(
      "LINE 0 256 1000,1500 1980,1500\n"
      "TEXT 0 256 'DN 20' 1100,1600 1100,1600 0 0 0 250 0.8\n"
      "LINE 0 256 1000,1950 1980,1950\n"
      "TEXT 0 256 '' 1100,2050 1100,2050 0 0 0 250 0.8\n"
      "LINE 0 256 1000,2400 1980,2400\n"
      "TEXT 0 256 'DN 25' 1100,2500 1100,2500 0 0 0 250 0.8\n"
      "LINE 0 256 1000,2400 1000,-250\n"
      "TEXT 0 256 'X' 1100,1150 1100,1150 0 0 0 250 0.8\n"
      "TEXT 0 256 'Y' 1100,800 1100,800 0 0 0 250 0.8\n");
  EXPECT_EQ(added().substr(0, listRun.size()), listRun);
}

}  // namespace
}  // namespace descTest
