// Documents in files: byte-exact round trips, the writer's form, code
// pages, an independent reader, a package path that is no package, and the menu
// file registered in the host profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/codepage.h"
#include "platform/cp1250_literal.h"
#include "platform/registry.h"
#include "shared/xml/cui_registry.h"
#include "shared/xml/xml_entity.h"
#include "shared/xml/xml_file.h"
#include "shared/xml/xml_parse.h"
#include "testsupport/host_run.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;
using namespace vl::literals;

namespace {

class XmlFile : public ::testing::Test {
 protected:
  void SetUp() override { dir = vltest::newTempFolder(); }
  void TearDown() override { fs::remove_all(dir); }

  std::string path(const char* name) const { return (dir / name).string(); }
  void write(const char* name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::string read(const char* name) const { return vl::testing::readFile(dir / name); }

  fs::path dir;
};

// A file in the writer's own form: mark, declaration, a comment before the
// root, attributes, nesting, a text with an entity reference.
const std::string kOwnForm =
    "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!--\r\n menu of the plumbing\r\n-->\n"
    "<menu imageDLL=\"pictures.dll\" >\n"
    "  <item name=\"Potrub\xED\" COMMAND=\"PLINE_LAYER\" LAYER=\"Z_POT\" />\n"
    "  <item separator=\"1\" />\n"
    "  <group name=\"Dal\x9A\xED\" >\n"
    "    <item name=\"A &amp; B\" image=\"PIC_A\" />\n"
    "    <note>x &lt; y &amp; z</note>\n"
    "  </group>\n"
    "</menu>";

TEST_F(XmlFile, OwnFormReadsAndWritesBackByteForByte) {
  write("menu.xml", kOwnForm);
  xmlPtr doc(xmlLoad(path("menu.xml").c_str(), 0));
  ASSERT_TRUE(doc);
  EXPECT_STREQ(doc->byteOrderMark, "\xEF\xBB\xBF");
  EXPECT_STREQ(doc->next->comment, "\r\n menu of the plumbing\r\n");
  EXPECT_STREQ(xmlAttributeValue(doc->next->child->next->next->child, "name"), "A &amp; B");
  ASSERT_EQ(xmlSave(path("out.xml").c_str(), doc.get(), 0, false), 0);
  EXPECT_EQ(read("out.xml"), kOwnForm);
  // Code page 1250 through UTF-16 changes nothing of a 1250 file.
  xmlPtr again(xmlLoad(path("menu.xml").c_str(), 1250));
  ASSERT_TRUE(again);
  ASSERT_EQ(xmlSave(path("out1250.xml").c_str(), again.get(), 1250, false), 0);
  EXPECT_EQ(read("out1250.xml"), kOwnForm);
}

TEST_F(XmlFile, CdataAndCommentsComeBackInTheWritersForm) {
  write("in.xml", "<r><a><![CDATA[ab]]></a><b/><!--between--><c/></r>");
  xmlPtr doc(xmlLoad(path("in.xml").c_str(), 0));
  ASSERT_TRUE(doc);
  ASSERT_EQ(xmlSave(path("out.xml").c_str(), doc.get(), 0, false), 0);
  EXPECT_EQ(read("out.xml"),
            "\r\n<!--\r\nbetween\r\n-->\n<r>\n  <a>\n    <CDATA>ab</CDATA>\n  </a>\n  <b />\n  <c />\n</r>");
  ASSERT_EQ(xmlSaveCompact(path("compact.xml").c_str(), doc.get(), 0), 0);
  EXPECT_EQ(read("compact.xml"), "\r\n<!--\r\nbetween\r\n--><r><a><CDATA>ab</CDATA></a><b /><c /></r>");
}

TEST_F(XmlFile, DeclarationRootAndChildAsFourLines) {
  xmlPtr doc(xmlNewDeclaration());
  XMLentity* root = xmlNew();
  xmlInit(root, "root", nullptr);
  xmlInsertAfter(doc.get(), root);
  XMLentity* child = xmlGetChild(root, "child", true);
  xmlSetAttribute(child, "a", "1");
  EXPECT_TRUE(xmlValidate(doc.get()));
  ASSERT_EQ(xmlSave(path("out.xml").c_str(), doc.get(), 0, false), 0);
  EXPECT_EQ(read("out.xml"), "<?xml version=\"1.0\"?>\n<root>\n  <child a=\"1\" />\n</root>");
}

// Values set by code with a quote and a '<' are written so that a reader
// loads them; our reader decodes nothing and gives the references back.
TEST_F(XmlFile, QuotesAndAngleBracketsSetByCodeStayReadable) {
  xmlPtr doc(xmlNewDeclaration());
  XMLentity* root = xmlInitWithAttributes(xmlNew(), "menu", nullptr, "title", "say \"hi\" <now>", nullptr);
  xmlInsertAfter(doc.get(), root);
  xmlSetChildText(root, "text", "a<b \"c\"");
  ASSERT_EQ(xmlSave(path("out.xml").c_str(), doc.get(), 0, false), 0);
  EXPECT_EQ(read("out.xml"), "<?xml version=\"1.0\"?>\n<menu title=\"say &quot;hi&quot; &lt;now>\" >\n"
                             "  <text>a&lt;b \"c\"</text>\n</menu>");
  xmlPtr back(xmlLoad(path("out.xml").c_str(), 0));
  ASSERT_TRUE(back);
  EXPECT_STREQ(xmlAttributeValue(back->next, "title"), "say &quot;hi&quot; &lt;now>");
  EXPECT_STREQ(back->next->child->value, "a&lt;b \"c\"");
}

// Python's xml.etree reads what we write with the same names, attributes
// and values (Czech text through UTF-8).
TEST_F(XmlFile, PythonReadsWhatWeWrite) {
  const std::string zlutoucky = "Žluťoučký kůň"_cp1250;
  xmlPtr doc(xmlNewDeclaration());
  XMLentity* root = xmlInitWithAttributes(xmlNew(), "menu", nullptr, "imageDLL", "p.dll", "q", "a \"b\" <c>",
                                          nullptr);
  xmlInsertAfter(doc.get(), root);
  XMLentity* item = xmlGetChild(root, "item", true);
  xmlSetAttribute(item, "name", zlutoucky.c_str());
  xmlSetAttribute(item, "COMMAND", "LINE_LAYER");
  XMLentity* group = xmlGetChild(root, "group", true);
  xmlSetChildText(group, "text", "x < y");
  xmlSetComment(group, "a group");
  ASSERT_EQ(xmlSave(path("out.xml").c_str(), doc.get(), CP_UTF8, false), 0);
  std::string shown = vl::testing::runPythonScript(dir.string(), R"(
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
def show(e, depth):
    print(depth, e.tag, sorted(e.attrib.items()), repr((e.text or "").strip()))
    for c in e:
        show(c, depth + 1)
show(root, 0)
)",
                                                   {path("out.xml")});
  EXPECT_EQ(shown,
            "0 menu [('imageDLL', 'p.dll'), ('q', 'a \"b\" <c>')] ''\n"
            "1 item [('COMMAND', 'LINE_LAYER'), ('name', 'Žluťoučký kůň')] ''\n"
            "1 group [] ''\n"
            "2 text [] 'x < y'\n");
}

TEST_F(XmlFile, CodePagesOnLoadAndSave) {
  // A UTF-8 file read with its code page gives code page 1250 text.
  write("utf8.xml", "\xEF\xBB\xBF<a n=\"\xC5\xBDlu\xC5\xA5\"/>");
  xmlPtr doc(xmlLoad(path("utf8.xml").c_str(), CP_UTF8));
  ASSERT_TRUE(doc);
  EXPECT_EQ(std::string(xmlAttributeValue(doc.get(), "n")), "Žluť"_cp1250);
  // Saved in UTF-8 again: the mark and the converted text.
  ASSERT_EQ(xmlSave(path("out.xml").c_str(), doc.get(), CP_UTF8, false), 0);
  EXPECT_EQ(read("out.xml"), "\xEF\xBB\xBF<a n=\"\xC5\xBDlu\xC5\xA5\" />");
  // Read without a code page the bytes stay as they are.
  xmlPtr raw(xmlLoad(path("utf8.xml").c_str(), 0));
  ASSERT_TRUE(raw);
  EXPECT_STREQ(xmlAttributeValue(raw.get(), "n"), "\xC5\xBDlu\xC5\xA5");
  // A code page the system does not know: the bytes unconverted.
  xmlPtr unknown(xmlLoad(path("utf8.xml").c_str(), 1252));
  ASSERT_TRUE(unknown);
  EXPECT_STREQ(xmlAttributeValue(unknown.get(), "n"), "\xC5\xBDlu\xC5\xA5");
  ASSERT_EQ(xmlSave(path("out1252.xml").c_str(), unknown.get(), 1252, false), 0);
  EXPECT_EQ(read("out1252.xml"), "\n<a n=\"\xC5\xBDlu\xC5\xA5\" />");
}

// What we save loads again: after a mark the first element's or comment's
// line break is left out, and a '?' node without attributes is not written
// as "<?x?>", which would read as an element with content.
TEST_F(XmlFile, SavedFilesLoadAgain) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"\xEF\xBB\xBF<r/>", "\xEF\xBB\xBF<r />"},
      {"\xEF\xBB\xBF<!--c--><r/>", "\xEF\xBB\xBF<!--\r\nc\r\n-->\n<r />"},
      {"<?x/><r/>", "<?x />\n<r />"},
      {"<r/>", "\n<r />"},
  };
  for (const auto& c : cases) {
    write("in.xml", c.in);
    xmlPtr doc(xmlLoad(path("in.xml").c_str(), 0));
    ASSERT_TRUE(doc) << c.in;
    ASSERT_EQ(xmlSave(path("out.xml").c_str(), doc.get(), 0, false), 0);
    EXPECT_EQ(read("out.xml"), c.out) << c.in;
    xmlPtr again(xmlLoad(path("out.xml").c_str(), 0));
    ASSERT_TRUE(again) << c.in;
    ASSERT_EQ(xmlSave(path("again.xml").c_str(), again.get(), 0, false), 0);
    EXPECT_EQ(read("again.xml"), c.out) << c.in;
  }
}

TEST_F(XmlFile, LoadAndSaveFailures) {
  EXPECT_EQ(xmlLoad(path("missing.xml").c_str(), 0), nullptr);
  write("empty.xml", "");
  EXPECT_EQ(xmlLoad(path("empty.xml").c_str(), 0), nullptr);
  write("late.xml", "    <a/>");
  EXPECT_EQ(xmlLoad(path("late.xml").c_str(), 0), nullptr);
  write("broken.xml", "<a><b/>");
  EXPECT_EQ(xmlLoad(path("broken.xml").c_str(), 0), nullptr);
  EXPECT_EQ(xmlLoad(nullptr, 0), nullptr);

  xmlPtr doc(xmlNewDeclaration());
  EXPECT_EQ(xmlSave(path("x.xml").c_str(), nullptr, 0, false), 2);
  EXPECT_EQ(xmlSave(path("no/such/folder/x.xml").c_str(), doc.get(), 0, false), 2);
  // A ".cuix" path is a package: a file that is no archive does not load,
  // and a plain document is no package root to save.
  write("menu.cuix", "<a/>");
  EXPECT_EQ(xmlLoad(path("menu.CUIX").c_str(), 0), nullptr);
  EXPECT_EQ(xmlSave(path("menu.cuix").c_str(), doc.get(), 0, false), -1);
  EXPECT_EQ(read("menu.cuix"), "<a/>");
}

// The register flag stores the written file as the profile's menu file once
// the registry context is complete.
TEST_F(XmlFile, RegisterFlagStoresTheMenuFile) {
  fs::path previous = vl::platform::registryFile();
  vl::platform::setRegistryFile(dir / "registry.txt");
  xmlPtr doc(xmlNewDeclaration());
  const std::string file = path("acad.cui");
  auto stored = []() -> std::string {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Host\\R1\\profiles\\VARLEK\\General Configuration", 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
      return "(no key)";
    char value[512] = "";
    DWORD size = sizeof value;
    LSTATUS rc = RegQueryValueExA(key, "MenuFile", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? value : "(no value)";
  };

  cuiSetRegistryContext("Software\\Host\\R1", nullptr, 0);
  ASSERT_EQ(xmlSave(file.c_str(), doc.get(), 0, true), 0);
  EXPECT_EQ(stored(), "(no key)");
  cuiSetRegistryContext("Software\\Host\\R1\\", "VARLEK", 0);
  ASSERT_EQ(xmlSaveCompact(file.c_str(), doc.get(), 0), 0);
  ASSERT_EQ(xmlSave(file.c_str(), doc.get(), 0, false), 0);
  EXPECT_EQ(stored(), "(no key)");
  ASSERT_EQ(xmlSave(file.c_str(), doc.get(), 0, true), 0);
  EXPECT_EQ(stored(), file);
  // A save that fails registers nothing; the result does not change.
  EXPECT_EQ(xmlSave(path("none/x.cui").c_str(), doc.get(), 0, true), 2);
  EXPECT_EQ(stored(), file);
  cuiSetRegistryContext(nullptr, nullptr, 0);
  vl::platform::setRegistryFile(previous);
}

}  // namespace
