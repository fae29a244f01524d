// Builders of menu-customisation documents (cui_document.h): partial menu
// references, workspaces and their references to pull-down menus,
// toolbars, panels and dockable windows, ribbon tabs and panels, quick
// access toolbars, accelerator removal, two profile edits, and the
// matching values of the host profile.
//
// New ids are made with xmlMakeId and the number 0; a given non-zero
// number is used as it stands. New elements go last among their parent's
// children unless a position is given; attributes are written in the
// order the documents list them. Results are null, false or 0 when a
// required part of a path or a value is missing.
#pragma once

#include "shared/xml/xml_entity.h"

bool cuiAddPartialMenu(XMLentity* document, const char* path);

// The parameters of a new workspace: table indices (cui_document.h), id
// numbers (0: new) with places that receive the numbers used.
struct cuiWorkspaceRecord {
  const char* name = nullptr;
  int display = 1, myWorkspace = 1, xlate = 1;  // boolean
  int startOn = 0;                              // start
  int scrollBars = 1, screenMenus = 0, layoutModelTabs = 1;  // switch
  int workspaceId = 0;
  int* workspaceIdOut = nullptr;
  int configId = 0;
  int* configIdOut = nullptr;
  int userVersion = 1;
};
XMLentity* cuiNewWorkspace(XMLentity* document, cuiWorkspaceRecord& record);
bool cuiCopyWorkspace(XMLentity* document, const char* sourceName, const char* newName);

XMLentity* cuiAddWsPop(XMLentity* workspace, int position, const char* menuGroup, const char* pUID, int display,
                       int idNumber, int* idOut, int userVersion);
XMLentity* cuiAddWsPopFrom(XMLentity* workspace, int position, const XMLentity* element, int userVersion);
XMLentity* cuiAppendWsPop(XMLentity* workspace, const char* menuGroup, const char* pUID, int display,
                          int idNumber, int* idOut, int userVersion);
XMLentity* cuiAppendWsPopFrom(XMLentity* workspace, const XMLentity* element, int userVersion);
XMLentity* cuiAddWsPanel(XMLentity* workspace, const char* menuGroup, const char* pUID, int idNumber, int* idOut,
                         int userVersion);
XMLentity* cuiAddWsToolbar(XMLentity* workspace, const char* menuGroup, const char* pUID, int orientation,
                           int display, int xval, int yval, int rows, int dockrow, int dockcolumn, int idNumber,
                           int* idOut, int userVersion);
XMLentity* cuiCopyWsToolbar(XMLentity* workspace, const XMLentity* element, int userVersion);

// The geometry and texts of a dockable window reference.
struct cuiWsesw {
  const char* className = nullptr;
  const char* commandName = nullptr;
  const char* windowName = nullptr;
  int display = 0, dockState = 0, orientation = 0, allowDock = 2, autoHide = 0, transparency = 2;
  int xval = 0, yval = 0, height = 0, width = 0, dockxval = 0, dockyval = 0, dockwidth = 0, dockheight = 0;
  const char* defaultGroup = "";
  int commandPosition = 0;
  int xlate = 1;
  int idNumber = 0;
  int* idOut = nullptr;
  int nameIdNumber = 0;
  int* nameIdOut = nullptr;
  int userVersion = 1;
};
XMLentity* cuiAddWsesw(XMLentity* workspace, const cuiWsesw& window);
// 2 (orientation: 5) takes the kind's default.
XMLentity* cuiAddDockingWindow(XMLentity* workspace, int kind, int display, int dockState, int orientation,
                               int allowDock, int autoHide, int transparency);

int cuiAddMenuGroupToWorkspace(XMLentity* document, const char* workspaceName, const char* partialMenuPath,
                               const char* menuGroup, const char* const* popUIDs, int popCount,
                               const char* const* toolbarUIDs, const int* toolbarPositions, int toolbarCount,
                               int popOffset, bool remove);

// Reference records: detached "WSPop" / "WSToolbar" elements holding the
// attributes to copy. Null when the record cannot be made.
XMLentity* cuiInitWsPopRecord(XMLentity* record, const char* menuGroup, const char* pUID, const char* alias,
                              int display);
XMLentity* cuiInitWsToolbarRecord(XMLentity* record, const char* menuGroup, const char* pUID, const char* alias,
                                  int display, int orientation, int xval, int yval, int rows, int dockrow,
                                  int dockcolumn);
int cuiSetupWorkspace(XMLentity* document, const char* workspaceName, const char* sourceName,
                      const char* partialMenuPath, XMLentity* const* popRecords, int popCount,
                      XMLentity* const* toolbarRecords, int toolbarCount, int popOffset, bool remove);
bool cuiCopyMenuGroupToWorkspace(XMLentity* menuDocument, XMLentity* workspace);

// Ribbon records.
struct cuiRibbonTabSourceRecord {
  const char* menuGroup = nullptr;
  const char* id = nullptr;
  const char* text = nullptr;
  const char* name = nullptr;
  const char* nameId = nullptr;
  const char* alias = nullptr;
  const char* title = nullptr;
  char keyTip = 0;
  int userVersion = 1;
};
XMLentity* cuiAddRibbonTabSource(XMLentity* document, const cuiRibbonTabSourceRecord& record);
XMLentity* cuiAddPanelToTabSource(XMLentity* tabSource, const char* panelSourceId, int userVersion);
struct cuiRibbonTabRecord {
  const char* workspaceName = nullptr;   // package
  const char* menuGroup = nullptr;
  const char* tabId = nullptr;
  const char* ribbonWorkspaceId = nullptr;  // single file
  const char* ribbonWorkspaceTitle = nullptr;
  const char* tabSourceId = nullptr;
  const char* alias = nullptr;
  const char* title = nullptr;
  const char* name = nullptr;
  int userVersion = 1;
};
XMLentity* cuiAddRibbonTab(XMLentity* document, const cuiRibbonTabRecord& record);
XMLentity* cuiAddRibbonPanel(XMLentity* tab, const char* panelId, bool visible, int number);
bool cuiAddQuickAccessToolbar(XMLentity* document, const char* toolbarUID, XMLentity* workspace,
                              const char* menuGroup, bool removeSource, int hostYear);
void cuiRemoveAccelerators(XMLentity* document, const char* const* keys, const char* const* characters, int count);
bool cuiSetRibbonStartup(XMLentity* profile, bool on);
bool cuiSuppressInsertUnitsDialog(XMLentity* profile);
