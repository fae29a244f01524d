// The small dialogs of the tile library dialog: the name of a folder
// (template 316), the name and the three properties of a tiling type
// (template 317) and the full path of a type's picture (template 320).
//
// The boxes keep only their histories, in the settings file (TILING.INI)
// section TILING_NAME under "#<control id>_HST"; the name history is
// shared by both edit dialogs. They always start with the record's values.
#pragma once

#include <cstdint>
#include <string>

#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"

struct tilingItem;

// The section of the boxes' histories.
inline constexpr char kTilingNameSection[] = "TILING_NAME";

class tilingLibName : public CDialog {
 public:
  enum { IDD = 316, nameBoxId = 1223 };

  // title: a text or a string id (MAKEINTRESOURCEA); null keeps the
  // template's title.
  tilingLibName(CWnd* parent, const char* title, std::string settingsFile);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  CString name;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void storeHistory(bool accepted);

  CString title_;
  bool hasTitle_ = false;
  std::string settingsFile_;
  comboEditBox nameBox_;
};

class tilingLibPropsDlg : public CDialog {
 public:
  enum { IDD = 317, nameBoxId = 1223, param1BoxId = 1264, param2BoxId = 1286, param3BoxId = 1288 };

  tilingLibPropsDlg(CWnd* parent, const char* title, std::string settingsFile);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  CString name;
  std::int32_t param1 = 0, param2 = 0, param3 = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void storeHistories(bool accepted);

  CString title_;
  bool hasTitle_ = false;
  std::string settingsFile_;
  comboEditBox nameBox_, param1Box_, param2Box_, param3Box_;
};

class tilingImagePathDlg : public CDialog {
 public:
  enum { IDD = 320, pathId = 1395 };

  tilingImagePathDlg(CWnd* parent, CString path);

  CString path;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

// Edits the record in the dialog of its kind (a folder's name, or a type's
// name and properties) with the title (a text or a string id; null keeps
// the template's). OK copies the name, at most 49 characters, and for a
// type the properties into the record and answers true; Cancel changes
// nothing.
bool editTilingRecord(CWnd* parent, tilingItem& record, const char* title, const std::string& settingsFile);
