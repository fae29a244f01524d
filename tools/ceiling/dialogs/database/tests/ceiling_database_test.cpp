// The library editor in-process, answered as the host script answers it:
// what the command never opens it on.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ceiling/dialogs/database/ceiling_database.h"
#include "ceiling/library/library_files.h"
#include "shared/items/item_registry.h"
#include "testsupport/framework_fixture.h"

namespace {

class CeilingDatabaseDialog : public vl::testing::FrameworkTest {
 protected:
  CeilingDatabaseDialog() : FrameworkTest(std::filesystem::path(VL_RUN_DIR) / "vltools.vlr") {}
};

// A root of no library class (a panel type) closes the editor at once with
// 3, before any answer is taken, and leaves its saved selection alone.
TEST_F(CeilingDatabaseDialog, ARootOfNoLibraryClassEndsAtOnceWith3) {
  registerAllCeilingLibraryClasses();
  std::unique_ptr<dbItem> root(createItem("panelsTypeItem"));
  std::unique_ptr<dbItem> kept(createItem("panelsItem"));
  ASSERT_TRUE(root && kept);
  ceilingDatabase editor(nullptr, root.get(), false, 6, nullptr);
  editor.setSelectedItem(kept.get());
  answer(u"121: press 1028");
  EXPECT_EQ(editor.DoModal(), ceilingDatabase::resultUnknownRoot);
  EXPECT_EQ(editor.firstSelected(), kept.get());
}

}  // namespace
