// The get functions against typed answers and the input options.
#include <cmath>

#include "editor_fixture.h"
#include "editor_internal.h"

namespace {

using Input = EditorTest;

TEST_F(Input, PointsAbsoluteRelativeAndKeywords) {
  gds_point p, base = {10, 10, 0};
  answer({u"1,2", u"@3,4", u"nonsense", u"5,6,7"});
  ASSERT_EQ(gcedGetPoint(nullptr, u"P:", p), RTNORM);
  EXPECT_DOUBLE_EQ(p[1], 2);
  ASSERT_EQ(gcedGetPoint(base, u"P:", p), RTNORM);
  EXPECT_DOUBLE_EQ(p[0], 13);
  EXPECT_DOUBLE_EQ(p[1], 14);
  // An answer that is not a point is refused and asked again.
  ASSERT_EQ(gcedGetPoint(nullptr, u"P:", p), RTNORM);
  EXPECT_DOUBLE_EQ(p[2], 7);
  EXPECT_EQ(countOf(vl::editor::LogEntry::Error), 1);

  gcedInitGet(0, u"Ano Ne _Yes No");
  answer({u"a"});
  EXPECT_EQ(gcedGetPoint(nullptr, u"P or [Ano/Ne]:", p), RTKWORD);
  GcChar text[134];
  gcedGetInput(text);
  EXPECT_EQ(std::u16string(text), u"Yes");
  answer({u""});
  EXPECT_EQ(gcedGetPoint(nullptr, u"P:", p), RTNONE);  // the options held for one call
}

TEST_F(Input, NumbersHonourTheirOptions) {
  double v = 0;
  gcedInitGet(RSG_NONULL | RSG_NONEG | RSG_NOZERO, nullptr);
  answer({u"", u"-1", u"0", u"2.5"});
  ASSERT_EQ(gcedGetReal(u"R:", &v), RTNORM);
  EXPECT_DOUBLE_EQ(v, 2.5);
  EXPECT_EQ(countOf(vl::editor::LogEntry::Error), 3);

  answer({u"90"});
  ASSERT_EQ(gcedGetAngle(nullptr, u"A:", &v), RTNORM);
  EXPECT_DOUBLE_EQ(v, M_PI / 2);
  gds_point base = {1, 1, 0};
  answer({u"0,2"});  // a point gives the angle from the base: 135 degrees
  ASSERT_EQ(gcedGetAngle(base, u"A:", &v), RTNORM);
  EXPECT_NEAR(v, 3 * M_PI / 4, 1e-12);
}

TEST_F(Input, KeywordsStringsAndCancel) {
  GcChar k[134];
  gcedInitGet(RSG_NONULL, u"Left Right");
  answer({u"x", u"ri"});
  ASSERT_EQ(gcedGetKword(u"Side:", k), RTNORM);
  EXPECT_EQ(std::u16string(k), u"Right");

  GcChar s[8];
  answer({u"dvě slova a víc"});
  EXPECT_EQ(gcedGetString(1, u"T:", s, 8), RTINPUTTRUNCATED);
  EXPECT_EQ(std::u16string(s), u"dvě slo");
  answer({u"dvě slova"});
  EXPECT_EQ(gcedGetString(0, u"T:", s, 8), RTNORM);
  EXPECT_EQ(std::u16string(s), u"dvě");

  vl::editor::Input esc;
  esc.kind = vl::editor::Input::Escape;
  vl::editor::session().queue(esc);
  double v;
  EXPECT_EQ(gcedGetReal(u"R:", &v), RTCAN);
  EXPECT_EQ(countOf(vl::editor::LogEntry::Error), 1);  // the refused "x"
  // Input that has run out cancels and is an error of the session.
  EXPECT_EQ(gcedGetReal(u"R:", &v), RTCAN);
  EXPECT_EQ(countOf(vl::editor::LogEntry::Error), 2);
}

}  // namespace

namespace {

TEST(Keywords, CapitalsAreTheLeastToType) {
  vl::editor::GetOptions o;
  o.local = {u"Save", u"Restore", u"STatus", u"ON", u"OFF", u"lower"};
  o.global = o.local;
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"s", u"Save"}, {u"ST", u"STatus"}, {u"sta", u"STatus"}, {u"_R", u"Restore"}, {u"O", u""},
      {u"on", u"ON"},  {u"OF", u""},       {u"l", u"lower"},    {u"saves", u""},    {u"", u""},
  };
  for (auto [typed, expected] : cases)
    EXPECT_EQ(vl::editor::matchKeyword(o, typed), expected) << std::u16string(typed).size();
}

}  // namespace
