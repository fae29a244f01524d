// Filling templates: the template file, line by line, into the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ceiling/library/filling_template.h"
#include "library_test_support.h"

namespace {

using namespace ceilingtest;

// The list as text: "name: x1,y1>x2,y2 ..." per template, "|" between them.
std::string listOf(const std::vector<ceilingFillingTemplate>& list) {
  std::string out;
  for (const ceilingFillingTemplate& t : list) {
    if (!out.empty())
      out += " | ";
    out += t.name + ":";
    for (const ceilingTemplateSegment& s : t.segments) {
      char buffer[96];
      std::snprintf(buffer, sizeof buffer, " %g,%g>%g,%g", s.start.x, s.start.y, s.end.x, s.end.y);
      out += buffer;
    }
  }
  return out;
}

TEST(CeilingFillingTemplates, TheFileIntoTheList) {
  const std::string builtIn = resourceText(594) + ": -1,-1>1,1 -1,1>1,-1";
  struct Case {
    const char* what;
    std::string text;
    std::string list;  // after the built-in template
  } cases[] = {
      {"only comments and empty lines", "; templates\n\n   \n\t; more\n", ""},
      {"a template of two segments", "*brick\n-1,-1 : 1,-1\n1,1:-1,1\n",
       " | brick: -1,-1>1,-1 1,1>-1,1"},
      {"a segment with commas only", "* two words \n0,0,1,1\n", ""},
      {"a blank after the star stays in the name", "* two words \n  0 , -1 : 0.5e1 , +1  \n",
       " |  two words: 0,-1>5,1"},
      {"a segment line before any star line", "0,0:1,1\n*a\n0,0:1,1\n", ""},
      {"three numbers", "*a\n0,0:1,1\n*b\n0,0:1\n*c\n0,0:1,1\n", " | a: 0,0>1,1"},
      {"a semicolon in place of the first comma", "*a\n0,0:1,1\n*b\n0;0:1,1\n", " | a: 0,0>1,1"},
      {"text after the fourth number", "*a\n0,0:1,1 x\n", ""},
      {"a last template without a final newline", "*a\n0,0:1,1\n*b\n0.25,-0.5:1e-1,2",
       " | a: 0,0>1,1 | b: 0.25,-0.5>0.1,2"},
      {"a template without segments before another", "*a\n*b\n0,0:1,1\n", ""},
      {"a template without segments at the end", "*a\n0,0:1,1\n;\n*b\n\n", " | a: 0,0>1,1"},
      {"lines ending in CR LF, comments among segments", "*a\r\n0,0:1,1\r\n; x\r\n1,1:2,2\r\n",
       " | a: 0,0>1,1 1,1>2,2"},
      {"a decimal comma is a separator", "*a\n0,5,0:1,1\n", ""},
      {"Ctrl+Z ends the text", "*a\n0,0:1,1\n\x1A*b\n0,0:1,1\n", " | a: 0,0>1,1"},
      {"Czech names", "*cihla plná\n0,0:1,1\n", " | cihla plná: 0,0>1,1"},
  };
  fs::path folder = newFolder();
  const fs::path file = folder / "ceiling_filling_template.dat";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = cp1250(c.text.c_str());
    writeBytes(file, std::vector<std::uint8_t>(text.begin(), text.end()));
    std::vector<ceilingFillingTemplate> list(3);
    loadFillingTemplates(list, file.string());
    EXPECT_EQ(listOf(list), builtIn + cp1250(c.list.c_str()));
  }
  std::vector<ceilingFillingTemplate> list;
  loadFillingTemplates(list, (folder / "missing.dat").string());
  EXPECT_EQ(listOf(list), builtIn);
  fs::remove_all(folder);
}

TEST(CeilingFillingTemplates, ParseLeavesTheNextTemplateToTheNextCall) {
  ceilingTemplateText text("*a\n0,0:1,1\n*b\n1,1:2,2\n; end\n");
  ceilingFillingTemplate record;
  EXPECT_EQ(record.parse(text), ceilingFillingTemplate::kRead);
  EXPECT_EQ(record.name, "a");
  EXPECT_EQ(text.position(), 11u);  // at the "*b" line
  EXPECT_EQ(record.parse(text), ceilingFillingTemplate::kRead);
  EXPECT_EQ(record.name, "b");
  ASSERT_EQ(record.segments.size(), 1u);
  EXPECT_EQ(record.parse(text), ceilingFillingTemplate::kEnd);
  EXPECT_TRUE(record.name.empty());
  EXPECT_EQ(record.parse(text), ceilingFillingTemplate::kEnd);
  ceilingTemplateText bad("1,1:2,2\n");
  EXPECT_EQ(record.parse(bad), ceilingFillingTemplate::kMalformed);
}

}  // namespace
