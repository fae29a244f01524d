#include "dispatch/toolbars/toolbars.h"

#include "dispatch/config/config_access.h"
#include "dispatch/menus/menu_hooks.h"
#include "gced/dock_sites.h"
#include "gced/gced.h"
#include "gced/icad_internal.h"
#include "platform/afx/cfile.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "report/assert_report.h"

namespace {

constexpr DWORD kSideTop = 8192;
constexpr DWORD kSideLeft = 4096;
constexpr DWORD kSideRight = 16384;

std::function<std::vector<std::u16string>(toolbarSide)>& rowSource() {
  static std::function<std::vector<std::u16string>(toolbarSide)> source;
  return source;
}

std::vector<std::u16string> configuredRows(toolbarSide side) {
  if (rowSource()) return rowSource()(side);
  CStringArrayW rows;
  try {
    if (side == toolbarSide::Top) cfgTopRows(rows);
    else if (side == toolbarSide::Right) cfgRightRows(rows);
    else cfgLeftRows(rows);
  } catch (CFileException* e) {
    e->Delete();
    return {};
  }
  std::vector<std::u16string> out;
  for (INT_PTR i = 0; i < rows.GetSize(); ++i) out.emplace_back(rows[i].view());
  return out;
}

void report(int line) {
  assertFailed(u"acaddep", line, u"" __TIMESTAMP__, u"" __DATE__ " " __TIME__, u"VL_TOOLBAR");
}

bool isWord(const std::u16string& text, std::u16string_view word) {
  std::u16string_view t(text);
  if (!t.empty() && t[0] == u'_') t.remove_prefix(1);
  return vl::platform::sameFileName(t, word);
}

void showOrHide(const std::u16string& name, int id) {
  IIcadMainInternal* main = getMainInternalInterface(nullptr);
  IIcadIOManager* io = getIOManagerInterface(nullptr);
  if (!main || !io) return;
  try {
    main->setCommandArgument(name.c_str());
    io->executeInternalCommand(id, 0);
  } catch (...) {
    // The host failed for this name; the others go on.
  }
}

struct entry {
  std::u16string name;
  CMFCToolBar* toolbar = nullptr;
};
using row = std::vector<entry>;

// One side's rows: each configured text split at ',' into names.
std::vector<row> buildRows(toolbarSide side) {
  std::vector<row> rows;
  for (const std::u16string& text : configuredRows(side)) {
    row r;
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t comma = text.find(u',', start);
      if (comma == std::u16string::npos) comma = text.size();
      if (comma > start) r.push_back({text.substr(start, comma - start)});
      start = comma + 1;
    }
    if (!r.empty()) rows.push_back(std::move(r));
  }
  return rows;
}

bool nameMatches(const std::u16string& name, CMFCToolBar& toolbar) {
  CStringW text;
  toolbar.GetWindowText(text);
  return vl::platform::sameFileName(name, text.view()) ||
         vl::platform::sameFileName(name, toolbar.GetToolbarName().view());
}

// Moves the toolbar out of its docking row to the end of `target`; a
// toolbar in no docking row stays where it is.
void moveTo(CDockingPanesRow* target, CMFCToolBar* toolbar) {
  CDockingPanesRow* current = toolbar->GetPaneRow();
  if (!current) return;
  current->RemovePane(toolbar);
  target->AddPane(toolbar, DM_STANDARD, nullptr);
}

void arrangeSide(CDockingManager& docking, DWORD side, std::vector<row>& rows) {
  CDockSite* site = docking.FindDockSite(side, TRUE);
  if (!site) return;
  std::vector<CMFCToolBar*> placed;
  for (CPane* pane : site->GetPaneList()) {
    auto* toolbar = dynamic_cast<CMFCToolBar*>(pane);
    if (!toolbar) continue;
    for (row& r : rows)
      for (entry& e : r)
        if (nameMatches(e.name, *toolbar)) {
          e.toolbar = toolbar;
          placed.push_back(toolbar);
          break;
        }
  }
  for (row& r : rows) std::erase_if(r, [](const entry& e) { return !e.toolbar; });

  CDockingPanesRow* base = nullptr;
  for (row& r : rows) {
    if (r.empty()) continue;
    CDockingPanesRow* first = r[0].toolbar->GetPaneRow();
    if (!first) continue;
    CDockingPanesRow* target = base;
    if (!base) {
      base = target = first;
    } else {
      first->RemovePane(r[0].toolbar);
      target = site->AddRow(nullptr, base->GetRowHeight());
      target->AddPane(r[0].toolbar, DM_STANDARD, nullptr);
    }
    for (std::size_t i = 1; i < r.size(); ++i) moveTo(target, r[i].toolbar);
  }

  if (side != kSideTop) return;
  for (CPane* pane : site->GetPaneList()) {
    auto* toolbar = dynamic_cast<CMFCToolBar*>(pane);
    if (toolbar && toolbar->IsVisible() && std::find(placed.begin(), placed.end(), toolbar) == placed.end())
      toolbar->ShowPane(FALSE, FALSE, FALSE);
  }
}

}  // namespace

void setToolbarRowSource(std::function<std::vector<std::u16string>(toolbarSide)> source) {
  rowSource() = std::move(source);
}

int lispToolbar() {
  enum { hide, show, swap } mode = hide;
  for (const gds_resbuf* rb = gcedGetArgs(); rb; rb = rb->rbnext) {
    if (rb->restype != RTSTR || !rb->resval.rstring) {
      report(4508);
      continue;
    }
    std::u16string text = rb->resval.rstring;
    if (isWord(text, u"SHOW")) mode = show;
    else if (isWord(text, u"HIDE")) mode = hide;
    else if (isWord(text, u"SWAP")) mode = swap;
    else if (mode == swap) report(4499);
    else showOrHide(text, mode == show ? 4077 : 4078);
  }
  gcedRetVoid();
  return RTNORM;
}

void cmdToolbarPos() {
  SetEnvironmentVariableW(u"VL_PROFILE_FIRST", u"2");
  if (!isToolbarProfile()) return;
  std::vector<row> top = buildRows(toolbarSide::Top);
  std::vector<row> right = buildRows(toolbarSide::Right);
  std::vector<row> left = buildRows(toolbarSide::Left);
  CMDIFrameWndEx* frame = icedGetIcadFrame();
  if (!frame) return;
  // The frame library's switch that the home build turns off while
  // re-docking has no counterpart in the host's dock sites.
  CDockingManager& docking = *frame->GetDockingManager();
  arrangeSide(docking, kSideTop, top);
  arrangeSide(docking, kSideLeft, left);
  arrangeSide(docking, kSideRight, right);
  for (const std::vector<row>* side : {&top, &right, &left})
    for (const row& r : *side)
      for (const entry& e : r) showOrHide(e.name, 4077);
}
