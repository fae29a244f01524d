// The load-data dialog (356): an entry of the used-bubbles library offered
// with the columns the caller lacks ticked, the caller's own rows without a
// store, and an empty library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bubble/bubble_mask_data.h"
#include "bubble/load_data_dlg.h"
#include "library_fixture.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

using bubbletest::LibraryBrowser;
using bubbletest::list;
using bubbletest::strings;

class LoadData : public LibraryBrowser {
 protected:
  INT_PTR run(bubbleLoadDataDlg& dialog, const std::u16string& script) {
    answer(u"356: " + script);
    INT_PTR result = dialog.DoModal();
    for (const std::string& error : lastDialog().errors) ADD_FAILURE() << error;
    return result;
  }
};

TEST_F(LoadData, TheColumnsTheCallerLacksAreTickedAndOkReturnsThem) {
  bubbleMaskData entry;
  entry.enableData = true;
  entry.names.Copy(strings({"A", "B", "C"}));
  entry.values.Copy(strings({"1", "2", "3"}));
  CString description = "D1";
  store_->libMasksSetData("Dvere", "&N", description, entry, false);
  bubbleLoadDataDlg dialog;
  dialog.store = store_.get();
  dialog.names.Copy(strings({"B"}));
  EXPECT_EQ(run(dialog, u"expect 1446 text \"Dvere\"; ok"), IDOK);
  EXPECT_EQ(list(dialog.names), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(list(dialog.values), (std::vector<std::string>{"1", "3"}));
}

TEST_F(LoadData, WithoutAStoreTheCallersRowsAreOfferedUnticked) {
  bubbleLoadDataDlg dialog;
  dialog.names.Copy(strings({"X", "Y"}));
  dialog.values.Copy(strings({"1", "2"}));
  EXPECT_EQ(run(dialog, u"expect 1446 hidden; expect 1516 hidden; expect 1447 hidden; ok"), IDOK);
  EXPECT_TRUE(dialog.names.IsEmpty());
  EXPECT_TRUE(dialog.values.IsEmpty());
}

TEST_F(LoadData, AnEmptyLibraryIsToldAndTheDialogCancelled) {
  bubbleLoadDataDlg dialog;
  dialog.store = store_.get();
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
  EXPECT_EQ(vl::text::toUtf8(vl::platform::headlessUi().boxes()[0].text), "Knihovna použitých bublin nemá žádná data.");
}

}  // namespace
