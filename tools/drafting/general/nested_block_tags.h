// Nested block tags: the selected entities are re-created with the XData
// "VL_NESTED_BLOCK" that names their nested block (1071 the number) and,
// when one was picked, its base point (1010, as the point prompt gave it).
//
// The number offered counts up by one after each definition while the
// module is loaded; it is not stored.
#pragma once

#include "platform/afx/afx.h"
#include "resbuf/resbuf16.h"
#include "table/export2d.h"

inline constexpr char kNestedBlockApp[] = "VL_NESTED_BLOCK";

// The number the next definition offers.
unsigned int& nestedBlockNumber();

// The number and base point of a definition (template 201). OK takes the
// number and ends with IDOK; the pick button 1023 takes it and ends with
// kPickResult.
class blockDefDlg : public CDialog {
 public:
  enum { IDD = 201, numberId = 1325, baseXId = 1326, baseYId = 1327, baseZId = 1328, pickId = 1023 };
  static constexpr int kPickResult = 4;
  static constexpr double kUnset = 1e100;

  explicit blockDefDlg(CWnd* parent);

  // All three at kUnset: no base point.
  double basePoint[3] = {kUnset, kUnset, kUnset};
  bool hasBasePoint() const;

  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  void onPick();
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void takeNumber();
};

// The command: 1 in every case.
int defineNestedBlock(const Export2D* table);
