// The function table's input slots answered by host script lines.
#include <cmath>
#include <cstring>

#include "dispatch/wrappers/tests/scripted_host.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/HostSession.h"
#include "platform/afx/wnd.h"
#include "platform/cp1250_literal.h"
#include "services/input/input_slots.h"
#include "dispatch/wrappers/input_wrappers.h"
#include "table/keyword_list.h"
#include "table/export2d.h"

using namespace vl::literals;

namespace {

using vl::editor::LogEntry;

class InputSlots : public ScriptedHost {
 protected:
  void drawLine() {
    gds_point a = {0, 0, 0}, b = {10, 0, 0};
    gds_resbuf* list = gcutBuildList(RTDXF0, u"LINE", 10, a, 11, b, 0);
    ASSERT_EQ(gcdbEntMake(list), RTNORM);
    gcutRelRb(list);
  }
  keywordList yesNo() {
    keywordList list;
    list.add(keywordEntry::kVisible, "Ano", "Yes", "Ano");
    list.add(keywordEntry::kVisible, "Ne", "No", "Ne");
    return list;
  }
};

TEST_F(InputSlots, FillSetsTheInputSlotsOnly) {
  Export2D t;
  std::memset(&t, 0, sizeof t);
  fillInputSlots(t);
  EXPECT_EQ(t.GetPoint, &GetPoint);
  EXPECT_EQ(t.UcsToWcs, &UcsToWcs);
  EXPECT_EQ(t.WcsToUcs, &WcsToUcs);
  EXPECT_EQ(t.HideWindow, &HideWindow);
  EXPECT_EQ(t.RestoreWindow, &RestoreWindow);
  EXPECT_EQ(t.GetString, &GetString);
  EXPECT_EQ(t.DragEntities, &DragEntities);
  EXPECT_EQ(t.MoveRotateJig, &MoveRotateJig);
  EXPECT_EQ(t.GetReal, &GetReal);
  EXPECT_EQ(t.GetAngle, &GetAngle);
  EXPECT_EQ(t.GetPointKwW, &GetPointKwW);
  EXPECT_EQ(t.GetPointW, &GetPointW);
  EXPECT_EQ(t.GetPointKw, &GetPointKw);
  EXPECT_EQ(t.GetKwordW, &GetKwordW);
  EXPECT_EQ(t.GetKword, &GetKword);
  EXPECT_EQ(t.GetMainWindow, nullptr);
  EXPECT_EQ(t.DragInsertText, nullptr);
  EXPECT_EQ(t.InsertDrawing, nullptr);
}

TEST_F(InputSlots, EnterWithoutABaseGivesTheLastPoint) {
  gds_resbuf last{};
  last.restype = RT3DPOINT;
  last.resval.rpoint[0] = 3;
  last.resval.rpoint[1] = 4;
  ASSERT_TRUE(vl::host::setHostVariable(u"LASTPOINT", last));
  answer("\n\n5,6\n");
  double point[3] = {-1, -1, -1};
  EXPECT_EQ(GetPoint(nullptr, nullptr, point), RTNONE);
  EXPECT_EQ(point[0], 3.0);
  EXPECT_EQ(point[1], 4.0);
  double base[3] = {1, 1, 0}, unchanged[3] = {-1, -1, -1};
  EXPECT_EQ(GetPoint(base, "Druhý bod: "_cp1250, unchanged), RTNONE);
  EXPECT_EQ(unchanged[0], -1.0);
  EXPECT_EQ(GetPointW(base, u"Třetí bod: ", point), RTNORM);
  EXPECT_EQ(point[0], 5.0);
  auto prompts = logged(LogEntry::Prompt);
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[0], u"\nZadejte bod: ");
  EXPECT_EQ(prompts[1], u"\nDruhý bod: ");
  EXPECT_EQ(prompts[2], u"\nTřetí bod: ");
}

TEST_F(InputSlots, PointWithKeywordsAndText) {
  struct Case {
    const char* name;
    std::string line;
    int size;
    int result;
    int index;
    std::string text;
  };
  const Case cases[] = {
      {"keyword", "Ne", 8, -5005, 1, "?"},
      {"global keyword", "_Yes", 8, -5005, 0, "?"},
      {"text into one byte", "dlouhý", 1, 5005, -1, ""},
      {"text cut to the buffer", "žluťoučký", 5, 5005, -1, "\x9Elu\x9D"},
      {"point", "2,3", 8, RTNORM, -1, "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vl::editor::session().reset();
    answer(c.line + "\n");
    keywordList list = yesNo();
    char text[8] = "?";
    int index = -1;
    double base[3] = {0, 0, 0}, point[3] = {0, 0, 0};
    EXPECT_EQ(GetPointKw(base, "Bod %s: ", point, &list, &index, text, c.size), c.result);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(std::string(text), c.text);
    EXPECT_EQ(logged(LogEntry::Prompt).front(), u"Bod [Ano/Ne]: ");
  }
  // The keyword prompt with a narrow list.
  answer("Ano\n");
  keywordList list = yesNo();
  int index = -1;
  EXPECT_EQ(GetKword("Pokračovat %s? ", &list, &index, 0), RTNORM);
  EXPECT_EQ(index, 0);
}

TEST_F(InputSlots, StringWithDefault) {
  answer("\nJana\n");
  char buffer[16] = "x";
  EXPECT_EQ(GetString("Jméno"_cp1250, "Petr", buffer, sizeof buffer), RTNORM);
  EXPECT_STREQ(buffer, "Petr");
  EXPECT_EQ(GetString(nullptr, nullptr, buffer, sizeof buffer), RTNORM);
  EXPECT_STREQ(buffer, "Jana");
  auto prompts = logged(LogEntry::Prompt);
  ASSERT_EQ(prompts.size(), 1u);  // an empty prompt is not shown
  EXPECT_EQ(prompts[0], u"Jméno <Petr> :");
  EXPECT_EQ(logged(LogEntry::Print), (std::vector<std::u16string>{u"\n", u"\n"}));
}

TEST_F(InputSlots, HideAndRestoreADialog) {
  HWND main = GetMainWindow();
  CWnd dialog;
  ASSERT_TRUE(dialog.CreateEx(0, "Static", "Dialog", 0, RECT{0, 0, 10, 10}, nullptr, 1));
  // Invisible dialog, main window enabled: nothing to undo.
  int state = -1;
  HideWindow(dialog.GetSafeHwnd(), &state);
  EXPECT_EQ(state, 0);
  RestoreWindow(dialog.GetSafeHwnd(), state, 1);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_TRUE(IsWindowEnabled(main));

  // A modal dialog: visible, the main window disabled under it.
  dialog.ShowWindow(SW_SHOW);
  EnableWindow(main, FALSE);
  HideWindow(dialog.GetSafeHwnd(), &state);
  EXPECT_EQ(state, kDialogWasHidden | kMainWindowWasEnabled);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_TRUE(IsWindowEnabled(main));
  RestoreWindow(dialog.GetSafeHwnd(), state, 1);
  EXPECT_TRUE(dialog.IsWindowVisible());
  EXPECT_FALSE(IsWindowEnabled(main));
  EnableWindow(main, TRUE);
  dialog.DestroyWindow();
}

TEST_F(InputSlots, DragsOfTheLastEntity) {
  drawLine();
  // Prompts given as 1 are the resource texts; the angle comes back.
  answer("2,2\n90\n");
  double base[3] = {0, 0, 0};
  double angle = 0.0;
  EXPECT_TRUE(MoveRotateJig(base, kResourcePrompt, kResourcePrompt, &angle));
  EXPECT_NEAR(angle, M_PI / 2, 1e-12);
  auto prompts = logged(LogEntry::Prompt);
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0], u"Umístění: ");
  EXPECT_EQ(prompts[1], u"Natočení:  <0.00>:");
  // Cancelled: the angle stays; without one nothing is written.
  answer("escape\n");
  angle = 0.25;
  EXPECT_FALSE(MoveRotateJig(base, "Posun", nullptr, &angle));
  EXPECT_EQ(angle, 0.25);
  drawLine();
  answer("1,1\n");
  EXPECT_TRUE(MoveRotateJig(base, "Posun", nullptr, nullptr));
  // The entity drag with a move prompt only.
  drawLine();
  answer("4,0\n");
  EXPECT_TRUE(DragEntities(base, kResourcePrompt, nullptr));
  gds_name last;
  ASSERT_EQ(gcdbEntLast(last), RTNORM);
  gds_resbuf* list = gcdbEntGet(last);
  for (gds_resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 10) {
      EXPECT_EQ(rb->resval.rpoint[0], 4.0);
    }
  gcutRelRb(list);
}

TEST_F(InputSlots, CoordinatesInPlace) {
  db->setUcs(GcGePoint3d(10, 0, 0), GcGeVector3d(0, 1, 0), GcGeVector3d(-1, 0, 0));
  double p[3] = {1, 0, 0};
  EXPECT_EQ(UcsToWcs(p, 0), RTNORM);
  EXPECT_NEAR(p[0], 10, 1e-12);
  EXPECT_NEAR(p[1], 1, 1e-12);
  EXPECT_EQ(WcsToUcs(p, 0), RTNORM);
  EXPECT_NEAR(p[0], 1, 1e-12);
  EXPECT_NEAR(p[1], 0, 1e-12);
  double d[3] = {1, 0, 0};
  EXPECT_EQ(UcsToWcs(d, 1), RTNORM);
  EXPECT_NEAR(d[0], 0, 1e-12);
  EXPECT_NEAR(d[1], 1, 1e-12);
}

}  // namespace
