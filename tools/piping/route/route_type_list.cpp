// The pipe types of the profession in the route dialogs' check list, and
// the bundle that the ticks choose.
#include <algorithm>

#include "piping/route/route_data.h"
#include "platform/afx/controls.h"
#include "platform/afx/gdi_classes.h"

void pipeDrawData::fillTypeList(CCheckListBox& list) {
  list.ResetContent();
  CDC* dc = list.GetDC();
  int widest = 0;
  for (int row = 0; row < elements.getRowCount(); ++row) {
    const CString& name = elements.getRow(row).texts[1];
    int item = list.AddString(name);
    if (item < 0)
      continue;
    if (dc)
      widest = std::max(widest, int(dc->GetTextExtent(name).cx));
    list.SetItemData(item, DWORD_PTR(row));
    list.SetCheck(item, bundle.contains(row) ? 1 : 0);
  }
  if (dc)
    list.ReleaseDC(dc);
  list.SetColumnWidth(widest + 20);
}

bool pipeDrawData::readTypeList(CCheckListBox& list) {
  GcArray<int> old = bundle;
  bundle.removeAll();
  for (int item = 0; item < list.GetCount(); ++item) {
    if (list.GetCheck(item) != 1)
      continue;
    CString name;
    list.GetText(item, name);
    addUsedTypeByName(name);
  }
  if (bundle.length() > old.length())
    conflicts.removeAll();
  bool changed = bundle.length() != old.length();
  for (int i = 0; !changed && i < bundle.length(); ++i)
    changed = bundle[i] != old[i];
  if (!changed)
    crossings.removeAll();
  return changed;
}

bool pipeDrawData::moveType(CCheckListBox& list, int index, bool down) {
  if (index < 0 || index >= list.GetCount() || list.GetItemData(index) == DWORD_PTR(-1))
    return false;
  const int neighbour = down ? index + 1 : index - 1;
  if (neighbour < 0 || neighbour >= list.GetCount() ||
      !elements.swapRows(int(list.GetItemData(index)), down))
    return false;
  // The tick goes with the item.
  const int tick = list.GetCheck(index);
  CString name;
  list.GetText(index, name);
  list.SetItemData(neighbour, DWORD_PTR(index));
  list.DeleteString(UINT(index));
  int placed = list.InsertString(neighbour, name);
  if (placed < 0)
    return false;
  list.SetItemData(placed, DWORD_PTR(placed));
  list.SetCheck(placed, tick);
  list.SetCurSel(placed);
  return true;
}
