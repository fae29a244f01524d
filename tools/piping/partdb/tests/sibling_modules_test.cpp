// The sibling modules the pipe commands load from the folder of the host
// module: GUIDE.DLL held with a store name for a whole command, and the
// choice of a database item by KVZ_ROUTEV.VMX, whose dialog is answered as
// the host script answers it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "guide/guide_calls.h"
#include "piping/partdb/database_item_choice.h"
#include "piping/partdb/guide_store_scope.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;

namespace {

kvzDatabase::Database* const kDatabase = reinterpret_cast<kvzDatabase::Database*>(0x1000);
char g_askedLetter = 0;

kvzDatabase::Database* getDatabase(char letter) {
  g_askedLetter = letter;
  return kDatabase;
}

class SiblingModules : public vl::testing::FrameworkTest {
 protected:
  SiblingModules() : FrameworkTest(fs::path(VL_RUN_DIR) / "vltools.vlr") {}
  void SetUp() override {
    FrameworkTest::SetUp();
    host.table()->GetDatabase = getDatabase;
    g_askedLetter = 0;
  }
  // A copy of the run folder's module beside the host module.
  void besideHost(const char* module) {
    fs::copy_file(fs::path(VL_RUN_DIR) / module, host.folder() / module,
                  fs::copy_options::overwrite_existing);
  }

  vltest::standInHost host;
};

}  // namespace

TEST_F(SiblingModules, GuideKeepsTheStoreNameWhileTheScopeHoldsIt) {
  {
    guideStoreScope missing("_PIPE_CONNECT_2.DAT");
    EXPECT_FALSE(missing.isBound());
    EXPECT_FALSE(missing.setStoreName("X"));
  }
  besideHost("GUIDE.DLL");
  HMODULE guide = LoadLibraryW(vltest::widePath(host.folder() / "GUIDE.DLL").c_str());
  ASSERT_NE(guide, nullptr);
  auto calls = reinterpret_cast<GuideCallsProc>(
      reinterpret_cast<void (*)()>(GetProcAddress(guide, "guideCalls")))();
  {
    guideStoreScope scope("_PIPE_CONNECT_2.DAT");
    ASSERT_TRUE(scope.isBound());
    EXPECT_STREQ(calls->store, "_PIPE_CONNECT_2.DAT");
    EXPECT_TRUE(scope.setStoreName("_PIPE_CONNECT.DAT"));
    EXPECT_STREQ(calls->store, "_PIPE_CONNECT.DAT");
  }
  EXPECT_STREQ(calls->store, "");  // ended with null
  FreeLibrary(guide);
}

TEST_F(SiblingModules, DatabaseItemChosenByTheSiblingOrTheFirstWithoutIt) {
  char first[] = "TPT0000-0013", second[] = "TPT0000-0014";
  char* ids[] = {first, second};
  char out[kDatabaseItemIdSize] = "unchanged";

  // Without the module the first id is taken.
  EXPECT_TRUE(selectDatabaseItem(ids, 2, out, host.table()));
  EXPECT_STREQ(out, "TPT0000-0013");
  EXPECT_TRUE(vl::afx::dialogLog().empty());
  EXPECT_FALSE(selectDatabaseItem(ids, 0, out, host.table()));

  besideHost("KVZ_ROUTEV.VMX");
  answer(u"7200: expect 1002 text \"Výběr položky databáze\"; expect 1001 count 2;"
         u" select 1001 #1; ok");
  EXPECT_TRUE(chooseDatabaseItem(ids, 2, out, host.table()));
  EXPECT_STREQ(out, "TPT0000-0014");
  EXPECT_EQ(g_askedLetter, 'T');
  vl::afx::DialogRecord shown = lastDialog();
  EXPECT_EQ(shown.id, 7200u);
  EXPECT_TRUE(shown.errors.empty()) << shown.errors.front();

  // Cancelled: false, the buffer as it was; the module is freed either way.
  std::strcpy(out, "unchanged");
  answer(u"7200: cancel");
  EXPECT_FALSE(selectDatabaseItem(ids, 2, out, host.table()));
  EXPECT_STREQ(out, "unchanged");
  EXPECT_EQ(GetModuleHandleW(u"KVZ_ROUTEV.VMX"), nullptr);
}
