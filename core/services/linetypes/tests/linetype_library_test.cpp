#include "services/linetypes/linetype_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

bool load(linetypeLibrary& library, const std::string& text) {
  return library.loadText(text.data(), text.size());
}

std::string str(const char* text) { return text ? text : "(none)"; }

TEST(LinetypeLibrary, DashedExample) {
  linetypeLibrary library;
  ASSERT_TRUE(load(library, "*DASHED,Dashed __ __\nA,.5,-.25\n"));
  ASSERT_EQ(library.records().size(), 1u);
  const linetypeRecord& dashed = library.records()[0];
  EXPECT_STREQ(dashed.name, "DASHED");
  EXPECT_STREQ(dashed.description, "Dashed __ __");
  EXPECT_EQ(dashed.remark, nullptr);
  ASSERT_EQ(dashed.elements.size(), 3u);
  EXPECT_EQ(dashed.elements[0].kind, kLinetypeAlign);
  EXPECT_EQ(dashed.elements[1].kind, kLinetypeDash);
  EXPECT_EQ(dashed.elements[1].value, 0.5);
  EXPECT_EQ(dashed.elements[2].kind, kLinetypeDash);
  EXPECT_EQ(dashed.elements[2].value, -0.25);
  EXPECT_EQ(library.find("dashed"), &dashed);
  EXPECT_EQ(library.find("DASHED2"), nullptr);
}

TEST(LinetypeLibrary, HeaderForms) {
  struct Case {
    const char* file;
    const char* name;
    const char* description;
    const char* remark;
  } cases[] = {
      {"*GAPPY   ,Gaps\nA,1\n", "GAPPY", "Gaps", "(none)"},
      {"*PLAIN some text\nA,1\n", "PLAIN", "(none)", "(none)"},
      {"*NOTE,  Described ;the remark\nA,1\n", "NOTE", "Described ", "the remark"},
      {"*CRLF,Windows lines\r\nA,1\r\n", "CRLF", "Windows lines", "(none)"},
      // A header without a pattern is replaced by the next one.
      {"*FIRST,one\n*SECOND,two\n1,-1\n", "SECOND", "two", "(none)"},
      // Comments and blank lines between header and pattern.
      {"; comment\n*C,c\n\n; between\n  1,-1\n", "C", "c", "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    linetypeLibrary library;
    ASSERT_TRUE(load(library, c.file));
    ASSERT_EQ(library.records().size(), 1u);
    EXPECT_STREQ(library.records()[0].name, c.name);
    EXPECT_EQ(str(library.records()[0].description), c.description);
    EXPECT_EQ(str(library.records()[0].remark), c.remark);
  }
}

TEST(LinetypeLibrary, PatternOverSeveralLines) {
  linetypeLibrary library;
  ASSERT_TRUE(load(library, "*LONG,long\nA,1.0,\n  -0.5,\n\t0\n*NEXT,n\n2,-2"));
  ASSERT_EQ(library.records().size(), 2u);
  const auto& elements = library.records()[0].elements;
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[1].value, 1.0);
  EXPECT_EQ(elements[2].value, -0.5);
  EXPECT_EQ(elements[3].value, 0.0);
  // The last pattern ends at the end of the file without a line end.
  ASSERT_EQ(library.records()[1].elements.size(), 2u);
  EXPECT_EQ(library.records()[1].elements[1].value, -2.0);
}

TEST(LinetypeLibrary, TextAndShapeElements) {
  linetypeLibrary library;
  ASSERT_TRUE(load(library,
                   "*GAS,Gas line\n"
                   "A,.5,-.2,[\"X\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25\n"
                   "*BOXES,Boxes\n"
                   "A,.5,[BOX,ltypeshp.shx,x=-.1,s=.1]junk,-.2,[ BOX , other.shx , A=30 ]\n"));
  ASSERT_EQ(library.records().size(), 2u);

  const linetypeElement& text = library.records()[0].elements[3];
  EXPECT_EQ(text.kind, kLinetypeText);
  EXPECT_STREQ(text.text, "X");
  EXPECT_STREQ(text.source, "STANDARD");
  EXPECT_DOUBLE_EQ(text.value, 0.1);
  EXPECT_EQ(text.rotation, 0.0);
  EXPECT_EQ(text.absolute, 0);
  EXPECT_DOUBLE_EQ(text.xOffset, -0.1);
  EXPECT_DOUBLE_EQ(text.yOffset, -0.05);
  EXPECT_EQ(library.records()[0].elements[4].value, -0.25);

  const auto& boxes = library.records()[1].elements;
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[2].kind, kLinetypeShape);
  EXPECT_STREQ(boxes[2].text, "BOX");
  EXPECT_STREQ(boxes[2].source, "ltypeshp.shx");
  EXPECT_DOUBLE_EQ(boxes[2].value, 0.1);
  EXPECT_DOUBLE_EQ(boxes[2].xOffset, -0.1);
  EXPECT_EQ(boxes[3].value, -0.2);  // text after "]" up to the comma is ignored
  EXPECT_EQ(boxes[4].kind, kLinetypeShape);
  EXPECT_STREQ(boxes[4].text, "BOX");
  EXPECT_STREQ(boxes[4].source, "other.shx");
  EXPECT_EQ(boxes[4].value, 1.0);
  EXPECT_EQ(boxes[4].rotation, 30.0);
  EXPECT_EQ(boxes[4].absolute, 1);
}

// One malformed linetype makes the whole file fail and leaves the library
// empty, even after an earlier good load.
TEST(LinetypeLibrary, MalformedFilesFailAsAWhole) {
  const char* good = "*GOOD,good\nA,.5,-.25\n";
  const char* bad[] = {
      "*BAD,bad\nA,0.5x,-.25\n",       // an item that is not a number in its entirety
      "A,.5,-.25\n*LATE,late\n1\n",    // a pattern before any header
      "*BAD,bad\nA,.5,\n",             // a comma at the very end
      "*BAD,bad\nA,,.5\n",             // an empty item
      "*BAD,bad\nA,[BOX,x.shx\n",      // no closing bracket
      "*BAD,bad\nA,[\"X,STANDARD]\n",  // no closing quote
      "*BAD,bad\nA,[BOX,,S=1]\n",      // an empty token
      "*BAD,bad\nA,[BOX,S=x]\n",       // a value without a digit
      "*BAD,bad\nA,[]\n",              // an empty element
      "*BAD\n1,-1\n",                  // a name that runs to the end of its line
      "*BAD,bad\n1e999\n",             // a number out of range
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    linetypeLibrary library;
    ASSERT_TRUE(load(library, good));
    std::string file = std::string(good) + text;
    EXPECT_FALSE(load(library, file));
    EXPECT_TRUE(library.records().empty());
  }
}

TEST(LinetypeLibrary, FilesWithoutLinetypes) {
  for (const char* text : {"", "  \n\n", "; only a comment", "*LAST,header without line end"}) {
    SCOPED_TRACE(text);
    linetypeLibrary library;
    EXPECT_TRUE(load(library, text));
    EXPECT_TRUE(library.records().empty());
  }
}

TEST(LinetypeLibrary, NumberForms) {
  linetypeLibrary library;
  ASSERT_TRUE(load(library, "*N,n\n+1,-.5,2.,1e2,-2.5E-1,0\n"));
  const auto& e = library.records()[0].elements;
  ASSERT_EQ(e.size(), 6u);
  EXPECT_EQ(e[0].value, 1.0);
  EXPECT_EQ(e[1].value, -0.5);
  EXPECT_EQ(e[2].value, 2.0);
  EXPECT_EQ(e[3].value, 100.0);
  EXPECT_EQ(e[4].value, -0.25);
  for (const char* item : {".", "-", "1e", "0x10", "inf", "1.2.3", "1 2"}) {
    std::string file = std::string("*N,n\n") + item + "\n";
    EXPECT_FALSE(load(library, file)) << item;
  }
}

}  // namespace
