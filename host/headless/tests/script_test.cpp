// Reading script lines: answers, directives and LISP calls.
#include <gtest/gtest.h>

#include "gcdb/gcads.h"
#include "platform/afx/dialog_driver.h"
#include "script.h"

namespace {

using vl::editor::Input;
using vl::hostprog::ScriptLine;

TEST(ScriptLines, AnswersAndDirectives) {
  struct Case {
    const char16_t* text;
    Input::Kind kind;
    std::size_t points;
  };
  const Case cases[] = {
      {u"", Input::Enter, 0},           {u"enter", Input::Enter, 0},
      {u"escape", Input::Escape, 0},    {u"  10,20  ", Input::Text, 0},
      {u"pick 5,5", Input::Pick, 1},    {u"pick last", Input::Last, 0},
      {u"window 0,0 10,10", Input::Window, 2}, {u"crossing 0,0 1,1,0", Input::Crossing, 2},
      {u"cpolygon 0,0 5,0 5,5", Input::CPolygon, 3}, {u"fence 0,0 5,5", Input::Fence, 2},
      {u"sample -1", Input::Sample, 0}, {u"sample 0 3,4", Input::Sample, 1},
      {u"Window", Input::Text, 0},  // a keyword answer, not a selection
  };
  for (const Case& c : cases) {
    Input in;
    bool queued;
    std::string error;
    ASSERT_TRUE(vl::hostprog::parseAnswer({7, c.text}, in, queued, error)) << error;
    EXPECT_FALSE(queued);
    EXPECT_EQ(in.kind, c.kind) << std::u16string(c.text).size();
    EXPECT_EQ(in.points.size(), c.points);
    EXPECT_EQ(in.line, 7);
  }
  Input in;
  bool queued;
  std::string error;
  ASSERT_TRUE(vl::hostprog::parseAnswer({1, u"sample 0 45.5"}, in, queued, error));
  EXPECT_TRUE(in.hasReal);
  EXPECT_DOUBLE_EQ(in.real, 45.5);
  ASSERT_TRUE(vl::hostprog::parseAnswer({1, u"msgbox yes"}, in, queued, error));
  EXPECT_TRUE(queued);
  ASSERT_TRUE(vl::hostprog::parseAnswer({2, u"dialog 360: set 1001 \"2500\"; ok"}, in, queued, error)) << error;
  EXPECT_TRUE(queued);
  EXPECT_EQ(vl::afx::scriptedDriver().pending(360), 1u);
  vl::afx::scriptedDriver().clear();
  EXPECT_FALSE(vl::hostprog::parseAnswer({3, u"wpolygon 0,0 1,1"}, in, queued, error));
  EXPECT_EQ(error, "script line 3: wpolygon has the wrong number of points");
  EXPECT_FALSE(vl::hostprog::parseAnswer({4, u"msgbox perhaps"}, in, queued, error));
}

TEST(ScriptLines, CommentsAreSkippedAndEmptyLinesKept) {
  auto lines = vl::hostprog::Script::fromText("\xEF\xBB\xBF# note\r\n_LINE\r\n\r\n  # indented note\nend");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 2);
  EXPECT_EQ(lines[1].text, u"");
  EXPECT_EQ(lines[2].number, 5);
}

TEST(ScriptLines, LispCallArguments) {
  std::u16string name;
  gds_resbuf* args = nullptr;
  std::string error;
  ASSERT_TRUE(vl::hostprog::parseLispCall(u"(f \"a \\\"b\\\"\" 12 70000 2.5 (1 2) '(1 2 3) nil T (\"x\" 1))",
                                          name, args, error))
      << error;
  EXPECT_EQ(name, u"f");
  EXPECT_EQ(vl::hostprog::lispText(args), u"\"a \"b\"\" 12 70000 2.5 (1 2 0) (1 2 3) nil T (\"x\" 1)");
  std::vector<short> types;
  for (gds_resbuf* rb = args; rb; rb = rb->rbnext) types.push_back(rb->restype);
  EXPECT_EQ(types, (std::vector<short>{RTSTR, RTSHORT, RTLONG, RTREAL, RTPOINT, RT3DPOINT, RTNIL, RTT, RTLB,
                                       RTSTR, RTSHORT, RTLE}));
  gcutRelRb(args);
  EXPECT_FALSE(vl::hostprog::parseLispCall(u"(f \"open", name, args, error));
  EXPECT_FALSE(vl::hostprog::parseLispCall(u"(f word)", name, args, error));
  EXPECT_EQ(args, nullptr);
}

}  // namespace
