// The parser: what loads, into which tree, and what is a syntax error.
#include <gtest/gtest.h>

#include <string>

#include "shared/xml/xml_entity.h"
#include "shared/xml/xml_parse.h"
#include "shared/xml/xml_write.h"

namespace {

xmlPtr parse(const std::string& text) { return xmlPtr(xmlParseDocument(text.data(), text.size(), 0)); }

std::string str(const char* text) { return text ? text : "(null)"; }

TEST(XmlParse, EmptyElementsWithOrWithoutAttributes) {
  for (const char* text : {"<a/>", "<a />", "<a\t/>", "<a x=\"1\"/>", "<a x=\"1\" />", "<a x = \"1\"y=\"2\"/>"}) {
    xmlPtr doc = parse(text);
    ASSERT_TRUE(doc) << text;
    EXPECT_STREQ(doc->name, "a") << text;
    EXPECT_EQ(doc->value, nullptr) << text;
    EXPECT_EQ(doc->child, nullptr) << text;
    EXPECT_EQ(doc->next, nullptr) << text;
    EXPECT_TRUE(xmlValidate(doc.get())) << text;
  }
  xmlPtr two = parse("<a x = \"1\"y=\"2\"/>");
  ASSERT_EQ(xmlSiblingCount(two->attribute), 2);
  EXPECT_STREQ(two->attribute->name, "x");
  EXPECT_STREQ(two->attribute->next->value, "2");
  EXPECT_EQ(two->attribute->parent, two.get());
}

TEST(XmlParse, ContentValues) {
  struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"<a>  \r\n\t</a>", nullptr},   // white space alone: no value
      {"<a> x </a>", "x "},           // leading white space skipped, trailing kept
      {"<a>a &amp; b > c</a>", "a &amp; b > c"},  // nothing decoded
      {"<a>\"q\"</a>", "\"q\""},
      {"<a></a>", nullptr},
  };
  for (const auto& c : cases) {
    xmlPtr doc = parse(c.text);
    ASSERT_TRUE(doc) << c.text;
    EXPECT_EQ(str(doc->value), str(c.value)) << c.text;
    EXPECT_EQ(doc->child, nullptr) << c.text;
  }
}

TEST(XmlParse, DeclarationRootAndChildren) {
  xmlPtr doc = parse("<?xml version=\"1.0\"?>\n<menu imageDLL=\"pic.dll\">\n  <i name=\"A\"/>\n  <i name=\"B\">"
                     "<j/><![CDATA[x<y]]></i>\n</menu>\n");
  ASSERT_TRUE(doc);
  EXPECT_STREQ(doc->name, "?xml");
  ASSERT_EQ(xmlSiblingCount(doc->attribute), 1);
  EXPECT_STREQ(doc->attribute->name, "version");
  EXPECT_STREQ(doc->attribute->value, "1.0");
  EXPECT_EQ(doc->child, nullptr);
  XMLentity* menu = doc->next;
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->parent, nullptr);
  EXPECT_EQ(menu->previous, doc.get());
  EXPECT_STREQ(xmlAttributeValue(menu, "IMAGEdll"), "pic.dll");
  ASSERT_EQ(xmlSiblingCount(menu->child), 2);
  XMLentity* b = menu->child->next;
  EXPECT_STREQ(xmlAttributeValue(b, "name"), "B");
  ASSERT_EQ(xmlSiblingCount(b->child), 2);
  EXPECT_STREQ(b->child->next->name, "CDATA");
  EXPECT_STREQ(b->child->next->value, "x<y");
  EXPECT_TRUE(xmlValidate(doc.get()));
}

TEST(XmlParse, CommentsLandOnTheirNodes) {
  xmlPtr top = parse("<!--top--><r/>");
  ASSERT_TRUE(top);
  EXPECT_STREQ(top->comment, "top");
  // After the start tag, between children and before the end tag: the
  // enclosing element, a later one replacing an earlier one; the one right
  // after goes to the following child.
  xmlPtr doc = parse("<!--top--><r><!--first--><!--second--><a/><!--between--><b/><!--last--></r>");
  ASSERT_TRUE(doc);
  EXPECT_STREQ(doc->comment, "last");
  EXPECT_STREQ(doc->child->comment, "second");
  EXPECT_EQ(doc->child->next->comment, nullptr);
  xmlPtr spaced = parse("<r>\n  <!-- one\n two -->\n  <a/>\n</r>");
  ASSERT_TRUE(spaced);
  EXPECT_STREQ(spaced->comment, " one\n two ");
  // An unclosed comment is dropped and parsing goes on after "<!--".
  EXPECT_FALSE(parse("<!--never closed <a/>"));
}

TEST(XmlParse, ByteOrderMarkUpToThreeBytes) {
  xmlPtr marked = parse("\xEF\xBB\xBF<a/>");
  ASSERT_TRUE(marked);
  EXPECT_STREQ(marked->byteOrderMark, "\xEF\xBB\xBF");
  xmlPtr spaced = parse("   <a/>");
  ASSERT_TRUE(spaced);
  EXPECT_STREQ(spaced->byteOrderMark, "   ");
  EXPECT_FALSE(parse("    <a/>"));  // the first '<' at byte 4
  EXPECT_FALSE(parse(""));
  EXPECT_FALSE(parse("   "));
  EXPECT_FALSE(parse("<!--only a comment-->"));
}

TEST(XmlParse, SyntaxErrors) {
  const char* cases[] = {
      "<a x='1'/>",                  // single quotes
      "<a>t<b/></a>",                // text beside a child element
      "<a><b/>t</a>",
      "<a></A>",                     // an end tag in another case
      "<a></a >",                    // white space in the end tag
      "<a><![CDATA[x]y]]></a>",      // CDATA holding ']'
      "<![CDATA[x",
      "<!DOCTYPE r><r/>",            // a document type
      "<a><b/>",                     // ends inside an element
      "<a><b/>  ",                   // ... after white space between children
      "<a>text",
      "<a x=\"1",
      "<a",
      "<a=b/>",                      // '=' in a name
      "<a x \"1\"/>",                // no '='
      "<a x=1/>",                    // no opening quote
      "<r/>x",                       // text at the top
      "<a/x>",
      "</a>",
      "<!--<!--x/>",                 // an unclosed comment before a name "!--x"
  };
  for (const char* text : cases) EXPECT_FALSE(parse(text)) << text;
}

TEST(XmlParse, NestingDepthIsBounded) {
  auto nested = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "<e>";
    for (int i = 0; i < levels; ++i) text += "</e>";
    return text;
  };
  xmlPtr deepest = parse(nested(kXmlMaxDepth));
  ASSERT_TRUE(deepest);
  int depth = 0;
  for (XMLentity* e = deepest.get(); e; e = e->child) ++depth;
  EXPECT_EQ(depth, kXmlMaxDepth);
  EXPECT_FALSE(parse(nested(kXmlMaxDepth + 1)));
  // Far deeper: a syntax error, not a crash.
  EXPECT_FALSE(parse(nested(100000)));
  EXPECT_FALSE(parse(std::string(100000, '<')));
}

TEST(XmlParse, StartTagWithWhiteSpaceBeforeItsEnd) {
  xmlPtr doc = parse("<menu >\n  <i name=\"x\" >t</i>\n</menu>");
  ASSERT_TRUE(doc);
  EXPECT_STREQ(doc->child->value, "t");
}

TEST(XmlParse, DoctypeCanBeSkippedByHand) {
  const char* text = "  <!DOCTYPE r [<!ELEMENT r ANY>]><r/>";
  const char* cursor = text;
  ASSERT_EQ(xmlSkipDoctype(&cursor), 0);
  EXPECT_STREQ(cursor, "<r/>");
  const char* none = "<r/>";
  EXPECT_EQ(xmlSkipDoctype(&none), -1);
}

TEST(XmlParse, ParseReportsTheEndOfText) {
  XMLentity node{};
  const char* cursor = "  \r\n";
  EXPECT_EQ(xmlParse(&node, &cursor, 0), kXmlEnd);
  cursor = "x";
  EXPECT_EQ(xmlParse(&node, &cursor, 0), kXmlSyntax);
  xmlFree(&node);
}

}  // namespace
