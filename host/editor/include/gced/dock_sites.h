// The host's main frame and its dock sites, under the names of the frame
// library: a frame with a docking manager, one outer dock site per side,
// rows of docked panes in each, toolbars as panes. Nothing is drawn; the
// model keeps which toolbar is docked in which row and whether it shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/afx/cstring.h"
#include "platform/win_types.h"

constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;

enum AFX_DOCK_METHOD { DM_UNKNOWN, DM_MOUSE, DM_DBL_CLICK, DM_SHOW, DM_RECT, DM_STANDARD };

class CDockingPanesRow;
class CDockSite;

class CPane {
 public:
  virtual ~CPane() = default;
  // The docking row the pane is in, or null.
  CDockingPanesRow* GetPaneRow() const { return row_; }
  BOOL IsVisible() const { return visible_; }
  void ShowPane(BOOL show, BOOL delay, BOOL activate);
  void GetWindowText(CStringW& text) const { text = CStringW(windowText_.c_str()); }

 protected:
  friend class CDockingPanesRow;
  std::u16string windowText_;
  CDockingPanesRow* row_ = nullptr;
  bool visible_ = true;
};

class CMFCToolBar : public CPane {
 public:
  CMFCToolBar(std::u16string name, std::u16string windowText);
  // The toolbar's own name (which may differ from its window text).
  CStringW GetToolbarName() const { return CStringW(name_.c_str()); }
  const std::u16string& name() const { return name_; }

 private:
  std::u16string name_;
};

class CDockingPanesRow {
 public:
  explicit CDockingPanesRow(CDockSite* site, int height) : site_(site), height_(height) {}
  int GetRowHeight() const { return height_; }
  // Appends the pane (taking it out of any row it is in first).
  void AddPane(CPane* pane, AFX_DOCK_METHOD method, LPCVOID rect = nullptr, BOOL addLast = TRUE);
  void RemovePane(CPane* pane);
  const std::vector<CPane*>& panes() const { return panes_; }
  CDockSite* site() const { return site_; }

 private:
  CDockSite* site_;
  int height_;
  std::vector<CPane*> panes_;
};

class CDockSite {
 public:
  explicit CDockSite(DWORD side) : side_(side) {}
  DWORD side() const { return side_; }
  // Every pane docked at this site, in the order they came.
  const std::vector<CPane*>& GetPaneList() const { return paneList_; }
  // A new empty row of that height after `before` (null: at the end).
  CDockingPanesRow* AddRow(CDockingPanesRow* before, int height);
  const std::vector<std::unique_ptr<CDockingPanesRow>>& rows() const { return rows_; }

  // The host's own: a toolbar made at this site, in row `row` (a new row
  // at the end for a row past the last; -1 for none).
  CMFCToolBar* addToolbar(std::u16string name, std::u16string windowText, int row, bool visible = true);
  // The names of the toolbars in each non-empty row.
  std::vector<std::vector<std::u16string>> layout() const;

 private:
  DWORD side_;
  std::vector<CPane*> paneList_;
  std::vector<std::unique_ptr<CDockingPanesRow>> rows_;
  std::vector<std::unique_ptr<CMFCToolBar>> owned_;
};

class CDockingManager {
 public:
  // The dock site of one side (CBRS_ALIGN_*); the model keeps only outer
  // sites. Null for another alignment or a side the host does not have.
  CDockSite* FindDockSite(DWORD alignment, BOOL outer);
  // The host's own.
  CDockSite& site(DWORD alignment);
  void removeSite(DWORD alignment);
  void reset();

 private:
  std::vector<std::unique_ptr<CDockSite>> sites_;
};

class CMDIFrameWndEx {
 public:
  CDockingManager* GetDockingManager() { return &docking_; }
  // Toolbars of every site with that name (without case), for the host's
  // show and hide commands.
  CMFCToolBar* findToolbar(std::u16string_view name);

 private:
  CDockingManager docking_;
};

// The host's main frame; null when the host has none (see setHasFrame).
CMDIFrameWndEx* icedGetIcadFrame();

namespace vl::editor {
// The frame exists by default; tests switch it off.
void setHasFrame(bool has);
}  // namespace vl::editor
