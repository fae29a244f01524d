#include "shared/xml/cui_builders.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "shared/xml/cui_document.h"
#include "shared/xml/cui_registry.h"
#include "shared/xml/xml_ids.h"
#include "shared/xml/xml_text.h"

namespace {

std::string decimal(int value) { return std::to_string(value); }

// A new id of the kind: the number given, or the kind's next one.
std::string newId(xmlIdKind kind, int number, int* out) {
  char buffer[kXmlIdSize];
  xmlMakeId(kind, &number, buffer);
  if (out) *out = number;
  return buffer;
}

XMLentity* element(const char* name) {
  XMLentity* e = xmlNew();
  xmlInit(e, name, nullptr);
  return e;
}

void set(XMLentity* e, const char* name, const std::string& value) { xmlSetAttribute(e, name, value.c_str()); }

bool isNamed(const XMLentity* e, const char* name) { return e && e->name && xmlNameEquals(e->name, name); }

// A "Name" child with the text, "xlate" and a new "XLS_" id.
void appendName(XMLentity* parent, const char* text, int xlate, int idNumber, int* idOut) {
  XMLentity* name = element("Name");
  xmlSetValue(name, text);
  xmlSetAttribute(name, "xlate", cuiEnumText(cuiTableBoolean, xlate));
  set(name, "UID", newId(xmlIdXLS, idNumber, idOut));
  xmlAppendChild(parent, name);
}

// Puts the reference among the root's elements of that name: before the
// first at 0, after the n-th at n, last when there are fewer.
void placeAt(XMLentity* root, const char* name, XMLentity* node, int position) {
  XMLentity* first = nullptr;
  XMLentity* after = nullptr;
  int seen = 0;
  for (XMLentity* e = root->child; e; e = e->next) {
    if (!isNamed(e, name)) continue;
    if (!first) first = e;
    ++seen;
    after = e;
    if (position > 0 && seen == position) break;
  }
  if (!first) xmlAppendChild(root, node);
  else if (position <= 0) xmlInsertBefore(first, node);
  else xmlInsertAfter(after, node);
}

// Removes every reference of the root that matches the menu group and pUID
// of one of the records.
void removeMatching(XMLentity* root, const char* name, XMLentity* const* records, int count) {
  for (XMLentity* e = root ? root->child : nullptr; e;) {
    XMLentity* after = e->next;
    if (isNamed(e, name)) {
      const char* group = xmlAttributeValue(e, "MenuGroup");
      const char* pUID = xmlAttributeValue(e, "pUID");
      for (int i = 0; i < count && group && pUID; ++i) {
        const char* g = xmlAttributeValue(records[i], "MenuGroup");
        const char* p = xmlAttributeValue(records[i], "pUID");
        if (g && p && xmlNameEquals(g, group) && xmlNameEquals(p, pUID)) {
          xmlDetach(e, true);
          break;
        }
      }
    }
    e = after;
  }
}

// The kind's defaults of a dockable window: display, dock state,
// orientation, allow dock, auto hide, transparency, then the eight
// measures.
struct dockDefaults {
  int display, dockState, orientation, allowDock, autoHide, transparency;
  int measures[10];
};
const dockDefaults& defaultsOf(int kind) {
  static const dockDefaults commandLine{1, 1, 4, 1, 0, 0, {114, 195, 97, 800, 4, 1065, 1588, 58}};
  static const dockDefaults toolPalette{1, 1, 2, 1, 1, 0, {773, 102, 598, 172, 1594, 102, 172, 368}};
  static const dockDefaults infoPalette{1, 0, 0, 1, 0, 0, {100, 100, 380, 180, 0, 0, 200, 300}};
  static const dockDefaults ribbon{0, 1, 3, 2, 2, 2, {0}};
  static const dockDefaults other{0, 0, 0, 2, 0, 2, {0}};
  switch (kind) {
    case 0: return commandLine;
    case 2: return toolPalette;
    case 4: return infoPalette;
    case 7: return ribbon;
    default: return other;
  }
}

XMLentity* ribbonContentSingle(XMLentity* document, const char* menuGroup, int userVersion) {
  XMLentity* menuGroupElement = cuiMenuGroup(document);
  XMLentity* menuRoot = xmlGetChild(menuGroupElement, "MenuRoot", false);
  if (!menuRoot) return nullptr;
  XMLentity* ribbon = xmlGetChild(menuRoot, "Ribbon", true);
  XMLentity* content = xmlGetChild(ribbon, "RibbonContent", false);
  if (content) return content;
  content = element("RibbonContent");
  xmlSetAttribute(content, "MenuGroupName", menuGroup ? menuGroup : "");
  set(content, "UID", newId(xmlIdXLSR, 0, nullptr));
  xmlSetAttribute(content, "xmlns", "clr-namespace:Autodesk.AutoCAD.Ribbon;assembly=AcRibbon");
  xmlSetAttribute(content, "xmlns:aw", "clr-namespace:Autodesk.Windows;assembly=AdWindows");
  xmlSetAttribute(content, "xmlns:av", "http://schemas.microsoft.com/winfx/2006/xaml/presentation");
  xmlSetAttribute(content, "xmlns:x", "http://schemas.microsoft.com/winfx/2006/xaml");
  cuiSetRevision(content, userVersion);
  xmlAppendChild(ribbon, content);
  return content;
}

// The child of that name whose attribute equals the value exactly.
XMLentity* childWithExact(XMLentity* parent, const char* name, const char* attribute, const char* value) {
  for (XMLentity* e = parent ? parent->child : nullptr; value && e; e = e->next) {
    const char* v = xmlAttributeValue(e, attribute);
    if ((!name || isNamed(e, name)) && v && std::strcmp(v, value) == 0) return e;
  }
  return nullptr;
}

const char* text(const char* t) { return t ? t : ""; }

}  // namespace

bool cuiAddPartialMenu(XMLentity* document, const char* path) {
  if (!path) return false;
  XMLentity* items = cuiCommonItems(document, true);
  if (!items) return false;
  if (!items->child) xmlAppendChild(items, cuiNewRevision(0));
  cuiRemovePartialMenu(document, path);
  return xmlGetChildWithValue(items, "PartialMenuFile", path, true) != nullptr;
}

XMLentity* cuiNewWorkspace(XMLentity* document, cuiWorkspaceRecord& record) {
  if (!record.name || cuiFindWorkspace(document, record.name)) return nullptr;
  XMLentity* root = cuiWorkspaceRoot(document, true);
  XMLentity* configs = xmlGetChild(root, "WorkspaceConfigRoot", true);
  if (!configs) return nullptr;
  int configNumber = 0, workspaceNumber = 0;
  XMLentity* config = element("WorkspaceConfig");
  xmlSetAttribute(config, "Display", cuiEnumText(cuiTableBoolean, record.display));
  xmlSetAttribute(config, "myWorkspace", cuiEnumText(cuiTableBoolean, record.myWorkspace));
  set(config, "UID", newId(xmlIdWSCU, record.configId, &configNumber));
  xmlAppendChild(config, cuiNewRevision(record.userVersion));
  appendName(config, record.name, record.xlate, 0, nullptr);
  xmlAppendChild(configs, config);

  XMLentity* workspace = element("Workspace");
  xmlSetAttribute(workspace, "StartOn", cuiEnumText(cuiTableStart, record.startOn));
  xmlSetAttribute(workspace, "ScrollBars", cuiEnumText(cuiTableSwitch, record.scrollBars));
  xmlSetAttribute(workspace, "ScreenMenus", cuiEnumText(cuiTableSwitch, record.screenMenus));
  xmlSetAttribute(workspace, "LayoutModelTabs", cuiEnumText(cuiTableSwitch, record.layoutModelTabs));
  set(workspace, "UID", newId(xmlIdWSU, record.workspaceId, &workspaceNumber));
  xmlAppendChild(workspace, cuiNewRevision(record.userVersion));
  appendName(workspace, record.name, record.xlate, 0, nullptr);
  xmlAppendChild(root, workspace);
  if (record.configIdOut) *record.configIdOut = configNumber;
  if (record.workspaceIdOut) *record.workspaceIdOut = workspaceNumber;
  return workspace;
}

bool cuiCopyWorkspace(XMLentity* document, const char* sourceName, const char* newName) {
  if (!sourceName || !newName || xmlNameEquals(sourceName, newName)) return false;
  XMLentity* workspace = cuiFindWorkspace(document, sourceName);
  XMLentity* config = cuiFindWorkspaceConfig(document, sourceName);
  if (!workspace || !config) return false;
  XMLentity* workspaceCopy = xmlCloneWithNewIds(workspace);
  XMLentity* configCopy = xmlCloneWithNewIds(config);
  if (cuiFindWorkspace(document, newName) || cuiFindWorkspaceConfig(document, newName))
    cuiRemoveWorkspace(document, newName);
  xmlSetChildText(workspaceCopy, "Name", newName);
  xmlSetChildText(configCopy, "Name", newName);
  xmlInsertAfter(workspace, workspaceCopy);
  xmlInsertAfter(config, configCopy);
  return true;
}

XMLentity* cuiAddWsPop(XMLentity* workspace, int position, const char* menuGroup, const char* pUID, int display,
                       int idNumber, int* idOut, int userVersion) {
  XMLentity* root = xmlGetChild(workspace, "WSPopRoot", true);
  if (!root || !menuGroup || !pUID) return nullptr;
  XMLentity* pop = element("WSPop");
  xmlSetAttribute(pop, "MenuGroup", menuGroup);
  xmlSetAttribute(pop, "pUID", pUID);
  set(pop, "Display", decimal(display));
  set(pop, "UID", newId(xmlIdWSPU, idNumber, idOut));
  xmlAppendChild(pop, cuiNewRevision(userVersion));
  placeAt(root, "WSPop", pop, position);
  return pop;
}

XMLentity* cuiAddWsPopFrom(XMLentity* workspace, int position, const XMLentity* from, int userVersion) {
  return cuiAddWsPop(workspace, position, cuiAttributeText(from, cuiAttrMenuGroup),
                     cuiAttributeText(from, cuiAttrPUID), cuiAttributeInt(from, cuiAttrDisplay), 0, nullptr,
                     userVersion);
}

XMLentity* cuiAppendWsPop(XMLentity* workspace, const char* menuGroup, const char* pUID, int display,
                          int idNumber, int* idOut, int userVersion) {
  return cuiAddWsPop(workspace, 1 << 30, menuGroup, pUID, display, idNumber, idOut, userVersion);
}

XMLentity* cuiAppendWsPopFrom(XMLentity* workspace, const XMLentity* from, int userVersion) {
  return cuiAddWsPopFrom(workspace, 1 << 30, from, userVersion);
}

XMLentity* cuiAddWsPanel(XMLentity* workspace, const char* menuGroup, const char* pUID, int idNumber, int* idOut,
                         int userVersion) {
  XMLentity* root = xmlGetChild(workspace, "WSPanelRoot", true);
  if (!root || !menuGroup || !pUID) return nullptr;
  XMLentity* panel = element("WSPanel");
  xmlSetAttribute(panel, "MenuGroup", menuGroup);
  xmlSetAttribute(panel, "pUID", pUID);
  set(panel, "UID", newId(xmlIdWSDU, idNumber, idOut));
  xmlAppendChild(panel, cuiNewRevision(userVersion));
  xmlAppendChild(root, panel);
  return panel;
}

XMLentity* cuiAddWsToolbar(XMLentity* workspace, const char* menuGroup, const char* pUID, int orientation,
                           int display, int xval, int yval, int rows, int dockrow, int dockcolumn, int idNumber,
                           int* idOut, int userVersion) {
  XMLentity* root = xmlGetChild(workspace, "WSToolbarRoot", true);
  if (!root || !menuGroup || !pUID) return nullptr;
  XMLentity* toolbar = element("WSToolbar");
  xmlSetAttribute(toolbar, "MenuGroup", menuGroup);
  xmlSetAttribute(toolbar, "pUID", pUID);
  set(toolbar, "Display", decimal(display));
  xmlSetAttribute(toolbar, "ToolbarOrient", cuiEnumText(cuiTableToolbarOrientation, orientation));
  set(toolbar, "xval", decimal(xval));
  set(toolbar, "yval", decimal(yval));
  set(toolbar, "rows", decimal(rows));
  set(toolbar, "dockrow", decimal(dockrow));
  set(toolbar, "dockcolumn", decimal(dockcolumn));
  set(toolbar, "UID", newId(xmlIdWSTU, idNumber, idOut));
  xmlAppendChild(toolbar, cuiNewRevision(userVersion));
  xmlAppendChild(root, toolbar);
  return toolbar;
}

XMLentity* cuiCopyWsToolbar(XMLentity* workspace, const XMLentity* from, int userVersion) {
  const char* group = cuiAttributeText(from, cuiAttrMenuGroup);
  const char* pUID = cuiAttributeText(from, cuiAttrPUID);
  int display = cuiAttributeInt(from, cuiAttrDisplay);
  int orientation = cuiAttributeInt(from, cuiAttrToolbarOrient);
  int xval = cuiAttributeInt(from, cuiAttrXval), yval = cuiAttributeInt(from, cuiAttrYval);
  int rows = cuiAttributeInt(from, cuiAttrRows);
  int dockrow = cuiAttributeInt(from, cuiAttrDockrow), dockcolumn = cuiAttributeInt(from, cuiAttrDockcolumn);
  XMLentity* made = cuiAddWsToolbar(workspace, group, pUID, orientation, display, xval, yval, rows, dockrow,
                                    dockcolumn, 0, nullptr, userVersion);
  const char* alias = cuiAttributeText(from, cuiAttrAlias);
  if (made && alias && cuiHasProductKey() && cuiHasProfile())
    cuiWriteToolbarRecord(group, alias, orientation, display, xval, yval, rows, dockrow, dockcolumn);
  return made;
}

XMLentity* cuiAddWsesw(XMLentity* workspace, const cuiWsesw& w) {
  XMLentity* root = xmlGetChild(workspace, "WSESWRoot", true);
  if (!root) return nullptr;
  XMLentity* e = element("WSESW");
  xmlSetAttribute(e, "Display", cuiEnumText(cuiTableYesNo, w.display));
  xmlSetAttribute(e, "DockFloat", cuiEnumText(cuiTableDockState, w.dockState));
  xmlSetAttribute(e, "Orientation", cuiEnumText(cuiTableWindowOrientation, w.orientation));
  xmlSetAttribute(e, "AllowDock", cuiEnumText(cuiTableYesNo, w.allowDock));
  xmlSetAttribute(e, "AutoHide", cuiEnumText(cuiTableSwitch, w.autoHide));
  xmlSetAttribute(e, "UseTransparency", cuiEnumText(cuiTableYesNo, w.transparency));
  const std::pair<const char*, int> measures[] = {{"xval", w.xval},         {"yval", w.yval},
                                                  {"Height", w.height},     {"Width", w.width},
                                                  {"dockxval", w.dockxval}, {"dockyval", w.dockyval},
                                                  {"dockwidth", w.dockwidth}, {"dockheight", w.dockheight}};
  for (auto [name, value] : measures) set(e, name, decimal(value));
  xmlSetAttribute(e, "DefaultGroup", text(w.defaultGroup));
  xmlSetAttribute(e, "ClassName", text(w.className));
  xmlSetAttribute(e, "CommandName", text(w.commandName));
  set(e, "CommandPosition", decimal(w.commandPosition));
  set(e, "UID", newId(xmlIdWSE, w.idNumber, w.idOut));
  xmlAppendChild(e, cuiNewRevision(w.userVersion));
  appendName(e, text(w.windowName), w.xlate, w.nameIdNumber, w.nameIdOut);
  xmlAppendChild(root, e);
  return e;
}

XMLentity* cuiAddDockingWindow(XMLentity* workspace, int kind, int display, int dockState, int orientation,
                               int allowDock, int autoHide, int transparency) {
  dockingToolRecord tool;
  if (!workspace || !cuiReadDockingTool(kind, tool)) return nullptr;
  const dockDefaults& d = defaultsOf(kind);
  bool fixed = kind == 1 || kind == 3 || kind == 5 || kind == 6 || kind == 7;
  cuiWsesw w;
  w.className = tool.keyName.c_str();
  w.commandName = tool.command.c_str();
  w.windowName = tool.name.c_str();
  w.display = display == 2 ? d.display : display;
  w.dockState = dockState == 2 ? d.dockState : dockState;
  w.orientation = orientation == 5 ? d.orientation : orientation;
  w.allowDock = fixed ? 2 : (allowDock == 2 ? d.allowDock : allowDock);
  w.autoHide = kind == 7 ? autoHide : (autoHide == 2 ? d.autoHide : autoHide);
  w.transparency = fixed ? 2 : (transparency == 2 ? d.transparency : transparency);
  w.xval = d.measures[0];
  w.yval = d.measures[1];
  w.height = d.measures[2];
  w.width = d.measures[3];
  w.dockxval = d.measures[4];
  w.dockyval = d.measures[5];
  w.dockwidth = d.measures[6];
  w.dockheight = d.measures[7];
  w.defaultGroup = "";
  w.commandPosition = 0;
  w.xlate = 1;
  w.userVersion = 1;
  return cuiAddWsesw(workspace, w);
}

int cuiAddMenuGroupToWorkspace(XMLentity* document, const char* workspaceName, const char* partialMenuPath,
                               const char* menuGroup, const char* const* popUIDs, int popCount,
                               const char* const* toolbarUIDs, const int* toolbarPositions, int toolbarCount,
                               int popOffset, bool remove) {
  if (!workspaceName) {
    int sum = 0;
    std::vector<std::string> names;
    for (XMLentity* ws = cuiFindWorkspace(document, nullptr); ws; ws = cuiNextWorkspace(ws))
      if (const char* name = cuiWorkspaceName(ws)) names.push_back(name);
    for (const std::string& name : names)
      sum += cuiAddMenuGroupToWorkspace(document, name.c_str(), partialMenuPath, menuGroup, popUIDs, popCount,
                                        toolbarUIDs, toolbarPositions, toolbarCount, popOffset, remove);
    return sum;
  }
  XMLentity* workspace = cuiFindWorkspace(document, workspaceName);
  if (!workspace) return 1;
  if (remove) cuiRemovePartialMenu(document, partialMenuPath);
  else if (!cuiAddPartialMenu(document, partialMenuPath)) return 1;
  for (int i = 0; i < popCount; ++i)
    if (XMLentity* pop = cuiFindWsPop(workspace, menuGroup, popUIDs[i])) xmlDetach(pop, true);
  if (!remove) {
    int c = cuiCountWsPops(workspace);
    int p = popOffset < c ? c - popOffset : 0;
    for (int i = 0; i < popCount; ++i)
      if (!cuiAddWsPop(workspace, p + i, menuGroup, popUIDs[i], 1, 0, nullptr, 1)) return 0;
  }
  for (int i = 0; i < toolbarCount; ++i)
    if (XMLentity* toolbar = cuiFindWsToolbar(workspace, menuGroup, toolbarUIDs[i])) xmlDetach(toolbar, true);
  if (remove) return 1;
  for (int i = 0; i < toolbarCount; ++i) {
    int x = toolbarPositions ? toolbarPositions[2 * i] : 200 + 30 * i;
    int y = toolbarPositions ? toolbarPositions[2 * i + 1] : 100 + 30 * i;
    if (!cuiAddWsToolbar(workspace, menuGroup, toolbarUIDs[i], 0, 1, x, y, 1, 0, 0, 0, nullptr, 1)) return 0;
  }
  return 1;
}

XMLentity* cuiInitWsPopRecord(XMLentity* record, const char* menuGroup, const char* pUID, const char* alias,
                              int display) {
  if (!record) return nullptr;
  xmlFree(record);
  xmlInit(record, "WSPop", nullptr);
  std::memset(record->byteOrderMark, 0, sizeof record->byteOrderMark);
  if (!menuGroup || !pUID) {
    xmlFree(record);
    return nullptr;
  }
  cuiSetAttributeText(record, cuiAttrMenuGroup, menuGroup);
  if (alias) cuiSetAttributeText(record, cuiAttrAlias, alias);
  cuiSetAttributeText(record, cuiAttrPUID, pUID);
  cuiSetAttributeInt(record, cuiAttrDisplay, display);
  return record;
}

XMLentity* cuiInitWsToolbarRecord(XMLentity* record, const char* menuGroup, const char* pUID, const char* alias,
                                  int display, int orientation, int xval, int yval, int rows, int dockrow,
                                  int dockcolumn) {
  if (!record) return nullptr;
  xmlFree(record);
  xmlInit(record, "WSToolbar", nullptr);
  if (!menuGroup || !pUID) {
    xmlFree(record);
    return nullptr;
  }
  cuiSetAttributeText(record, cuiAttrMenuGroup, menuGroup);
  cuiSetAttributeText(record, cuiAttrPUID, pUID);
  if (alias) cuiSetAttributeText(record, cuiAttrAlias, alias);
  cuiSetAttributeInt(record, cuiAttrDisplay, display);
  cuiSetAttributeInt(record, cuiAttrToolbarOrient, orientation);
  cuiSetAttributeInt(record, cuiAttrXval, xval);
  cuiSetAttributeInt(record, cuiAttrYval, yval);
  cuiSetAttributeInt(record, cuiAttrRows, rows);
  cuiSetAttributeInt(record, cuiAttrDockrow, dockrow);
  cuiSetAttributeInt(record, cuiAttrDockcolumn, dockcolumn);
  return record;
}

int cuiSetupWorkspace(XMLentity* document, const char* workspaceName, const char* sourceName,
                      const char* partialMenuPath, XMLentity* const* popRecords, int popCount,
                      XMLentity* const* toolbarRecords, int toolbarCount, int popOffset, bool remove) {
  if (!workspaceName) {
    if (sourceName) return 0;
    int sum = 0;
    std::vector<std::string> names;
    for (XMLentity* ws = cuiFindWorkspace(document, nullptr); ws; ws = cuiNextWorkspace(ws))
      if (const char* name = cuiWorkspaceName(ws)) names.push_back(name);
    for (const std::string& name : names)
      sum += cuiSetupWorkspace(document, name.c_str(), nullptr, partialMenuPath, popRecords, popCount,
                               toolbarRecords, toolbarCount, popOffset, remove);
    return sum;
  }
  if (partialMenuPath) {
    if (remove) cuiRemovePartialMenu(document, partialMenuPath);
    else if (!cuiAddPartialMenu(document, partialMenuPath)) return 0;
  }
  XMLentity* workspace = cuiFindWorkspace(document, workspaceName);
  if (remove) {
    if (sourceName) {
      cuiRemoveWorkspace(document, workspaceName);
      return 1;
    }
    if (!workspace) return 0;
  } else if (!workspace) {
    if (!sourceName) {
      cuiWorkspaceRecord record;
      record.name = workspaceName;
      record.display = record.myWorkspace = record.xlate = 1;
      record.startOn = 0;
      record.scrollBars = 1;
      record.screenMenus = 0;
      record.layoutModelTabs = 1;
      record.userVersion = 1;
      workspace = cuiNewWorkspace(document, record);
    } else if (cuiCopyWorkspace(document, sourceName, workspaceName)) {
      workspace = cuiFindWorkspace(document, workspaceName);
    }
    if (!workspace) return 0;
  }
  removeMatching(xmlGetChild(workspace, "WSPopRoot", false), "WSPop", popRecords, popCount);
  removeMatching(xmlGetChild(workspace, "WSToolbarRoot", false), "WSToolbar", toolbarRecords, toolbarCount);
  if (remove) return 1;
  int d = cuiCountWsPops(workspace);
  int f = d < popOffset ? popOffset : d - popOffset;
  for (int i = 0; i < popCount; ++i) cuiAddWsPopFrom(workspace, f + i, popRecords[i], 1);
  for (int i = 0; i < toolbarCount; ++i) cuiCopyWsToolbar(workspace, toolbarRecords[i], 1);
  if (cuiHasProductKey() && cuiHasProfile()) {
    HKEY key = cuiOpenKey(true, false, true, cuiViewFlags(), cuiProductKey(), "profiles", cuiProfile(), "General",
                          static_cast<const char*>(nullptr));
    cuiWriteString(key, "WSCURRENT", workspaceName);
    cuiWriteDword(key, "WSAUTOSAVE", 0);
    cuiCloseKey(key);
  }
  return 1;
}

bool cuiCopyMenuGroupToWorkspace(XMLentity* menuDocument, XMLentity* workspace) {
  const char* group = xmlAttributeValue(cuiMenuGroup(menuDocument), "Name");
  if (!group || !workspace) return false;
  std::string groupName = group;
  XMLentity* pops = cuiPopMenuRoot(menuDocument);
  for (XMLentity* pop = pops ? pops->child : nullptr; pop; pop = pop->next) {
    if (!isNamed(pop, "PopMenu")) continue;
    const char* alias = xmlValue(xmlGetChild(pop, "Alias", false));
    const char* uid = xmlAttributeValue(pop, "UID");
    if (!alias || !uid || !xmlStartsWithNoCase(alias, "POP")) continue;
    const char* digits = alias + 3;
    if (*digits < '0' || *digits > '9') continue;
    long number = 0;
    const char* p = digits;
    for (; *p >= '0' && *p <= '9' && number < 1000; ++p) number = number * 10 + (*p - '0');
    if (*p || number < 1 || number > 499) continue;
    cuiAppendWsPop(workspace, groupName.c_str(), uid, 1, 0, nullptr, 1);
  }
  XMLentity* toolbars = cuiToolbarRoot(menuDocument);
  for (XMLentity* tb = toolbars ? toolbars->child : nullptr; tb; tb = tb->next) {
    if (!isNamed(tb, "Toolbar")) continue;
    const char* visible = xmlAttributeValue(tb, "ToolbarVisible");
    const char* uid = xmlAttributeValue(tb, "UID");
    if (!visible || !xmlNameEquals(visible, "show") || !uid) continue;
    const char* orient = xmlAttributeValue(tb, "ToolbarOrient");
    int orientation = orient ? cuiEnumIndex(cuiTableToolbarOrientation, orient) : 3;
    int xval = cuiAttributeInt(tb, cuiAttrXval), yval = cuiAttributeInt(tb, cuiAttrYval);
    int rows = xmlAttributeValue(tb, "rows") ? cuiAttributeInt(tb, cuiAttrRows) : 1;
    cuiAddWsToolbar(workspace, groupName.c_str(), uid, orientation, 1, xval, yval, rows, yval, xval, 0, nullptr, 1);
  }
  return true;
}

XMLentity* cuiAddRibbonTabSource(XMLentity* document, const cuiRibbonTabSourceRecord& r) {
  if (cuiIsPackage(document)) {
    XMLentity* collection = xmlGetChild(cuiRibbonContent(document, true), "RibbonTabSourceCollection", true);
    if (!collection) return nullptr;
    XMLentity* source = element("RibbonTabSource");
    xmlSetAttribute(source, "Text", text(r.text));
    xmlSetAttribute(source, "UID", text(r.id));
    if (r.keyTip) xmlSetAttribute(source, "KeyTip", std::string(1, r.keyTip).c_str());
    xmlAppendChild(source, cuiNewModifiedRev(cuiVersionMajor(), cuiVersionMinor(), 0));
    XMLentity* name = element("Name");
    xmlSetValue(name, text(r.name));
    xmlSetAttribute(name, "xlate", "true");
    xmlSetAttribute(name, "UID", text(r.nameId));
    xmlAppendChild(source, name);
    XMLentity* alias = element("Alias");
    xmlSetValue(alias, text(r.id));
    xmlAppendChild(source, alias);
    xmlAppendChild(collection, source);
    return source;
  }
  XMLentity* content = ribbonContentSingle(document, r.menuGroup, r.userVersion);
  if (!content) return nullptr;
  XMLentity* collection =
      xmlGetChild(xmlGetChild(content, "RibbonContent.TabSources", true), "RibbonTabSourceCollection", true);
  if (XMLentity* found = childWithExact(collection, "RibbonTabSource", "Id", r.id)) return found;
  XMLentity* source = element("RibbonTabSource");
  xmlSetAttribute(source, "Alias", text(r.alias));
  xmlSetAttribute(source, "Id", text(r.id));
  xmlSetAttribute(source, "Title", text(r.title));
  xmlSetAttribute(source, "Name", text(r.name));
  set(source, "UID", newId(xmlIdXLSR, 0, nullptr));
  cuiSetRevision(source, r.userVersion);
  xmlAppendChild(collection, source);
  return source;
}

XMLentity* cuiAddPanelToTabSource(XMLentity* tabSource, const char* panelSourceId, int userVersion) {
  if (!tabSource || !tabSource->name || std::strcmp(tabSource->name, "RibbonTabSource") != 0) return nullptr;
  XMLentity* reference = element("RibbonPanelSourceReference");
  xmlSetAttribute(reference, "PanelSourceId", text(panelSourceId));
  cuiSetRevision(reference, userVersion);
  xmlAppendChild(tabSource, reference);
  return reference;
}

XMLentity* cuiAddRibbonTab(XMLentity* document, const cuiRibbonTabRecord& r) {
  if (cuiIsPackage(document)) {
    XMLentity* workspace = cuiFindWorkspace(document, r.workspaceName);
    if (!workspace || !r.workspaceName) return nullptr;
    XMLentity* root = xmlGetChild(workspace, "WSRibbonRoot", false);
    if (!root) {
      root = element("WSRibbonRoot");
      xmlSetAttribute(root, "AutoHideMode", "None");
      xmlSetAttribute(root, "LockMode", "None");
      xmlSetAttribute(root, "ShowPanelTitleInHorizontalOrientation", "true");
      xmlSetAttribute(root, "ShowPanelTitleInVerticalOrientation", "false");
      xmlAppendChild(root, cuiNewModifiedRev(cuiVersionMajor(), cuiVersionMinor(), 0));
      xmlAppendChild(workspace, root);
    }
    XMLentity* tab = element("WSRibbonTabSourceReference");
    xmlSetAttribute(tab, "MenuGroup", text(r.menuGroup));
    xmlSetAttribute(tab, "TabId", text(r.tabId));
    xmlSetAttribute(tab, "Show", "true");
    xmlSetAttribute(tab, "IsActive", "false");
    set(tab, "UID", newId(xmlIdWSR, 0, nullptr));
    xmlAppendChild(root, tab);
    return tab;
  }
  XMLentity* content = ribbonContentSingle(document, r.menuGroup, r.userVersion);
  if (!content) return nullptr;
  XMLentity* workspaces =
      xmlGetChild(xmlGetChild(content, "RibbonContent.Workspaces", true), "RibbonWorkspaceCollection", true);
  XMLentity* ribbonWorkspace = childWithExact(workspaces, "RibbonWorkspace", "Id", r.ribbonWorkspaceId);
  if (!ribbonWorkspace) {
    ribbonWorkspace = element("RibbonWorkspace");
    xmlSetAttribute(ribbonWorkspace, "Id", text(r.ribbonWorkspaceId));
    xmlSetAttribute(ribbonWorkspace, "Title", text(r.ribbonWorkspaceTitle));
    set(ribbonWorkspace, "UID", newId(xmlIdXLSR, 0, nullptr));
    cuiSetRevision(ribbonWorkspace, r.userVersion);
    xmlAppendChild(workspaces, ribbonWorkspace);
  }
  XMLentity* tabs = xmlGetChild(xmlGetChild(ribbonWorkspace, "RibbonWorkspace.Tabs", true),
                                "RibbonWorkspaceTabCollection", true);
  XMLentity* workspaceTab = childWithExact(tabs, "RibbonWorkspaceTab", "TabSourceId", r.tabSourceId);
  if (!workspaceTab) {
    workspaceTab = element("RibbonWorkspaceTab");
    xmlSetAttribute(workspaceTab, "TabSourceId", text(r.tabSourceId));
    set(workspaceTab, "UID", newId(xmlIdXLSR, 0, nullptr));
    cuiSetRevision(workspaceTab, 1);
    xmlAppendChild(tabs, workspaceTab);
  }
  if (XMLentity* found = childWithExact(workspaceTab, nullptr, "Id", r.tabId)) return found;
  XMLentity* tab = element("aw:RibbonTab");
  xmlSetAttribute(tab, "Alias", text(r.alias));
  xmlSetAttribute(tab, "Id", text(r.tabId));
  xmlSetAttribute(tab, "Title", text(r.title));
  xmlSetAttribute(tab, "Name", text(r.name));
  set(tab, "UID", newId(xmlIdXLSR, 0, nullptr));
  cuiSetRevision(tab, 1);
  xmlAppendChild(workspaceTab, tab);
  return tab;
}

XMLentity* cuiAddRibbonPanel(XMLentity* tab, const char* panelId, bool visible, int number) {
  if (!tab || !tab->name) return nullptr;
  if (std::strcmp(tab->name, "WSRibbonTabSourceReference") == 0) {
    XMLentity* panel = element("WSRibbonPanelSourceReference");
    xmlSetAttribute(panel, "PanelId", text(panelId));
    xmlSetAttribute(panel, "Orientation", "docked");
    xmlSetAttribute(panel, "Show", visible ? "true" : "false");
    for (const char* zero : {"xval", "yval", "FloatingGroup", "FloatingOrder"}) xmlSetAttribute(panel, zero, "0");
    xmlSetAttribute(panel, "FloatingOrientation", "Vertical");
    set(panel, "UID", newId(xmlIdWSR, 0, nullptr));
    xmlAppendChild(tab, panel);
    return panel;
  }
  if (std::strcmp(tab->name, "aw:RibbonTab") == 0) {
    XMLentity* panel = element("aw:RibbonPanel");
    xmlSetAttribute(panel, "SourceId", text(panelId));
    set(panel, "UID", newId(xmlIdXLSR, 0, nullptr));
    if (!visible) xmlSetAttribute(panel, "IsVisibleInTab", "false");
    cuiSetRevision(panel, number);
    xmlAppendChild(tab, panel);
    return panel;
  }
  return nullptr;
}

bool cuiAddQuickAccessToolbar(XMLentity* document, const char* toolbarUID, XMLentity* workspace,
                              const char* menuGroup, bool removeSource, int hostYear) {
  if (!workspace) return false;
  if (cuiIsPackage(document)) {
    XMLentity* root = cuiQuickAccessToolbarRoot(document, true);
    if (!root) return false;
    int n = 1;
    for (;; ++n) {
      std::string id = "QAT_TOOLBAR" + std::to_string(n);
      bool used = false;
      for (XMLentity* c = root->child; c && !used; c = c->next) {
        const char* uid = xmlAttributeValue(c, "UID");
        used = uid && xmlNameEquals(uid, id.c_str());
      }
      if (!used) break;
    }
    std::string number = std::to_string(n);
    std::string id = "QAT_TOOLBAR" + number;
    XMLentity* toolbar = element("QuickAccessToolbar");
    set(toolbar, "UID", id);
    XMLentity* name = element("Name");
    xmlSetValue(name, ("Quick Access Toolbar " + number).c_str());
    xmlSetAttribute(name, "xlate", "true");
    set(name, "UID", "XLS_QAT_NAME " + number);
    xmlAppendChild(toolbar, name);
    struct item {
      const char* uid;
      const char* id;
      bool after2011;
    };
    static const item items[] = {{"ID_QAT_New", "AcQATNew", false},         {"ID_QAT_Open", "AcQATOpen", false},
                                 {"ID_QAT_Save", "AcQATSave", false},       {"ID_QAT_SAVEAS", "AcQATSaveAs", true},
                                 {"ID_QAT_Undo", "AcQATUndo", false},       {"ID_QAT_Redo", "AcQATRedo", false},
                                 {"ID_QAT_WORKSPACE", "AcQATWorkspace", true}, {"ID_QAT_Plot", "AcQATPlot", false}};
    for (const item& it : items) {
      if (it.after2011 && hostYear <= 2011) continue;
      XMLentity* standard = element("QuickAccessToolbarStandardItem");
      set(standard, "UID", std::string(it.uid) + " " + number);
      xmlSetAttribute(standard, "Id", it.id);
      xmlAppendChild(toolbar, standard);
    }
    xmlAppendChild(root, toolbar);
    XMLentity* references = xmlGetChild(workspace, "WSQuickAccessToolbarRoot", true);
    XMLentity* reference = element("WSQuickAccessToolbarReference");
    xmlSetAttribute(reference, "MenuGroup", text(menuGroup));
    set(reference, "ToolbarId", id);
    xmlSetAttribute(reference, "Orientation", "Above");
    xmlAppendChild(references, reference);
    return true;
  }
  XMLentity* toolbars = cuiToolbarRoot(document);
  XMLentity* source = toolbarUID ? xmlFindSiblingWithAttribute(toolbars ? toolbars->child : nullptr, "UID",
                                                               toolbarUID)
                                 : nullptr;
  const char* w = xmlAttributeValue(workspace, "UID");
  if (!source || !isNamed(source, "Toolbar") || !w) return false;
  std::string W = w;
  XMLentity* clone = xmlCloneWithNewIds(source);
  XMLentity* alias = xmlGetChild(clone, "Alias", false);
  if (!alias) alias = xmlSetChildText(clone, "Alias", "");
  xmlSetValue(alias, ("AC_QUICK_ACCESS_TOOLBAR_" + W).c_str());
  set(clone, "UID", "ID_QAT" + W);
  xmlSetAttribute(clone, "ToolbarOrient", "floating");
  xmlSetAttribute(clone, "ToolbarVisible", "hide");
  xmlSetAttribute(clone, "xval", "200");
  xmlSetAttribute(clone, "yval", "200");
  xmlSetAttribute(clone, "rows", "1");
  const char* group = xmlAttributeValue(cuiMenuGroup(document), "Name");
  cuiAddWsToolbar(workspace, group ? group : text(menuGroup), ("ID_QAT" + W).c_str(), 0, 0, 200, 200, 1, 1, 1, 0,
                  nullptr, 1);
  xmlAppendChild(toolbars, clone);
  if (removeSource) xmlDetach(source, true);
  return true;
}

void cuiRemoveAccelerators(XMLentity* document, const char* const* keys, const char* const* characters, int count) {
  XMLentity* root = cuiAcceleratorRoot(document);
  for (XMLentity* entry = root ? root->child : nullptr; entry;) {
    XMLentity* after = entry->next;
    XMLentity* combo = xmlGetChild(xmlGetChild(entry, "Accelerator", false), "KeyCombo", false);
    const char* accKeys = xmlAttributeValue(combo, "accKeys");
    const char* useVirtual = xmlAttributeValue(combo, "bUseVirtual");
    const char* character = xmlAttributeValue(combo, useVirtual && xmlNameEquals(useVirtual, "true")
                                                         ? "VirtualChar"
                                                         : "AccelChar");
    for (int i = 0; accKeys && character && i < count; ++i) {
      if (keys[i] && characters[i] && xmlNameEquals(accKeys, keys[i]) && xmlNameEquals(character, characters[i])) {
        xmlDetach(entry, true);
        break;
      }
    }
    entry = after;
  }
}

bool cuiSetRibbonStartup(XMLentity* profile, bool on) {
  XMLentity* top = profile ? xmlFindNamedSibling(profile, "Profile") : nullptr;
  XMLentity* startup = xmlGetChild(
      xmlGetChild(xmlGetChild(xmlGetChild(top, "StorageRoot", false), "AcApData", false), "AdUiTools", false),
      "StartupInfo", false);
  if (!startup || !startup->child) return !on;
  XMLentity* tool = nullptr;
  for (XMLentity* c = startup->child; c && !tool; c = c->next) {
    const char* command = xmlAttributeValue(c, "Command");
    if (isNamed(c, "Tool") && command && xmlNameEquals(command, "_RIBBON")) tool = c;
  }
  if (!on && tool) xmlDetach(tool, true);
  if (on && !tool) {
    XMLentity* made = element("Tool");
    xmlSetAttribute(made, "ToolName", "Ribbon");
    xmlSetAttribute(made, "Command", "_RIBBON");
    xmlAppendChild(startup, made);
  }
  return true;
}

bool cuiSuppressInsertUnitsDialog(XMLentity* profile) {
  XMLentity* top = profile ? xmlFindNamedSibling(profile, "Profile") : nullptr;
  XMLentity* apData = xmlGetChild(xmlGetChild(top, "StorageRoot", false), "AcApData", false);
  if (!apData) return true;
  XMLentity* dialogs = xmlGetChild(apData, "HideableDialogs", true);
  for (XMLentity* c = dialogs->child; c; c = c->next) {
    const char* id = xmlAttributeValue(c, "id");
    if (isNamed(c, "HideableDialog") && id && xmlNameEquals(id, "Units.InsertUnits")) {
      xmlSetAttribute(c, "result", "1001");
      return true;
    }
  }
  XMLentity* dialog = element("HideableDialog");
  xmlSetAttribute(dialog, "id", "Units.InsertUnits");
  for (const char* empty : {"title", "category", "application"}) xmlSetAttribute(dialog, empty, "");
  xmlSetAttribute(dialog, "result", "1001");
  XMLentity* preview = element("Preview");
  XMLentity* task = element("TaskDialog");
  xmlSetAttribute(task, "Source", "/AcTaskDialogs;component/TaskDialogs.xaml");
  xmlSetAttribute(task, "Id", "Units.InsertUnits");
  xmlSetAttribute(task, "xmlns", "clr-namespace:Autodesk.Windows;assembly=AdWindows");
  xmlAppendChild(preview, task);
  xmlAppendChild(dialog, preview);
  xmlAppendChild(dialogs, dialog);
  return true;
}
