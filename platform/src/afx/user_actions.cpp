// The user's actions on controls, with the notifications they send.
#include <algorithm>
#include <chrono>

#include "platform/afx/controls.h"
#include "platform/afx/dialog.h"
#include "platform/afx/dialog_driver.h"
#include "platform/afx/input_state.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "../window_system.h"
#include "window_record.h"

using vl::platform::ControlKind;

namespace vl::afx {

namespace {

constexpr UINT kMaxText = 1024;

// Reasons are UTF-8, as the logs that show them.
std::string toNarrowUtf8(std::u16string_view text) { return vl::text::toUtf8(text); }

// The control in the dialog, else below its visible children, depth first
// in their order: a sheet's active page, a control made inside a group or a
// container window of the dialog (not a dialog it owns).
WindowRecord* findControl(HWND dialog, int id) {
  if (WindowRecord* direct = findChild(dialog, id); direct && !direct->isDialog) return direct;
  WindowRecord* owner = findWindow(dialog);
  if (!owner) return nullptr;
  std::vector<HWND> children = owner->children;
  for (HWND child : children) {
    WindowRecord* inner = findWindow(child);
    // A dialog it merely owns is a window of its own.
    if (inner && inner->visible && !inner->children.empty() && (!inner->isDialog || inner->childDialog))
      if (WindowRecord* found = findControl(child, id)) return found;
  }
  return nullptr;
}

bool fail(std::string& error, const std::string& why, int id) {
  error = why + " (control " + std::to_string(id) + ")";
  return false;
}

CWnd& objectOf(WindowRecord& control) { return *CWnd::FromHandle(control.handle); }

void focus(WindowRecord& control) { setFocusWindow(control.handle); }

// The user leaves the control (its kill-focus notification follows).
void leaveFocus(WindowRecord& control) {
  if (focusWindow() == control.handle) setFocusWindow(nullptr);
}

bool isButton(const WindowRecord& control) {
  return control.kind == ControlKind::button || control.kind == ControlKind::checkBox ||
         control.kind == ControlKind::threeState || control.kind == ControlKind::radio;
}

// A radio button and the radio buttons of its group (template order, up to
// a WS_GROUP button or a control of another kind).
std::vector<WindowRecord*> radioGroup(WindowRecord& button) {
  WindowRecord* dialog = findWindow(button.parent);
  std::vector<WindowRecord*> group;
  for (HWND child : dialog->children) {
    WindowRecord* control = findWindow(child);
    bool starts = control->kind != ControlKind::radio || (control->style & WS_GROUP);
    if (starts) {
      if (std::find(group.begin(), group.end(), &button) != group.end()) break;
      group.clear();
    }
    if (control->kind == ControlKind::radio) group.push_back(control);
  }
  return group;
}

void clickButton(WindowRecord& button) {
  focus(button);
  switch (button.kind) {
    case ControlKind::checkBox: button.check = button.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; break;
    case ControlKind::threeState: button.check = (button.check + 1) % 3; break;
    case ControlKind::radio:
      // The buttons whose check changes repaint.
      for (WindowRecord* other : radioGroup(button)) {
        int check = other == &button ? BST_CHECKED : BST_UNCHECKED;
        if (other->check == check) continue;
        other->check = check;
        invalidate(*other, nullptr, true, false);
      }
      break;
    default: break;
  }
  sendCommand(button, BN_CLICKED);
}

void typeText(WindowRecord& control, std::u16string text) {
  focus(control);
  if (control.limit > 0 && text.size() > std::size_t(control.limit)) text.resize(std::size_t(control.limit));
  control.text = std::move(text);
  control.selectionStart = control.selectionEnd = int(control.text.size());
  if (control.kind == ControlKind::edit) {
    sendCommand(control, EN_UPDATE);
    sendCommand(control, EN_CHANGE);
  } else {
    control.selection = -1;
    sendCommand(control, CBN_EDITUPDATE);
    sendCommand(control, CBN_EDITCHANGE);
  }
  leaveFocus(control);
}

// A user's click on a list view row: the row becomes the only selected one
// and the focused one.
void clickRow(WindowRecord& list, int row, int column = 0, bool notify = true) {
  focus(list);
  CListCtrl& view = static_cast<CListCtrl&>(kindWrapper(list));
  for (int other = 0; other < view.GetItemCount(); ++other)
    if (other != row && view.GetItemState(other, LVIS_SELECTED)) view.SetItemState(other, 0, LVIS_SELECTED);
  view.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  if (!notify) return;
  NMITEMACTIVATE click{};
  click.iItem = row;
  click.iSubItem = column;
  click.lParam = LPARAM(view.GetItemData(row));
  sendNotify(list, NM_CLICK, click.hdr);
}

bool selectTreeItem(WindowRecord& tree, HTREEITEM item) {
  focus(tree);
  CTreeCtrl& view = static_cast<CTreeCtrl&>(kindWrapper(tree));
  return view.SelectItem(item) != FALSE;
}

bool selectEntry(WindowRecord& control, int index, std::string& error) {
  int count = control.kind == ControlKind::listView ? int(control.rows.size()) : int(control.entries.size());
  if (control.kind == ControlKind::treeView) return fail(error, "a tree item is chosen by path", control.id);
  if (index < 0 || index >= count) return fail(error, "no entry " + std::to_string(index), control.id);
  switch (control.kind) {
    case ControlKind::comboBox:
      focus(control);
      control.selection = index;
      control.text = control.entries[std::size_t(index)].text;
      sendCommand(control, CBN_SELENDOK);
      sendCommand(control, CBN_SELCHANGE);
      return true;
    case ControlKind::listBox:
    case ControlKind::checkListBox:
      focus(control);
      if (control.multipleSelection()) control.entries[std::size_t(index)].selected ^= true;
      else control.selection = index;
      sendCommand(control, LBN_SELCHANGE);
      return true;
    case ControlKind::tab: {
      if (control.selection == index) return true;
      NMHDR header{};
      if (sendNotify(control, TCN_SELCHANGING, header)) return true;  // refused
      control.selection = index;
      sendNotify(control, TCN_SELCHANGE, header);
      return true;
    }
    case ControlKind::listView:
      clickRow(control, index);
      return true;
    default:
      return fail(error, "not a list", control.id);
  }
}

int entryWithText(const WindowRecord& control, const std::u16string& text) {
  if (control.kind == ControlKind::listView) {
    for (std::size_t row = 0; row < control.rows.size(); ++row)
      if (!control.rows[row].texts.empty() && control.rows[row].texts[0] == text) return int(row);
    return -1;
  }
  for (std::size_t i = 0; i < control.entries.size(); ++i)
    if (control.entries[i].text == text) return int(i);
  return -1;
}

bool checkItem(WindowRecord& control, const DialogAction& action, std::string& error) {
  if (control.kind == ControlKind::checkListBox) {
    if (action.item < 0 || action.item >= int(control.entries.size()))
      return fail(error, "no entry " + std::to_string(action.item), control.id);
    if (!control.entries[std::size_t(action.item)].enabled) return fail(error, "entry disabled", control.id);
    control.entries[std::size_t(action.item)].check = action.value;
    sendCommand(control, CLBN_CHKCHANGE);
    return true;
  }
  if (control.kind == ControlKind::listView) {
    if (action.item < 0 || action.item >= int(control.rows.size()))
      return fail(error, "no row " + std::to_string(action.item), control.id);
    static_cast<CListCtrl&>(kindWrapper(control)).SetCheck(action.item, action.value != 0);
    return true;
  }
  if (!isButton(control) || control.kind == ControlKind::button) return fail(error, "not a check box", control.id);
  if (control.kind == ControlKind::radio && action.value == BST_UNCHECKED)
    return fail(error, "a radio button is cleared by checking another", control.id);
  if (control.check != action.value) {
    if (control.kind == ControlKind::radio) {
      clickButton(control);
    } else {
      focus(control);
      control.check = action.value;
      sendCommand(control, BN_CLICKED);
    }
  }
  return true;
}

bool expandItem(WindowRecord& tree, HTREEITEM item, bool expand) {
  CTreeCtrl& view = static_cast<CTreeCtrl&>(kindWrapper(tree));
  bool expanded = view.GetItemState(item, TVIS_EXPANDED) != 0;
  if (expanded == expand) return true;
  NMTREEVIEW change{};
  change.action = expand ? TVE_EXPAND : TVE_COLLAPSE;
  change.itemNew.hItem = item;
  change.itemNew.state = view.GetItemState(item, ~0u);
  change.itemNew.lParam = LPARAM(view.GetItemData(item));
  change.itemNew.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  LRESULT refused = 0;
  if (sendNotifyBothForms(tree, TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDINGA, change.hdr, &refused) && refused)
    return true;
  // The user's expansion was told above; the code form must not tell it
  // again.
  view.SetItemState(item, TVIS_EXPANDEDONCE, TVIS_EXPANDEDONCE);
  view.Expand(item, expand ? TVE_EXPAND : TVE_COLLAPSE);
  sendNotifyBothForms(tree, TVN_ITEMEXPANDEDW, TVN_ITEMEXPANDEDA, change.hdr, nullptr);
  return true;
}

bool setPosition(WindowRecord& control, int position, std::string& error) {
  int low = std::min(control.minimum, control.maximum), high = std::max(control.minimum, control.maximum);
  position = std::clamp(position, low, high);
  CWnd* parent = CWnd::FromHandle(control.parent);
  if (control.kind == ControlKind::slider) {
    control.position = position;
    LPARAM from = reinterpret_cast<LPARAM>(control.handle);
    bool vertical = (control.style & 0x0002) != 0;  // TBS_VERT
    UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    parent->SendMessage(message, MAKEWPARAM(TB_THUMBPOSITION, WORD(position)), from);
    parent->SendMessage(message, MAKEWPARAM(TB_ENDTRACK, 0), from);
    return true;
  }
  if (control.kind == ControlKind::spin) {
    NMUPDOWN change{};
    change.iPos = control.position;
    change.iDelta = position - control.position;
    if (sendNotify(control, UDN_DELTAPOS, change.hdr)) return true;  // refused
    static_cast<CSpinButtonCtrl&>(kindWrapper(control)).SetPos(position);
    parent->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, WORD(control.position)),
                        reinterpret_cast<LPARAM>(control.handle));
    return true;
  }
  return fail(error, "not a slider or spin button", control.id);
}

// PreTranslateMessage of the window, then of its parents up to the
// top-level dialog (through child dialogs such as a sheet's page); true
// when one of them took the message.
bool preTranslated(CWnd& window, MSG& msg) {
  for (CWnd* at = &window; at; at = at->GetParent()) {
    if (at->PreTranslateMessage(&msg)) return true;
    WindowRecord* own = at->record();
    if (own && own->isDialog && !own->childDialog) break;
  }
  return false;
}

// The mouse buttons held between a "down" and its "up" (MK_ flags).
thread_local WPARAM t_buttonsHeld = 0;

bool mouseAction(WindowRecord& control, const DialogAction& action, std::string& error) {
  struct Step {
    UINT message;
    WPARAM press;    // the button going down with this message
    WPARAM release;  // the button going up with it
  };
  std::vector<Step> steps;
  const std::u16string& how = action.text;
  auto clicks = [&](UINT down, UINT up, UINT dbl, WPARAM button, bool twice) {
    steps = {{down, button, 0}, {up, 0, button}};
    if (twice) steps.insert(steps.end(), {{dbl, button, 0}, {up, 0, button}});
  };
  if (how.empty() || how == u"click") clicks(WM_LBUTTONDOWN, WM_LBUTTONUP, 0, MK_LBUTTON, false);
  else if (how == u"dblclick") clicks(WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON, true);
  else if (how == u"right") clicks(WM_RBUTTONDOWN, WM_RBUTTONUP, 0, MK_RBUTTON, false);
  else if (how == u"rdblclick") clicks(WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON, true);
  else if (how == u"middle") clicks(WM_MBUTTONDOWN, WM_MBUTTONUP, 0, MK_MBUTTON, false);
  else if (how == u"mdblclick") clicks(WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON, true);
  else if (how == u"down") steps = {{WM_LBUTTONDOWN, MK_LBUTTON, 0}};
  else if (how == u"up") steps = {{WM_LBUTTONUP, 0, MK_LBUTTON}};
  else if (how == u"rdown") steps = {{WM_RBUTTONDOWN, MK_RBUTTON, 0}};
  else if (how == u"rup") steps = {{WM_RBUTTONUP, 0, MK_RBUTTON}};
  else if (how == u"mdown") steps = {{WM_MBUTTONDOWN, MK_MBUTTON, 0}};
  else if (how == u"mup") steps = {{WM_MBUTTONUP, 0, MK_MBUTTON}};
  else if (how == u"move") steps = {{WM_MOUSEMOVE, 0, 0}};
  else if (how == u"drag") steps = {{WM_MOUSEMOVE, MK_LBUTTON, 0}};
  else if (how == u"rdrag") steps = {{WM_MOUSEMOVE, MK_RBUTTON, 0}};
  else if (how == u"mdrag") steps = {{WM_MOUSEMOVE, MK_MBUTTON, 0}};
  else if (how == u"wheel") steps = {{WM_MOUSEWHEEL, 0, 0}};
  else return fail(error, "unknown mouse action " + toNarrowUtf8(how), control.id);
  WPARAM modifiers = WPARAM(action.keys) & (MK_CONTROL | MK_SHIFT);
  setKeyHeld(VK_CONTROL, (modifiers & MK_CONTROL) != 0);
  setKeyHeld(VK_SHIFT, (modifiers & MK_SHIFT) != 0);
  SetCursorPos(action.x, action.y);
  LPARAM at = LPARAM(MAKELONG(WORD(short(action.x)), WORD(short(action.y))));
  HWND window = control.handle;
  auto holdButtons = [](WPARAM buttons) {
    setKeyHeld(VK_LBUTTON, (buttons & MK_LBUTTON) != 0);
    setKeyHeld(VK_RBUTTON, (buttons & MK_RBUTTON) != 0);
    setKeyHeld(VK_MBUTTON, (buttons & MK_MBUTTON) != 0);
  };
  for (const Step& step : steps) {
    // A drag holds its button only while it moves.
    if (step.message != WM_MOUSEMOVE) t_buttonsHeld = (t_buttonsHeld | step.press) & ~step.release;
    WPARAM buttons = t_buttonsHeld | (step.message == WM_MOUSEMOVE ? step.press : 0);
    holdButtons(buttons);
    WPARAM keys = modifiers | buttons;
    if (step.message == WM_MOUSEWHEEL) {
      CWnd* target = CWnd::FromHandle(window);
      if (!target) break;
      target->SendMessage(step.message, MAKEWPARAM(WORD(keys), WORD(short(action.delta))), at);
      continue;
    }
    // The window holding the capture gets the mouse, as at home; like every
    // message from the queue it passes PreTranslateMessage of the window and
    // its parents up to the top-level dialog first, which may take it.
    CWnd* target = CWnd::GetCapture();
    if (!target) target = CWnd::FromHandle(window);
    if (!target) break;
    MSG queued{target->m_hWnd, step.message, keys, at, GetTickCount(), POINT{action.x, action.y}};
    if (preTranslated(*target, queued)) continue;
    target->SendMessage(step.message, keys, at);
  }
  setKeyHeld(VK_CONTROL, false);
  setKeyHeld(VK_SHIFT, false);
  holdButtons(t_buttonsHeld);
  return true;
}

const char* kindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::button: return "button";
    case ControlKind::checkBox: return "checkbox";
    case ControlKind::threeState: return "threestate";
    case ControlKind::radio: return "radio";
    case ControlKind::groupBox: return "group";
    case ControlKind::edit: return "edit";
    case ControlKind::staticText: return "static";
    case ControlKind::comboBox: return "combo";
    case ControlKind::listBox: return "listbox";
    case ControlKind::checkListBox: return "checklist";
    case ControlKind::listView: return "listview";
    case ControlKind::treeView: return "tree";
    case ControlKind::tab: return "tab";
    case ControlKind::slider: return "slider";
    case ControlKind::spin: return "spin";
    case ControlKind::progress: return "progress";
    case ControlKind::custom: break;
  }
  return "custom";
}

std::string quoted(std::u16string_view text) {
  std::string out = "\"";
  for (char c : toNarrowUtf8(text)) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out + "\"";
}

// The row a list view has selected first, -1 for none.
int selectedRow(WindowRecord& control) {
  for (std::size_t row = 0; row < control.rows.size(); ++row)
    if (control.rows[row].state & LVIS_SELECTED) return int(row);
  return -1;
}

int selectionOf(WindowRecord& control) {
  switch (control.kind) {
    case ControlKind::listView: return selectedRow(control);
    case ControlKind::comboBox:
    case ControlKind::listBox:
    case ControlKind::checkListBox:
    case ControlKind::tab: return control.selection;
    default: return -1;
  }
}

std::u16string selectedText(WindowRecord& control) {
  int index = selectionOf(control);
  if (index < 0) return {};
  if (control.kind == ControlKind::listView) return displayedItemText(objectOf(control), index, 0);
  return std::size_t(index) < control.entries.size() ? control.entries[std::size_t(index)].text : std::u16string();
}

std::string describeControl(WindowRecord& control) {
  std::string line = std::to_string(control.id) + " " + kindName(control.kind);
  bool list = control.kind == ControlKind::comboBox || control.kind == ControlKind::listBox ||
              control.kind == ControlKind::checkListBox || control.kind == ControlKind::tab ||
              control.kind == ControlKind::listView;
  if (control.kind == ControlKind::listView || control.kind == ControlKind::tab) {
    if (control.kind == ControlKind::tab) line += " " + quoted(selectedText(control));
  } else if (control.kind != ControlKind::treeView) {
    line += " " + quoted(control.text);
  }
  if (isButton(control) && control.kind != ControlKind::button)
    line += control.check == BST_CHECKED ? " checked" : control.check == BST_INDETERMINATE ? " mixed" : "";
  if (list) {
    std::size_t count = control.kind == ControlKind::listView ? control.rows.size() : control.entries.size();
    line += " entries " + std::to_string(count);
    int selected = selectionOf(control);
    if (selected >= 0) line += " selected #" + std::to_string(selected);
  }
  if (control.kind == ControlKind::treeView) {
    line += " items " + std::to_string(control.tree.size());
    if (control.treeSelection) line += " selected " + quoted(displayedTreeText(objectOf(control), control.treeSelection));
  }
  if (control.kind == ControlKind::slider || control.kind == ControlKind::spin || control.kind == ControlKind::progress)
    line += " position " + std::to_string(control.position);
  if (!control.enabled) line += " disabled";
  if (!control.visible) line += " hidden";
  return line;
}

void snapshotOf(HWND window, std::vector<std::string>& lines) {
  WindowRecord* owner = findWindow(window);
  if (!owner) return;
  std::vector<HWND> children = owner->children;
  for (HWND child : children) {
    WindowRecord* control = findWindow(child);
    if (!control) continue;
    if (!control->isDialog) lines.push_back(describeControl(*control));
    if (control->visible && !control->children.empty() && (!control->isDialog || control->childDialog))
      snapshotOf(child, lines);
  }
}

bool expectState(WindowRecord& control, const DialogAction& action, std::string& error) {
  const std::u16string& what = action.property;
  auto mismatch = [&](const std::string& wanted, const std::string& found) {
    return fail(error, "expected " + toNarrowUtf8(what) + " " + wanted + ", found " + found, control.id);
  };
  if (what == u"enabled" || what == u"disabled") {
    bool wanted = what == u"enabled";
    return control.enabled == wanted ? true : mismatch("", control.enabled ? "enabled" : "disabled");
  }
  if (what == u"visible" || what == u"hidden") {
    bool wanted = what == u"visible";
    return control.visible == wanted ? true : mismatch("", control.visible ? "visible" : "hidden");
  }
  if (what == u"focused")
    return focusWindow() == control.handle ? true : mismatch("", "not focused");
  if (what == u"text") {
    std::u16string shown = control.kind == ControlKind::listBox || control.kind == ControlKind::checkListBox ||
                                   control.kind == ControlKind::listView || control.kind == ControlKind::tab
                               ? selectedText(control)
                               : control.text;
    return shown == action.text ? true : mismatch(quoted(action.text), quoted(shown));
  }
  if (what == u"count") {
    int count = control.kind == ControlKind::listView   ? int(control.rows.size())
                : control.kind == ControlKind::treeView ? int(control.tree.size())
                                                        : int(control.entries.size());
    return count == action.value ? true : mismatch(std::to_string(action.value), std::to_string(count));
  }
  auto stateName = [](int state) {
    return std::string(state == BST_CHECKED ? "on" : state == BST_INDETERMINATE ? "mixed" : "off");
  };
  if (what == u"check") {
    int state = control.check;
    if (action.item >= 0) {
      if (control.kind == ControlKind::checkListBox && std::size_t(action.item) < control.entries.size())
        state = control.entries[std::size_t(action.item)].check;
      else if (control.kind == ControlKind::listView && std::size_t(action.item) < control.rows.size())
        state = static_cast<CListCtrl&>(kindWrapper(control)).GetCheck(action.item) ? BST_CHECKED : BST_UNCHECKED;
      else
        return fail(error, "no entry " + std::to_string(action.item), control.id);
    } else if (!isButton(control) || control.kind == ControlKind::button) {
      return fail(error, "not a check box", control.id);
    }
    return state == action.value ? true : mismatch(stateName(action.value), stateName(state));
  }
  if (what == u"selected") {
    if (control.kind == ControlKind::treeView) {
      HTREEITEM wanted = action.item == 2 ? static_cast<CTreeCtrl&>(kindWrapper(control)).itemAtPath(action.text)
                                          : nullptr;
      if (action.item == 2 && !wanted) return fail(error, "no tree item " + toNarrowUtf8(action.text), control.id);
      if (action.item == 1) {
        std::u16string shown =
            control.treeSelection ? displayedTreeText(objectOf(control), control.treeSelection) : std::u16string();
        return shown == action.text ? true : mismatch(quoted(action.text), quoted(shown));
      }
      if (action.item != 2 && action.value >= 0) return fail(error, "a tree item is named by path", control.id);
      return control.treeSelection == wanted ? true : mismatch(action.item == 2 ? "path " + toNarrowUtf8(action.text) : "none",
                                                               control.treeSelection ? "another item" : "none");
    }
    if (action.item == 1) {
      std::u16string shown = selectedText(control);
      if (selectionOf(control) < 0) return mismatch(quoted(action.text), "none");
      return shown == action.text ? true : mismatch(quoted(action.text), quoted(shown));
    }
    int selected = selectionOf(control);
    auto name = [](int index) { return index < 0 ? std::string("none") : std::string("#").append(std::to_string(index)); };
    return selected == action.value ? true : mismatch(name(action.value), name(selected));
  }
  return fail(error, "unknown expectation " + toNarrowUtf8(what), control.id);
}

}  // namespace

void clickHeader(WindowRecord& list, int column, int button) {
  CWnd& view = objectOf(list);
  for (UINT code : {HDN_ITEMCLICKW, HDN_ITEMCLICKA}) {
    NMHEADERW click{};
    click.hdr = NMHDR{list.handle, 0, code};  // the header answers with the list's handle here
    click.iItem = column;
    click.iButton = button;
    LRESULT result = 0;
    if (view.OnNotify(0, reinterpret_cast<LPARAM>(&click), &result)) return;
  }
  NMLISTVIEW columnClick{};
  columnClick.iItem = -1;
  columnClick.iSubItem = column;
  sendNotify(list, LVN_COLUMNCLICK, columnClick.hdr);
}

void listMouseMove(WindowRecord& control, UINT message, WPARAM keys, POINT point) {
  if (message == WM_LBUTTONUP || !(keys & MK_LBUTTON)) {
    control.pressedRow = -1;
    control.pressedItem = nullptr;
    return;
  }
  if (control.kind == ControlKind::listView && control.pressedRow >= 0) {
    NMLISTVIEW drag{};
    drag.iItem = control.pressedRow;
    drag.ptAction = point;
    if (std::size_t(drag.iItem) < control.rows.size()) drag.lParam = control.rows[std::size_t(drag.iItem)].data;
    control.pressedRow = -1;
    sendNotify(control, LVN_BEGINDRAG, drag.hdr);
  } else if (control.kind == ControlKind::treeView && control.pressedItem) {
    CTreeCtrl& view = static_cast<CTreeCtrl&>(kindWrapper(control));
    NMTREEVIEW drag{};
    drag.action = 0;
    drag.itemNew.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    drag.itemNew.hItem = control.pressedItem;
    drag.itemNew.state = view.GetItemState(control.pressedItem, ~0u);
    drag.itemNew.lParam = LPARAM(view.GetItemData(control.pressedItem));
    drag.ptDrag = point;
    control.pressedItem = nullptr;
    sendNotifyBothForms(control, TVN_BEGINDRAGW, TVN_BEGINDRAGA, drag.hdr, nullptr);
  }
}

// A list view or tree whose parent left NM_RCLICK to it asks for its
// context menu at the point (screen coordinates are client coordinates),
// as at home; unhandled, the request goes on to the parent.
void askContextMenu(HWND window, POINT point) {
  if (CWnd* control = CWnd::FromHandle(window))
    control->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                         LPARAM(MAKELONG(WORD(short(point.x)), WORD(short(point.y)))));
}

void listMouse(WindowRecord& control, UINT message, POINT point) {
  if (control.kind == ControlKind::listView) {
    CListCtrl& view = static_cast<CListCtrl&>(kindWrapper(control));
    if (message == WM_LBUTTONDOWN && point.y >= 0 && point.y < CListCtrl::kHeaderHeight && !control.columns.empty()) {
      int left = 0;
      for (std::size_t column = 0; column < control.columns.size(); ++column) {
        if (point.x >= left && point.x < left + control.columns[column].width) {
          clickHeader(control, int(column));
          break;
        }
        left += control.columns[column].width;
      }
      return;
    }
    LVHITTESTINFO hit{point, 0, -1, -1};
    int row = view.SubItemHitTest(&hit);
    control.pressedRow = message == WM_LBUTTONDOWN ? row : -1;
    // The button going down selects the row; the second press of a double
    // click sends NM_DBLCLK instead of NM_CLICK.
    // With Ctrl held a list that allows several rows toggles the row and
    // keeps the others, as at home.
    if (row >= 0 && message == WM_LBUTTONDOWN && (GetKeyState(VK_CONTROL) & 0x8000) &&
        !(control.style & LVS_SINGLESEL)) {
      focus(control);
      const bool selected = view.GetItemState(row, LVIS_SELECTED) != 0;
      view.SetItemState(row, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else if (row >= 0 && message == WM_LBUTTONDOWN) {
      clickRow(control, row, hit.iSubItem, false);
    } else {
      setFocusWindow(control.handle);
    }
    NMITEMACTIVATE click{};
    click.iItem = row;
    click.iSubItem = hit.iSubItem;
    click.ptAction = point;
    click.lParam = row >= 0 ? control.rows[std::size_t(row)].data : 0;
    HWND window = control.handle;
    LRESULT answer = sendNotify(
        control, message == WM_RBUTTONDOWN ? NM_RCLICK : message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK,
        click.hdr);
    if (message == WM_RBUTTONDOWN && answer == 0) askContextMenu(window, point);
    return;
  }
  CTreeCtrl& view = static_cast<CTreeCtrl&>(kindWrapper(control));
  HTREEITEM item = view.HitTest(CPoint(point));
  control.pressedItem = message == WM_LBUTTONDOWN ? item : nullptr;
  if (item && message == WM_LBUTTONDOWN) selectTreeItem(control, item);
  else setFocusWindow(control.handle);
  NMHDR header{};
  HWND window = control.handle;
  LRESULT answer = sendNotify(
      control, message == WM_RBUTTONDOWN ? NM_RCLICK : message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK, header);
  if (message == WM_RBUTTONDOWN && answer == 0) askContextMenu(window, point);
}

std::vector<std::string> snapshotControls(CWnd& dialog) {
  std::vector<std::string> lines;
  snapshotOf(dialog.m_hWnd, lines);
  return lines;
}

namespace {

bool applyActionHere(CWnd& dialog, const DialogAction& action, std::string& error) {
  if (action.kind == ActionKind::picture) {
    WindowRecord* target = action.control ? findControl(dialog.m_hWnd, action.control) : dialog.record();
    if (!target) return fail(error, "no such control", action.control);
    // What the user sees: everything that waits to be painted is painted
    // first, a picture that paints in several slices to its end.
    paintUntilSettled(1000);
    if (!writeWindowPicture(target->handle, action.text))
      return fail(error, "cannot write the picture " + toNarrowUtf8(action.text), action.control);
    dialogNote(dialog, "picture of " + std::string(action.control ? "control " + std::to_string(action.control) : "the dialog") +
                           " written to " + toNarrowUtf8(action.text));
    return true;
  }
  if (action.kind == ActionKind::wait) {
    // The user waits for what the program does in the background: until its
    // threads are idle and what they posted to this thread is delivered and
    // painted (handling it may start more work, which is waited for too).
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      pumpMessages();
      if (vl::platform::backgroundIdle() && !vl::platform::framework::peekPosted(nullptr, nullptr, 0, 0, false))
        return true;
      if (std::chrono::steady_clock::now() > limit)
        return fail(error, "the background work did not end within 60 s", action.control);
      vl::platform::waitForBackgroundIdle(5);
    }
  }
  if (action.kind == ActionKind::snapshot) {
    dialogNote(dialog, "snapshot of dialog \"" + toNarrowUtf8(dialog.windowTextW()) + "\":");
    for (const std::string& line : snapshotControls(dialog)) dialogNote(dialog, "  " + line);
    return true;
  }
  if (action.kind == ActionKind::call) {
    if (action.callback) action.callback(dialog);
    return true;
  }
  if (action.kind == ActionKind::close) {
    dialog.SendMessage(WM_CLOSE);
    return true;
  }
  if (action.kind == ActionKind::timer) {
    WindowRecord* target = action.control ? findControl(dialog.m_hWnd, action.control) : dialog.record();
    if (!target) return fail(error, "no such control", action.control);
    if (!target->timers.count(UINT_PTR(action.value)))
      return fail(error, "no timer " + std::to_string(action.value), action.control);
    CWnd::FromHandle(target->handle)->SendMessage(WM_TIMER, WPARAM(action.value), 0);
    return true;
  }
  if (action.kind == ActionKind::key && action.control == 0) {
    CWnd* target = CWnd::GetFocus();
    pressKey(target ? *target : dialog, UINT(action.value));
    return true;
  }
  WindowRecord* control = findControl(dialog.m_hWnd, action.control);
  if (!control) return fail(error, "no such control", action.control);
  if (action.kind == ActionKind::expect) return expectState(*control, action, error);
  if (!control->enabled || !control->visible) return fail(error, "the control is disabled or hidden", control->id);

  switch (action.kind) {
    case ActionKind::setText:
      if (control->kind == ControlKind::edit && !(control->style & ES_READONLY)) {
        typeText(*control, action.text);
        return true;
      }
      if (control->kind == ControlKind::comboBox && (control->style & 3) != CBS_DROPDOWNLIST) {
        typeText(*control, action.text);
        return true;
      }
      return fail(error, "not an editable text", control->id);
    case ActionKind::check:
      return checkItem(*control, action, error);
    case ActionKind::click:
      if (!isButton(*control)) return fail(error, "not a button", control->id);
      clickButton(*control);
      return true;
    case ActionKind::select:
      if (control->kind == ControlKind::treeView) {
        HTREEITEM item = static_cast<CTreeCtrl&>(kindWrapper(*control)).itemAtPath(action.text);
        if (!item) return fail(error, "no tree item " + toNarrowUtf8(action.text), control->id);
        selectTreeItem(*control, item);
        return true;
      }
      return selectEntry(*control, action.value, error);
    case ActionKind::selectText: {
      int index = entryWithText(*control, action.text);
      if (index < 0) return fail(error, "no entry \"" + toNarrowUtf8(action.text) + "\"", control->id);
      return selectEntry(*control, index, error);
    }
    case ActionKind::doubleClick: {
      if (control->kind == ControlKind::treeView) {
        HTREEITEM item = static_cast<CTreeCtrl&>(kindWrapper(*control)).itemAtPath(action.text);
        if (!item) return fail(error, "no tree item " + toNarrowUtf8(action.text), control->id);
        selectTreeItem(*control, item);
        NMHDR header{};
        sendNotify(*control, NM_DBLCLK, header);
        return true;
      }
      if (isButton(*control)) {
        clickButton(*control);
        sendCommand(*control, BN_DOUBLECLICKED);
        return true;
      }
      if (!selectEntry(*control, action.value, error)) return false;
      if (control->kind == ControlKind::listView) {
        NMITEMACTIVATE activate{};
        activate.iItem = action.value;
        activate.lParam = control->rows[std::size_t(action.value)].data;
        sendNotify(*control, NM_DBLCLK, activate.hdr);
      } else if (control->kind == ControlKind::comboBox) {
        sendCommand(*control, CBN_DBLCLK);
      } else {
        sendCommand(*control, LBN_DBLCLK);
      }
      return true;
    }
    case ActionKind::columnClick: {
      if (control->kind != ControlKind::listView) return fail(error, "not a list view", control->id);
      if (action.value < 0 || action.value >= int(control->columns.size()))
        return fail(error, "no column " + std::to_string(action.value), control->id);
      clickHeader(*control, action.value);
      return true;
    }
    case ActionKind::expand: {
      if (control->kind != ControlKind::treeView) return fail(error, "not a tree", control->id);
      HTREEITEM item = static_cast<CTreeCtrl&>(kindWrapper(*control)).itemAtPath(action.text);
      if (!item) return fail(error, "no tree item " + toNarrowUtf8(action.text), control->id);
      return expandItem(*control, item, action.value != 0);
    }
    case ActionKind::setPosition:
      return setPosition(*control, action.value, error);
    case ActionKind::mouse:
      return mouseAction(*control, action, error);
    case ActionKind::key:
      focus(*control);
      pressKey(objectOf(*control), UINT(action.value));
      return true;
    default:
      return fail(error, "unknown action", control->id);
  }
}

}  // namespace

bool applyAction(CWnd& dialog, const DialogAction& action, std::string& error) {
  if (applyActionHere(dialog, action, error)) return true;
  if (!action.origin.empty()) error = action.origin + ": " + error;
  return false;
}

std::u16string displayedItemText(CWnd& listView, int row, int column) {
  WindowRecord* list = listView.record();
  if (!list) return {};
  bool callback = false;
  std::u16string stored;
  LPARAM data = 0;
  if (list->kind == ControlKind::listView) {
    CListCtrl& view = static_cast<CListCtrl&>(kindWrapper(*list));
    callback = view.isCallbackText(row, column);
    stored = view.itemTextW(row, column);
    data = LPARAM(view.GetItemData(row));
  }
  if (!callback) return stored;
  CWnd* parent = CWnd::FromHandle(list->parent);
  if (!parent) return {};
  // The wide form first, then the narrow one (see messages.h).
  char16_t wide[kMaxText] = {};
  NMLVDISPINFOW askWide{};
  askWide.hdr = NMHDR{list->handle, UINT_PTR(list->id), LVN_GETDISPINFOW};
  askWide.item = LVITEMW{LVIF_TEXT, row, column, 0, 0, wide, int(kMaxText), 0, data};
  LRESULT result = 0;
  if (parent->OnNotify(WPARAM(list->id), reinterpret_cast<LPARAM>(&askWide), &result))
    return askWide.item.pszText ? std::u16string(askWide.item.pszText) : std::u16string();
  char narrow[kMaxText] = {};
  NMLVDISPINFOA askNarrow{};
  askNarrow.hdr = NMHDR{list->handle, UINT_PTR(list->id), LVN_GETDISPINFOA};
  askNarrow.item = LVITEMA{LVIF_TEXT, row, column, 0, 0, narrow, int(kMaxText), 0, data};
  if (parent->OnNotify(WPARAM(list->id), reinterpret_cast<LPARAM>(&askNarrow), &result))
    return askNarrow.item.pszText ? toWide(askNarrow.item.pszText) : std::u16string();
  return {};
}

std::u16string displayedTreeText(CWnd& treeView, HTREEITEM item) {
  WindowRecord* tree = treeView.record();
  if (!tree || tree->kind != ControlKind::treeView) return {};
  auto found = tree->tree.find(item);
  if (found == tree->tree.end()) return {};
  if (!found->second.callbackText) return found->second.text;
  CWnd* parent = CWnd::FromHandle(tree->parent);
  if (!parent) return {};
  LPARAM data = found->second.data;
  LRESULT result = 0;
  char16_t wide[kMaxText] = {};
  NMTVDISPINFOW askWide{};
  askWide.hdr = NMHDR{tree->handle, UINT_PTR(tree->id), TVN_GETDISPINFOW};
  askWide.item.mask = TVIF_TEXT | TVIF_HANDLE | TVIF_PARAM;
  askWide.item.hItem = item;
  askWide.item.pszText = wide;
  askWide.item.cchTextMax = int(kMaxText);
  askWide.item.lParam = data;
  if (parent->OnNotify(WPARAM(tree->id), reinterpret_cast<LPARAM>(&askWide), &result))
    return askWide.item.pszText ? std::u16string(askWide.item.pszText) : std::u16string();
  char narrow[kMaxText] = {};
  NMTVDISPINFOA askNarrow{};
  askNarrow.hdr = NMHDR{tree->handle, UINT_PTR(tree->id), TVN_GETDISPINFOA};
  askNarrow.item.mask = TVIF_TEXT | TVIF_HANDLE | TVIF_PARAM;
  askNarrow.item.hItem = item;
  askNarrow.item.pszText = narrow;
  askNarrow.item.cchTextMax = int(kMaxText);
  askNarrow.item.lParam = data;
  if (parent->OnNotify(WPARAM(tree->id), reinterpret_cast<LPARAM>(&askNarrow), &result))
    return askNarrow.item.pszText ? toWide(askNarrow.item.pszText) : std::u16string();
  return {};
}

}  // namespace vl::afx
