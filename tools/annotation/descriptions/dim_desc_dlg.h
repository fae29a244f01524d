// The dimension description dialog (template 366): the description texts
// in a multi-line edit and the underline text in a combo box with a
// history per profession (KVZ.INI, section "DIM_DESC_<letter>": single-line
// entries under UNDERLINE_DESC_SL, multi-line ones under UNDERLINE_DESC_ML).
//
// The owner sets the mode, the letter and both lists before DoModal and
// reads the lists back after IDOK; Cancel leaves them and the file as they
// were.
#pragma once

#include "platform/afx/afx.h"
#include "shared/controls/combo_multiline_box.h"
#include "stores/narrow_stores.h"
#include "table/find_export2d.h"

class DimDescDlg : public CDialog {
 public:
  enum {
    IDD = 366,
    textsLabelId = 1509,
    underlineLabelId = 1453,
    underlineBoxId = 1285,
    textsEditId = 1368,
  };

  explicit DimDescDlg(CWnd* parent, const Export2D* table = findExport2D());

  BYTE listMode = 1;   // 1: the labels of the list form; 0: one text along the line
  char letter = 0;     // the profession, in the section's name
  CStringArray texts;       // description texts, in and out
  CStringArray underlines;  // underline texts, in and out

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The pieces of a text at its line feeds, each trimmed of CR, LF, tab and
  // blank: every piece before the last line feed is kept, even when empty;
  // the rest after it only when it is not empty.
  static void splitLines(const CString& text, CStringArray& lines);

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void layOutListMode();
  void layOutSingleMode();

  const Export2D* table_;
  prf_store2 store_;
  CStringArray singleHistory_;
  CStringArray multiHistory_;
  CStatic textsLabel_;
  CStatic underlineLabel_;
  comboMultilineBox underline_;
  CEdit texts_;
};
