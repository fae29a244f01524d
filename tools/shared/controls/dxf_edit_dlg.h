// The entity data viewer (dialog 107): the entities of a selection listed
// by their type names (list box 1040; "?" for an entity without one) and
// the chosen entity's groups in the list view 1041 with the columns
// "Code", "Type" and "Data". It shows and never writes back.
//
// The entities come from the selection buffer of the function table (the
// dialog reads it once, as it opens; dxf_entity_rows.h), or from a source
// the owner gives, asked once as well.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/afx/afx.h"
#include "table/find_export2d.h"

struct dxfGroupRow {
  int code = 0;
  std::string type;  // e.g. "text", "real", "point", "int"
  std::string data;  // the value as shown
};

struct dxfEntityRows {
  std::string typeName;  // group 0; empty when the chain has none
  std::vector<dxfGroupRow> groups;
};

class dxfEditDlg : public CDialog {
 public:
  enum { IDD = 107, entityListId = 1040, groupListId = 1041 };
  using entitySource = std::function<std::vector<dxfEntityRows>()>;

  dxfEditDlg(CWnd* owner, entitySource source) : CDialog(IDD, owner), source_(std::move(source)) {}
  // The entities of the table's selection buffer.
  explicit dxfEditDlg(CWnd* owner, const Export2D* table = findExport2D());

  BOOL OnInitDialog() override;
  const std::vector<dxfEntityRows>& entities() const { return entities_; }

 protected:
  void onEntityChosen();
  void showEntity(int index);
  DECLARE_MESSAGE_MAP()

 private:
  entitySource source_;
  std::vector<dxfEntityRows> entities_;
};
