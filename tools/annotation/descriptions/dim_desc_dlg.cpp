#include "annotation/descriptions/dim_desc_dlg.h"

#include "app/vmx_app.h"

namespace {

constexpr char kSettingsFile[] = "DAT\\KVZ.INI";
constexpr char kSingleLineKey[] = "UNDERLINE_DESC_SL";
constexpr char kMultiLineKey[] = "UNDERLINE_DESC_ML";
constexpr char kTrimmed[] = "\r\n\t ";
// The gaps kept between the underline box and the buttons, in pixels.
constexpr int kListModeGap = 10;
constexpr int kSingleModeGap = 5;

CString joined(const CStringArray& lines) {
  CString text;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
    if (i)
      text += "\r\n";
    text += lines[i];
  }
  return text;
}

CRect placeOf(const CWnd& dialog, const CWnd& control) {
  CRect rect;
  control.GetWindowRect(&rect);
  dialog.ScreenToClient(&rect);
  return rect;
}

void moveBy(const CWnd& dialog, CWnd* control, int dy) {
  if (!control)
    return;
  CRect rect = placeOf(dialog, *control);
  rect.OffsetRect(0, dy);
  control->MoveWindow(&rect);
}

bool isMultiLine(const CString& text) { return text.Find('\n') >= 0; }

}  // namespace

DimDescDlg::DimDescDlg(CWnd* parent, const Export2D* table) : CDialog(IDD, parent), table_(table) {}

void DimDescDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, textsLabelId, textsLabel_);
  DDX_Control(dx, underlineLabelId, underlineLabel_);
  DDX_Control(dx, underlineBoxId, underline_);
  DDX_Control(dx, textsEditId, texts_);
}

void DimDescDlg::splitLines(const CString& text, CStringArray& lines) {
  lines.RemoveAll();
  int start = 0;
  for (int end; (end = text.Find('\n', start)) >= 0; start = end + 1) {
    CString piece = text.Mid(start, end - start);
    lines.Add(piece.Trim(kTrimmed));
  }
  CString rest = text.Mid(start);
  if (!rest.Trim(kTrimmed).IsEmpty())
    lines.Add(rest);
}

BOOL DimDescDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CString section;
  section.Format("DIM_DESC_%c", letter);
  store_.setFile(CVMXApp::getUserFile(kSettingsFile, table_), section);
  store_.getStringList(kSingleLineKey, &singleHistory_);
  store_.getStringList(kMultiLineKey, &multiHistory_);

  if (listMode)
    layOutListMode();
  else
    layOutSingleMode();

  for (INT_PTR i = 0; i < singleHistory_.GetSize(); ++i)
    underline_.addString(singleHistory_[i]);
  if (listMode)
    for (INT_PTR i = 0; i < multiHistory_.GetSize(); ++i)
      underline_.addString(multiHistory_[i]);

  texts_.SetWindowText(joined(texts));
  underline_.setText(joined(underlines));
  GotoDlgCtrl(&texts_);
  return FALSE;
}

void DimDescDlg::layOutListMode() {
  underline_.showMultiline();
  CWnd* ok = GetDlgItem(IDOK);
  if (!ok)
    return;
  CRect box = placeOf(*this, underline_);
  underline_.setItemHeight(-1, placeOf(*this, *ok).top - kListModeGap - box.top);
}

void DimDescDlg::layOutSingleMode() {
  underline_.showSingleLine();
  texts_.ModifyStyle(WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0);
  CRect edit = placeOf(*this, texts_);
  CRect box = placeOf(*this, underline_);
  int change = box.Height() - edit.Height();
  edit.bottom = edit.top + box.Height();
  texts_.MoveWindow(&edit);
  moveBy(*this, &textsLabel_, change);
  moveBy(*this, &underlineLabel_, change);
  moveBy(*this, &underline_, change);

  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  if (!ok)
    return;
  int buttonsTop = placeOf(*this, underline_).bottom + kSingleModeGap;
  int shift = buttonsTop - placeOf(*this, *ok).top;
  moveBy(*this, ok, shift);
  moveBy(*this, cancel, shift);
  CRect whole;
  GetWindowRect(&whole);
  whole.bottom += shift;
  MoveWindow(&whole);
}

void DimDescDlg::OnOK() {
  CString underline = underline_.text();
  CString description;
  texts_.GetWindowText(description);
  splitLines(underline, underlines);
  splitLines(description, texts);

  if (listMode)
    multiHistory_.RemoveAll();
  singleHistory_.RemoveAll();
  for (int i = 0; i < underline_.GetCount(); ++i) {
    CString entry;
    underline_.GetLBText(i, entry);
    (isMultiLine(entry) ? multiHistory_ : singleHistory_).Add(entry);
  }
  CStringArray& history = isMultiLine(underline) ? multiHistory_ : singleHistory_;
  for (INT_PTR i = history.GetSize(); i-- > 0;)
    if (history[i] == underline)
      history.RemoveAt(i);
  history.InsertAt(0, underline);

  store_.setStringList(kSingleLineKey, &singleHistory_);
  store_.setStringList(kMultiLineKey, &multiHistory_);
  EndDialog(IDOK);
}
