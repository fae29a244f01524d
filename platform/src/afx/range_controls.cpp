// Sliders, spin buttons, progress bars, tool tips and image lists.
#include <algorithm>

#include "platform/afx/controls.h"
#include "window_record.h"

using vl::platform::ControlKind;
using namespace vl::afx;

namespace {

int clampTo(const WindowRecord& control, int position) {
  int low = std::min(control.minimum, control.maximum), high = std::max(control.minimum, control.maximum);
  return std::clamp(position, low, high);
}

}  // namespace

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(ControlKind::slider, u"", style, rect, parent, id);
}
void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) {
  WindowRecord* own = record();
  if (!own) return;
  own->minimum = minimum;
  own->maximum = maximum;
  own->position = clampTo(*own, own->position);
  if (redraw) invalidate(*own, nullptr, true);
}
void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw) { SetRange(minimum, GetRangeMax(), redraw); }
void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw) { SetRange(GetRangeMin(), maximum, redraw); }
int CSliderCtrl::GetRangeMin() const {
  WindowRecord* own = record();
  return own ? own->minimum : 0;
}
int CSliderCtrl::GetRangeMax() const {
  WindowRecord* own = record();
  return own ? own->maximum : 0;
}
void CSliderCtrl::SetPos(int position) {
  if (WindowRecord* own = record()) own->position = clampTo(*own, position);
}
int CSliderCtrl::GetPos() const {
  WindowRecord* own = record();
  return own ? own->position : 0;
}

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CreateControl(ControlKind::spin, u"", style, rect, parent, id)) return FALSE;
  record()->minimum = 100;  // the home system's default range runs backwards
  record()->maximum = 0;
  return TRUE;
}
void CSpinButtonCtrl::SetRange32(int lower, int upper) {
  WindowRecord* own = record();
  if (!own) return;
  own->minimum = lower;
  own->maximum = upper;
  own->position = clampTo(*own, own->position);
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  WindowRecord* own = record();
  lower = own ? own->minimum : 0;
  upper = own ? own->maximum : 0;
}
int CSpinButtonCtrl::SetPos(int position) {
  WindowRecord* own = record();
  if (!own) return 0;
  int previous = own->position;
  own->position = clampTo(*own, position);
  if (CWnd* buddy = CWnd::FromHandle(own->buddy)) {
    CStringA text;
    text.Format("%d", own->position);
    buddy->SetWindowText(text);
  }
  return previous;
}
int CSpinButtonCtrl::GetPos() const {
  WindowRecord* own = record();
  return own ? own->position : 0;
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  WindowRecord* own = record();
  if (!own) return nullptr;
  CWnd* previous = CWnd::FromHandle(own->buddy);
  own->buddy = buddy ? buddy->m_hWnd : nullptr;
  return previous;
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
  WindowRecord* own = record();
  return own ? CWnd::FromHandle(own->buddy) : nullptr;
}

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(ControlKind::progress, u"", style, rect, parent, id);
}
void CProgressCtrl::SetRange32(int lower, int upper) {
  WindowRecord* own = record();
  if (!own) return;
  own->minimum = lower;
  own->maximum = upper;
  own->position = clampTo(*own, own->position);
}
void CProgressCtrl::GetRange(int& lower, int& upper) const {
  WindowRecord* own = record();
  lower = own ? own->minimum : 0;
  upper = own ? own->maximum : 0;
}
int CProgressCtrl::SetPos(int position) {
  WindowRecord* own = record();
  if (!own) return 0;
  int previous = own->position;
  own->position = clampTo(*own, position);
  invalidate(*own, nullptr, true);
  return previous;
}
int CProgressCtrl::GetPos() const {
  WindowRecord* own = record();
  return own ? own->position : 0;
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  return CreateControl(ControlKind::custom, u"", style, RECT{}, parent, 0);
}
BOOL CToolTipCtrl::AddTool(CWnd* tool, TextArg text) {
  WindowRecord* own = record();
  if (!own || !tool) return FALSE;
  own->tools[tool->m_hWnd] = text.wide();
  return TRUE;
}
BOOL CToolTipCtrl::AddTool(CWnd* tool, UINT textId) {
  std::u16string text;
  loadString(textId, text);
  return AddTool(tool, TextArg(std::move(text)));
}
void CToolTipCtrl::UpdateTipText(TextArg text, CWnd* tool) {
  WindowRecord* own = record();
  if (own && tool && own->tools.count(tool->m_hWnd)) own->tools[tool->m_hWnd] = text.wide();
}
void CToolTipCtrl::DelTool(CWnd* tool) {
  WindowRecord* own = record();
  if (own && tool) own->tools.erase(tool->m_hWnd);
}
void CToolTipCtrl::Activate(BOOL activate) {
  if (WindowRecord* own = record()) own->active = activate != FALSE;
}
int CToolTipCtrl::GetToolCount() const {
  WindowRecord* own = record();
  return own ? int(own->tools.size()) : 0;
}
std::u16string CToolTipCtrl::toolTextW(CWnd* tool) const {
  WindowRecord* own = record();
  if (!own || !tool) return {};
  auto found = own->tools.find(tool->m_hWnd);
  return found == own->tools.end() ? std::u16string() : found->second;
}

