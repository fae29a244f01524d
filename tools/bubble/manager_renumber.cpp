// Renumbering the bubble manager's rows (see manager_renumber.h).
#include "bubble/manager_renumber.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "bubble/bubble_masks.h"
#include "bubble/manager_dlg.h"
#include "shared/controls/message_box_res.h"

namespace {

constexpr int kStartRadio = 1465;
constexpr int kEndRadio = 1466;
constexpr int kStartEdit = 1467;
constexpr int kFirstStatic = 1468;
constexpr int kLastStatic = 1469;
constexpr int kEndEdit = 1470;
constexpr int kConsecutive = 1463;
constexpr int kShift = 1464;
constexpr UINT kDialogIcon = 103;

struct parts {
  CString number, side;
  CStringArray integers, characters;
};

bool split(const bubbleManagerListItem& row, parts& out) {
  const bubbleManagerColumns& columns = *row.columns;
  return maskParse(row.value(columns.maskColumn), row.value(columns.textColumn), out.number, out.side, true, false,
                   out.integers, out.characters);
}

}  // namespace

CString bubbleManagerRenumbering::numberText(const bubbleManagerListItem& row) {
  parts p;
  return split(row, p) ? p.number : CString();
}

void bubbleManagerRenumbering::setup(const std::vector<bubbleManagerListItem*>& candidates) {
  rows_.clear();
  letters_ = false;
  width_ = 0;
  bool decided = false;
  for (bubbleManagerListItem* row : candidates) {
    const CString mask = row->value(row->columns->maskColumn);
    parts p;
    if (maskIsNone(mask) || !split(*row, p) || p.number.IsEmpty()) continue;
    if (!decided) {
      decided = true;
      letters_ = !bubbleMasks::hasNumberCode(mask, 'N');
      width_ = letters_ ? 0 : p.number.GetLength();
    }
    row->textBeforeRenumbering = row->value(row->columns->textColumn);
    if (!letters_) {
      if (!bubbleMasks::hasNumberCode(mask, 'N')) continue;
      row->sortKey = std::int32_t(std::strtoul(p.number.GetString(), nullptr, 10));
    } else {
      if (!bubbleMasks::hasNumberCode(mask, 'L')) continue;
      row->sortKey = lettersToNumber(p.number);
    }
    rows_.push_back(row);
  }
  std::stable_sort(rows_.begin(), rows_.end(), [](const bubbleManagerListItem* a, const bubbleManagerListItem* b) {
    return std::uint32_t(a->sortKey) < std::uint32_t(b->sortKey);
  });
  std::set<std::int32_t> numbers;
  for (const bubbleManagerListItem* row : rows_) numbers.insert(row->sortKey);
  distinct_ = unsigned(numbers.size());
}

bool bubbleManagerRenumbering::validNumberText(const char* text) const {
  for (const char* c = text; c && *c; ++c) {
    if (letters_ ? (*c < 'A' || *c > 'Z') : (*c < '0' || *c > '9')) return false;
  }
  return true;
}

unsigned bubbleManagerRenumbering::given(const char* text) {
  if (letters_) {
    int value = lettersToNumber(text);
    return value < 0 ? 0u : unsigned(value);
  }
  width_ = int(CString(text).GetLength());
  return unsigned(std::strtoul(text ? text : "", nullptr, 10));
}

CString bubbleManagerRenumbering::numberTextOf(unsigned number) const {
  if (letters_) return numberToLetters(number);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%0*u", width_, number);
  return buffer;
}

void bubbleManagerRenumbering::renumber(bubbleManagerListItem& row, unsigned number) {
  parts p;
  if (!split(row, p)) return;
  CString text;
  if (!maskFormat(row.value(row.columns->maskColumn), numberTextOf(number), p.side, text, false, p.integers,
                  p.characters))
    return;
  row.setValue(row.columns->textColumn, text);
  row.sortKey = std::int32_t(number);
}

void bubbleManagerRenumbering::consecutive(const char* text, bool startMode) {
  if (rows_.empty()) return;
  unsigned v = given(text);
  unsigned last = unsigned(rows_.size() - 1);
  unsigned number = startMode ? v : std::max(v, last) - last;
  for (bubbleManagerListItem* row : rows_) renumber(*row, number++);
}

void bubbleManagerRenumbering::shift(const char* text, bool startMode) {
  if (rows_.empty()) return;
  unsigned v = given(text);
  const unsigned first = std::uint32_t(rows_.front()->sortKey);
  const unsigned span = std::uint32_t(rows_.back()->sortKey) - first;
  const unsigned f = startMode ? v : std::max(v, span) - span;
  std::vector<unsigned> old;
  for (const bubbleManagerListItem* row : rows_) old.push_back(std::uint32_t(row->sortKey));
  for (std::size_t i = 0; i < rows_.size(); ++i) renumber(*rows_[i], f + (old[i] - first));
}

void bubbleManagerRenumbering::restore() {
  for (bubbleManagerListItem* row : rows_) row->setValue(row->columns->textColumn, row->textBeforeRenumbering);
}

// ---- the dialog ----

BEGIN_MESSAGE_MAP(bubbleManagerReorderDlg, CDialog)
  ON_BN_CLICKED(kStartRadio, &bubbleManagerReorderDlg::onMode)
  ON_BN_CLICKED(kEndRadio, &bubbleManagerReorderDlg::onMode)
  ON_EN_KILLFOCUS(kStartEdit, &bubbleManagerReorderDlg::onStartKilled)
  ON_EN_KILLFOCUS(kEndEdit, &bubbleManagerReorderDlg::onEndKilled)
  ON_BN_CLICKED(kConsecutive, &bubbleManagerReorderDlg::onConsecutive)
  ON_BN_CLICKED(kShift, &bubbleManagerReorderDlg::onShift)
END_MESSAGE_MAP()

bubbleManagerReorderDlg::bubbleManagerReorderDlg(bubbleManagerDlg& manager) : CDialog(IDD, &manager), manager_(manager) {}

BOOL bubbleManagerReorderDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  std::vector<bubbleManagerListItem*> selected = manager_.selectedRows();
  numbers_.setup(selected);
  std::vector<bubbleManagerListItem*> kept = numbers_.rows();
  // The manager's selection in list order.
  std::vector<bubbleManagerListItem*> inOrder;
  for (bubbleManagerListItem* row : selected)
    if (std::find(kept.begin(), kept.end(), row) != kept.end()) inOrder.push_back(row);
  manager_.selectRows(inOrder);
  if (kept.empty()) {
    messageBoxRes(GetSafeHwnd(), kNothingToRenumber, MB_OK | MB_ICONINFORMATION);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  showNumbers();
  CheckDlgButton(kStartRadio, BST_CHECKED);
  CheckDlgButton(kEndRadio, BST_UNCHECKED);
  onMode();
  return TRUE;
}

void bubbleManagerReorderDlg::showNumbers() {
  startText_ = numbers_.firstNumber();
  endText_ = numbers_.lastNumber();
  SetDlgItemText(kStartEdit, startText_);
  SetDlgItemText(kFirstStatic, startText_);
  SetDlgItemText(kEndEdit, endText_);
  SetDlgItemText(kLastStatic, endText_);
}

void bubbleManagerReorderDlg::onMode() {
  startMode_ = IsDlgButtonChecked(kStartRadio) == BST_CHECKED;
  if (CWnd* start = GetDlgItem(kStartEdit)) start->EnableWindow(startMode_);
  if (CWnd* end = GetDlgItem(kEndEdit)) end->EnableWindow(!startMode_);
}

bool bubbleManagerReorderDlg::validate(int id, CString& stored) {
  CString text;
  GetDlgItemText(id, text);
  if (numbers_.validNumberText(text)) {
    stored = text;
    return true;
  }
  SetDlgItemText(id, stored);
  if (CWnd* box = GetDlgItem(id)) box->SetFocus();
  return false;
}

void bubbleManagerReorderDlg::onStartKilled() { validate(kStartEdit, startText_); }
void bubbleManagerReorderDlg::onEndKilled() { validate(kEndEdit, endText_); }

void bubbleManagerReorderDlg::onConsecutive() {
  numbers_.consecutive(startMode_ ? startText_ : endText_, startMode_);
  showNumbers();
  manager_.redrawList();
}

void bubbleManagerReorderDlg::onShift() {
  numbers_.shift(startMode_ ? startText_ : endText_, startMode_);
  showNumbers();
  manager_.redrawList();
}

void bubbleManagerReorderDlg::OnCancel() {
  numbers_.restore();
  manager_.redrawList();
  CDialog::OnCancel();
}
