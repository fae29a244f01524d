#include "annotation/descriptions/mdesc_dlg.h"

#include <cctype>
#include <string>

#include "app/sibling_module.h"
#include "app/vmx_app.h"
#include "platform/modules.h"
#include "platform/profile.h"
#include "shared/controls/assert_failed.h"
#include "shared/controls/show_help.h"
#include "stores/narrow_stores.h"

namespace {

constexpr char kMaskFile[] = "DAT\\KVZ.INI";
constexpr char kMaskSection[] = "DESC";
constexpr char kPresetFile[] = "DAT\\KVZ_SET.DAT";
constexpr char kHistoryFile[] = "DAT\\MDESC.INI";
constexpr char kHistorySection[] = "HISTORY";
constexpr char kHelpTopic[] = "::/zdroje\\popis-hromadny.htm";
constexpr DWORD kValueSize = 1024;
// The preset search ends after this many missing or empty keys in a row.
constexpr int kMissingKeysInARow = 100;

using maskDefPresetProc = int (*)(int, int, int, HWND);

const char* maskKey(char letter) {
  switch (letter) {
    case 'e': return "MASK_ELEKTRO";
    case 't': return "MASK_TOP";
    case 'v': return "MASK_VZDUCH";
    case 'z': return "MASK_ZDRAVO";
    default: return nullptr;
  }
}

std::vector<const char*> presetSections(char letter) {
  switch (letter) {
    case 'e': return {"DESC_ELEKTRO"};
    case 't': return {"DESC_TOP", "DESC_SCHEME"};
    case 'v': return {"DESC_VZDUCH"};
    case 'z': return {"DESC_ZDRAVO"};
    default: return {};
  }
}

CString readValue(const CString& file, const char* section, const char* key) {
  std::string value(kValueSize, '\0');
  DWORD length = GetPrivateProfileStringA(section, key, "", value.data(), kValueSize, file);
  value.resize(length);
  return CString(value.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(mdescDlg, CDialog)
  ON_BN_CLICKED(mdescDlg::helpButtonId, &mdescDlg::onHelp)
  ON_BN_CLICKED(mdescDlg::presetsButtonId, &mdescDlg::OnBnClickedDescList)
END_MESSAGE_MAP()

mdescDlg::mdescDlg(char letter, CWnd* parent, const Export2D* table)
    : CDialog(IDD, parent),
      letter_(char(std::tolower(static_cast<unsigned char>(letter)))),
      table_(table),
      angleBox_(20),
      firstBox_(20),
      secondBox_(20) {
  for (comboEditBox* box : {&angleBox_, &firstBox_, &secondBox_}) box->setValueKind(2);
  angleBox_.setDoubleRange(-360.0, 360.0);
  firstBox_.setDoubleRange(-1e10, 1e10);
  secondBox_.setDoubleRange(-1e10, 1e10);
}

void mdescDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, presetBoxId, presetBox_);
  DDX_Control(dx, angleBoxId, angleBox_);
  DDX_Control(dx, firstValueBoxId, firstBox_);
  DDX_Control(dx, secondValueBoxId, secondBox_);
}

CString mdescDlg::datFile(const char* name) const { return CVMXApp::getUserFile(name, table_); }

bool mdescDlg::getIniMaskStore(bool multi, CString& file, CString& section, CString& key) const {
  const char* name = maskKey(letter_);
  if (!name) {
    VL_ASSERT_REPORT_NARROW("mdescDlg::getIniMaskStore");
    return false;
  }
  file = datFile(kMaskFile);
  section = kMaskSection;
  key = name;
  if (multi) key += "_MULTI";
  return true;
}

bool mdescDlg::readMask(CString& mask, bool multi) const {
  CString file, section, key;
  if (!getIniMaskStore(multi, file, section, key)) return false;
  mask = readValue(file, section, key);
  if (!mask.IsEmpty()) return true;
  if (multi) return readMask(mask, false);
  return false;
}

bool mdescDlg::writeMask(const char* mask, bool multi) const {
  CString file, section, key;
  if (!getIniMaskStore(multi, file, section, key) || file.IsEmpty()) return false;
  return WritePrivateProfileStringA(section, key, mask, file) != FALSE;
}

void mdescDlg::loadPresets() {
  if (presetBox_.m_hWnd) presetBox_.ResetContent();
  presets_.RemoveAll();
  const CString file = datFile(kPresetFile);
  for (const char* section : presetSections(letter_)) {
    for (int index = 0, missing = 0; missing < kMissingKeysInARow; ++index) {
      CString key;
      key.Format("MASK%i", index);
      CString value = readValue(file, section, key);
      if (value.IsEmpty()) {
        ++missing;
        continue;
      }
      missing = 0;
      int split = value.Find(';');
      if (split < 0) continue;
      descData preset{value.Left(split), value.Mid(split + 1)};
      INT_PTR at = presets_.Add(preset);
      if (presetBox_.m_hWnd) {
        int row = presetBox_.AddString(preset.name);
        presetBox_.SetItemData(row, DWORD_PTR(at));
      }
    }
  }
  if (presetBox_.m_hWnd) presetBox_.SetCurSel(0);
}

bool mdescDlg::selectByMask(const CString& mask) {
  for (INT_PTR i = 0; i < presets_.GetSize(); ++i) {
    if (presets_[i].mask != mask) continue;
    for (int row = 0; presetBox_.m_hWnd && row < presetBox_.GetCount(); ++row)
      if (presetBox_.GetItemData(row) == DWORD_PTR(i)) {
        presetBox_.SetCurSel(row);
        return true;
      }
    return false;
  }
  return false;
}

const mdescDlg::descData* mdescDlg::chosenPreset() {
  int row = presetBox_.GetCurSel();
  if (row < 0) return nullptr;
  DWORD_PTR index = presetBox_.GetItemData(row);
  return index < DWORD_PTR(presets_.GetSize()) ? &presets_[INT_PTR(index)] : nullptr;
}

BOOL mdescDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CString history = datFile(kHistoryFile);
  if (!history.IsEmpty())
    for (comboEditBox* box : {&angleBox_, &firstBox_, &secondBox_}) box->setStoreKey(history, kHistorySection);
  loadPresets();
  CString mask;
  if (readMask(mask, true)) selectByMask(mask);
  return TRUE;
}

void mdescDlg::OnOK() {
  const descData* preset = chosenPreset();
  if (!preset) {
    GotoDlgCtrl(&presetBox_);
    return;
  }
  struct {
    comboEditBox& box;
    double& value;
  } boxes[] = {{angleBox_, angle}, {firstBox_, firstValue}, {secondBox_, secondValue}};
  for (auto& entry : boxes)
    if (!entry.box.getDouble(entry.value)) {
      GotoDlgCtrl(&entry.box);
      return;
    }
  mask_ = preset->mask;
  writeMask(mask_, true);
  CDialog::OnOK();
}

void mdescDlg::onHelp() { showHelp(kHelpTopic); }

void mdescDlg::OnBnClickedDescList() {
  HMODULE guide = loadSiblingModule("GUIDE.DLL");
  auto edit = guide ? reinterpret_cast<maskDefPresetProc>(reinterpret_cast<void*>(GetProcAddress(guide, "maskDefPreset")))
                    : nullptr;
  if (!edit) {
    VL_ASSERT_REPORT_NARROW("mdescDlg::OnBnClickedDescList");
    if (guide) FreeLibrary(guide);
    return;
  }
  const descData* preset = chosenPreset();
  const CString previous = preset ? preset->mask : CString();
  if (!writeMask(previous, false)) VL_ASSERT_REPORT_NARROW("mdescDlg::OnBnClickedDescList");
  if (edit(0, 1, letter_, m_hWnd)) {
    CString left;
    readMask(left, false);
    writeMask(previous, false);
    loadPresets();
    selectByMask(left);
  }
  FreeLibrary(guide);
}
