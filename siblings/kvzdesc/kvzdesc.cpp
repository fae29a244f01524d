// Stand-in of the sibling module KVZ_DESC.VMX: the settings step of
// multi-selection descriptions is a modal dialog of the platform that the
// host script answers, and an item's description is a value of its
// KVZ_DATA XData (README.md beside it).
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "kvzdesc/description_entries.h"
#include "platform/afx/afx.h"
#include "platform/mfc.h"

namespace {

constexpr UINT kDialogId = 7300;
constexpr UINT kLetterText = 1001;

// OK goes on selecting, Cancel ends; the letter the command passed is shown.
class settingsDialog : public CDialog {
 public:
  settingsDialog(CWnd* parent, int letter) : CDialog(kDialogId, parent), letter_(letter) {}

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    char text[2] = {char(letter_), 0};
    if (CWnd* shown = GetDlgItem(kLetterText))
      shown->SetWindowText(text);
    return TRUE;
  }

 private:
  int letter_;
};

bool equalNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
      return false;
  return *a == *b;
}

bool isText(const resbuf_16* node) { return node && node->restype == 1000 && node->resval.rstring; }

}  // namespace

VL_EXPORT char MDesc_Set(int rawLetter) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  settingsDialog dialog(nullptr, rawLetter);
  return dialog.DoModal() == IDOK ? 1 : 0;
}

// The letter is the first character of the KVZ_DATA item id, the
// description the value of its key "_DESC" (any case).
VL_EXPORT bool FormatItemDesc(char* text, const resbuf_16* entity, char* itemLetter, int) {
  const resbuf_16* app = entity;
  while (app && !(app->restype == 1001 && app->resval.rstring && equalNoCase(app->resval.rstring, "KVZ_DATA")))
    app = app->rbnext;
  if (!app || !isText(app->rbnext) || !text)
    return false;
  const resbuf_16* id = app->rbnext;
  for (const resbuf_16* node = id->rbnext; node && node->restype != 1001; node = node->rbnext) {
    if (isText(node) && equalNoCase(node->resval.rstring, "_DESC") && isText(node->rbnext)) {
      std::string value = node->rbnext->resval.rstring;
      value.resize(std::min<std::size_t>(value.size(), kvzdesc::kDescriptionSize - 1));
      std::memcpy(text, value.c_str(), value.size() + 1);
      if (itemLetter)
        *itemLetter = id->resval.rstring[0];
      return true;
    }
  }
  return false;
}

// The dialog's template, in the module's own resources.
VL_EXPORT const char vlModuleResources[] =
    "DIALOG 7300 \"Nastavení popisů\" at 0 0 160 60\n"
    "  STATIC -1 \"Profese:\" at 7 9 40 8\n"
    "  STATIC 1001 \"\" at 50 9 40 8\n"
    "  BUTTON 1 \"OK\" at 48 38 50 14 default\n"
    "  BUTTON 2 \"Storno\" at 103 38 50 14\n"
    "end\n";
