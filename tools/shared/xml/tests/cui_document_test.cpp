// Menu-customisation documents: the paths of both forms, the value tables,
// the revision elements, the finders, and the registry values written
// through the stand-in registry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/registry.h"
#include "shared/xml/cui_document.h"
#include "shared/xml/cui_registry.h"
#include "shared/xml/xml_entity.h"
#include "shared/xml/xml_package.h"
#include "shared/xml/xml_parse.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;

namespace {

xmlPtr parse(const std::string& text) { return xmlPtr(xmlParseDocument(text.data(), text.size(), 0)); }

const char kSingle[] =
    "<?xml version=\"1.0\"?><CustSection><Header><CommonConfiguration><CommonItems>"
    "<Revision MajorVersion=\"18\" MinorVersion=\"1\" UserVersion=\"0\" />"
    "<PartialMenuFile>C:\\m\\vl.cuix</PartialMenuFile><PartialMenuFile>vl.cuix</PartialMenuFile>"
    "<PartialMenuFile>other.cuix</PartialMenuFile></CommonItems></CommonConfiguration>"
    "<WorkspaceRoot><WorkspaceConfigRoot><WorkspaceConfig><Name>Mine</Name></WorkspaceConfig>"
    "</WorkspaceConfigRoot>"
    "<Workspace><Name>Mine</Name><WSPopRoot><WSPop MenuGroup=\"VL\" pUID=\"P1\" />"
    "<WSPop MenuGroup=\"ACAD\" pUID=\"P2\" /><WSPop pUID=\"P3\" /></WSPopRoot>"
    "<WSESWRoot><WSESW ClassName=\"Tool\" /></WSESWRoot></Workspace>"
    "<Workspace><Name>AutoCAD Default</Name></Workspace>"
    "<Workspace><Name>autocad classic</Name></Workspace></WorkspaceRoot></Header>"
    "<MenuGroup Name=\"VL\"><MenuRoot><PopMenuRoot /><ToolbarRoot /></MenuRoot></MenuGroup></CustSection>";

// A package root over the given parts (wrapper name, document text).
xmlPtr package(std::initializer_list<std::pair<const char*, const char*>> parts) {
  xmlPtr root(xmlNew());
  root->payload = new extraDataZlib();
  for (auto [name, text] : parts) {
    XMLentity* wrapper = xmlNew();
    xmlInit(wrapper, name, nullptr);
    xmlAppendChild(root.get(), wrapper);
    XMLentity* doc = xmlParseDocument(text, std::strlen(text), 0);
    wrapper->child = doc;
    xmlSetParentOfSiblings(doc, wrapper);
  }
  return root;
}

TEST(CuiDocument, ValueTables) {
  EXPECT_STREQ(cuiEnumText(cuiTableToolbarOrientation, 7), "ignore");
  EXPECT_STREQ(cuiEnumText(cuiTableToolbarOrientation, -1), "ignore");
  EXPECT_STREQ(cuiEnumText(cuiTableWindowOrientation, 4), "bottom");
  EXPECT_STREQ(cuiEnumText(cuiTableVisibility, 9), "show");
  EXPECT_EQ(cuiEnumIndex(cuiTableToolbarOrientation, "TOP"), 3);
  EXPECT_EQ(cuiEnumIndex(cuiTableToolbarOrientation, "sideways"), 4);
  EXPECT_EQ(cuiEnumIndex(cuiTableStart, "model"), 0);
}

// Without the menu group part (package) or "CustSection" (single file),
// every menu-group path is null.
TEST(CuiDocument, MissingMenuGroupGivesNullPaths) {
  xmlPtr pkg = package({{"Header.cui", "<CustSection><Header /></CustSection>"},
                        {"PopMenuRoot.cui", "<PopMenuRoot />"}});
  EXPECT_EQ(cuiMenuGroup(pkg.get()), nullptr);
  EXPECT_NE(cuiPopMenuRoot(pkg.get()), nullptr);  // its own part in a package
  EXPECT_EQ(cuiToolbarRoot(pkg.get()), nullptr);
  xmlPtr single = parse("<?xml version=\"1.0\"?><Other><MenuGroup><MenuRoot><PopMenuRoot/>"
                        "<ToolbarRoot/><AcceleratorRoot/></MenuRoot></MenuGroup></Other>");
  for (auto* path : {cuiMenuGroup, cuiPopMenuRoot, cuiToolbarRoot, cuiAcceleratorRoot})
    EXPECT_EQ(path(single.get()), nullptr);
  EXPECT_EQ(cuiRibbonContent(single.get(), false), nullptr);
  xmlPtr full = parse(kSingle);
  EXPECT_NE(cuiToolbarRoot(full.get()), nullptr);
  EXPECT_EQ(cuiQuickAccessToolbarRoot(full.get(), true), nullptr);
  // A create step in a package makes the wrapper and its element.
  XMLentity* items = cuiCommonItems(pkg.get(), true);
  ASSERT_NE(items, nullptr);
  EXPECT_STREQ(items->parent->parent->parent->name, "CustSection");
  EXPECT_EQ(cuiCommonItems(pkg.get(), false), items);
}

TEST(CuiDocument, RevisionFollowsThePackageVersion) {
  cuiSetVersion(16, 2);
  xmlPtr a(cuiNewRevision(3));
  EXPECT_STREQ(a->name, "Revision");
  EXPECT_STREQ(xmlAttributeValue(a.get(), "MajorVersion"), "16");
  EXPECT_STREQ(xmlAttributeValue(a.get(), "MinorVersion"), "2");
  EXPECT_STREQ(xmlAttributeValue(a.get(), "UserVersion"), "3");
  for (auto [major, minor] : {std::pair{17, 2}, std::pair{18, 0}}) {
    cuiSetVersion(major, minor);
    xmlPtr b(cuiNewRevision(0));
    EXPECT_STREQ(b->name, "ModifiedRev");
  }
  cuiSetVersion(17, 1);
  EXPECT_STREQ(xmlPtr(cuiNewRevision(0))->name, "Revision");
  xmlPtr doc = parse(kSingle);
  cuiReadVersion(doc.get());
  EXPECT_EQ(cuiVersionMajor(), 18);
  EXPECT_EQ(cuiVersionMinor(), 1);
  cuiSetVersion(16, 2);
}

TEST(CuiDocument, DefaultWorkspace) {
  xmlPtr doc = parse(kSingle);
  auto name = [](XMLentity* ws) { return std::string(ws ? cuiWorkspaceName(ws) : "(null)"); };
  EXPECT_EQ(name(cuiDefaultWorkspace(doc.get(), nullptr)), "AutoCAD Default");
  EXPECT_EQ(name(cuiDefaultWorkspace(doc.get(), "AutoCAD Default", nullptr)), "Mine");
  EXPECT_EQ(name(cuiDefaultWorkspace(doc.get(), "Mine", "AutoCAD Default", "autocad classic", nullptr)),
            "(null)");
  XMLentity* czech = xmlGetChild(cuiWorkspaceRoot(doc.get(), false), "Workspace", false);
  xmlSetChildText(czech->next->next, "Name", "AUTOCAD V\xDD""CHOZ\xCD");
  EXPECT_EQ(name(cuiDefaultWorkspace(doc.get(), nullptr)), "AUTOCAD V\xDD""CHOZ\xCD");
}

TEST(CuiDocument, FindersAttributesAndRemovals) {
  xmlPtr doc = parse(kSingle);
  XMLentity* mine = cuiFindWorkspace(doc.get(), "MINE");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(cuiFindWorkspace(doc.get(), nullptr), mine);
  EXPECT_EQ(cuiWorkspaceName(cuiNextWorkspace(mine)), std::string("AutoCAD Default"));
  EXPECT_NE(cuiFindWorkspaceConfig(doc.get(), "mine"), nullptr);
  EXPECT_EQ(cuiCountWsPops(mine), 3);
  EXPECT_EQ(cuiFindWsPop(mine, "acad", nullptr), cuiWsPopAt(mine, 1));
  EXPECT_EQ(cuiFindWsPop(mine, nullptr, "p1"), cuiWsPopAt(mine, 0));
  EXPECT_EQ(cuiFindWsPop(mine, nullptr, "P3"), nullptr);  // without a menu group
  EXPECT_EQ(cuiWsPopAt(mine, 3), nullptr);
  EXPECT_NE(cuiFindWsesw(mine, "Tool"), nullptr);
  EXPECT_EQ(cuiFindWsesw(mine, "tool"), nullptr);

  XMLentity* pop = cuiWsPopAt(mine, 0);
  EXPECT_EQ(cuiAttributeInt(pop, cuiAttrToolbarOrient), 4);
  EXPECT_EQ(cuiAttributeInt(pop, cuiAttrXval), 0);
  EXPECT_EQ(cuiAttributeText(pop, cuiAttrAlias), nullptr);
  cuiSetAttributeInt(pop, cuiAttrToolbarOrient, 9);
  cuiSetAttributeInt(pop, cuiAttrMenuBar, 1);
  cuiSetAttributeInt(pop, cuiAttrRows, -2);
  EXPECT_STREQ(xmlAttributeValue(pop, "ToolbarOrient"), "ignore");
  EXPECT_STREQ(xmlAttributeValue(pop, "MenuBar"), "on");
  EXPECT_EQ(cuiAttributeInt(pop, cuiAttrRows), -2);

  XMLentity* pops = xmlGetChild(mine, "WSPopRoot", false);
  XMLentity* chain = cuiExtractNamed(pops->child, "WSPop", false);
  EXPECT_EQ(pops->child, nullptr);
  EXPECT_EQ(xmlSiblingCount(chain), 3);
  EXPECT_STREQ(xmlAttributeValue(chain, "pUID"), "P1");
  xmlDelete(chain);

  cuiRemovePartialMenu(doc.get(), "C:\\m\\vl.cuix");
  XMLentity* items = cuiCommonItems(doc.get(), false);
  EXPECT_EQ(cuiCountNamed(items->child, "PartialMenuFile"), 1);
  EXPECT_STREQ(xmlGetChild(items, "PartialMenuFile", false)->value, "other.cuix");

  cuiRemoveWorkspace(doc.get(), "mine");
  EXPECT_EQ(cuiFindWorkspace(doc.get(), "Mine"), nullptr);
  EXPECT_EQ(cuiFindWorkspaceConfig(doc.get(), "Mine"), nullptr);
  EXPECT_NE(cuiFindWorkspace(doc.get(), "AutoCAD Default"), nullptr);
  cuiClearWorkspaces(doc.get());
  EXPECT_EQ(cuiWorkspaceRoot(doc.get(), false)->child, nullptr);
}

class CuiRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = vltest::newTempFolder();
    previous = vl::platform::registryFile();
    vl::platform::setRegistryFile(dir / "registry.txt");
    cuiSetRegistryContext("Software\\Host\\R18", "Profile1", 0);
  }
  void TearDown() override {
    cuiSetRegistryContext(nullptr, nullptr, 0);
    vl::platform::setRegistryFile(previous);
    fs::remove_all(dir);
  }
  static std::string value(bool user, const char* key, const char* name) {
    HKEY k = nullptr;
    if (RegOpenKeyExA(user ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &k) != ERROR_SUCCESS)
      return "(no key)";
    char* text = cuiReadString(k, name);
    RegCloseKey(k);
    std::string out = text ? text : "(none)";
    std::free(text);
    return out;
  }
  static void putTool(const char* key, const char* name, const char* command) {
    HKEY k = cuiOpenKey(false, false, true, 0, "Software\\Host\\R18", "DockingTools", key,
                        static_cast<const char*>(nullptr));
    if (name) cuiWriteString(k, "Name", name);
    cuiWriteString(k, "Command", command);
    cuiWriteString(k, "CommandClose", "CLOSE");
    cuiCloseKey(k);
  }
  fs::path dir, previous;
};

TEST_F(CuiRegistry, ToolbarRecordAndMenuBar) {
  ASSERT_TRUE(cuiWriteToolbarRecord("VL", "TB1", 1, 0, 5, 6, 2, 1, 3));
  ASSERT_TRUE(cuiWriteToolbarRecord("VL", "TB2", 0, 1, 200, 100, 2, 1, 3));
  const char* toolbars = "Software\\Host\\R18\\profiles\\Profile1\\toolbars";
  EXPECT_EQ(value(true, toolbars, "VL.TB1"), "hide left 3 1");
  EXPECT_EQ(value(true, toolbars, "VL.TB2"), "show floating 200 100 2");
  ASSERT_TRUE(cuiSetMenuBar(true));
  HKEY k = cuiOpenKey(true, true, false, 0, "Software\\Host\\R18\\profiles\\Profile1", "Editor Configuration",
                      static_cast<const char*>(nullptr));
  DWORD menuBar = 7, size = sizeof menuBar, type = 0;
  ASSERT_EQ(RegQueryValueExA(k, "MenuBar", nullptr, &type, reinterpret_cast<BYTE*>(&menuBar), &size),
            ERROR_SUCCESS);
  cuiCloseKey(k);
  EXPECT_EQ(type, DWORD(REG_DWORD));
  EXPECT_EQ(menuBar, 1u);
  cuiSetRegistryContext("Software\\Host\\R18", nullptr, 0);
  EXPECT_FALSE(cuiWriteToolbarRecord("VL", "TB1", 1, 0, 5, 6, 2, 1, 3));
  EXPECT_FALSE(cuiSetMenuBar(false));
}

TEST_F(CuiRegistry, DockingToolsByEnglishOrCzechName) {
  putTool("A", nullptr, "NONAME");
  putTool("B", "Paleta n\xE1stroj\xF9", "TOOLPALETTES");
  putTool("C", "command line", "COMMANDLINE");
  dockingToolRecord record;
  ASSERT_TRUE(cuiReadDockingTool(cuiToolPalette, record));
  EXPECT_EQ(record.keyName, "B");
  EXPECT_EQ(record.command, "TOOLPALETTES");
  EXPECT_EQ(record.closeCommand, "CLOSE");
  ASSERT_TRUE(cuiReadDockingTool(cuiCommandLine, record));
  EXPECT_EQ(record.keyName, "C");
  EXPECT_FALSE(cuiReadDockingTool(cuiRibbon, record));
  EXPECT_FALSE(cuiReadDockingTool(8, record));
  EXPECT_STREQ(dockingWindowNames[0][1], "P\xF8\xED""kazov\xE1 \xF8\xE1""dka");
  // A value longer than the first buffer is read whole.
  std::string longText(5000, 'x');
  HKEY k = cuiOpenKey(true, false, true, 0, "Software\\Host\\R18", "long", static_cast<const char*>(nullptr));
  cuiWriteString(k, "v", longText.c_str());
  char* back = cuiReadString(k, "v");
  cuiCloseKey(k);
  ASSERT_TRUE(back);
  EXPECT_EQ(std::string(back), longText);
  std::free(back);
}

}  // namespace
