// The ceiling dialog and its commands: ceilingMakeBeams and
// ceilingMakePanels run ceilingDlg::run, which asks for the first boundary,
// shows the dialog over one ceilingData with its tab pages, runs the picks
// in the drawing that a page asks for (the dialog ends with kPickResult and
// opens again on the same page) and on OK writes the ceiling in one
// builder cycle: the positions, then the descriptions.
#pragma once

#include <cstdint>

#include "ceiling/dialogs/beams_tab.h"
#include "ceiling/dialogs/bound_tab.h"
#include "ceiling/dialogs/ceiling_pages.h"
#include "ceiling/dialogs/panels_tab.h"
#include "ceiling/model/ceiling_data.h"
#include "platform/afx/afx.h"
#include "shared/controls/resize_layout.h"
#include "table/export2d.h"

// The pick actions a page asks for.
enum ceilingPickAction : int {
  kPickNone = 0,
  kPickClosedBoundary = 1,
  kPickBoundaryPoints = 2,
  kPickReferenceObjects = 3,
  kPickReferencePoints = 4,
  kPickOrigin = 5,
  kPickObjectsForShape = 6,
  kPickObjectsForPanel = 7,
};

class ceilingDlg : public CDialog {
 public:
  enum { IDD = 118, kTabsId = 1086, kHelpId = 1013, kIconId = 103 };
  // DoModal's answer when a page asked for a pick.
  static constexpr int kPickResult = 4;
  // The private message every dialog of the module answers with 1.
  static constexpr UINT kToolDialogMessage = 0x7101;

  // Mode 1 beams and fillings, 0 panels.
  ceilingDlg(int mode, CWnd* parent);
  ~ceilingDlg() override;

  // The whole command: boundary input, the dialog loop with its picks, the
  // output on OK. Always 0.
  static int run(int mode);

  // A page's request: stores the action and the reply and ends the dialog
  // with kPickResult.
  void requestPick(int action, UINT message, WPARAM wParam, LPARAM lParam);
  // Shows the page (applying the shown one first unless forced; a refusal
  // keeps it).
  void selectPage(CPropertyPage* page, bool force);
  // Runs the requested pick in the drawing.
  void runPick(const Export2D* table);

  int pickAction = kPickNone;
  UINT replyMessage = 0;
  WPARAM replyWParam = 0;
  LPARAM replyLParam = 0;
  ceilingData data;
  resizeLayout layout;
  ceilingBoundTab boundTab;
  ceilingBeamAndFillingTab beamsTab;
  ceilingPanelsTab panelsTab;
  CTabCtrl tabs;
  int currentTab = -1;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void onTabChange(NMHDR* header, LRESULT* result);
  void OnSize(UINT type, int cx, int cy);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnDestroy();
  void onHelp();
  LRESULT onToolDialog(WPARAM, LPARAM) { return 1; }
  DECLARE_MESSAGE_MAP()

 private:
  // The pages in the tab control's order.
  CPropertyPage* pageAt(int index) const;
  int pageCount() const;
  void addPage(CPropertyPage& page);
};

// The boundary input of the ceiling commands (the drawing in user
// coordinates, the ceiling in world coordinates).

// A polygon by points: 0 given (added to the boundaries, string 330 when
// refused), 1 Enter at the first prompt (only withEnter), 2 cancelled
// (string 330 after the first point).
int pickBoundaryPoints(ceilingData& data, const Export2D* table, bool withEnter);
// Selected objects chained into one closed curve: 0 the selection was made
// (string 330 when it is not one closed curve or is refused), 1 the
// selection failed or was cancelled.
int pickClosedBoundary(ceilingData& data, const Export2D* table);
// Reference curves into the blocks of the scene from -1000 down, ten each,
// by points (one open polyline) or from selected objects (one a curve).
void addReferenceCurves(ceilingData& data, previewScene& scene, const Export2D* table, bool fromPoints);
// The origin; the X axis by a second point only while no row is laid.
void pickOriginAndDirection(ceilingData& data, const Export2D* table);
// Objects selected into the selection buffer (copied, the drawing keeps
// them); the prompt a string id below 65536, else a text. *result 1 or 0.
bool selectIntoBuffer(const Export2D* table, const char* prompt, WPARAM* result);
