// The description mask dialog (template 368): chooses the mask that the
// multi-selection descriptions of one profession use, among the named
// presets of KVZ_SET.DAT, and lets the part generator library GUIDE.DLL edit
// the presets.
//
// Files of the profile's DAT folder:
//   KVZ.INI [DESC]  the masks by letter: e MASK_ELEKTRO, t MASK_TOP,
//                   v MASK_VZDUCH, z MASK_ZDRAVO; with "_MULTI" appended
//                   the multi-selection mask
//   KVZ_SET.DAT     the presets: sections e DESC_ELEKTRO, t DESC_TOP then
//                   DESC_SCHEME, v DESC_VZDUCH, z DESC_ZDRAVO; keys MASK0,
//                   MASK1, ...; a value is "name;mask" (split at the first
//                   ";")
//   MDESC.INI [HISTORY]  the three value boxes' states
// The plain mask key is the exchange slot with GUIDE.DLL: the dialog leaves
// the chosen mask there for the library and reads back what it left.
#pragma once

#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "table/find_export2d.h"

class mdescDlg : public CDialog {
 public:
  enum {
    IDD = 368,
    presetBoxId = 1447,
    angleBoxId = 1286,
    firstValueBoxId = 1288,
    secondValueBoxId = 1287,
    presetsButtonId = 1515,
    helpButtonId = 3,
  };

  struct descData {
    CString name;
    CString mask;
  };

  // Any case of e, t, v, z.
  mdescDlg(char letter, CWnd* parent, const Export2D* table = findExport2D());

  // The file, section and key of the mask of the dialog's letter; another
  // letter is an internal failure (reported) and false.
  bool getIniMaskStore(bool multi, CString& file, CString& section, CString& key) const;
  // The stored mask; an empty multi-selection mask falls back to the plain
  // one. False when there is none.
  bool readMask(CString& mask, bool multi) const;
  bool writeMask(const char* mask, bool multi) const;

  // The presets of the letter into the list and the combo box (the first
  // selected); the preset whose mask equals the text selected.
  void loadPresets();
  bool selectByMask(const CString& mask);

  char letter() const { return letter_; }
  const CArray<descData>& presets() const { return presets_; }
  const CString& selectedMask() const { return mask_; }
  // The three values after OK (angle, first, second).
  double angle = 0.0;
  double firstValue = 0.0;
  double secondValue = 0.0;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBnClickedDescList();

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void onHelp();
  // The preset chosen in the combo box, or null.
  const descData* chosenPreset();
  CString datFile(const char* name) const;

  char letter_;
  const Export2D* table_;
  CArray<descData> presets_;
  CString mask_;
  CComboBox presetBox_;
  comboEditBox angleBox_;
  comboEditBox firstBox_;
  comboEditBox secondBox_;

  DECLARE_MESSAGE_MAP()
};
