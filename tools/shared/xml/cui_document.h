// Menu-customisation documents as the library sees them, in both forms: a
// single file (operations take its first top-level node) and a package
// (xml_package.h; operations take the package root). The form is found by
// walking up to the topmost node: a package root carries the archive.
//
// Paths (each step a child found by name, without case):
//   common items   CustSection/Header/CommonConfiguration/CommonItems
//                  (package: Header.cui/CustSection/...)
//   workspaces     CustSection/Header/WorkspaceRoot   (WorkspaceRoot.cui/WorkspaceRoot)
//   menu group     CustSection/MenuGroup              (MenuGroup.cui/MenuGroup)
//   pop menus      <menu group>/MenuRoot/PopMenuRoot   (PopMenuRoot.cui/PopMenuRoot)
//   toolbars       <menu group>/MenuRoot/ToolbarRoot   (ToolbarRoot.cui/ToolbarRoot)
//   accelerators   <menu group>/MenuRoot/AcceleratorRoot (AcceleratorRoot.cui/...)
//   ribbon         <menu group>/MenuRoot/Ribbon/RibbonContent (RibbonRoot.cui/RibbonRoot)
//   quick access   (package only) QuickAccessToolbarRoot.cui/QuickAccessToolbarRoot
// Every finder answers null when a step is missing. A part wrapper made by
// a create step has no part document of its own; the package is saved
// under the wrapper's name.
#pragma once

#include "shared/xml/xml_entity.h"

// Value tables of attribute texts.
enum cuiEnumTable {
  cuiTableBoolean,            // false, true, ignore
  cuiTableSwitch,             // off, on, ignore
  cuiTableStart,              // Model, ignore
  cuiTableToolbarOrientation, // floating, left, right, top, ignore
  cuiTableYesNo,              // no, yes, ignore
  cuiTableDockState,          // floating, docked, ignore
  cuiTableWindowOrientation,  // floating, left, right, top, bottom, ignore
  cuiTableVisibility,         // hide, show
};
// The text of the index; the table's last text for an index out of range.
const char* cuiEnumText(cuiEnumTable table, int index);
// The index of the text (without case); the last index when it is not there.
int cuiEnumIndex(cuiEnumTable table, const char* text);

// Whether the node belongs to a package.
bool cuiIsPackage(const XMLentity* document);

// The paths; with `create` the missing steps are made and appended.
XMLentity* cuiCommonItems(XMLentity* document, bool create);
XMLentity* cuiWorkspaceRoot(XMLentity* document, bool create);
XMLentity* cuiMenuGroup(XMLentity* document);
XMLentity* cuiPopMenuRoot(XMLentity* document);
XMLentity* cuiToolbarRoot(XMLentity* document);
XMLentity* cuiAcceleratorRoot(XMLentity* document);
XMLentity* cuiRibbonContent(XMLentity* document, bool create);
XMLentity* cuiQuickAccessToolbarRoot(XMLentity* document, bool create);

// The package version (process-wide; 16.2 at the start).
void cuiSetVersion(int major, int minor);
int cuiVersionMajor();
int cuiVersionMinor();
// Takes the version of the document's first "Revision" (else "ModifiedRev")
// under the common items, which are created when missing.
void cuiReadVersion(XMLentity* document);
// "Revision" below version 17.2, else "ModifiedRev", with the version and
// the user version.
XMLentity* cuiNewRevision(int userVersion);
XMLentity* cuiNewModifiedRev(int major, int minor, int userVersion);
void cuiSetRevision(XMLentity* element, int userVersion);

// Finding workspaces by the value of their "Name" child (null: the first
// with a name).
XMLentity* cuiFindWorkspaceConfig(XMLentity* document, const char* name);
XMLentity* cuiFindWorkspace(XMLentity* document, const char* name);
XMLentity* cuiNextWorkspaceConfig(const XMLentity* config);
XMLentity* cuiNextWorkspace(const XMLentity* workspace);
const char* cuiWorkspaceName(const XMLentity* workspace);
// References of a workspace by menu group and pUID (null matches any).
XMLentity* cuiFindWsPop(XMLentity* workspace, const char* menuGroup, const char* pUID);
XMLentity* cuiFindWsPanel(XMLentity* workspace, const char* menuGroup, const char* pUID);
XMLentity* cuiFindWsToolbar(XMLentity* workspace, const char* menuGroup, const char* pUID);
int cuiCountNamed(const XMLentity* node, const char* name);
int cuiCountWsPops(const XMLentity* workspace);
int cuiCountWsToolbars(const XMLentity* workspace);
XMLentity* cuiWsPopAt(XMLentity* workspace, int n);
XMLentity* cuiWsToolbarAt(XMLentity* workspace, int n);
// The "WSESW" whose "ClassName" is the text exactly.
XMLentity* cuiFindWsesw(XMLentity* workspace, const char* className);
// The first workspace not excluded, or the last later one whose name in
// lower case begins with "autocad" and contains "default" or "výchozí".
// The exclusions end at a null pointer.
XMLentity* cuiDefaultWorkspace(XMLentity* document, ...);
XMLentity* cuiFindRibbonWorkspace(XMLentity* document, const XMLentity* element);
XMLentity* cuiFindRibbonWorkspaceTab(XMLentity* ribbonWorkspace, const char* tabSourceId);
XMLentity* cuiFindProfileRibbon(XMLentity* profile);

// Attributes of workspace references.
enum cuiAttribute {
  cuiAttrMenuGroup,
  cuiAttrPUID,
  cuiAttrAlias,
  cuiAttrDisplay,
  cuiAttrXval,
  cuiAttrYval,
  cuiAttrRows,
  cuiAttrDockrow,
  cuiAttrDockcolumn,
  cuiAttrToolbarOrient,
  cuiAttrMenuBar,
};
// Texts (null when absent).
const char* cuiAttributeText(const XMLentity* element, cuiAttribute which);
// Decimals (0 when absent); "ToolbarOrient" as its table index (4 when
// absent or unknown).
int cuiAttributeInt(const XMLentity* element, cuiAttribute which);
XMLentity* cuiSetAttributeText(XMLentity* element, cuiAttribute which, const char* text);
// Decimals; "ToolbarOrient" as its text ("ignore" out of range); "MenuBar"
// as "on" or "off".
XMLentity* cuiSetAttributeInt(XMLentity* element, cuiAttribute which, int value);

// Unlinks every sibling of that name and chains them in their order; freed
// (null) when asked.
XMLentity* cuiExtractNamed(XMLentity* first, const char* name, bool free);
void cuiRemovePartialMenu(XMLentity* document, const char* path);
void cuiRemoveWorkspace(XMLentity* document, const char* name);
void cuiClearWorkspaces(XMLentity* document);
