// The expansion pass and the reading of expressions: quotes, "$" codes, the
// stop before "$M=", the limits on length and nesting.
#include <gtest/gtest.h>

#include "dispatch/diesel/tests/diesel_test_support.h"

namespace {

struct PassCase {
  const char* text;
  unsigned switches;
  const char* out;
  std::size_t stop;  // units into the text
};

constexpr unsigned kEval = dieselEvaluate;
constexpr unsigned kStop = dieselStopAtMenu;

TEST(DieselExpand, CopiesTextResolvesQuotesAndDropsCodes) {
  const PassCase cases[] = {
      {"x$(+,1,2)y", kEval, "x3y", 10},
      {"x$(+,1,2)y", 0, "xy", 10},                 // dropped, not evaluated
      {"\"a\"\"b\"", kEval, "a\"b", 6},             // quotes go, a doubled one stays
      {"a\"\"b", kEval, "a\"b", 4},
      {"a$S=X b", kEval, "ab", 7},                 // a "$" code with its space
      {"a$S=X\nb", kEval, "ab", 7},                // or its line feed
      {"a$S=Xb", kEval, "a", 6},                   // or the rest
      {"a$", kEval, "a", 2},
      {"a$M=b", kEval, "ab", 5},                   // "$M=" alone is dropped
      {"a$m=b", 0, "ab", 5},
      {"a$(b c", kEval, "ac", 6},                  // "$(" without ")" is a "$" code
      {"a$(b\"c) d", kEval, "ad", 9},               // the quote hides the ")"
      {"\"$S=x y\"z", kEval, "yz", 9},              // codes go inside quotes too
      {"$(strlen,\")\")", kEval, "1", 13},         // hidden from the match, yet it ends the argument
      {"$(strlen,\"\")x", kEval, "2x", 13},         // a doubled quote does not start quoting
      {"ab$M=$(+,1,2)", kStop, "ab", 2},
      {"$(+,1,2)c$M=x", kStop, "c", 9},
      {"a$m=b", kStop, "a", 1},
      {"\"$M=\"$(+,1,2)d", kStop, "d", 14},        // no stop inside quotes; all dropped
      {"\"$M=\"$(+,1,2)d", kStop | kEval, "3d", 14},
      {"", kEval, "", 0},
  };
  for (const PassCase& c : cases) {
    dieselCompiler diesel;
    std::u16string text = vl::text::fromUtf8(c.text);
    std::u16string out;
    const char16_t* stop = diesel.expand(text.c_str(), out, c.switches);
    EXPECT_EQ(vl::text::toUtf8(out), c.out) << c.text;
    EXPECT_EQ(std::size_t(stop - text.c_str()), c.stop) << c.text;
  }
}

TEST(DieselExpand, SecondPassGoesOnWhereTheFirstStopped) {
  dieselCompiler diesel;
  std::u16string text = u"_line \"$(+,1)\"$(+,2,2)$M=$(+,3,3) x";
  std::u16string out;
  const char16_t* stop = diesel.expand(text.c_str(), out, dieselStopAtMenu);
  EXPECT_EQ(out, u"_line ");
  ASSERT_EQ(stop, text.c_str() + 22);
  EXPECT_EQ(diesel.expand(stop, out, dieselEvaluate), text.c_str() + text.size());
  EXPECT_EQ(out, u"_line 6 x");
  EXPECT_EQ(diesel.expand(nullptr, out, dieselEvaluate), nullptr);
  EXPECT_EQ(out, u"_line 6 x");
}

TEST(DieselExpand, EvaluateReadsOneExpression) {
  dieselCompiler diesel;
  EXPECT_EQ(diesel.evaluate(u"$(+,1,2)"), u"3");
  EXPECT_EQ(diesel.evaluate(u"$(+,1,2)junk"), u"3");  // the list ends at its ")"
  EXPECT_EQ(diesel.evaluate(u"$(+,1,2"), u"3");       // or at the end of the text
  EXPECT_EQ(diesel.evaluate(u"$(+,1,\")\",2)"), u"1");  // the quoted ")" ends the list
  EXPECT_EQ(diesel.evaluate(u"+,1,2"), u"");
  EXPECT_EQ(diesel.evaluate(u""), u"");

  std::u16string args[] = {u"abcdef", u"1", u"2"};
  EXPECT_EQ(diesel.callFunction(u"SubStr", args, 3), u"bc");
  EXPECT_EQ(diesel.callFunction(u"SubStr", args, 1), u"$(SubStr)??");
  EXPECT_EQ(diesel.callFunction(u"SubStr", nullptr, 3), u"$(SubStr)??");
  EXPECT_EQ(diesel.callFunction(u"nope", args, 3), u"$(nope,?\?)");
}

TEST(DieselExpand, TextsStayWithinTheirLimit) {
  dieselCompiler diesel;
  std::u16string out;

  std::u16string longText(1100, u'a');
  EXPECT_EQ(diesel.expand(longText.c_str(), out, dieselEvaluate), longText.c_str() + kDieselTextMax);
  EXPECT_EQ(out, std::u16string(kDieselTextMax, u'a'));

  // Only the first 1023 units are read: the expression is cut and dropped.
  std::u16string cut = std::u16string(1020, u'a') + u"$(+,1,2)b";
  out.clear();
  diesel.expand(cut.c_str(), out, dieselEvaluate);
  EXPECT_EQ(out, std::u16string(1020, u'a'));

  // A second pass appends only up to the limit.
  out.assign(1020, u'x');
  diesel.expand(u"ab$(+,1,2)", out, dieselEvaluate);
  EXPECT_EQ(out, std::u16string(1020, u'x') + u"ab3");
  diesel.expand(u"cd", out, dieselEvaluate);
  EXPECT_EQ(out.size(), kDieselTextMax);

  // Results are cut too; a huge precision gives the same text as a long one
  // (and no text of two thousand million digits on the way).
  std::u16string result = diesel.evaluate(u"$(rtos,1,0,2000)");
  EXPECT_EQ(result, u"1." + std::u16string(kDieselTextMax - 2, u'0'));
  EXPECT_EQ(diesel.evaluate(u"$(rtos,1,0,2147483647)"), result);
  std::string seconds = vl::text::toUtf8(diesel.evaluate(u"$(angtos,1,1,2147483647)"));
  EXPECT_EQ(seconds.rfind("57d17'44.806", 0), 0u) << seconds;
  EXPECT_EQ(seconds.back(), '"');
  EXPECT_LT(seconds.size(), 200u);  // the exact seconds, their zeros trimmed
}

std::string nested(const char* open, int levels, const char* inner) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += open;
  text += inner;
  return text + std::string(levels, ')');
}

TEST(DieselExpand, NestingStopsAtTheDepthLimit) {
  dieselCompiler diesel;
  EXPECT_EQ(expandUtf8(diesel, nested("$(upper,", kDieselDepthMax, "x")), "X");
  // One level more: the innermost expression gives its error text, which
  // the levels around it turn to upper case.
  EXPECT_EQ(expandUtf8(diesel, nested("$(upper,", kDieselDepthMax + 1, "x")), "$(UPPER)??");
  EXPECT_EQ(expandUtf8(diesel, nested("$(+,1,", kDieselDepthMax + 1, "1")), std::to_string(kDieselDepthMax));
  // Inner expressions in the place of the name count as well: the innermost
  // gives "$(upper)??", which every level around it calls as an unknown name.
  std::string unknown = "$(upper)??";
  for (int level = 0; level < kDieselDepthMax; ++level) unknown = "$(" + unknown + ",?\?)";
  EXPECT_EQ(expandUtf8(diesel, nested("$(", kDieselDepthMax + 1, "upper,eq")), unknown);
  // Unclosed openings are no expressions at all.
  EXPECT_EQ(expandUtf8(diesel, std::string(900, '$') + std::string(60, '(')), "");
}

TEST(DieselExpand, HostValuesCannotRecurseWithoutEnd) {
  tableDiesel diesel;
  // A value that evaluates itself: each "EVAL" goes one level deeper, until
  // "$(getvar,SELF)" at the limit gives "$(getvar)??", which the last EVAL
  // evaluates again ("$(getvar)" has no argument) and all the others pass on.
  diesel.vars[u"SELF"] = u"$(eval,$(getvar,SELF))";
  EXPECT_EQ(expandUtf8(diesel, "$(getvar,SELF)"), "$(eval,$(getvar,SELF))");
  EXPECT_EQ(expandUtf8(diesel, "$(eval,$(getvar,SELF))"), "$(getvar)????");

  // Two copies in the value would double the work at every level: the
  // number of expressions per pass ends it.
  diesel.vars[u"TWICE"] = u"$(eval,$(getvar,TWICE))$(eval,$(getvar,TWICE))";
  std::string result = expandUtf8(diesel, "$(eval,$(getvar,TWICE))");
  EXPECT_NE(result.find(")??"), std::string::npos) << result;
  EXPECT_LE(result.size(), kDieselTextMax);
}

}  // namespace
