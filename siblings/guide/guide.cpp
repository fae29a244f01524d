// Stand-in of the part generator library GUIDE.DLL: its entries as the
// product calls them, a deterministic drawing of the part from the values
// it is given (generator.cpp, README.md) and the part dialog, a modal
// dialog of the platform that the host script confirms or cancels.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "generator.h"
#include "guide/guide_entries.h"
#include "guide_calls.h"
#include "kvzdbase/kvz_database.h"
#include "platform/afx/afx.h"
#include "platform/mfc.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "resbuf/chain.h"

namespace {

constexpr UINT kDialogId = 7100;
constexpr UINT kValueList = 1001;
constexpr UINT kItemText = 1002;
constexpr UINT kChangesEdit = 1003;

GuideCalls g_calls{};

// The texts set for the dialog and the date of the next call.
std::string g_shownKeys, g_shownValues, g_shownFlags, g_date;
bool g_haveDate = false;

// The store of the dialog's last choices (SetPPLastStoreExt; empty: none)
// and the changes last confirmed in the dialog under each store name.
std::string g_store;
std::map<std::string, std::string> g_lastChanges;

// The chains of the last answer, the library's until the next answer,
// PPFree or the library's unload.
struct answerChains {
  resbuf_16* geometry = nullptr;
  resbuf_16* xdata = nullptr;
  void release() {
    freeResbufA(geometry, false);
    freeResbufA(xdata, false);
    geometry = xdata = nullptr;
  }
  ~answerChains() { release(); }
} g_answer;

void copyText(char* target, std::size_t size, const char* text) {
  std::size_t length = text ? std::min(std::strlen(text), size - 1) : 0;
  if (length)
    std::memcpy(target, text, length);
  target[length] = '\0';
}

template <std::size_t N>
void copyText(char (&target)[N], const char* text) {
  copyText(target, N, text);
}

void recordFlags(const unsigned char* flags, int count) {
  g_calls.flagCount = count;
  int kept = std::clamp(count, 0, int(sizeof g_calls.flags));
  if (flags && kept)
    std::memcpy(g_calls.flags, flags, std::size_t(kept));
}

// The request of the database's current item; false without one.
bool readRequest(kvzDatabase::Database* database, int variant,
                 guidestandin::partRequest& request) {
  if (!database)
    return false;
  kvzDatabase::vlString id, parameters, points;
  if (database->GetIndexID(id) != kvzDatabase::Database::eOk || id.empty())
    return false;
  request.itemId = id.c_str();
  request.variant = variant;
  if (database->GetParmsParams(parameters) == kvzDatabase::Database::eOk)
    request.databaseParameters = parameters.c_str();
  if (database->GetItemsPoints(points) == kvzDatabase::Database::eOk)
    request.databasePoints = points.c_str();
  return true;
}

void addExtra(guidestandin::partRequest& request, const char* key, const char* value) {
  if (value)
    request.extras.emplace_back(key, value);
}

// Generates the answer; the out chains point at the library's copies.
int answer(const guidestandin::partRequest& request, resbuf_16** geometry, resbuf_16** xdata) {
  g_answer.release();
  if (!guidestandin::generatePart(request, &g_answer.geometry, &g_answer.xdata))
    return 0;
  copyText(g_calls.keys, request.keys.c_str());
  copyText(g_calls.values, request.values.c_str());
  if (geometry)
    *geometry = g_answer.geometry;
  if (xdata)
    *xdata = g_answer.xdata;
  return guide::kGenerated;
}

// The changes typed in the dialog, "key=value" joined by "/", added to the
// request's key and value texts.
void applyChanges(guidestandin::partRequest& request, const std::string& changes) {
  std::size_t start = 0;
  while (start < changes.size()) {
    std::size_t end = changes.find('/', start);
    std::string change = changes.substr(start, end == std::string::npos ? end : end - start);
    std::size_t equals = change.find('=');
    if (equals != std::string::npos && equals > 0) {
      request.keys += (request.keys.empty() ? "#" : "/#") + change.substr(0, equals);
      if (!request.values.empty()) request.values += '/';
      request.values += change.substr(equals + 1);
    }
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
}

// The part dialog: the item and its values as "key = value" lines, and an
// edit of changes ("U=45/DN=25") that OK applies; under a store name the
// changes confirmed last are offered again.
class partDialog : public CDialog {
 public:
  partDialog(CWnd* parent, std::string item, guidestandin::valueList values, std::string changes)
      : CDialog(kDialogId, parent),
        item_(std::move(item)),
        values_(std::move(values)),
        changes_(std::move(changes)) {}

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (CWnd* item = GetDlgItem(kItemText))
      item->SetWindowText(item_.c_str());
    if (auto* list = static_cast<CListBox*>(GetDlgItem(kValueList)))
      for (const auto& [key, value] : values_)
        list->AddString((key + " = " + value).c_str());
    if (CWnd* edit = GetDlgItem(kChangesEdit))
      edit->SetWindowText(changes_.c_str());
    return TRUE;
  }
  void OnOK() override {
    CString text;
    if (CWnd* edit = GetDlgItem(kChangesEdit))
      edit->GetWindowText(text);
    changes_ = text.GetString();
    CDialog::OnOK();
  }
  const std::string& changes() const { return changes_; }

 private:
  std::string item_;
  guidestandin::valueList values_;
  std::string changes_;
};

}  // namespace

VL_EXPORT int PPGetResbufEx(kvzDatabase::Database* database, int variant, resbuf_16** geometry,
                            resbuf_16** xdata, const unsigned char* propertyFlags, int flagCount,
                            const char* keys, const char* values, const char* qprod,
                            const char* slope, const char* branch) {
  ++g_calls.generations;
  g_calls.variant = variant;
  recordFlags(propertyFlags, flagCount);
  copyText(g_calls.qprod, qprod);
  copyText(g_calls.slope, slope);
  copyText(g_calls.branch, branch);
  guidestandin::partRequest request;
  if (!readRequest(database, variant, request))
    return 0;
  request.keys = keys ? keys : "";
  request.values = values ? values : "";
  if (g_haveDate)
    addExtra(request, "_QDATE", g_date.c_str());
  addExtra(request, "_QPROD", qprod);
  addExtra(request, "_SLOPE", slope);
  addExtra(request, "_BRANCH", branch);
  return answer(request, geometry, xdata);
}

VL_EXPORT int PPDlg(HWND parent, kvzDatabase::Database* database, int variant,
                    resbuf_16** geometry, resbuf_16** xdata, const unsigned char* propertyFlags,
                    int flagCount, int unitsPerMetre, int, int, int connection, const char* qprod,
                    const char* branch, const char* group, const char* qtype) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  ++g_calls.dialogs;
  g_calls.variant = variant;
  g_calls.unitsPerMetre = unitsPerMetre;
  g_calls.connection = connection;
  recordFlags(propertyFlags, flagCount);
  copyText(g_calls.qprod, qprod);
  copyText(g_calls.branch, branch);
  copyText(g_calls.group, group);
  copyText(g_calls.qtype, qtype);
  guidestandin::partRequest request;
  if (!readRequest(database, variant, request))
    return 0;
  request.keys = g_shownKeys;
  request.values = g_shownValues;
  if (g_haveDate)
    addExtra(request, "_QDATE", g_date.c_str());
  addExtra(request, "_QPROD", qprod);
  addExtra(request, "_BRANCH", branch);
  addExtra(request, "_GROUP", group);
  addExtra(request, "_QTYPE", qtype);
  std::string offered;
  if (!g_store.empty())
    if (auto last = g_lastChanges.find(g_store); last != g_lastChanges.end())
      offered = last->second;
  partDialog dialog(parent ? CWnd::FromHandle(parent) : nullptr, request.itemId,
                    guidestandin::partValues(request), offered);
  if (dialog.DoModal() != IDOK)
    return guide::kCancelled;
  if (!g_store.empty())
    g_lastChanges[g_store] = dialog.changes();
  applyChanges(request, dialog.changes());
  return answer(request, geometry, xdata);
}

VL_EXPORT void PPFree() { g_answer.release(); }

VL_EXPORT void SetPPData(const char* keys, const char* values, const char* flags) {
  g_shownKeys = keys ? keys : "";
  g_shownValues = values ? values : "";
  g_shownFlags = flags ? flags : "";
  copyText(g_calls.shownKeys, keys);
  copyText(g_calls.shownValues, values);
  copyText(g_calls.shownFlags, flags);
}

VL_EXPORT void SetPP2Date(const char* date) {
  g_haveDate = date != nullptr;
  g_date = date ? date : "";
  copyText(g_calls.date, date);
}

VL_EXPORT void SetPPLastStoreExt(const char* storeName) {
  copyText(g_calls.store, storeName);
  g_store = storeName ? storeName : "";
}

// The preset editor of the description masks: records the call and the
// mask the caller left in the plain key of the letter (KVZ.INI [DESC], the
// file named by VL_GUIDE_MASK_FILE); with VL_GUIDE_MASK_ANSWER set, leaves
// that mask there and answers 1 (changed), else 0.
VL_EXPORT int maskDefPreset(int first, int second, int letter, HWND window) {
  ++g_calls.maskDefCalls;
  g_calls.maskDefArgs[0] = first;
  g_calls.maskDefArgs[1] = second;
  g_calls.maskDefArgs[2] = letter;
  g_calls.maskDefWindow = window;
  const char* key = letter == 'e'   ? "MASK_ELEKTRO"
                    : letter == 't' ? "MASK_TOP"
                    : letter == 'v' ? "MASK_VZDUCH"
                    : letter == 'z' ? "MASK_ZDRAVO"
                                    : "";
  char file[1024] = {};
  char answer[1024] = {};
  GetEnvironmentVariableA("VL_GUIDE_MASK_FILE", file, sizeof file);
  GetPrivateProfileStringA("DESC", key, "", g_calls.maskDefFound, sizeof g_calls.maskDefFound, file);
  if (!*file || !*key || !GetEnvironmentVariableA("VL_GUIDE_MASK_ANSWER", answer, sizeof answer))
    return 0;
  WritePrivateProfileStringA("DESC", key, answer, file);
  return 1;
}

VL_EXPORT const GuideCalls* guideCalls() { return &g_calls; }

// The part dialog's template, in the library's own resources.
VL_EXPORT const char vlModuleResources[] =
    "DIALOG 7100 \"Díl\" at 0 0 200 150\n"
    "  STATIC 1002 \"\" at 7 7 186 8\n"
    "  LISTBOX 1001 \"\" at 7 20 186 84\n"
    "  EDIT 1003 \"\" at 7 108 186 14\n"
    "  BUTTON 1 \"OK\" at 88 128 50 14 default\n"
    "  BUTTON 2 \"Storno\" at 143 128 50 14\n"
    "end\n";
