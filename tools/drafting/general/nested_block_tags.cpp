#include "drafting/general/nested_block_tags.h"

#include <cstdlib>

#include "drafting/general/xdata_blocks.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr UINT kQueryMessage = 0x7101;
constexpr UINT kSelectPrompt = 380;
constexpr UINT kBasePointPrompt = 381;

// Selection modes and actions of SelectEntities.
constexpr int kKeptSelection = 0;
constexpr int kUserSelects = 2;
constexpr int kReplaceKept = 0;
constexpr int kLoadErasing = 4;

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

unsigned int& nestedBlockNumber() {
  static unsigned int number = 0;
  return number;
}

BEGIN_MESSAGE_MAP(blockDefDlg, CDialog)
  ON_BN_CLICKED(blockDefDlg::pickId, &blockDefDlg::onPick)
  ON_MESSAGE(kQueryMessage, &blockDefDlg::onQuery)
END_MESSAGE_MAP()

blockDefDlg::blockDefDlg(CWnd* parent) : CDialog(IDD, parent) {}

bool blockDefDlg::hasBasePoint() const {
  return basePoint[0] != kUnset || basePoint[1] != kUnset || basePoint[2] != kUnset;
}

BOOL blockDefDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CString text;
  text.Format("%u", nestedBlockNumber());
  SetDlgItemText(numberId, text);
  if (hasBasePoint()) {
    const int ids[] = {baseXId, baseYId, baseZId};
    for (int i = 0; i < 3; ++i) {
      text.Format("%g", basePoint[i]);
      SetDlgItemText(ids[i], text);
    }
  }
  return TRUE;
}

// A text that is no decimal number gives 0.
void blockDefDlg::takeNumber() {
  CString text;
  GetDlgItemText(numberId, text);
  nestedBlockNumber() = unsigned(std::strtoul(text.GetString(), nullptr, 10));
}

void blockDefDlg::OnOK() {
  takeNumber();
  EndDialog(IDOK);
}

void blockDefDlg::onPick() {
  takeNumber();
  EndDialog(kPickResult);
}

LRESULT blockDefDlg::onQuery(WPARAM, LPARAM) { return 1; }

int defineNestedBlock(const Export2D* table) {
  CString prompt = resourceString(kSelectPrompt);
  if (export2d::selectEntities(table, prompt.GetString(), kUserSelects, kReplaceKept) != RTNORM) return 1;
  if (export2d::selectEntities(table, nullptr, kKeptSelection, kLoadErasing) != RTNORM) return 1;

  blockDefDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)));
  CString pointPrompt = resourceString(kBasePointPrompt);
  INT_PTR result = dialog.DoModal();
  while (result == blockDefDlg::kPickResult) {
    // What the prompt leaves in the point is the base point.
    export2d::getPoint(table, nullptr, pointPrompt, dialog.basePoint);
    result = dialog.DoModal();
  }

  export2d::DXF_HEADER_BIN(table);
  if (result != IDOK) {
    export2d::DXF_EOF_BIN(table, 0);
    return 1;
  }
  for (const resbuf_16* entity = export2d::alt_entnext(table, 1); entity; entity = export2d::alt_entnext(table, 0)) {
    resbuf_16* copy = removeXDataBlock(rbCopy(entity), kNestedBlockApp);
    if (!copy) continue;
    resbuf_16* tag = dialog.hasBasePoint()
                         ? rbList(nullptr, 1001, kNestedBlockApp, 1071, int(nestedBlockNumber()), 1010,
                                  dialog.basePoint, kRbEnd)
                         : rbList(nullptr, 1001, kNestedBlockApp, 1071, int(nestedBlockNumber()), kRbEnd);
    rbTail(copy)->rbnext = tag;
    export2d::alt_entmake_bin(table, copy);
    rbFree(copy);
  }
  export2d::DXF_EOF_BIN(table, 1);
  ++nestedBlockNumber();
  return 1;
}
