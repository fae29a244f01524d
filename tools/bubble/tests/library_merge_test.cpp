// Merging bubble libraries of another place into the libraries here, over a
// stand-in function table: every library type, the older files, and schema
// libraries in the older database format turned into SQLite by the
// DBCONVERT.EXE stand-in (which records its arguments) found in the
// Dao2SQLite folder beside the module that serves the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bubble/bubble_data.h"
#include "bubble/bubble_strings.h"
#include "bubble/library_merge.h"
#include "bubble/schema_library.h"
#include "bubble_fixture.h"
#include "kvzdbase/kvz_database.h"
#include "platform/cp1250_literal.h"
#include "platform/profile.h"
#include "testsupport/host_run.h"
#include "testsupport/stand_in_host.h"

namespace fs = std::filesystem;
using kvzDatabase::Database;
using namespace vl::literals;
using bubbletest::cp1250;

namespace {

std::string g_libraryFolder;

bool libraryPath(int type, char* buffer, int size) {
  if (type < kBubbleSchemaLibrary || type > kBubbleItemsLibrary || g_libraryFolder.empty()) return false;
  std::snprintf(buffer, std::size_t(size), "%s", g_libraryFolder.c_str());
  return true;
}
int lockLibrary(int, int) { return 1; }

constexpr char kJetSignature[20] = {0, 1, 0, 0, 'S', 't', 'a', 'n', 'd', 'a',
                                    'r', 'd', ' ', 'J', 'e', 't', ' ', 'D', 'B', 0};

class LibraryMerge : public bubbletest::BubbleTest {
 protected:
  void SetUp() override {
    BubbleTest::SetUp();
    fs::create_symlink(fs::path(VL_RUN_DIR) / "kvzDBase.dll", host_.folder() / "kvzDBase.dll");
    fs::create_directories(folder_ / "lib");
    fs::create_directories(folder_ / "old");
    g_libraryFolder = productPath("lib") + "/";
    Export2D* table = host_.table();
    table->GetLibraryPath = libraryPath;
    table->LockLibrary = lockLibrary;
    setenv("VL_DBCONVERT_LOG", path("converter.log").c_str(), 1);
    ASSERT_TRUE(checkDatabaseLibrary());
  }
  void TearDown() override {
    unsetenv("VL_DBCONVERT_LOG");
    unsetenv("VL_DBCONVERT_DELAY");
    g_libraryFolder.clear();
    BubbleTest::TearDown();
  }
  void installConverter() const {
    fs::create_directories(host_.folder() / "Dao2SQLite");
    fs::create_symlink(fs::path(VL_RUN_DIR) / "DBCONVERT.EXE", host_.folder() / "Dao2SQLite" / "DBCONVERT.EXE");
  }
  std::string lib(const char* name) const { return (folder_ / "lib" / name).string(); }
  std::string old(const char* name) const { return (folder_ / "old" / name).string(); }
  std::string oldFolder() const { return productPath("old") + "/"; }

  // A schema library file with one item (id, caption) in a folder.
  static void makeSchemaLibrary(const std::string& file, const char* folder, const char* item, const char* id) {
    Database* db = Database::createDatabase(vl::text::utf8ToCp1250(file).c_str(), false);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->Open(), Database::eOk);
    unsigned parent = 0;
    if (folder) {
      db->Append(0u, 1);
      db->SetIndexText(cp1250(folder).c_str());
      db->SetIndexStatus(Database::kFolderStatus);
      db->GetIndexIDI(parent);
      db->Update(1);
    }
    db->Append(parent, 3);
    db->SetIndexText(cp1250(item).c_str());
    db->SetIndexID(id);
    db->Update(3);
    Database::deleteDatabase(db);
  }
  // The caption of the entry with the text id in a library file, or "-".
  static std::string captionOf(const std::string& file, const char* id) {
    Database* db = Database::openDatabase(vl::text::utf8ToCp1250(file).c_str(), false);
    std::string caption = "-";
    if (db && db->Open() == Database::eOk && db->GoIndexID(id) == Database::eOk) {
      kvzDatabase::vlString text;
      if (db->GetIndexText(text) == Database::eOk) caption = vl::text::cp1250ToUtf8(text.c_str());
    }
    Database::deleteDatabase(db);
    return caption;
  }
  std::string converterLog() const { return vl::testing::readFile(path("converter.log")); }

  vltest::standInHost host_;
};

// Types that are not bubble libraries, an empty source and an unknown
// library folder: answered without touching a file.
TEST_F(LibraryMerge, AnswersWithoutMergingTouchNothing) {
  writeText(lib("vl_bubble_template.ini"), "[A]\r\nSIZE=1\r\n");
  writeText(old("vl_bubble_template.ini"), "[B]\r\nSIZE=2\r\n");
  fs::last_write_time(lib("vl_bubble_template.ini"), fs::last_write_time(lib("vl_bubble_template.ini")) - std::chrono::hours(2));
  const auto before = fs::last_write_time(lib("vl_bubble_template.ini"));
  const std::string source = oldFolder();
  struct answerCase {
    const char* source;
    const char* destination;
    unsigned type;
    bool libraryFolderKnown;
    int expected;
  } cases[] = {
      {source.c_str(), nullptr, 30, true, 1},
      {source.c_str(), nullptr, 23, true, 1},
      {"", nullptr, 26, true, -1},
      {nullptr, nullptr, 26, true, -1},
      {source.c_str(), "", 26, false, -2},
  };
  for (const answerCase& c : cases) {
    g_libraryFolder = c.libraryFolderKnown ? productPath("lib") + "/" : "";
    EXPECT_EQ(mergeBubbleLibraryFiles(nullptr, c.source, c.destination, c.type), c.expected) << c.type;
  }
  EXPECT_EQ(fs::last_write_time(lib("vl_bubble_template.ini")), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "lib"), fs::directory_iterator()), 1);
  EXPECT_EQ(vl::testing::readFile(old("vl_bubble_template.ini")), "[B]\r\nSIZE=2\r\n");
}

// A template in both libraries: the destination keeps the source's under
// the name and its own under the name with the resource suffix; the source
// file is not written.
TEST_F(LibraryMerge, TemplatesOfOneNameAreKeptApart) {
  writeText(lib("vl_bubble_template.ini"), "[Dveře]\r\nSIZE=12\r\n[Okna]\r\nSIZE=3\r\n"_cp1250);
  writeText(old("vl_bubble_template.ini"), "[Dveře]\r\nSIZE=40\r\n"_cp1250);
  EXPECT_EQ(mergeBubbleLibraryFiles(nullptr, oldFolder().c_str(), nullptr, kBubbleTemplateLibrary), 0);
  const std::string file = productPath("lib/vl_bubble_template.ini");
  auto sizeOf = [&](const char* section) {
    return int(GetPrivateProfileIntA(cp1250(section).c_str(), "SIZE", -1, file.c_str()));
  };
  EXPECT_EQ(sizeOf("Dveře"), 40);
  EXPECT_EQ(sizeOf("Dveře (původní)"), 12);
  EXPECT_EQ(sizeOf("Okna"), 3);
  EXPECT_EQ(vl::testing::readFile(old("vl_bubble_template.ini")), "[Dveře]\r\nSIZE=40\r\n"_cp1250);
}

// The older action library of a source folder becomes used bubbles of the
// destination, their schemas named by the destination folder's schema
// library; the bubbles the destination had stay.
TEST_F(LibraryMerge, ActionLibraryMergesWithSchemaIdsOfTheDestination) {
  makeSchemaLibrary(lib("vl_bubble_schema.dat"), "Dveře", "Posuvné", "QMS-7");
  {
    bubbleMaskArray kept;
    auto entry = std::make_unique<bubbleMaskData>();
    entry->action = "STARE";
    entry->mask = "&N";
    entry->desc = "1";
    kept.Add(std::move(entry));
    CFile out;
    ASSERT_TRUE(out.Open(productPath("lib/vl_bubble_masks.dat").c_str(), CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(bubbleData::libMasksWrite(out, kept));
  }
  std::vector<unsigned char> file(4000, 0);
  auto put = [&](int field, const std::string& text) { std::memcpy(file.data() + field * 250, text.data(), text.size()); };
  put(0, "AKCE");
  put(1, "&N");
  put(2, "D5");
  put(13, "Dveře"_cp1250);
  put(15, "Posuvné"_cp1250);
  writeBytes(old("vlaction.lib"), file);

  EXPECT_EQ(mergeBubbleLibraryFiles(nullptr, oldFolder().c_str(), nullptr, kBubbleUsedLibrary), 0);
  bubbleMaskArray masks;
  CStringArray actions, maskNames;
  CFile in;
  ASSERT_TRUE(in.Open(productPath("lib/vl_bubble_masks.dat").c_str(), CFile::modeRead));
  ASSERT_TRUE(bubbleData::libMasksRead(in, masks, actions, maskNames));
  ASSERT_EQ(masks.GetSize(), 2);
  std::vector<std::string> seen;
  for (INT_PTR i = 0; i < masks.GetSize(); ++i)
    seen.push_back(masks[i]->action.str() + " " + masks[i]->desc.str() + " " + masks[i]->schemaId.str());
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"AKCE D5 QMS-7", "STARE 1 "}));
}

// Texts: the older files of a source folder (the annotation file into the
// general list), else the folder's texts library; the destination's own
// items stay.
TEST_F(LibraryMerge, TextsFromOlderFilesOrTheLibrary) {
  {
    bubbleData own;
    own.libTextsAdd("Typ", bubbletest::strings({"A"}));
    CFile out;
    ASSERT_TRUE(out.Open(productPath("lib/vl_bubble_texts.dat").c_str(), CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(own.libTextsSave(out));
  }
  auto destinationTexts = [&](const CString& name) {
    bubbleData reader;
    CFile in;
    EXPECT_TRUE(in.Open(productPath("lib/vl_bubble_texts.dat").c_str(), CFile::modeRead));
    reader.libTextsLoad(in);
    CStringArray texts;
    reader.libTextsGet(name, texts);
    return bubbletest::list(texts);
  };
  writeText(old("bub_annotation.lib"), "[LIBRARY]\nVALUE0=Dub\nVALUE1=Buk\n");
  EXPECT_EQ(mergeBubbleLibraryFiles(nullptr, oldFolder().c_str(), productPath("lib/").c_str(), kBubbleItemsLibrary), 0);
  EXPECT_EQ(destinationTexts(bubbleStrings::load(bubbleStrings::kGeneralTexts)), (std::vector<std::string>{"Dub", "Buk"}));
  EXPECT_EQ(destinationTexts("Typ"), (std::vector<std::string>{"A"}));

  // A source folder without the older files and without a texts library.
  fs::remove(old("bub_annotation.lib"));
  EXPECT_EQ(mergeBubbleLibraryFiles(nullptr, oldFolder().c_str(), nullptr, kBubbleItemsLibrary), -1);
  // Its texts library.
  {
    bubbleData other;
    other.libTextsAdd("Typ", bubbletest::strings({"B"}));
    CFile out;
    ASSERT_TRUE(out.Open(productPath("old/vl_bubble_texts.dat").c_str(), CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(other.libTextsSave(out));
  }
  EXPECT_EQ(mergeBubbleLibraryFiles(nullptr, oldFolder().c_str(), nullptr, kBubbleItemsLibrary), 0);
  EXPECT_EQ(destinationTexts("Typ"), (std::vector<std::string>{"A", "B"}));
}

// Schema libraries: an SQLite source is imported as it is (the converter is
// not run); a source of the older format is converted to SQLite beside it
// and imported, its path reaching the converter as one argument.
TEST_F(LibraryMerge, SchemaLibrariesImportedAndConverted) {
  installConverter();
  makeSchemaLibrary(old("vl_bubble_schema.dat"), "Dveře", "Posuvné", "QMS-1");
  EXPECT_EQ(mergeBubbleLibraryFiles(nullptr, oldFolder().c_str(), nullptr, kBubbleSchemaLibrary), 0);
  EXPECT_EQ(captionOf(lib("vl_bubble_schema.dat"), "QMS-1"), "Posuvné");
  EXPECT_EQ(converterLog(), "");

  // The older format: the signature of the older engine before the bytes.
  const char* odd = "stará \"knihovna\" v1.mdb";
  makeSchemaLibrary(path("made.dat"), nullptr, "Otočné", "QMS-2");
  std::vector<unsigned char> bytes(kJetSignature, kJetSignature + sizeof kJetSignature);
  std::vector<unsigned char> library = readBytes(path("made.dat"));
  bytes.insert(bytes.end(), library.begin(), library.end());
  writeBytes(old(odd), bytes);
  const std::string source = productPath("old") + "/" + cp1250(odd);
  EXPECT_EQ(mergeBubbleLibraryFiles(nullptr, source.c_str(), nullptr, kBubbleSchemaLibrary), 0);
  EXPECT_EQ(captionOf(lib("vl_bubble_schema.dat"), "QMS-2"), "Otočné");
  EXPECT_EQ(captionOf(lib("vl_bubble_schema.dat"), "QMS-1"), "Posuvné");
  EXPECT_TRUE(fs::exists(old("stará \"knihovna\" v1.sqlite")));
  const std::string prefix = path("old") + "/";
  EXPECT_EQ(converterLog(), "[" + prefix + "stará \"knihovna\" v1.mdb][" + prefix + "stará \"knihovna\" v1.sqlite]\n");
}

// Conversion failures: no converter, a converter that is no program, one
// that makes no file (a stale output of an earlier run is deleted first, so
// it is not imported), one that does not end within 5000 ms.
TEST_F(LibraryMerge, ConversionFailuresGiveMinusOne) {
  writeBytes(old("vl_bubble_schema.dat"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  EXPECT_EQ(mergeBubbleLibraryFiles(nullptr, oldFolder().c_str(), nullptr, kBubbleSchemaLibrary), -1);
  EXPECT_FALSE(fs::exists(lib("vl_bubble_schema.dat")));

  fs::create_directories(host_.folder() / "Dao2SQLite");
  writeText((host_.folder() / "Dao2SQLite" / "DBCONVERT.EXE").string(), "no program");
  EXPECT_EQ(mergeBubbleLibraryFiles(nullptr, oldFolder().c_str(), nullptr, kBubbleSchemaLibrary), -1);
  fs::remove(host_.folder() / "Dao2SQLite" / "DBCONVERT.EXE");

  installConverter();
  makeSchemaLibrary(old("vl_bubble_schema.sqlite"), nullptr, "Staré", "QMS-9");
  EXPECT_EQ(mergeBubbleLibraryFiles(nullptr, oldFolder().c_str(), nullptr, kBubbleSchemaLibrary), -1);
  EXPECT_FALSE(fs::exists(old("vl_bubble_schema.sqlite")));
  EXPECT_EQ(captionOf(lib("vl_bubble_schema.dat"), "QMS-9"), "-");
  EXPECT_EQ(converterLog().size() > 0, true);

  std::vector<unsigned char> bytes(kJetSignature, kJetSignature + sizeof kJetSignature);
  writeBytes(old("vl_bubble_schema.dat"), bytes);
  // A converter still at work after the wait: nothing to import.
  setenv("VL_DBCONVERT_DELAY", "60000", 1);
  EXPECT_EQ(mergeBubbleLibraryFiles(nullptr, oldFolder().c_str(), nullptr, kBubbleSchemaLibrary), -1);
  EXPECT_FALSE(fs::exists(old("vl_bubble_schema.sqlite")));
}

}  // namespace
