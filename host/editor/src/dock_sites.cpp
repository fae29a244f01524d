// The frame's dock sites: rows of docked toolbars.
#include "gced/dock_sites.h"

#include <algorithm>

#include "platform/paths.h"

void CPane::ShowPane(BOOL show, BOOL, BOOL) { visible_ = show != FALSE; }

CMFCToolBar::CMFCToolBar(std::u16string name, std::u16string windowText) : name_(std::move(name)) {
  windowText_ = std::move(windowText);
}

void CDockingPanesRow::AddPane(CPane* pane, AFX_DOCK_METHOD, LPCVOID, BOOL addLast) {
  if (!pane) return;
  if (pane->row_) pane->row_->RemovePane(pane);
  if (addLast) panes_.push_back(pane);
  else panes_.insert(panes_.begin(), pane);
  pane->row_ = this;
}

void CDockingPanesRow::RemovePane(CPane* pane) {
  if (!pane || pane->row_ != this) return;
  std::erase(panes_, pane);
  pane->row_ = nullptr;
}

CDockingPanesRow* CDockSite::AddRow(CDockingPanesRow* before, int height) {
  auto row = std::make_unique<CDockingPanesRow>(this, height);
  CDockingPanesRow* made = row.get();
  auto at = std::find_if(rows_.begin(), rows_.end(), [&](const auto& r) { return r.get() == before; });
  rows_.insert(at == rows_.end() ? rows_.end() : at + 1, std::move(row));
  return made;
}

CMFCToolBar* CDockSite::addToolbar(std::u16string name, std::u16string windowText, int row, bool visible) {
  owned_.push_back(std::make_unique<CMFCToolBar>(std::move(name), std::move(windowText)));
  CMFCToolBar* toolbar = owned_.back().get();
  toolbar->ShowPane(visible, FALSE, FALSE);
  paneList_.push_back(toolbar);
  if (row >= 0) {
    while (int(rows_.size()) <= row) AddRow(nullptr, 26);
    rows_[row]->AddPane(toolbar, DM_STANDARD);
  }
  return toolbar;
}

std::vector<std::vector<std::u16string>> CDockSite::layout() const {
  std::vector<std::vector<std::u16string>> out;
  for (const auto& row : rows_) {
    if (row->panes().empty()) continue;
    out.emplace_back();
    for (CPane* pane : row->panes())
      if (auto* toolbar = dynamic_cast<CMFCToolBar*>(pane)) out.back().push_back(toolbar->name());
  }
  return out;
}

CDockSite* CDockingManager::FindDockSite(DWORD alignment, BOOL outer) {
  if (!outer) return nullptr;
  for (const auto& s : sites_)
    if (s->side() == alignment) return s.get();
  return nullptr;
}

CDockSite& CDockingManager::site(DWORD alignment) {
  if (CDockSite* s = FindDockSite(alignment, TRUE)) return *s;
  sites_.push_back(std::make_unique<CDockSite>(alignment));
  return *sites_.back();
}

void CDockingManager::removeSite(DWORD alignment) {
  std::erase_if(sites_, [&](const auto& s) { return s->side() == alignment; });
}

void CDockingManager::reset() { sites_.clear(); }

CMFCToolBar* CMDIFrameWndEx::findToolbar(std::u16string_view name) {
  for (DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM})
    if (CDockSite* s = docking_.FindDockSite(side, TRUE))
      for (CPane* pane : s->GetPaneList())
        if (auto* toolbar = dynamic_cast<CMFCToolBar*>(pane))
          if (vl::platform::sameFileName(toolbar->name(), name)) return toolbar;
  return nullptr;
}

namespace {
bool g_hasFrame = true;
}

CMDIFrameWndEx* icedGetIcadFrame() {
  static CMDIFrameWndEx frame;
  return g_hasFrame ? &frame : nullptr;
}

void vl::editor::setHasFrame(bool has) { g_hasFrame = has; }
