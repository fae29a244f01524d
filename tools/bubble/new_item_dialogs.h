// Two small dialogs that name things of the bubble libraries: the name of
// a new action (template 351), and the name, id text and description of a
// new or edited item of the schema library with, when asked, the folder it
// goes into (template 350; missing folders of the path are made).
#pragma once

#include "kvzdbase/kvz_database.h"
#include "platform/afx/afx.h"

class bubbleNewActionDlg : public CDialog {
 public:
  static constexpr UINT IDD = 351;
  explicit bubbleNewActionDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  CString name;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

class bubbleNewSchemaItemDlg : public CDialog {
 public:
  static constexpr UINT IDD = 350;
  // An id text of another length (message 482), an id text another entry
  // holds (483, with the id text).
  static constexpr UINT kBadIdLength = 482;
  static constexpr UINT kIdTaken = 483;
  static constexpr const char* kHelpTopic = "::/html/vllt8yqt.htm";

  bubbleNewSchemaItemDlg(kvzDatabase::Database& database, CWnd* parent = nullptr)
      : CDialog(IDD, parent), database_(database) {}

  CString description;
  CString idText;
  CString name;
  CString title;
  // An existing item: description and id text locked and not tested.
  bool editing = false;
  // The folder box is shown and its path is found or made on OK.
  bool chooseFolder = false;
  // The folder's numeric id on IDOK with chooseFolder (0 the root).
  unsigned folder = 0;

  // The folders of a path ("A\B/C"), found under their parents or made:
  // the last one's id, 0 for an empty path. Empty names (a separator at the
  // end or doubled) are passed over.
  static unsigned findOrMakeFolders(kvzDatabase::Database& database, const CString& path);
  // The path of a folder ("A\B\"), walked up to the root.
  static CString folderPath(kvzDatabase::Database& database, unsigned folder);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void onFolderChosen();
  void onHelp();
  BOOL OnHelpInfo(HELPINFO*);
  DECLARE_MESSAGE_MAP()

 private:
  kvzDatabase::Database& database_;
  CString openingIdText_;
};
