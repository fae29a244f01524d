// Builders of menu-customisation documents: positions of references,
// workspaces made and copied, the menu group's pull-downs and toolbars,
// quick access toolbars, dockable windows, the profile values; and a
// package made by Python's zipfile, changed by the builders, saved and
// read back by zipfile and xml.etree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "shared/xml/cui_builders.h"
#include "shared/xml/cui_document.h"
#include "shared/xml/cui_registry.h"
#include "shared/xml/xml_entity.h"
#include "shared/xml/xml_file.h"
#include "shared/xml/xml_package.h"
#include "shared/xml/xml_parse.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;

namespace {

xmlPtr parse(const std::string& text) { return xmlPtr(xmlParseDocument(text.data(), text.size(), 0)); }

const char kDocument[] =
    "<?xml version=\"1.0\"?><CustSection><Header><CommonConfiguration><CommonItems />"
    "</CommonConfiguration><WorkspaceRoot><WorkspaceConfigRoot>"
    "<WorkspaceConfig UID=\"WSCU_1\"><Name>Main</Name></WorkspaceConfig></WorkspaceConfigRoot>"
    "<Workspace UID=\"WSU_1\"><Name>Main</Name><WSPopRoot /></Workspace></WorkspaceRoot></Header>"
    "<MenuGroup Name=\"VL\"><MenuRoot><PopMenuRoot>"
    "<PopMenu UID=\"U1\"><Alias>POP1</Alias></PopMenu>"
    "<PopMenu UID=\"U499\"><Alias>pop499</Alias></PopMenu>"
    "<PopMenu UID=\"U0\"><Alias>POP0</Alias></PopMenu>"
    "<PopMenu UID=\"U500\"><Alias>POP500</Alias></PopMenu>"
    "<PopMenu UID=\"UCTX\"><Alias>CMEDIT</Alias></PopMenu></PopMenuRoot>"
    "<ToolbarRoot><Toolbar UID=\"T1\" ToolbarVisible=\"Show\" ToolbarOrient=\"left\" xval=\"5\" yval=\"6\" />"
    "<Toolbar UID=\"T2\" ToolbarVisible=\"hide\" /><Toolbar UID=\"T3\" />"
    "<Toolbar UID=\"T4\" ToolbarVisible=\"show\" /></ToolbarRoot></MenuRoot></MenuGroup></CustSection>";

std::vector<std::string> pops(XMLentity* workspace) {
  std::vector<std::string> out;
  for (int i = 0; XMLentity* p = cuiWsPopAt(workspace, i); ++i) out.push_back(xmlAttributeValue(p, "pUID"));
  return out;
}

TEST(CuiBuilders, WsPopPositions) {
  const std::pair<int, std::vector<std::string>> cases[] = {{0, {"X", "A", "B", "C"}},
                                                            {1, {"A", "X", "B", "C"}},
                                                            {2, {"A", "B", "X", "C"}},
                                                            {5, {"A", "B", "C", "X"}}};
  for (const auto& [position, expected] : cases) {
    SCOPED_TRACE(position);
    xmlPtr doc = parse(kDocument);
    XMLentity* ws = cuiFindWorkspace(doc.get(), "Main");
    for (const char* p : {"A", "B", "C"}) ASSERT_TRUE(cuiAppendWsPop(ws, "VL", p, 1, 0, nullptr, 1));
    int id = 0;
    XMLentity* x = cuiAddWsPop(ws, position, "VL", "X", 1, 0, &id, 1);
    ASSERT_TRUE(x);
    EXPECT_EQ(pops(ws), expected);
    EXPECT_EQ(std::string(xmlAttributeValue(x, "UID")), "WSPU_" + std::to_string(id));
    EXPECT_STREQ(x->child->name, "Revision");
  }
  xmlPtr doc = parse(kDocument);
  XMLentity* ws = cuiFindWorkspace(doc.get(), "Main");
  ASSERT_TRUE(cuiAddWsPop(ws, 3, "VL", "only", 1, 77, nullptr, 1));
  EXPECT_STREQ(xmlAttributeValue(cuiWsPopAt(ws, 0), "UID"), "WSPU_77");
}

TEST(CuiBuilders, NewAndCopiedWorkspaces) {
  xmlPtr doc = parse(kDocument);
  std::string before = xmlSaveToBytes(doc.get(), 0, false);
  cuiWorkspaceRecord existing;
  existing.name = "main";
  EXPECT_EQ(cuiNewWorkspace(doc.get(), existing), nullptr);
  EXPECT_EQ(xmlSaveToBytes(doc.get(), 0, false), before);

  cuiWorkspaceRecord record;
  record.name = "Second";
  record.scrollBars = 7;
  int wsId = 0, configId = 0;
  record.workspaceIdOut = &wsId;
  record.configIdOut = &configId;
  record.configId = 40;
  XMLentity* ws = cuiNewWorkspace(doc.get(), record);
  ASSERT_TRUE(ws);
  EXPECT_EQ(configId, 40);
  EXPECT_EQ(std::string(xmlAttributeValue(ws, "UID")), "WSU_" + std::to_string(wsId));
  EXPECT_STREQ(xmlAttributeValue(ws, "ScrollBars"), "ignore");
  XMLentity* config = cuiFindWorkspaceConfig(doc.get(), "Second");
  ASSERT_TRUE(config);
  EXPECT_STREQ(xmlAttributeValue(config, "UID"), "WSCU_40");
  EXPECT_STREQ(xmlAttributeValue(config, "Display"), "true");

  for (const char* same : {"Main", "MAIN", "main"}) EXPECT_FALSE(cuiCopyWorkspace(doc.get(), "Main", same));
  ASSERT_TRUE(cuiCopyWorkspace(doc.get(), "Main", "Copy"));
  XMLentity* copy = cuiFindWorkspace(doc.get(), "Copy");
  ASSERT_TRUE(copy);
  EXPECT_EQ(cuiNextWorkspace(cuiFindWorkspace(doc.get(), "Main")), copy);
  EXPECT_STRNE(xmlAttributeValue(copy, "UID"), "WSU_1");
  EXPECT_EQ(cuiFindWorkspaceConfig(doc.get(), "Copy"), cuiFindWorkspaceConfig(doc.get(), "Main")->next);
  EXPECT_FALSE(cuiCopyWorkspace(doc.get(), "Missing", "Other"));
}

TEST(CuiBuilders, MenuGroupPullDownsAndVisibleToolbars) {
  xmlPtr doc = parse(kDocument);
  XMLentity* ws = cuiFindWorkspace(doc.get(), "Main");
  ASSERT_TRUE(cuiCopyMenuGroupToWorkspace(doc.get(), ws));
  EXPECT_EQ(pops(ws), (std::vector<std::string>{"U1", "U499"}));
  ASSERT_EQ(cuiCountWsToolbars(ws), 2);
  XMLentity* t1 = cuiWsToolbarAt(ws, 0);
  EXPECT_STREQ(xmlAttributeValue(t1, "pUID"), "T1");
  EXPECT_STREQ(xmlAttributeValue(t1, "ToolbarOrient"), "left");
  EXPECT_STREQ(xmlAttributeValue(t1, "dockrow"), "6");
  EXPECT_STREQ(xmlAttributeValue(t1, "dockcolumn"), "5");
  XMLentity* t4 = cuiWsToolbarAt(ws, 1);
  EXPECT_STREQ(xmlAttributeValue(t4, "pUID"), "T4");
  EXPECT_STREQ(xmlAttributeValue(t4, "ToolbarOrient"), "top");
  EXPECT_STREQ(xmlAttributeValue(t4, "rows"), "1");
  xmlPtr nameless = parse("<CustSection><MenuGroup /></CustSection>");
  EXPECT_FALSE(cuiCopyMenuGroupToWorkspace(nameless.get(), ws));
}

xmlPtr qatPackage(bool withFirst) {
  xmlPtr root(xmlNew());
  root->payload = new extraDataZlib();
  const char* text = withFirst ? "<QuickAccessToolbarRoot><QuickAccessToolbar UID=\"QAT_TOOLBAR1\" />"
                                 "</QuickAccessToolbarRoot>"
                               : "<QuickAccessToolbarRoot />";
  XMLentity* wrapper = xmlNew();
  xmlInit(wrapper, "QuickAccessToolbarRoot.cui", nullptr);
  xmlAppendChild(root.get(), wrapper);
  XMLentity* doc = xmlParseDocument(text, std::strlen(text), 0);
  wrapper->child = doc;
  xmlSetParentOfSiblings(doc, wrapper);
  return root;
}

TEST(CuiBuilders, QuickAccessToolbarNumbersAndYears) {
  xmlPtr pkg = qatPackage(true);
  xmlPtr ws(xmlNew());
  xmlInit(ws.get(), "Workspace", nullptr);
  ASSERT_TRUE(cuiAddQuickAccessToolbar(pkg.get(), nullptr, ws.get(), "VL", false, 2012));
  XMLentity* root = cuiQuickAccessToolbarRoot(pkg.get(), false);
  XMLentity* made = root->child->next;
  ASSERT_TRUE(made);
  EXPECT_STREQ(xmlAttributeValue(made, "UID"), "QAT_TOOLBAR2");
  XMLentity* name = xmlGetChild(made, "Name", false);
  EXPECT_STREQ(name->value, "Quick Access Toolbar 2");
  EXPECT_STREQ(xmlAttributeValue(name, "UID"), "XLS_QAT_NAME 2");
  EXPECT_EQ(cuiCountNamed(name, "QuickAccessToolbarStandardItem"), 8);
  EXPECT_STREQ(xmlAttributeValue(name->next, "UID"), "ID_QAT_New 2");
  XMLentity* reference = xmlGetChild(xmlGetChild(ws.get(), "WSQuickAccessToolbarRoot", false),
                                     "WSQuickAccessToolbarReference", false);
  EXPECT_STREQ(xmlAttributeValue(reference, "ToolbarId"), "QAT_TOOLBAR2");
  EXPECT_STREQ(xmlAttributeValue(reference, "Orientation"), "Above");

  xmlPtr older = qatPackage(false);
  ASSERT_TRUE(cuiAddQuickAccessToolbar(older.get(), nullptr, ws.get(), "VL", false, 2011));
  XMLentity* first = cuiQuickAccessToolbarRoot(older.get(), false)->child;
  EXPECT_STREQ(xmlAttributeValue(first, "UID"), "QAT_TOOLBAR1");
  EXPECT_EQ(cuiCountNamed(first->child, "QuickAccessToolbarStandardItem"), 6);
}

TEST(CuiBuilders, QuickAccessToolbarInASingleFile) {
  xmlPtr doc = parse(kDocument);
  XMLentity* ws = cuiFindWorkspace(doc.get(), "Main");
  xmlPtr noUid = parse("<Workspace />");
  EXPECT_FALSE(cuiAddQuickAccessToolbar(doc.get(), "T4", noUid.get(), "VL", true, 2012));
  xmlSetAttribute(ws, "UID", "WSU_9");
  EXPECT_FALSE(cuiAddQuickAccessToolbar(doc.get(), "NONE", ws, "VL", true, 2012));
  ASSERT_TRUE(cuiAddQuickAccessToolbar(doc.get(), "T4", ws, "VL", true, 2012));
  XMLentity* toolbars = cuiToolbarRoot(doc.get());
  EXPECT_EQ(xmlFindSiblingWithAttribute(toolbars->child, "UID", "T4"), nullptr);
  XMLentity* clone = xmlFindSiblingWithAttribute(toolbars->child, "UID", "ID_QATWSU_9");
  ASSERT_TRUE(clone);
  EXPECT_STREQ(xmlGetChild(clone, "Alias", false)->value, "AC_QUICK_ACCESS_TOOLBAR_WSU_9");
  EXPECT_STREQ(xmlAttributeValue(clone, "ToolbarVisible"), "hide");
  XMLentity* reference = cuiFindWsToolbar(ws, "VL", "ID_QATWSU_9");
  ASSERT_TRUE(reference);
  EXPECT_STREQ(xmlAttributeValue(reference, "Display"), "0");
  EXPECT_STREQ(xmlAttributeValue(reference, "dockrow"), "1");
}

class CuiBuildersRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = vltest::newTempFolder();
    previous = vl::platform::registryFile();
    vl::platform::setRegistryFile(dir / "registry.txt");
    cuiSetRegistryContext("Software\\Host\\R18", "P", 0);
  }
  void TearDown() override {
    cuiSetRegistryContext(nullptr, nullptr, 0);
    vl::platform::setRegistryFile(previous);
    fs::remove_all(dir);
  }
  fs::path dir, previous;
};

TEST_F(CuiBuildersRegistry, ToolPaletteWithAllDefaults) {
  HKEY k = cuiOpenKey(false, false, true, 0, "Software\\Host\\R18", "DockingTools", "ToolPaletteKey",
                      static_cast<const char*>(nullptr));
  cuiWriteString(k, "Name", "Tool Palette");
  cuiWriteString(k, "Command", "TOOLPALETTES");
  cuiCloseKey(k);
  xmlPtr doc = parse(kDocument);
  XMLentity* ws = cuiFindWorkspace(doc.get(), "Main");
  XMLentity* w = cuiAddDockingWindow(ws, cuiToolPalette, 2, 2, 5, 2, 2, 2);
  ASSERT_TRUE(w);
  const std::pair<const char*, const char*> expected[] = {
      {"Display", "yes"},     {"DockFloat", "docked"}, {"Orientation", "right"}, {"AllowDock", "yes"},
      {"AutoHide", "on"},     {"UseTransparency", "no"}, {"xval", "773"},        {"dockheight", "368"},
      {"ClassName", "ToolPaletteKey"}, {"CommandName", "TOOLPALETTES"}, {"CommandPosition", "0"}};
  for (auto [name, value] : expected) EXPECT_STREQ(xmlAttributeValue(w, name), value) << name;
  EXPECT_STREQ(xmlGetChild(w, "Name", false)->value, "Tool Palette");
  EXPECT_EQ(cuiAddDockingWindow(ws, cuiCommandLine, 2, 2, 5, 2, 2, 2), nullptr);  // no such tool
}

TEST_F(CuiBuildersRegistry, SetupWorkspaceWritesTheProfile) {
  xmlPtr doc = parse(kDocument);
  XMLentity* pop = cuiInitWsPopRecord(xmlNew(), "VL", "U1", "POP1", 1);
  XMLentity* toolbar = cuiInitWsToolbarRecord(xmlNew(), "VL", "T1", "TB1", 1, 0, 200, 100, 1, 0, 0);
  ASSERT_TRUE(pop && toolbar);
  ASSERT_EQ(cuiSetupWorkspace(doc.get(), "Fresh", nullptr, "C:\\m\\vl.cuix", &pop, 1, &toolbar, 1, 0, false), 1);
  XMLentity* ws = cuiFindWorkspace(doc.get(), "Fresh");
  ASSERT_TRUE(ws);
  EXPECT_EQ(pops(ws), (std::vector<std::string>{"U1"}));
  EXPECT_EQ(cuiCountWsToolbars(ws), 1);
  EXPECT_STREQ(xmlGetChild(cuiCommonItems(doc.get(), false), "PartialMenuFile", false)->value, "C:\\m\\vl.cuix");
  HKEY k = cuiOpenKey(true, true, false, 0, "Software\\Host\\R18\\profiles\\P", "General",
                      static_cast<const char*>(nullptr));
  ASSERT_TRUE(k);
  char* current = cuiReadString(k, "WSCURRENT");
  DWORD autosave = 9, size = sizeof autosave;
  EXPECT_EQ(RegQueryValueExA(k, "WSAUTOSAVE", nullptr, nullptr, reinterpret_cast<BYTE*>(&autosave), &size),
            ERROR_SUCCESS);
  cuiCloseKey(k);
  ASSERT_TRUE(current);
  EXPECT_STREQ(current, "Fresh");
  std::free(current);
  EXPECT_EQ(autosave, 0u);
  HKEY t = cuiOpenKey(true, true, false, 0, "Software\\Host\\R18\\profiles\\P", "toolbars",
                      static_cast<const char*>(nullptr));
  char* tb = cuiReadString(t, "VL.TB1");
  cuiCloseKey(t);
  ASSERT_TRUE(tb);
  EXPECT_STREQ(tb, "show floating 200 100 1");
  std::free(tb);
  // Set up again: the references are replaced, not doubled.
  ASSERT_EQ(cuiSetupWorkspace(doc.get(), "Fresh", nullptr, nullptr, &pop, 1, &toolbar, 1, 0, false), 1);
  EXPECT_EQ(pops(ws), (std::vector<std::string>{"U1"}));
  EXPECT_EQ(cuiCountWsToolbars(ws), 1);
  xmlDelete(pop);
  xmlDelete(toolbar);
}

// Profile edits and accelerators.
TEST(CuiBuilders, ProfileAndAccelerators) {
  xmlPtr profile = parse("<?xml version=\"1.0\"?><Profile><StorageRoot><AcApData><AdUiTools><StartupInfo>"
                         "<Tool ToolName=\"Ribbon\" Command=\"_ribbon\" /><Tool Command=\"X\" /></StartupInfo>"
                         "</AdUiTools></AcApData></StorageRoot></Profile>");
  XMLentity* startup = profile->next->child->child->child->child;
  ASSERT_TRUE(cuiSetRibbonStartup(profile.get(), false));
  EXPECT_EQ(cuiCountNamed(startup->child, "Tool"), 1);
  ASSERT_TRUE(cuiSetRibbonStartup(profile.get(), true));
  EXPECT_EQ(cuiCountNamed(startup->child, "Tool"), 2);
  ASSERT_TRUE(cuiSuppressInsertUnitsDialog(profile.get()));
  ASSERT_TRUE(cuiSuppressInsertUnitsDialog(profile.get()));
  XMLentity* dialogs = xmlGetChild(profile->next->child->child, "HideableDialogs", false);
  ASSERT_TRUE(dialogs);
  EXPECT_EQ(cuiCountNamed(dialogs->child, "HideableDialog"), 1);
  EXPECT_STREQ(xmlAttributeValue(dialogs->child, "result"), "1001");
  xmlPtr empty = parse("<Profile><StorageRoot><AcApData><AdUiTools><StartupInfo /></AdUiTools></AcApData>"
                       "</StorageRoot></Profile>");
  EXPECT_TRUE(cuiSetRibbonStartup(empty.get(), false));
  EXPECT_FALSE(cuiSetRibbonStartup(empty.get(), true));

  xmlPtr doc = parse("<CustSection><MenuGroup Name=\"VL\"><MenuRoot><AcceleratorRoot>"
                     "<A><Accelerator><KeyCombo accKeys=\"CONTROL\" bUseVirtual=\"TRUE\" VirtualChar=\"F1\" "
                     "AccelChar=\"Q\" /></Accelerator></A>"
                     "<B><Accelerator><KeyCombo accKeys=\"control\" bUseVirtual=\"false\" AccelChar=\"q\" />"
                     "</Accelerator></B><C /></AcceleratorRoot></MenuRoot></MenuGroup></CustSection>");
  const char* keys[] = {"Control"};
  const char* chars[] = {"Q"};
  cuiRemoveAccelerators(doc.get(), keys, chars, 1);
  XMLentity* root = cuiAcceleratorRoot(doc.get());
  EXPECT_STREQ(root->child->name, "A");
  EXPECT_STREQ(root->child->next->name, "C");
  EXPECT_EQ(root->child->next->next, nullptr);
}

TEST(CuiBuilders, MenuGroupAddedAndRemoved) {
  xmlPtr doc = parse(kDocument);
  XMLentity* ws = cuiFindWorkspace(doc.get(), "Main");
  for (const char* p : {"A", "B", "C"}) cuiAppendWsPop(ws, "ACAD", p, 1, 0, nullptr, 1);
  const char* popUIDs[] = {"P1", "P2"};
  const char* toolbarUIDs[] = {"T1", "T2"};
  // Offset 1: the pull-downs go before the last reference.
  ASSERT_EQ(cuiAddMenuGroupToWorkspace(doc.get(), "Main", "C:\\m\\vl.cuix", "VL", popUIDs, 2, toolbarUIDs, nullptr,
                                       2, 1, false),
            1);
  EXPECT_EQ(pops(ws), (std::vector<std::string>{"A", "B", "P1", "P2", "C"}));
  XMLentity* second = cuiWsToolbarAt(ws, 1);
  EXPECT_STREQ(xmlAttributeValue(second, "xval"), "230");
  EXPECT_STREQ(xmlAttributeValue(second, "yval"), "130");
  EXPECT_STREQ(xmlAttributeValue(second, "ToolbarOrient"), "floating");
  XMLentity* items = cuiCommonItems(doc.get(), false);
  EXPECT_STREQ(items->child->name, "Revision");
  EXPECT_EQ(cuiCountNamed(items->child, "PartialMenuFile"), 1);
  // Again: nothing doubles. Without a workspace name every workspace counts.
  ASSERT_EQ(cuiAddMenuGroupToWorkspace(doc.get(), nullptr, "C:\\m\\vl.cuix", "VL", popUIDs, 2, toolbarUIDs, nullptr,
                                       2, 1, false),
            1);
  EXPECT_EQ(cuiCountWsPops(ws), 5);
  EXPECT_EQ(cuiCountWsToolbars(ws), 2);
  EXPECT_EQ(cuiCountNamed(items->child, "PartialMenuFile"), 1);
  ASSERT_EQ(cuiAddMenuGroupToWorkspace(doc.get(), "Main", "C:\\m\\vl.cuix", "VL", popUIDs, 2, toolbarUIDs, nullptr,
                                       2, 0, true),
            1);
  EXPECT_EQ(pops(ws), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(cuiCountWsToolbars(ws), 0);
  EXPECT_EQ(cuiCountNamed(items->child, "PartialMenuFile"), 0);
  EXPECT_EQ(cuiAddMenuGroupToWorkspace(doc.get(), "Missing", "x", "VL", popUIDs, 2, toolbarUIDs, nullptr, 2, 0,
                                       false),
            1);
}

TEST(CuiBuilders, RibbonInBothForms) {
  xmlPtr doc = parse(kDocument);
  cuiRibbonTabSourceRecord source;
  source.menuGroup = "VL";
  source.id = "TS1";
  source.alias = "ts";
  source.title = "Tab";
  source.name = "TabName";
  XMLentity* made = cuiAddRibbonTabSource(doc.get(), source);
  ASSERT_TRUE(made);
  EXPECT_EQ(cuiAddRibbonTabSource(doc.get(), source), made);
  XMLentity* content = cuiRibbonContent(doc.get(), false);
  ASSERT_TRUE(content);
  EXPECT_STREQ(xmlAttributeValue(content, "MenuGroupName"), "VL");
  EXPECT_STREQ(xmlAttributeValue(content, "xmlns:aw"), "clr-namespace:Autodesk.Windows;assembly=AdWindows");
  ASSERT_TRUE(cuiAddPanelToTabSource(made, "PS1", 1));
  EXPECT_EQ(cuiAddPanelToTabSource(content, "PS1", 1), nullptr);

  cuiRibbonTabRecord tab;
  tab.menuGroup = "VL";
  tab.ribbonWorkspaceId = "RW1";
  tab.tabSourceId = "TS1";
  tab.tabId = "TAB1";
  XMLentity* awTab = cuiAddRibbonTab(doc.get(), tab);
  ASSERT_TRUE(awTab);
  EXPECT_STREQ(awTab->name, "aw:RibbonTab");
  EXPECT_EQ(cuiAddRibbonTab(doc.get(), tab), awTab);
  XMLentity* rw = cuiFindRibbonWorkspace(doc.get(), parse("<x UID=\"RW1\" />").get());
  ASSERT_TRUE(rw);
  EXPECT_EQ(cuiFindRibbonWorkspaceTab(rw, "TS1"), awTab->parent);
  XMLentity* panel = cuiAddRibbonPanel(awTab, "P1", false, 3);
  ASSERT_TRUE(panel);
  EXPECT_STREQ(xmlAttributeValue(panel, "IsVisibleInTab"), "false");
  EXPECT_STREQ(xmlAttributeValue(panel, "UserVersion"), "3");

  xmlPtr pkg(xmlNew());
  pkg->payload = new extraDataZlib();
  cuiWorkspaceRecord record;
  record.name = "Main";
  ASSERT_TRUE(cuiNewWorkspace(pkg.get(), record));
  source.keyTip = 'K';
  XMLentity* pkgSource = cuiAddRibbonTabSource(pkg.get(), source);
  ASSERT_TRUE(pkgSource);
  EXPECT_STREQ(pkgSource->parent->name, "RibbonTabSourceCollection");
  EXPECT_STREQ(xmlAttributeValue(pkgSource, "KeyTip"), "K");
  tab.workspaceName = "Main";
  XMLentity* reference = cuiAddRibbonTab(pkg.get(), tab);
  ASSERT_TRUE(reference);
  EXPECT_STREQ(xmlAttributeValue(reference->parent, "AutoHideMode"), "None");
  XMLentity* pkgPanel = cuiAddRibbonPanel(reference, "P1", true, 1);
  ASSERT_TRUE(pkgPanel);
  EXPECT_STREQ(pkgPanel->name, "WSRibbonPanelSourceReference");
  EXPECT_STREQ(xmlAttributeValue(pkgPanel, "Show"), "true");
  tab.workspaceName = "Missing";
  EXPECT_EQ(cuiAddRibbonTab(pkg.get(), tab), nullptr);
}

// A package made by zipfile, changed by the builders and saved: zipfile
// and xml.etree see what the builders made, the picture stays as it was.
TEST(CuiBuilders, PackageChangedAndReadBack) {
  fs::path dir = vltest::newTempFolder();
  std::string in = (dir / "in.cuix").string(), out = (dir / "out.cuix").string();
  ASSERT_EQ(vl::testing::runPython(dir.string(), R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('images/pic.bmp', b'BM' + bytes(100))
    z.writestr('Header.cui', '<?xml version="1.0"?><CustSection><Header><CommonConfiguration><CommonItems>'
               '<Revision MajorVersion="16" MinorVersion="2" UserVersion="0" /></CommonItems>'
               '</CommonConfiguration></Header></CustSection>')
    z.writestr('WorkspaceRoot.cui', '<?xml version="1.0"?><WorkspaceRoot><WorkspaceConfigRoot>'
               '<WorkspaceConfig><Name>Main</Name></WorkspaceConfig></WorkspaceConfigRoot>'
               '<Workspace><Name>Main</Name></Workspace></WorkspaceRoot>')
)",
                                    {in})
                .exitCode,
            0);
  xmlPtr root(xmlLoadPackage(in.c_str(), 0));
  ASSERT_TRUE(root);
  ASSERT_TRUE(cuiAddPartialMenu(root.get(), "C:\\m\\vl.cuix"));
  cuiWorkspaceRecord record;
  record.name = "VL";
  ASSERT_TRUE(cuiNewWorkspace(root.get(), record));
  XMLentity* ws = cuiFindWorkspace(root.get(), "Main");
  ASSERT_TRUE(cuiAppendWsPop(ws, "VLMENU", "ID_POP1", 1, 5, nullptr, 1));
  // A part the archive lacks: made as a wrapper without part document.
  ASSERT_TRUE(cuiAddQuickAccessToolbar(root.get(), nullptr, ws, "VLMENU", false, 2012));
  ASSERT_EQ(xmlSavePackage(out.c_str(), root.get(), 0), 0);
  std::string shown = vl::testing::runPythonScript(dir.string(), R"(
import sys, zipfile, xml.etree.ElementTree as ET
z = zipfile.ZipFile(sys.argv[1])
print(z.testzip(), [i.filename for i in z.infolist()], z.read('images/pic.bmp') == b'BM' + bytes(100))
h = ET.fromstring(z.read('Header.cui'))
print([p.text for p in h.iter('PartialMenuFile')])
w = ET.fromstring(z.read('WorkspaceRoot.cui'))
print([n.find('Name').text for n in w.iter('Workspace')], [n.find('Name').text for n in w.iter('WorkspaceConfig')])
print([(p.get('MenuGroup'), p.get('pUID'), p.get('UID')) for p in w.iter('WSPop')])
print([r.get('ToolbarId') for r in w.iter('WSQuickAccessToolbarReference')])
q = ET.fromstring(z.read('QuickAccessToolbarRoot.cui'))
print(q.tag, [t.get('UID') for t in q], len(q.findall('QuickAccessToolbar/QuickAccessToolbarStandardItem')))
)",
                                                   {out});
  EXPECT_EQ(shown,
            "None ['images/pic.bmp', 'Header.cui', 'WorkspaceRoot.cui', 'QuickAccessToolbarRoot.cui'] True\n"
            "['C:\\\\m\\\\vl.cuix']\n"
            "['Main', 'VL'] ['Main', 'VL']\n"
            "[('VLMENU', 'ID_POP1', 'WSPU_5')]\n"
            "['QAT_TOOLBAR1']\n"
            "QuickAccessToolbarRoot ['QAT_TOOLBAR1'] 8\n");
  fs::remove_all(dir);
}

}  // namespace
