// The point prompt with keywords driven through its status table by
// scripted answers.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntities.h"
#include "gced/session.h"
#include "services/jig/point_jig.h"

namespace {

using vl::editor::Input;
using vl::editor::LogEntry;
using vl::editor::session;

Input sample(int status, std::optional<std::array<double, 3>> at = std::nullopt) {
  Input in;
  in.kind = Input::Sample;
  in.status = status;
  if (at) in.points = {*at};
  return in;
}
Input typed(const char16_t* t) {
  Input in;
  in.kind = *t ? Input::Text : Input::Enter;
  in.text = t;
  return in;
}
Input pick(double x, double y) {
  Input in;
  in.kind = Input::Pick;
  in.points = {{x, y, 0}};
  return in;
}
Input escape() {
  Input in;
  in.kind = Input::Escape;
  return in;
}

keywordListW yesNo() {
  keywordListW list;
  list.add(keywordEntryW::kVisible, u"Ano", u"Yes", u"Ano");
  list.add(0, u"Ne", u"No", u"Ne");
  return list;
}

class PointJig : public ::testing::Test {
protected:
  void SetUp() override {
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    session().reset();
  }
  void TearDown() override {
    session().reset();
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
  void answer(const std::vector<Input>& answers) {
    for (const Input& in : answers) session().queue(in);
  }
  int prints() const {
    int n = 0;
    for (const auto& e : session().logEntries()) n += e.kind == LogEntry::Print;
    return n;
  }
  GcDbDatabase* db = nullptr;
};

struct Case {
  const char* name;
  bool base;            // rubber band from (1, 2) or free picking
  bool list;            // the yes/no keyword list
  int bufferSize;       // 0: no text buffer
  std::vector<Input> answers;
  int result;
  int index;            // -5005
  std::u16string text;  // 5005, and the point result's text
  double x, y;          // 5100
  int invalid;          // invalid-input messages printed
};

TEST_F(PointJig, StatusTable) {
  const Case cases[] = {
      {"motion, then a click", true, true, 8, {sample(0, {{3, 4, 0}}), pick(5, 6)}, 5100, -1, u"", 5, 6, 0},
      {"typed point", true, false, 0, {typed(u"7,8")}, 5100, -1, u"", 7, 8, 0},
      {"click where the cursor is", true, true, 0, {sample(0, {{3, 4, 0}}), pick(3, 4)}, 5100, -1, u"", 3, 4, 0},
      {"enter", true, true, 8, {sample(0, {{3, 4, 0}}), typed(u"")}, 5000, -1, u"", 0, 0, 0},
      {"escape", true, true, 8, {escape()}, -5002, -1, u"", 0, 0, 0},
      {"local keyword", true, true, 8, {typed(u"Ano")}, -5005, 0, u"", 0, 0, 0},
      {"global keyword", true, true, 8, {typed(u"No")}, -5005, 1, u"", 0, 0, 0},
      {"keyword status in range", true, true, 0, {sample(2)}, -5005, 1, u"", 0, 0, 0},
      {"keyword status out of range", true, true, 0, {sample(3), sample(1)}, -5005, 0, u"", 0, 0, 1},
      {"keyword status without a list", true, false, 8, {sample(1), typed(u"")}, 5000, -1, u"", 0, 0, 1},
      {"letter case differs: free text", true, true, 8, {typed(u"no")}, 5005, -1, u"no", 0, 0, 0},
      {"free text without a buffer", true, true, 0, {typed(u"xyz"), escape()}, -5002, -1, u"", 0, 0, 1},
      {"other-text status without text", true, true, 8, {sample(-10), typed(u"")}, 5000, -1, u"", 0, 0, 1},
      {"other status without text", true, true, 8, {sample(-3), typed(u"")}, 5000, -1, u"", 0, 0, 1},
      {"host error", true, true, 8, {sample(-5)}, -5001, -1, u"", 0, 0, 0},
      {"input runs out", true, true, 8, {}, -5002, -1, u"", 0, 0, 0},
      {"free pick", false, true, 8, {pick(5, 6)}, 5100, -1, u"", 5, 6, 0},
      {"free motion sample", false, true, 8, {sample(0, {{7, 8, 0}})}, 5100, -1, u"", 7, 8, 0},
      {"free: local keyword, matched by its global form", false, true, 8, {typed(u"Ano")}, -5005, 0, u"", 0, 0, 0},
      {"free: global keyword", false, true, 8, {typed(u"Yes")}, -5005, 0, u"", 0, 0, 0},
      {"free: second keyword status", false, true, 8, {sample(2)}, -5005, 1, u"", 0, 0, 0},
      {"free: first keyword status, no text", false, true, 8, {sample(1), escape()}, -5002, -1, u"", 0, 0, 1},
      {"free: no change", false, true, 8, {sample(-6)}, 5100, -1, u"", 0, 0, 0},
      {"free: enter", false, false, 0, {typed(u"")}, 5000, -1, u"", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session().reset();
    answer(c.answers);
    keywordListW list = yesNo();
    double base[3] = {1, 2, 0};
    char16_t buffer[8] = {u'?', u'?', u'?', u'?', u'?', u'?', u'?', u'?'};
    int size = c.bufferSize;
    VlJigGetPoint jig(c.base ? base : nullptr, u"Bod: ", c.list ? &list : nullptr, c.bufferSize ? buffer : nullptr,
                      &size);
    EXPECT_EQ(size, 0);
    double point[3] = {-1, -1, -1};
    int index = -1;
    EXPECT_EQ(jig.acquire(point, &index), c.result);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(prints(), c.invalid);
    if (c.result == 5100) {
      EXPECT_DOUBLE_EQ(point[0], c.x);
      EXPECT_DOUBLE_EQ(point[1], c.y);
      EXPECT_DOUBLE_EQ(point[2], 0);
    }
    if (c.result == 5005) {
      EXPECT_EQ(std::u16string(buffer), c.text);
      EXPECT_EQ(size, c.bufferSize);
    } else {
      EXPECT_EQ(size, 0);
    }
  }
}

TEST_F(PointJig, PromptKeywordsAndInvalidInputMessage) {
  answer({typed(u"xyz"), escape()});
  keywordListW list = yesNo();
  double base[3] = {0, 0, 0};
  VlJigGetPoint jig(base, u"Vložte bod %s: ", &list, nullptr, nullptr);
  EXPECT_EQ(jig.prompt(), u"Vložte bod [Ano]: ");
  EXPECT_EQ(jig.keywordString(), u"Ano ~Ne  ~_Yes ~_No");
  jig.setInvalidInputMessage(u"Neplatný vstup.\n");
  double point[3];
  int index = -1;
  EXPECT_EQ(jig.acquire(point, &index), -5002);
  std::vector<std::u16string> prompts, printed;
  for (const auto& e : session().logEntries()) {
    if (e.kind == LogEntry::Prompt) prompts.push_back(e.text);
    if (e.kind == LogEntry::Print) printed.push_back(e.text);
  }
  EXPECT_EQ(prompts, (std::vector<std::u16string>{u"Vložte bod [Ano]: ", u"Vložte bod [Ano]: "}));
  EXPECT_EQ(printed, std::vector<std::u16string>{u"Neplatný vstup.\n"});
  EXPECT_EQ(jig.keywordList(), std::u16string(u"Ano ~Ne  ~_Yes ~_No"));
  EXPECT_EQ(jig.userInputControls(), 0x80);
}

TEST_F(PointJig, PromptFormatTakesOneStringOnly) {
  struct Case {
    const char16_t* format;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"Bod %s: ", u"Bod [A]: "}, {u"Bod %ls: ", u"Bod [A]: "}, {u"100%% %s", u"100% [A]"},
      {u"%s %s %d", u"[A] %s %d"}, {u"Bod: ", u"Bod: "}, {u"Bod %", u"Bod %"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatPromptText(c.format, u"[A]"), c.expected);
}

TEST_F(PointJig, ShortBufferGetsTheStartOfTheText) {
  answer({typed(u"abcdefghij")});
  char16_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), u'?');
  int size = 4;  // the caller's size, smaller than the array: nothing past it is touched
  VlJigGetPoint jig(nullptr, u"Bod: ", nullptr, buffer, &size);
  double point[3];
  int index = -1;
  EXPECT_EQ(jig.acquire(point, &index), 5005);
  EXPECT_EQ(std::u16string(buffer), u"abc");
  EXPECT_EQ(size, 4);
  EXPECT_EQ(buffer[4], u'?');
  EXPECT_EQ(jig.userInputControls(), 0x180);
}

TEST_F(PointJig, RotatedUserSystem) {
  // User X along world Y, origin at world (10, 0).
  ASSERT_EQ(db->setUcs(GcGePoint3d(10, 0, 0), GcGeVector3d(0, 1, 0), GcGeVector3d(-1, 0, 0)), Gcad::eOk);
  answer({sample(0, {{10, 5, 0}}), pick(10, 3)});
  double base[3] = {1, 0, 0};  // world (10, 1)
  VlJigGetPoint jig(base, u"Bod: ", nullptr, nullptr, nullptr);
  double point[3];
  int index = -1;
  ASSERT_EQ(jig.acquire(point, &index), 5100);
  EXPECT_NEAR(point[0], 3, 1e-12);
  EXPECT_NEAR(point[1], 0, 1e-12);
  EXPECT_NEAR(point[2], 0, 1e-12);
  auto* line = static_cast<GcDbLine*>(jig.entity());
  EXPECT_TRUE(line->startPoint().isEqualTo(GcGePoint3d(10, 1, 0)));
  EXPECT_TRUE(line->endPoint().isEqualTo(GcGePoint3d(10, 3, 0)));
}

}  // namespace
