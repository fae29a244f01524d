#include "shared/xml/cui_document.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "shared/xml/xml_text.h"

namespace {

struct enumTable {
  const char* const* texts;
  int count;
};

const char* const kBoolean[] = {"false", "true", "ignore"};
const char* const kSwitch[] = {"off", "on", "ignore"};
const char* const kStart[] = {"Model", "ignore"};
const char* const kToolbarOrientation[] = {"floating", "left", "right", "top", "ignore"};
const char* const kYesNo[] = {"no", "yes", "ignore"};
const char* const kDockState[] = {"floating", "docked", "ignore"};
const char* const kWindowOrientation[] = {"floating", "left", "right", "top", "bottom", "ignore"};
const char* const kVisibility[] = {"hide", "show"};

const enumTable kTables[] = {{kBoolean, 3}, {kSwitch, 3},           {kStart, 2},           {kToolbarOrientation, 5},
                             {kYesNo, 3},   {kDockState, 3},        {kWindowOrientation, 6}, {kVisibility, 2}};

int g_major = 16;
int g_minor = 2;

const XMLentity* topmost(const XMLentity* node) {
  while (node && node->parent) node = node->parent;
  return node;
}

XMLentity* packageRoot(XMLentity* document) {
  XMLentity* top = const_cast<XMLentity*>(topmost(document));
  return top && top->payload && top->payload->kind == extraData::kindZlib ? top : nullptr;
}

// A part wrapper's element, made (wrapper included) when asked.
XMLentity* partElement(XMLentity* root, const char* part, const char* element, bool create) {
  XMLentity* wrapper = xmlGetChild(root, part, create);
  return xmlGetChild(wrapper, element, create);
}

// The single file's "CustSection".
XMLentity* custSection(XMLentity* document, bool create) {
  if (!document) return nullptr;
  XMLentity* first = document;
  while (first->previous) first = first->previous;
  return create ? xmlGetSibling(first, "CustSection", true) : xmlFindNamedSibling(first, "CustSection");
}

XMLentity* menuRoot(XMLentity* document) { return xmlGetChild(cuiMenuGroup(document), "MenuRoot", false); }

const char* childValue(const XMLentity* element, const char* name) {
  for (const XMLentity* c = element ? element->child : nullptr; c; c = c->next)
    if (c->name && xmlNameEquals(c->name, name)) return c->value;
  return nullptr;
}

bool sameNoCase(const char* a, const char* b) { return a && b && xmlNameEquals(a, b); }

// The first element of that name (from `from` on) whose "Name" child has
// the value (any value when null).
XMLentity* namedElement(XMLentity* from, const char* element, const char* name) {
  for (XMLentity* e = from; e; e = e->next) {
    if (!e->name || !xmlNameEquals(e->name, element)) continue;
    const char* value = childValue(e, "Name");
    if (value && (!name || xmlNameEquals(value, name))) return e;
  }
  return nullptr;
}

XMLentity* reference(XMLentity* workspace, const char* rootName, const char* element, const char* menuGroup,
                     const char* pUID) {
  XMLentity* holder = xmlGetChild(workspace, rootName, false);
  for (XMLentity* e = holder ? holder->child : nullptr; e; e = e->next) {
    if (!e->name || !xmlNameEquals(e->name, element)) continue;
    const char* p = xmlAttributeValue(e, "pUID");
    const char* g = xmlAttributeValue(e, "MenuGroup");
    if (!p || !g) continue;
    if ((!pUID || xmlNameEquals(p, pUID)) && (!menuGroup || xmlNameEquals(g, menuGroup))) return e;
  }
  return nullptr;
}

XMLentity* nthNamed(XMLentity* holder, const char* name, int n) {
  if (n < 0) return nullptr;
  for (XMLentity* e = holder ? holder->child : nullptr; e; e = e->next)
    if (e->name && xmlNameEquals(e->name, name) && n-- == 0) return e;
  return nullptr;
}

const char* const kAttributeNames[] = {"MenuGroup", "pUID",     "ALIAS",      "Display",       "xval",   "yval",
                                       "rows",      "dockrow",  "dockcolumn", "ToolbarOrient", "MenuBar"};

// Lower case of ASCII and of the code page 1250 capitals.
std::string lowerCp1250(const char* text) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    unsigned char c = *p;
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c = char(c + 0x20);
    else if (c == 0x8A || c == 0x8C || c == 0x8D || c == 0x8E || c == 0x8F) c = char(c + 0x10);
    out += char(c);
  }
  return out;
}

}  // namespace

const char* cuiEnumText(cuiEnumTable table, int index) {
  if (table < cuiTableBoolean || table > cuiTableVisibility) return nullptr;
  const enumTable& t = kTables[table];
  return index >= 0 && index < t.count ? t.texts[index] : t.texts[t.count - 1];
}

int cuiEnumIndex(cuiEnumTable table, const char* text) {
  if (table < cuiTableBoolean || table > cuiTableVisibility) return -1;
  const enumTable& t = kTables[table];
  for (int i = 0; text && i < t.count; ++i)
    if (xmlNameEquals(t.texts[i], text)) return i;
  return t.count - 1;
}

bool cuiIsPackage(const XMLentity* document) { return packageRoot(const_cast<XMLentity*>(document)) != nullptr; }

XMLentity* cuiCommonItems(XMLentity* document, bool create) {
  XMLentity* section = nullptr;
  if (XMLentity* root = packageRoot(document)) section = partElement(root, "Header.cui", "CustSection", create);
  else section = custSection(document, create);
  XMLentity* header = xmlGetChild(section, "Header", create);
  return xmlGetChild(xmlGetChild(header, "CommonConfiguration", create), "CommonItems", create);
}

XMLentity* cuiWorkspaceRoot(XMLentity* document, bool create) {
  if (XMLentity* root = packageRoot(document)) return partElement(root, "WorkspaceRoot.cui", "WorkspaceRoot", create);
  return xmlGetChild(xmlGetChild(custSection(document, create), "Header", create), "WorkspaceRoot", create);
}

XMLentity* cuiMenuGroup(XMLentity* document) {
  if (XMLentity* root = packageRoot(document)) return partElement(root, "MenuGroup.cui", "MenuGroup", false);
  return xmlGetChild(custSection(document, false), "MenuGroup", false);
}

XMLentity* cuiPopMenuRoot(XMLentity* document) {
  if (XMLentity* root = packageRoot(document)) return partElement(root, "PopMenuRoot.cui", "PopMenuRoot", false);
  return xmlGetChild(menuRoot(document), "PopMenuRoot", false);
}

XMLentity* cuiToolbarRoot(XMLentity* document) {
  if (XMLentity* root = packageRoot(document)) return partElement(root, "ToolbarRoot.cui", "ToolbarRoot", false);
  return xmlGetChild(menuRoot(document), "ToolbarRoot", false);
}

XMLentity* cuiAcceleratorRoot(XMLentity* document) {
  if (XMLentity* root = packageRoot(document))
    return partElement(root, "AcceleratorRoot.cui", "AcceleratorRoot", false);
  return xmlGetChild(menuRoot(document), "AcceleratorRoot", false);
}

XMLentity* cuiRibbonContent(XMLentity* document, bool create) {
  if (XMLentity* root = packageRoot(document)) return partElement(root, "RibbonRoot.cui", "RibbonRoot", create);
  return xmlGetChild(xmlGetChild(menuRoot(document), "Ribbon", create), "RibbonContent", create);
}

XMLentity* cuiQuickAccessToolbarRoot(XMLentity* document, bool create) {
  XMLentity* root = packageRoot(document);
  return root ? partElement(root, "QuickAccessToolbarRoot.cui", "QuickAccessToolbarRoot", create) : nullptr;
}

void cuiSetVersion(int major, int minor) {
  g_major = major;
  g_minor = minor;
}
int cuiVersionMajor() { return g_major; }
int cuiVersionMinor() { return g_minor; }

void cuiReadVersion(XMLentity* document) {
  XMLentity* items = cuiCommonItems(document, true);
  XMLentity* revision = xmlGetChild(items, "Revision", false);
  if (!revision) revision = xmlGetChild(items, "ModifiedRev", false);
  if (!revision) return;
  if (const char* major = xmlAttributeValue(revision, "MajorVersion")) g_major = std::atoi(major);
  if (const char* minor = xmlAttributeValue(revision, "MinorVersion")) g_minor = std::atoi(minor);
}

void cuiSetRevision(XMLentity* element, int userVersion) {
  if (!element) return;
  char number[16];
  std::snprintf(number, sizeof number, "%d", g_major);
  xmlSetAttribute(element, "MajorVersion", number);
  std::snprintf(number, sizeof number, "%d", g_minor);
  xmlSetAttribute(element, "MinorVersion", number);
  std::snprintf(number, sizeof number, "%d", userVersion);
  xmlSetAttribute(element, "UserVersion", number);
}

XMLentity* cuiNewRevision(int userVersion) {
  bool old = g_major < 17 || (g_major == 17 && g_minor < 2);
  XMLentity* element = xmlNew();
  xmlInit(element, old ? "Revision" : "ModifiedRev", nullptr);
  cuiSetRevision(element, userVersion);
  return element;
}

XMLentity* cuiNewModifiedRev(int major, int minor, int userVersion) {
  XMLentity* element = xmlNew();
  xmlInit(element, "ModifiedRev", nullptr);
  char number[16];
  std::snprintf(number, sizeof number, "%d", major);
  xmlSetAttribute(element, "MajorVersion", number);
  std::snprintf(number, sizeof number, "%d", minor);
  xmlSetAttribute(element, "MinorVersion", number);
  std::snprintf(number, sizeof number, "%d", userVersion);
  xmlSetAttribute(element, "UserVersion", number);
  return element;
}

XMLentity* cuiFindWorkspaceConfig(XMLentity* document, const char* name) {
  XMLentity* configs = xmlGetChild(cuiWorkspaceRoot(document, false), "WorkspaceConfigRoot", false);
  return namedElement(configs ? configs->child : nullptr, "WorkspaceConfig", name);
}

XMLentity* cuiFindWorkspace(XMLentity* document, const char* name) {
  XMLentity* root = cuiWorkspaceRoot(document, false);
  return namedElement(root ? root->child : nullptr, "Workspace", name);
}

XMLentity* cuiNextWorkspaceConfig(const XMLentity* config) { return xmlNextSiblingNamed(config, "WorkspaceConfig"); }
XMLentity* cuiNextWorkspace(const XMLentity* workspace) { return xmlNextSiblingNamed(workspace, "Workspace"); }
const char* cuiWorkspaceName(const XMLentity* workspace) { return childValue(workspace, "Name"); }

XMLentity* cuiFindWsPop(XMLentity* workspace, const char* menuGroup, const char* pUID) {
  return reference(workspace, "WSPopRoot", "WSPop", menuGroup, pUID);
}
XMLentity* cuiFindWsPanel(XMLentity* workspace, const char* menuGroup, const char* pUID) {
  return reference(workspace, "WSPanelRoot", "WSPanel", menuGroup, pUID);
}
XMLentity* cuiFindWsToolbar(XMLentity* workspace, const char* menuGroup, const char* pUID) {
  return reference(workspace, "WSToolbarRoot", "WSToolbar", menuGroup, pUID);
}

int cuiCountNamed(const XMLentity* node, const char* name) {
  if (!node || !name) return 0;
  while (node->previous) node = node->previous;
  int count = 0;
  for (; node; node = node->next)
    if (node->name && xmlNameEquals(node->name, name)) ++count;
  return count;
}

int cuiCountWsPops(const XMLentity* workspace) {
  XMLentity* root = xmlGetChild(const_cast<XMLentity*>(workspace), "WSPopRoot", false);
  return cuiCountNamed(root ? root->child : nullptr, "WSPop");
}
int cuiCountWsToolbars(const XMLentity* workspace) {
  XMLentity* root = xmlGetChild(const_cast<XMLentity*>(workspace), "WSToolbarRoot", false);
  return cuiCountNamed(root ? root->child : nullptr, "WSToolbar");
}
XMLentity* cuiWsPopAt(XMLentity* workspace, int n) {
  return nthNamed(xmlGetChild(workspace, "WSPopRoot", false), "WSPop", n);
}
XMLentity* cuiWsToolbarAt(XMLentity* workspace, int n) {
  return nthNamed(xmlGetChild(workspace, "WSToolbarRoot", false), "WSToolbar", n);
}

XMLentity* cuiFindWsesw(XMLentity* workspace, const char* className) {
  XMLentity* root = xmlGetChild(workspace, "WSESWRoot", false);
  for (XMLentity* e = root ? root->child : nullptr; className && e; e = e->next) {
    if (!e->name || !xmlNameEquals(e->name, "WSESW")) continue;
    const char* value = xmlAttributeValue(e, "ClassName");
    if (value && std::strcmp(value, className) == 0) return e;
  }
  return nullptr;
}

XMLentity* cuiDefaultWorkspace(XMLentity* document, ...) {
  std::vector<const char*> excluded;
  va_list names;
  va_start(names, document);
  while (const char* name = va_arg(names, const char*)) excluded.push_back(name);
  va_end(names);
  XMLentity* root = cuiWorkspaceRoot(document, false);
  XMLentity* result = nullptr;
  for (XMLentity* ws = root ? root->child : nullptr; ws; ws = ws->next) {
    if (!ws->name || !xmlNameEquals(ws->name, "Workspace")) continue;
    const char* name = cuiWorkspaceName(ws);
    bool left = false;
    for (const char* e : excluded)
      if (name && std::strcmp(name, e) == 0) left = true;
    if (left) continue;
    if (!result) {
      result = ws;
      continue;
    }
    if (!name) continue;
    std::string lower = lowerCp1250(name);
    if (lower.rfind("autocad", 0) == 0 &&
        (lower.find("default") != std::string::npos || lower.find("v\xFD""choz\xED") != std::string::npos))
      result = ws;
  }
  return result;
}

XMLentity* cuiFindRibbonWorkspace(XMLentity* document, const XMLentity* element) {
  const char* uid = xmlAttributeValue(element, "UID");
  if (!uid) return nullptr;
  XMLentity* content = cuiRibbonContent(document, false);
  XMLentity* collection =
      xmlGetChild(xmlGetChild(content, "RibbonContent.Workspaces", false), "RibbonWorkspaceCollection", false);
  for (XMLentity* e = collection ? collection->child : nullptr; e; e = e->next)
    if (e->name && xmlNameEquals(e->name, "RibbonWorkspace") && sameNoCase(xmlAttributeValue(e, "Id"), uid))
      return e;
  return nullptr;
}

XMLentity* cuiFindRibbonWorkspaceTab(XMLentity* ribbonWorkspace, const char* tabSourceId) {
  XMLentity* collection =
      xmlGetChild(xmlGetChild(ribbonWorkspace, "RibbonWorkspace.Tabs", false), "RibbonWorkspaceTabCollection", false);
  for (XMLentity* e = collection ? collection->child : nullptr; e; e = e->next) {
    if (!e->name || !xmlNameEquals(e->name, "RibbonWorkspaceTab")) continue;
    if (!tabSourceId || sameNoCase(xmlAttributeValue(e, "TabSourceId"), tabSourceId)) return e;
  }
  return nullptr;
}

XMLentity* cuiFindProfileRibbon(XMLentity* profile) {
  XMLentity* top = profile ? xmlFindNamedSibling(profile, "Profile") : nullptr;
  return xmlGetChild(xmlGetChild(top, "StorageRoot", false), "Ribbon", false);
}

const char* cuiAttributeText(const XMLentity* element, cuiAttribute which) {
  if (which < cuiAttrMenuGroup || which > cuiAttrMenuBar) return nullptr;
  return xmlAttributeValue(element, kAttributeNames[which]);
}

int cuiAttributeInt(const XMLentity* element, cuiAttribute which) {
  const char* text = cuiAttributeText(element, which);
  if (which == cuiAttrToolbarOrient) return text ? cuiEnumIndex(cuiTableToolbarOrientation, text) : 4;
  return text ? std::atoi(text) : 0;
}

XMLentity* cuiSetAttributeText(XMLentity* element, cuiAttribute which, const char* text) {
  if (which < cuiAttrMenuGroup || which > cuiAttrMenuBar) return nullptr;
  return xmlSetAttribute(element, kAttributeNames[which], text);
}

XMLentity* cuiSetAttributeInt(XMLentity* element, cuiAttribute which, int value) {
  if (which == cuiAttrToolbarOrient)
    return cuiSetAttributeText(element, which, cuiEnumText(cuiTableToolbarOrientation, value));
  if (which == cuiAttrMenuBar) return cuiSetAttributeText(element, which, value ? "on" : "off");
  char number[16];
  std::snprintf(number, sizeof number, "%d", value);
  return cuiSetAttributeText(element, which, number);
}

XMLentity* cuiExtractNamed(XMLentity* first, const char* name, bool free) {
  if (!first || !name) return nullptr;
  while (first->previous) first = first->previous;
  XMLentity* chain = nullptr;
  XMLentity* last = nullptr;
  for (XMLentity* n = first; n;) {
    XMLentity* after = n->next;
    if (n->name && xmlNameEquals(n->name, name)) {
      xmlDetach(n, false);
      if (last) {
        last->next = n;
        n->previous = last;
      } else {
        chain = n;
      }
      last = n;
    }
    n = after;
  }
  if (free && chain) {
    xmlDelete(chain);
    return nullptr;
  }
  return chain;
}

void cuiRemovePartialMenu(XMLentity* document, const char* path) {
  if (!path) return;
  XMLentity* items = cuiCommonItems(document, false);
  const char* fileName = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') fileName = p + 1;
  for (const char* value : {path, fileName}) {
    for (XMLentity* e = items ? items->child : nullptr; e; e = e->next) {
      if (e->name && xmlNameEquals(e->name, "PartialMenuFile") && e->value && std::strcmp(e->value, value) == 0) {
        xmlDetach(e, true);
        break;
      }
    }
  }
}

void cuiRemoveWorkspace(XMLentity* document, const char* name) {
  if (!name) return;
  cuiWorkspaceRoot(document, true);
  if (XMLentity* config = cuiFindWorkspaceConfig(document, name)) xmlDetach(config, true);
  if (XMLentity* workspace = cuiFindWorkspace(document, name)) xmlDetach(workspace, true);
}

void cuiClearWorkspaces(XMLentity* document) { xmlTakeChildren(cuiWorkspaceRoot(document, true), true); }
