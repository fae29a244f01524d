#include "shared/controls/dxf_edit_dlg.h"

#include "shared/controls/dxf_entity_rows.h"

BEGIN_MESSAGE_MAP(dxfEditDlg, CDialog)
  ON_LBN_SELCHANGE(dxfEditDlg::entityListId, &dxfEditDlg::onEntityChosen)
END_MESSAGE_MAP()

dxfEditDlg::dxfEditDlg(CWnd* owner, const Export2D* table)
    : CDialog(IDD, owner), source_([table] { return selectionBufferRows(table); }) {}

BOOL dxfEditDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  entities_ = source_ ? source_() : std::vector<dxfEntityRows>{};
  auto* list = static_cast<CListBox*>(GetDlgItem(entityListId));
  auto* groups = static_cast<CListCtrl*>(GetDlgItem(groupListId));
  if (!list || !groups) return TRUE;
  groups->InsertColumn(0, "Code", LVCFMT_LEFT, 50);
  groups->InsertColumn(1, "Type", LVCFMT_LEFT, 60);
  groups->InsertColumn(2, "Data", LVCFMT_LEFT, 200);
  for (const dxfEntityRows& entity : entities_) list->AddString(entity.typeName.empty() ? "?" : entity.typeName.c_str());
  if (!entities_.empty()) {
    list->SetCurSel(0);
    showEntity(0);
  }
  return TRUE;
}

void dxfEditDlg::onEntityChosen() {
  if (auto* list = static_cast<CListBox*>(GetDlgItem(entityListId))) showEntity(list->GetCurSel());
}

void dxfEditDlg::showEntity(int index) {
  auto* groups = static_cast<CListCtrl*>(GetDlgItem(groupListId));
  if (!groups) return;
  groups->DeleteAllItems();
  if (index < 0 || index >= int(entities_.size())) return;
  int row = 0;
  for (const dxfGroupRow& group : entities_[std::size_t(index)].groups) {
    groups->InsertItem(row, std::to_string(group.code).c_str());
    groups->SetItemText(row, 1, group.type.c_str());
    groups->SetItemText(row, 2, group.data.c_str());
    ++row;
  }
}
