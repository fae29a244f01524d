// The store's libraries over a stand-in function table: the schema library
// made and searched through the loaded kvzDBase.dll, the older action
// library, loading and closing under the share locks (the table's
// LockLibrary records what it is asked), files kept whole when they cannot
// be written, and the builder bracket of the change-by command.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bubble/bubble_data.h"
#include "bubble/bubble_masks.h"
#include "bubble/bubble_update.h"
#include "bubble/schema_library.h"
#include "bubble_fixture.h"
#include "kvzdbase/kvz_database.h"
#include "platform/cp1250_literal.h"
#include "shared/rb/rb_chain.h"
#include "testsupport/host_run.h"
#include "testsupport/stand_in_host.h"

VL_EXPORT int BUBBLE_CHANGE_BY(int argc, char** argv);

namespace fs = std::filesystem;
using kvzDatabase::Database;
using namespace vl::literals;
using bubbletest::cp1250;

namespace {

std::string g_libraryFolder;
std::vector<std::pair<int, int>> g_locks;  // LockLibrary (type, flags) in order
int g_lockAnswer = 1;

bool libraryPath(int type, char* buffer, int size) {
  if (type < kBubbleSchemaLibrary || type > kBubbleItemsLibrary || g_libraryFolder.empty()) return false;
  std::snprintf(buffer, std::size_t(size), "%s", g_libraryFolder.c_str());
  return true;
}
int lockLibrary(int type, int flags) {
  g_locks.emplace_back(type, flags);
  return flags == 6 ? 1 : g_lockAnswer;
}
int drawingUnits() { return 1000; }
double drawingScale() { return 100.0; }

using fileTime = fs::file_time_type;

class StoreFiles : public bubbletest::BubbleTest {
 protected:
  void SetUp() override {
    BubbleTest::SetUp();
    // kvzDBase.dll is loaded by name beside the module serving the table.
    fs::create_symlink(fs::path(VL_RUN_DIR) / "kvzDBase.dll", host_.folder() / "kvzDBase.dll");
    g_libraryFolder = productPath("lib") + "/";
    fs::create_directories(folder_ / "lib");
    g_locks.clear();
    g_lockAnswer = 1;
    Export2D* table = host_.table();
    table->GetLibraryPath = libraryPath;
    table->LockLibrary = lockLibrary;
    table->GetDrawingUnits = drawingUnits;
    table->GetDrawingScale = drawingScale;
  }
  void TearDown() override {
    g_libraryFolder.clear();
    fs::permissions(folder_ / "lib", fs::perms::owner_all, fs::perm_options::add);
    BubbleTest::TearDown();
  }
  std::string lib(const char* name) const { return (folder_ / "lib" / name).string(); }
  // The three files a loaded store needs: a template section, an empty
  // texts library (no items), no used bubbles.
  void libraryFiles() {
    writeText(lib("vl_bubble_template.ini"), "[Dveře]\r\nSIZE=12\r\n"_cp1250);
    writeBytes(lib("vl_bubble_texts.dat"), {0, 0, 0, 0});
  }
  static void ageFile(const std::string& file) {
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(2));
  }

  vltest::standInHost host_;
};

// A missing schema library is made and used; folders lead to an element,
// a missing folder of the path to the element anywhere.
TEST_F(StoreFiles, SchemaLibraryIsMadeAndSearchedByNames) {
  {
    bubbleData store;
    ASSERT_EQ(store.schemaFile.str(), productPath("lib") + "\\vl_bubble_schema.dat");
    ASSERT_FALSE(fs::exists(lib("vl_bubble_schema.dat")));
    ASSERT_TRUE(store.load(true));
    ASSERT_NE(store.schemaDatabase, nullptr);
    EXPECT_TRUE(fs::exists(lib("vl_bubble_schema.dat")));
    EXPECT_TRUE(g_locks.empty());  // schema only: no file locked

    Database* db = store.schemaDatabase;
    auto add = [db](unsigned parent, const char* name, bool folder, const char* id = nullptr) {
      EXPECT_EQ(db->Append(parent, folder ? 1 : 3), Database::eOk);
      db->SetIndexText(name);
      db->SetIndexStatus(folder ? Database::kFolderStatus : 0);
      if (id) db->SetIndexID(id);
      unsigned made = 0;
      db->GetIndexIDI(made);
      EXPECT_EQ(db->Update(folder ? 1 : 3), Database::eOk);
      return made;
    };
    unsigned doors = add(0, "Dveře"_cp1250, true);
    unsigned inner = add(doors, "Vnitřní"_cp1250, true);
    add(inner, "Jednokřídlé"_cp1250, false, "QMS-1");
    add(0, "Posuvné"_cp1250, false, "QMS-2");
    store.close();
    EXPECT_EQ(store.schemaDatabase, nullptr);
  }
  bubbleData store;
  ASSERT_TRUE(store.load(true));
  struct findCase {
    std::vector<const char*> folders;
    const char* element;
    const char* id;  // null: not found
  } cases[] = {
      {{"Dveře", "Vnitřní"}, "Jednokřídlé", "QMS-1"},
      {{"Dveře", "Chybí"}, "Posuvné", "QMS-2"},     // the second folder is missing: anywhere
      {{"Chybí"}, "Jednokřídlé", "QMS-1"},
      {{"Dveře", "Vnitřní"}, "Posuvné", nullptr},   // not in the folder that exists
      {{}, "Posuvné", "QMS-2"},
      {{"Dveře"}, "Nic", nullptr},
  };
  for (const findCase& c : cases) {
    CStringArray folders;
    for (const char* name : c.folders) folders.Add(cp1250(name).c_str());
    CString id;
    bool found = findSchemaId(store.schemaDatabase, folders, cp1250(c.element).c_str(), id);
    EXPECT_EQ(found, c.id != nullptr) << c.element;
    if (c.id) {
      EXPECT_EQ(id.str(), c.id) << c.element;
    }
  }
}

// A library that is no database cannot be used: load fails after the
// message and the file stays as it was.
TEST_F(StoreFiles, DamagedSchemaLibraryFailsTheLoad) {
  writeText(lib("vl_bubble_schema.dat"), "no database");
  bubbleData store;
  EXPECT_FALSE(store.load(true));
  EXPECT_EQ(store.schemaDatabase, nullptr);
  EXPECT_FALSE(store.loaded);
  ASSERT_FALSE(vl::platform::headlessUi().boxes().empty());
  EXPECT_EQ(vl::text::toUtf8(vl::platform::headlessUi().boxes().back().text),
            "Knihovnu schémat bublin nelze otevřít ani vytvořit.");
  EXPECT_EQ(readBytes(lib("vl_bubble_schema.dat")).size(), std::strlen("no database"));
}

// The older action library: whole records only, masks in capitals before
// their comment, texts that do not fit their mask under the no-mask, the
// schema found by the record's folders and element.
TEST_F(StoreFiles, ActionLibraryRecordsBecomeUsedBubbles) {
  bubbleData store;
  store.useLocks = false;
  ASSERT_TRUE(store.load(true));
  {
    Database* db = store.schemaDatabase;
    db->Append(0u, 3);
    db->SetIndexText("Posuvné"_cp1250);
    db->SetIndexID("QMS-2");
    db->Update(3);
  }
  std::vector<unsigned char> file(10000, 0);
  auto put = [&](int record, int field, const std::string& text) {
    std::memcpy(file.data() + record * 4000 + field * 250, text.data(), text.size());
  };
  put(0, 0, "AKCE");
  put(0, 1, "d&n (dveře)"_cp1250);
  put(0, 2, "D12");
  for (int i = 0; i < 10; ++i) put(0, 3 + i, std::string("v").append(std::to_string(i)));
  put(0, 13, "Dveře"_cp1250);
  put(0, 14, "Chybí"_cp1250);
  put(0, 15, "Posuvné"_cp1250);
  put(1, 0, "AKCE");
  put(1, 1, "&N");
  put(1, 2, "X5");
  // The third record is cut off by the end of the file.
  put(2, 0, "ZTRACENO");
  writeBytes(path("vlaction.lib"), file);
  libActionsImport(store, productPath("vlaction.lib").c_str());

  ASSERT_EQ(store.masks.GetSize(), 2);
  const bubbleMaskData& door = *store.masks[0];
  EXPECT_EQ(door.action.str(), "AKCE");
  EXPECT_EQ(door.mask.str(), "D&N (dveře)"_cp1250);
  CString shown = door.desc;
  EXPECT_TRUE(maskConvert(door.mask, shown, false));
  EXPECT_EQ(shown.str(), "D12");
  EXPECT_TRUE(door.enableSchema);
  EXPECT_EQ(door.schemaId.str(), "QMS-2");
  EXPECT_TRUE(door.enableData);
  ASSERT_EQ(door.names.GetSize(), 10);
  EXPECT_EQ(door.names[0].str(), "Název"_cp1250);
  EXPECT_EQ(door.names[1].str(), "Rozměr"_cp1250);
  EXPECT_EQ(door.values[9].str(), "v9");
  const bubbleMaskData& other = *store.masks[1];
  EXPECT_EQ(other.mask, maskNoMask());
  EXPECT_EQ(other.desc.str(), "X5");
  EXPECT_FALSE(other.enableSchema);
  // A missing file changes nothing.
  libActionsImport(store, productPath("none.lib").c_str());
  EXPECT_EQ(store.masks.GetSize(), 2);
}

// Locks: granted, every file is written at close and the three locks are
// given back; refused, nothing is written; without locks nothing is locked
// and everything written; a schema-only store touches no other file.
TEST_F(StoreFiles, LoadAndCloseUnderTheLocks) {
  libraryFiles();
  auto addContent = [](bubbleData& store, const char* text) {
    bubbleMaskData content;
    CString description = text;
    store.libMasksSetData("AKCE", "&N", description, content, false);
    CStringArray texts;
    texts.Add(text);
    store.libTextsAdd("Typ", texts);
    store.libTemplatesAdd("Nová"_cp1250, bubbleTemplate());
  };
  {
    bubbleData store;
    ASSERT_TRUE(store.load(false));
    EXPECT_EQ(store.templates.GetSize(), 1);
    EXPECT_EQ(store.textStyles.GetSize(), 1);  // no styles from the table: "Standard"
    EXPECT_FALSE(store.masksReadOnly || store.textsReadOnly || store.templateReadOnly);
    addContent(store, "1");
  }
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{26, 9}, {25, 9}, {27, 9}, {25, 6}, {26, 6}, {27, 6}}));
  ASSERT_TRUE(fs::exists(lib("vl_bubble_masks.dat")));
  EXPECT_NE(vl::testing::readFile(lib("vl_bubble_template.ini")).find("[Nov"), std::string::npos);
  for (const char* name : {"vl_bubble_masks.dat", "vl_bubble_texts.dat", "vl_bubble_template.ini"}) ageFile(lib(name));
  const fileTime masksTime = fs::last_write_time(lib("vl_bubble_masks.dat"));
  const std::vector<unsigned char> masksBytes = readBytes(lib("vl_bubble_masks.dat"));
  const std::vector<unsigned char> textsBytes = readBytes(lib("vl_bubble_texts.dat"));
  // The temporary files of the writes are gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "lib"), fs::directory_iterator()), 4);

  // Refused (a shared lock instead): read only, nothing written.
  g_locks.clear();
  g_lockAnswer = 2;
  {
    bubbleData store;
    ASSERT_TRUE(store.load(false));
    EXPECT_TRUE(store.masksReadOnly && store.textsReadOnly && store.templateReadOnly);
    EXPECT_EQ(store.masks.GetSize(), 1);
    addContent(store, "2");
  }
  EXPECT_EQ(g_locks.size(), 6u);
  EXPECT_EQ(fs::last_write_time(lib("vl_bubble_masks.dat")), masksTime);
  EXPECT_EQ(readBytes(lib("vl_bubble_masks.dat")), masksBytes);
  EXPECT_EQ(readBytes(lib("vl_bubble_texts.dat")), textsBytes);

  // Schema only: no file but the schema library is read, locked or written.
  g_locks.clear();
  {
    bubbleData store;
    ASSERT_TRUE(store.load(true));
    EXPECT_NE(store.schemaDatabase, nullptr);
    EXPECT_EQ(store.masks.GetSize(), 0);
    EXPECT_EQ(store.textStyles.GetSize(), 0);
    addContent(store, "3");
  }
  EXPECT_TRUE(g_locks.empty());
  EXPECT_EQ(fs::last_write_time(lib("vl_bubble_masks.dat")), masksTime);
  EXPECT_EQ(readBytes(lib("vl_bubble_texts.dat")), textsBytes);

  // Without locks: none asked for, everything written.
  {
    bubbleData store;
    store.useLocks = false;
    ASSERT_TRUE(store.load(false));
    addContent(store, "4");
  }
  EXPECT_TRUE(g_locks.empty());
  EXPECT_NE(readBytes(lib("vl_bubble_masks.dat")), masksBytes);
  EXPECT_NE(readBytes(lib("vl_bubble_texts.dat")), textsBytes);
  EXPECT_EQ(reports(), 0);
}

// A load that fails gives back the locks it took; the store stays
// unloaded and writes nothing.
TEST_F(StoreFiles, FailedLoadReleasesItsLocks) {
  writeText(lib("vl_bubble_template.ini"), "[A]\r\nSIZE=1\r\n");  // no texts file
  {
    bubbleData store;
    EXPECT_FALSE(store.load(false));
    EXPECT_FALSE(store.loaded);
  }
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{26, 9}, {25, 9}, {27, 9}, {25, 6}, {26, 6}, {27, 6}}));
  EXPECT_FALSE(fs::exists(lib("vl_bubble_masks.dat")));
}

// A file that cannot be written anew keeps its old content, and the
// failure is reported.
TEST_F(StoreFiles, CloseIntoAReadOnlyFolderKeepsTheOldFiles) {
  libraryFiles();
  {
    bubbleData store;
    store.useLocks = false;
    ASSERT_TRUE(store.load(false));
    CStringArray texts;
    texts.Add("a");
    store.libTextsAdd("Typ", texts);
  }
  const std::vector<unsigned char> texts = readBytes(lib("vl_bubble_texts.dat"));
  const std::vector<unsigned char> masks = readBytes(lib("vl_bubble_masks.dat"));
  bubbleData store;
  store.useLocks = false;
  ASSERT_TRUE(store.load(false));
  CStringArray more;
  more.Add("b");
  store.libTextsAdd("Typ", more);
  fs::permissions(folder_ / "lib", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  bool immutable = false;
  if (geteuid() == 0)
    immutable = std::system(("chattr +i '" + (folder_ / "lib").string() + "' 2>/dev/null").c_str()) == 0;
  if (access((folder_ / "lib").c_str(), W_OK) == 0 && !immutable) GTEST_SKIP() << "the folder stays writable";
  store.close();
  if (immutable) std::system(("chattr -i '" + (folder_ / "lib").string() + "'").c_str());
  EXPECT_EQ(reports(), 2);  // the used bubbles and the texts
  EXPECT_EQ(readBytes(lib("vl_bubble_texts.dat")), texts);
  EXPECT_EQ(readBytes(lib("vl_bubble_masks.dat")), masks);
}

// ---- the builder bracket of BUBBLE_CHANGE_BY ----

std::deque<int> g_selections;  // SelectEntities answers in order (missing: cancel)
std::vector<resbuf_16*> g_buffer;
std::size_t g_next = 0;
int g_headers = 0, g_finishes = 0, g_queued = 0;
std::vector<int> g_finishModes;

int selectEntities(const void*, int, int, double*) {
  if (g_selections.empty()) return -5002;
  int answer = g_selections.front();
  g_selections.pop_front();
  return answer;
}
resbuf_16* entnext(int first) {
  if (first) g_next = 0;
  return g_next < g_buffer.size() ? g_buffer[g_next++] : nullptr;
}
void header() { ++g_headers; }
void finish(int mode) {
  ++g_finishes;
  g_finishModes.push_back(mode);
}
int entmake(const resbuf_16*, int) {
  ++g_queued;
  return 5100;
}

class ChangeByBracket : public StoreFiles {
 protected:
  void SetUp() override {
    StoreFiles::SetUp();
    libraryFiles();
    g_selections.clear();
    g_headers = g_finishes = g_queued = 0;
    g_finishModes.clear();
    Export2D* table = host_.table();
    table->SelectEntities = selectEntities;
    table->alt_entnext = entnext;
    table->DXF_HEADER_BIN = header;
    table->DXF_EOF_BIN = finish;
    table->alt_entmake_bin = entmake;
  }
  void TearDown() override {
    useBuffer({});
    StoreFiles::TearDown();
  }
  // The buffer the selections leave.
  void useBuffer(std::vector<resbuf_16*> lists) {
    for (resbuf_16* list : g_buffer) rbFree(list);
    g_buffer = std::move(lists);
  }
  static std::vector<resbuf_16*> bubbleLists() {
    double at[3] = {0, 0, 0};
    return {rbList(nullptr, 0, "INSERT", 2, "VL_BUBBLE_1_0_0", 10, at, 41, 500.0, 66, 1, -3, 1001, "VL_SCALED_BUBBLE",
                   1000, "A/1", 1001, "VL_BUBBLE_VLTOOLS", 1070, 3, 1070, 0, 1000, "&N", 1000, "7", 1070, 0, 1070, 0,
                   1000, "", 1000, "AKCE", kRbEnd),
            rbList(nullptr, 0, "ATTRIB", 10, at, 40, 250.0, 1, "7", 2, "NUM1", 70, 8, kRbEnd),
            rbList(nullptr, 0, "SEQEND", kRbEnd)};
  }
  static std::vector<resbuf_16*> lineLists() {
    double a[3] = {0, 0, 0}, b[3] = {1000, 0, 0};
    return {rbList(nullptr, 0, "LINE", 10, a, 11, b, kRbEnd)};
  }
};

// Every way out of the command ends in exactly one DXF_EOF_BIN; an update
// without finish leaves the builder to its caller.
TEST_F(ChangeByBracket, EveryWayOutFinishesTheBuilderOnce) {
  struct pathCase {
    const char* name;
    std::deque<int> selections;
    bool line;  // the first pick finds a line
    int result;
  } cases[] = {
      {"cancelled at the pick", {}, false, -1},
      {"a line picked, then cancelled", {5100, 5100}, true, -1},
      {"cancelled at the selection", {5100, 5100}, false, -1},
      {"the whole way", {5100, 5100, 5100, 5100}, false, 1},
  };
  for (const pathCase& c : cases) {
    SCOPED_TRACE(c.name);
    g_selections = c.selections;
    g_finishes = 0;
    g_finishModes.clear();
    useBuffer(c.line ? lineLists() : bubbleLists());
    bubbleData store;
    ASSERT_TRUE(store.load(false));
    EXPECT_EQ(bubbleChangeBy(store), c.result);
    EXPECT_EQ(g_finishes, 1);
    EXPECT_EQ(g_finishModes, std::vector<int>{1});
  }

  // The command itself, when its store cannot be loaded (a template folder
  // without its file).
  g_finishes = 0;
  g_libraryFolder = productPath("none") + "/";
  EXPECT_EQ(BUBBLE_CHANGE_BY(0, nullptr), -1);
  EXPECT_EQ(g_finishes, 1);

}

// bubbleUpdateBy on its own: with finish set every way out ends in exactly
// one DXF_EOF_BIN (1); with finish clear it never finishes the builder and
// starts it only once it has the selection. What is not changed is queued
// again, every list of it.
TEST_F(ChangeByBracket, UpdateFinishesOnlyWhenAskedToOnEveryWayOut) {
  bubbleTemplate parameters;
  parameters.sizeBy = 1;
  parameters.size = 12;
  bubbleMaskData content;
  content.mask = "&N";
  content.desc = "9";
  struct pathCase {
    const char* name;
    std::deque<int> selections;
    bool whole, line, noContent;
    const char* oldText;
    int result;
    int queued;  // -1: the bubble drawn anew (more than nothing)
  } cases[] = {
      {"no content to give", {5100, 5100}, false, false, true, nullptr, -1, 0},
      {"cancelled at the selection", {}, false, false, false, nullptr, -1, 0},
      {"nothing taken out", {5100, -5001}, false, false, false, nullptr, -1, 0},
      {"whole drawing, nothing there", {-5001}, true, false, false, nullptr, -1, 0},
      {"whole drawing", {5100, 5100}, true, false, false, nullptr, 1, -1},
      {"only a line selected", {5100, 5100}, false, true, false, nullptr, 1, 1},
      {"another text shown", {5100, 5100}, false, false, false, "12", 1, 3},
      {"the text shown", {5100, 5100}, false, false, false, "7", 1, -1},
      {"every bubble", {5100, 5100}, false, false, false, nullptr, 1, -1},
  };
  bubbleData store;
  ASSERT_TRUE(store.load(false));
  for (bool finish : {true, false}) {
    for (const pathCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (finish ? ", finish" : ", no finish"));
      g_selections = c.selections;
      g_finishes = g_headers = g_queued = 0;
      g_finishModes.clear();
      useBuffer(c.line ? lineLists() : bubbleLists());
      bubbleUpdateByArgs args;
      args.store = &store;
      args.oldText = c.oldText;
      args.content = c.noContent ? nullptr : &content;
      args.parameters = &parameters;
      args.wholeDrawing = c.whole;
      args.finish = finish;
      EXPECT_EQ(bubbleUpdateBy(args), c.result);
      if (finish) {
        EXPECT_EQ(g_finishes, 1);
        EXPECT_EQ(g_finishModes, std::vector<int>{1});
      } else {
        EXPECT_EQ(g_finishes, 0);
        EXPECT_EQ(g_headers, c.result == 1 ? 1 : 0);
      }
      if (c.queued >= 0)
        EXPECT_EQ(g_queued, c.queued);
      else
        EXPECT_GT(g_queued, 0);
    }
  }
}

}  // namespace
