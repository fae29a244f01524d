// The list of rejected lines of the point import over the assembled
// resources of vltools: one row per error with its line, offset, the name
// of the failing column and the line's text.
#include <gtest/gtest.h>

#include <string>

#include "drafting/points/point_import_dlg.h"
#include "platform/afx/dialog_driver.h"
#include "testsupport/framework_fixture.h"

namespace {

class PointErrorsDlg : public vl::testing::FrameworkTest {
 protected:
  PointErrorsDlg() : FrameworkTest(std::string(VL_RUN_DIR) + "/vltools.vlr") {}
};

TEST_F(PointErrorsDlg, ListsLineOffsetColumnAndText) {
  pointImportErrorsDlg dialog(nullptr);
  const struct {
    int line, columnType, offset;
    const char* text;
  } errors[] = {{2, kPointColumnX, 2, "2 abc 20 1 B"},
                {5, kPointColumnCode, 11, "5 1 2 3"},
                {7, kPointColumnMinusZ, 4, "7 1 2 q"},
                {0, 0, 0, "**** invalid arguments ****"}};
  for (const auto& e : errors) {
    pointImportError error;
    error.line = e.line;
    error.columnType = e.columnType;
    error.offset = e.offset;
    error.text = e.text;
    dialog.errors.append(error);
  }
  std::string rows;
  vl::afx::DialogAnswer answer;
  vl::afx::DialogAction check;
  check.kind = vl::afx::ActionKind::call;
  check.callback = [&](CWnd& window) {
    CListCtrl* list = static_cast<CListCtrl*>(window.GetDlgItem(pointImportErrorsDlg::listId));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->columnCount(), 4);
    EXPECT_EQ(list->GetColumnWidth(3), 1000);
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column)
        rows += std::string(list->GetItemText<char>(row, column).GetString()) + (column < 3 ? "|" : "\n");
    }
  };
  answer.actions.push_back(check);
  vl::afx::scriptedDriver().queue(pointImportErrorsDlg::IDD, answer);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(rows,
            "2|2|X|2 abc 20 1 B\n"
            "5|11|K\xF3" "d|5 1 2 3\n"
            "7|4|Z|7 1 2 q\n"
            "0|0|Sloupec|**** invalid arguments ****\n");
}

}  // namespace
