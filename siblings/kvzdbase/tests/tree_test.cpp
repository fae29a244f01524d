// The library's tree of folders and items, built and changed through the
// loaded kvzDBase.dll and read back with the sqlite3 command-line tool:
// cursor, names, order, records, drawings, edits, the control fills and the
// copy into another library.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "kvzdbase/kvz_database.h"
#include "platform/afx/controls.h"
#include "platform/cp1250_literal.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "resbuf/chain.h"
#include "testsupport/host_run.h"

namespace fs = std::filesystem;
using kvzDatabase::Database;
using kvzDatabase::vlString;
using namespace vl::literals;

namespace {

constexpr unsigned kFolder = Database::kFolderStatus;

class LibraryTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "kvztree-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    module = LoadLibraryW(vl::text::fromUtf8(VL_RUN_DIR "/kvzDBase.dll").c_str());
    ASSERT_NE(module, nullptr);
  }
  void TearDown() override {
    for (Database* db : opened) Database::deleteDatabase(db);
    FreeLibrary(module);
    fs::remove_all(folder);
  }

  static std::string narrowPath(const fs::path& file) {
    return vl::text::narrow(vl::platform::homePath(file));
  }
  // A new library file, open.
  Database* create(const char* name) {
    Database* db = Database::createDatabase(narrowPath(folder / name).c_str(), false);
    EXPECT_NE(db, nullptr);
    if (!db) return nullptr;
    opened.push_back(db);
    EXPECT_EQ(db->Open(), Database::eOk);
    return db;
  }
  // What the sqlite3 tool prints for the statement (rows "a|b|c").
  std::string tool(const char* name, const std::string& sql) {
    std::ofstream(folder / "query.sql") << sql;
    return vl::testing::runCommand(std::string(SQLITE3_TOOL) + " '" + (folder / name).string() + "' < '" +
                                   (folder / "query.sql").string() + "'")
        .output;
  }

  // A new folder or item (Append ... Update) under the parent; its id.
  static unsigned add(Database* db, unsigned parent, const char* name, bool isFolder,
                      const char* textId = nullptr, const char* properties = nullptr) {
    int access = isFolder ? Database::kIndexRecord : Database::kIndexRecord | Database::kItemRecord;
    EXPECT_EQ(db->Append(parent, access), Database::eOk);
    EXPECT_EQ(db->SetIndexText(name), Database::eOk);
    EXPECT_EQ(db->SetIndexStatus(isFolder ? kFolder : 0), Database::eOk);
    if (textId) {
      EXPECT_EQ(db->SetIndexID(textId), Database::eOk);
    }
    if (properties) {
      EXPECT_EQ(db->SetItemsProperties(properties), Database::eOk);
    }
    unsigned id = 0;
    EXPECT_EQ(db->GetIndexIDI(id), Database::eOk);
    EXPECT_EQ(db->Update(access), Database::eOk);
    return id;
  }
  static std::string text(Database* db, Database::eCode (Database::*get)(vlString&)) {
    vlString out;
    EXPECT_EQ((db->*get)(out), Database::eOk);
    return out.c_str();
  }

  fs::path folder;
  HMODULE module = nullptr;
  std::vector<Database*> opened;
};

// Folders, items and their order as the calls made them: the file passes
// SQLite's integrity check and a plain SELECT shows the tree.
TEST_F(LibraryTree, TreeBuiltThroughTheLibraryIsAPlainSqliteFile) {
  Database* db = create("schema.dat");
  ASSERT_NE(db, nullptr);
  unsigned doors = add(db, 0, "Dveře"_cp1250, true);
  unsigned windows = add(db, 0, "Okna", true);
  unsigned single = add(db, doors, "Jednokřídlé"_cp1250, false, "QMS-1", "0.8\n2.1\nD1\n");
  unsigned twin = add(db, doors, "Dvoukřídlé"_cp1250, false, "QMS-2", "1.6\n2.1\nD2\n");
  unsigned sliding = add(db, doors, "Posuvné"_cp1250, false, "QMS-3");
  unsigned sub = add(db, windows, "Střešní"_cp1250, true);

  // Order: the sliding door goes first; a place past the end is the last.
  ASSERT_EQ(db->GoIndexIDI(sliding), Database::eOk);
  EXPECT_EQ(db->ChangeItemOrder(0), Database::eOk);
  ASSERT_EQ(db->GoIndexIDI(single), Database::eOk);
  EXPECT_EQ(db->ChangeItemOrder(99), Database::eOk);
  unsigned order = 9;
  EXPECT_EQ(db->GetIndexOrder(order), Database::eOk);
  EXPECT_EQ(order, 2u);
  unsigned parent = 9;
  EXPECT_EQ(db->GetIndexParent(parent), Database::eOk);
  EXPECT_EQ(parent, doors);
  EXPECT_EQ(text(db, &Database::GetIndexText), "Jednokřídlé"_cp1250);
  EXPECT_EQ(text(db, &Database::GetItemsProperties), "0.8\n2.1\nD1\n");
  EXPECT_EQ(db->hasItems(), Database::eOk);

  // Names: folders by seekNamedParent, items by seekNamedChild.
  EXPECT_EQ(db->seekNamedParent("Dveře"_cp1250, 0), Database::eOk);
  unsigned found = 0;
  EXPECT_EQ(db->GetIndexIDI(found), Database::eOk);
  EXPECT_EQ(found, doors);
  EXPECT_EQ(db->hasItems(), Database::eNotFound);
  EXPECT_EQ(db->seekNamedParent("dveře"_cp1250, 0), Database::eNotFound);  // case counts
  EXPECT_EQ(db->seekNamedParent("Střešní"_cp1250, 0), Database::eNotFound);  // not at the root
  EXPECT_EQ(db->seekNamedParent("Střešní"_cp1250, windows), Database::eOk);
  EXPECT_EQ(db->seekNamedChild("Dvoukřídlé"_cp1250, windows), Database::eNotFound);
  EXPECT_EQ(db->seekNamedChild("Dvoukřídlé"_cp1250, doors), Database::eOk);
  EXPECT_EQ(text(db, &Database::GetIndexID), "QMS-2");
  EXPECT_EQ(db->seekNamedChild("Posuvné"_cp1250), Database::eOk);  // anywhere
  EXPECT_EQ(text(db, &Database::GetIndexID), "QMS-3");
  EXPECT_EQ(db->seekNamedChild("Okna"), Database::eNotFound);  // a folder is no item
  unsigned none = 0;
  EXPECT_EQ(db->GetIndexIDI(none), Database::eNotFound);  // nothing current after a miss

  // Every folder of a caption.
  add(db, sub, "Okna", true);
  kvzDatabase::vlUnsignedArray ids;
  EXPECT_EQ(db->collectNamedParentsIDI("Okna", ids), Database::eOk);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], windows);
  EXPECT_EQ(db->collectNamedParentsIDI("Posuvné"_cp1250, ids), Database::eNotFound);

  // A subtree goes at once; a folder that holds entries is not deleted alone.
  ASSERT_EQ(db->GoIndexIDI(windows), Database::eOk);
  EXPECT_EQ(db->Delete(Database::kIndexRecord), Database::eInvalid);
  EXPECT_EQ(db->DeleteItem(0), Database::eOk);
  EXPECT_EQ(db->GoIndexIDI(sub), Database::eNotFound);
  db->Close();

  EXPECT_EQ(tool("schema.dat", "PRAGMA integrity_check;"), "ok\n");
  EXPECT_EQ(tool("schema.dat",
                 "SELECT e.id, e.text_id, e.parent, e.sort_order, e.status, e.text, "
                 "i.properties IS NOT NULL FROM entries e LEFT JOIN items i ON i.entry = e.id "
                 "ORDER BY e.parent, e.sort_order;"),
            std::to_string(doors) + "||0|0|2147483648|Dveře|0\n" + std::to_string(sliding) +
                "|QMS-3|" + std::to_string(doors) + "|0|0|Posuvné|1\n" + std::to_string(twin) + "|QMS-2|" +
                std::to_string(doors) + "|1|0|Dvoukřídlé|1\n" + std::to_string(single) + "|QMS-1|" +
                std::to_string(doors) + "|2|0|Jednokřídlé|1\n");
}

// An edit is written by Update only; a new entry that is not updated is
// dropped; text ids are unique; a change needs an edit of its access.
TEST_F(LibraryTree, EditsAreWrittenByUpdateAndNewEntriesWithoutItAreDropped) {
  Database* db = create("edit.dat");
  ASSERT_NE(db, nullptr);
  unsigned item = add(db, 0, "A", false, "QMS-1", "p");
  EXPECT_EQ(db->SetIndexText("B"), Database::eNotEditing);  // the edit ended with Update

  // Edit (1) and Edit (2) together, written by two updates.
  ASSERT_EQ(db->GoIndexIDI(item), Database::eOk);
  ASSERT_EQ(db->Edit(Database::kIndexRecord), Database::eOk);
  EXPECT_EQ(db->SetIndexText("B"), Database::eOk);
  EXPECT_EQ(db->SetItemsProperties("q"), Database::eNotEditing);
  ASSERT_EQ(db->Edit(Database::kItemRecord), Database::eOk);
  EXPECT_EQ(db->SetItemsProperties("q"), Database::eOk);
  EXPECT_EQ(db->SetItemsStatus(0x80000000u), Database::eOk);
  EXPECT_EQ(db->Update(Database::kItemRecord), Database::eOk);
  EXPECT_EQ(text(db, &Database::GetItemsProperties), "q");
  EXPECT_EQ(text(db, &Database::GetIndexText), "A");  // not written yet
  EXPECT_EQ(db->Update(Database::kIndexRecord), Database::eOk);
  EXPECT_EQ(text(db, &Database::GetIndexText), "B");
  unsigned status = 0;
  EXPECT_EQ(db->GetItemsStatus(status), Database::eOk);
  EXPECT_EQ(status, 0x80000000u);

  // An appended entry is current with its id at once, and goes when the
  // cursor moves before Update.
  ASSERT_EQ(db->Append(0u, 3), Database::eOk);
  unsigned fresh = 0;
  EXPECT_EQ(db->GetIndexIDI(fresh), Database::eOk);
  EXPECT_EQ(db->SetIndexID("QMS-1"), Database::eExists);
  EXPECT_EQ(db->GoIndexIDI(item), Database::eOk);
  EXPECT_EQ(db->GoIndexIDI(fresh), Database::eNotFound);
  // ... and when it is deleted.
  ASSERT_EQ(db->Append(0u, 1), Database::eOk);
  EXPECT_EQ(db->GetIndexIDI(fresh), Database::eOk);
  EXPECT_EQ(db->Delete(1), Database::eOk);
  EXPECT_EQ(db->GoIndexIDI(fresh), Database::eNotFound);
  EXPECT_EQ(db->Append(12345u, 1), Database::eNotFound);  // no such folder

  // A folder gets its item record later (Append (2)).
  unsigned folderId = add(db, 0, "F", true);
  ASSERT_EQ(db->GoIndexIDI(folderId), Database::eOk);
  EXPECT_EQ(db->hasItems(), Database::eNotFound);
  EXPECT_EQ(db->Edit(Database::kItemRecord), Database::eNotFound);
  EXPECT_EQ(db->Append(Database::kItemRecord), Database::eOk);
  EXPECT_EQ(db->hasItems(), Database::eOk);

  // GenID: the prefix, the separator, twelve digits, never twice.
  vlString id1, id2;
  EXPECT_EQ(db->GenID("QMS", id1, 0, '-'), Database::eOk);
  EXPECT_EQ(db->GenID("QMS", id2, 0, '-'), Database::eOk);
  EXPECT_TRUE(std::regex_match(id1.c_str(), std::regex("QMS-[0-9A-F]{12}"))) << id1.c_str();
  EXPECT_NE(std::string(id1.c_str()), id2.c_str());

  // Ids that look like SQL are texts.
  unsigned odd = add(db, 0, "x'); DROP TABLE entries;--", false, "Q' OR '1'='1");
  ASSERT_EQ(db->GoIndexID("Q' OR '1'='1"), Database::eOk);
  unsigned back = 0;
  EXPECT_EQ(db->GetIndexIDI(back), Database::eOk);
  EXPECT_EQ(back, odd);
  db->Close();
  EXPECT_EQ(tool("edit.dat", "SELECT count(*) FROM entries;"), "3\n");
}

// Drawings go in as the saved form of entity chains and come back as one
// chain; damaged bytes are refused.
TEST_F(LibraryTree, DrawingsRoundTripAsOneChain) {
  Database* db = create("dxf.dat");
  ASSERT_NE(db, nullptr);
  double a[3] = {0, 0, 0}, b[3] = {0.8, 2.1, 0};
  resbuf_16* line = buildResbufA(0, 0, "LINE", 8, "0", 6, "Čárkovaná"_cp1250, 10, a, 11, b, 62, 1, kBuildEndDxf);
  resbuf_16* circle = buildResbufA(0, 0, "CIRCLE", 10, b, 40, 0.25, kBuildEndDxf);
  ASSERT_TRUE(line && circle);
  const resbuf_16* heads[] = {line, nullptr, circle};
  kvzDatabase::vlByteArray bytes;
  ASSERT_EQ(Database::convertRbArray(heads, 3, bytes), Database::eOk);
  EXPECT_EQ(Database::convertRbArray(nullptr, 0, bytes), Database::eInvalid);
  freeResbufA(line, false);
  freeResbufA(circle, false);

  unsigned item = add(db, 0, "S", false);
  ASSERT_EQ(db->GoIndexIDI(item), Database::eOk);
  ASSERT_EQ(db->Edit(Database::kItemRecord), Database::eOk);
  EXPECT_EQ(db->SetItemsDxfA(bytes), Database::eOk);
  EXPECT_EQ(db->Update(Database::kItemRecord), Database::eOk);

  kvzDatabase::resultResbuf drawing;
  ASSERT_EQ(db->GetItemsDxfA(drawing), Database::eOk);
  std::vector<std::string> groups;
  for (const resbuf_16* rb = drawing.chain(); rb; rb = rb->rbnext) {
    std::string value;
    if (rb->restype == 0 || rb->restype == 8 || rb->restype == 6) value = rb->resval.rstring;
    if (rb->restype == 10 || rb->restype == 11)
      value = std::to_string(rb->resval.rpoint[0]) + "," + std::to_string(rb->resval.rpoint[1]);
    if (rb->restype == 40) value = std::to_string(rb->resval.rreal);
    if (rb->restype == 62) value = std::to_string(rb->resval.rint);
    groups.push_back(std::to_string(rb->restype) + "=" + value);
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"0=LINE", "8=0", "6=" + std::string("Čárkovaná"_cp1250),
                                              "10=0.000000,0.000000", "11=0.800000,2.100000", "62=1",
                                              "0=CIRCLE", "10=0.800000,2.100000", "40=0.250000"}));

  // Bytes that are no whole chains.
  kvzDatabase::vlByteArray damaged;
  damaged.m_data = kvzDatabase::Helper::vlArraySharedAllocator_byte::constructArray(3);
  damaged.m_count = 3;
  damaged.m_data[0] = 10, damaged.m_data[1] = 0, damaged.m_data[2] = 1;
  ASSERT_EQ(db->Edit(Database::kItemRecord), Database::eOk);
  EXPECT_EQ(db->SetItemsDxfA(damaged), Database::eBadFormat);
  // An item without a drawing gives an empty chain; a folder none.
  kvzDatabase::vlByteArray nothing;
  EXPECT_EQ(db->SetItemsDxfA(nothing), Database::eOk);
  EXPECT_EQ(db->Update(Database::kItemRecord), Database::eOk);
  EXPECT_EQ(db->GetItemsDxfA(drawing), Database::eOk);
  EXPECT_TRUE(drawing.empty());
  unsigned f = add(db, 0, "F", true);
  ASSERT_EQ(db->GoIndexIDI(f), Database::eOk);
  EXPECT_EQ(db->GetItemsDxfA(drawing), Database::eNotFound);
}

// A new file is made only where none is; openDatabase never makes one.
TEST_F(LibraryTree, CreateNeverReplacesAFile) {
  fs::path file = folder / "damaged.dat";
  std::ofstream(file) << "damaged library";
  EXPECT_EQ(Database::createDatabase(narrowPath(file).c_str(), false), nullptr);
  EXPECT_EQ(vl::testing::readFile(file), "damaged library");
  EXPECT_EQ(Database::createDatabase(narrowPath(folder / "none" / "x.dat").c_str(), false), nullptr);
  EXPECT_FALSE(fs::exists(folder / "none"));
  fs::path missing = folder / "missing.dat";
  EXPECT_EQ(Database::openDatabase(narrowPath(missing).c_str(), false), nullptr);
  EXPECT_FALSE(fs::exists(missing));
}

class LibraryControls : public LibraryTree {
 protected:
  void SetUp() override {
    LibraryTree::SetUp();
    ASSERT_TRUE(owner.CreateControl(vl::platform::ControlKind::custom, u"", 0, RECT{}, nullptr, 0));
    ASSERT_TRUE(tree.Create(0, RECT{}, &owner, 1));
    ASSERT_TRUE(list.Create(LVS_REPORT, RECT{}, &owner, 2));
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, RECT{}, &owner, 3));
  }
  void TearDown() override {
    owner.DestroyWindow();
    LibraryTree::TearDown();
  }
  std::vector<std::string> listTexts() {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetItemText<char>(i, 0).str());
    return out;
  }
  // The tree's items below an item, "caption:data" (callback texts as "?").
  std::vector<std::string> branch(HTREEITEM parent) {
    std::vector<std::string> out;
    for (HTREEITEM i = tree.GetChildItem(parent); i; i = tree.GetNextSiblingItem(i)) {
      std::string caption = tree.GetItemText<char>(i).str();
      out.push_back(caption + ":" + std::to_string(tree.GetItemData(i)) +
                    (tree.ItemHasChildren(i) ? "+" : ""));
    }
    return out;
  }
  HTREEITEM childNamed(HTREEITEM parent, const std::string& caption) {
    for (HTREEITEM i = tree.GetChildItem(parent); i; i = tree.GetNextSiblingItem(i))
      if (tree.GetItemText<char>(i).str() == caption) return i;
    return nullptr;
  }

  CWnd owner;
  CTreeCtrl tree;
  CListCtrl list;
  CComboBox combo;
};

// The filter matches its text as it stands: the pattern characters of SQL
// and the quote are no wildcards and no syntax. Folders always show.
TEST_F(LibraryControls, FilterMatchesItsTextLiterally) {
  Database* db = create("filter.dat");
  ASSERT_NE(db, nullptr);
  unsigned f = add(db, 0, "Složka"_cp1250, true);
  for (const char* name : {"50%_a'b", "5012a'b", "50%Xa'b", "50%_a'c", "x50%_A'Bx", "50\\%_a'b"})
    add(db, f, name, false);
  auto filtered = [&](const char* filter) {
    list.DeleteAllItems();
    EXPECT_EQ(db->setUpdateCtrlFilter(filter, 1), Database::eOk);
    EXPECT_EQ(db->UpdateListEx2(list, int(f)), Database::eOk);
    return listTexts();
  };
  EXPECT_EQ(filtered("50%_a'b"), (std::vector<std::string>{"50%_a'b", "x50%_A'Bx"}));
  EXPECT_EQ(filtered("\\%"), (std::vector<std::string>{"50\\%_a'b"}));
  EXPECT_EQ(filtered("').--"), (std::vector<std::string>{}));
  EXPECT_EQ(filtered("").size(), 6u);
  // The root list shows the folder whatever the filter; folder -1 nothing.
  list.DeleteAllItems();
  db->setUpdateCtrlFilter("nothing like it", 1);
  EXPECT_EQ(db->UpdateListEx2(list, 0), Database::eOk);
  EXPECT_EQ(listTexts(), (std::vector<std::string>{"Složka"_cp1250}));
  EXPECT_EQ(db->UpdateListEx2(list, -1), Database::eOk);
  EXPECT_EQ(list.GetItemCount(), 1);
}

// Tree branches are filled anew with ids (bit 31 for folders), callbacks
// in mode 1; the combo lists the folder tree; dragging moves or copies.
TEST_F(LibraryControls, TreeListComboAndDragAndDrop) {
  Database* db = create("controls.dat");
  ASSERT_NE(db, nullptr);
  unsigned a = add(db, 0, "A", true);
  unsigned b = add(db, 0, "B", true);
  unsigned a1 = add(db, a, "A1", true);
  unsigned x = add(db, a, "x", false, "QMS-X");
  unsigned y = add(db, b, "y", false, "QMS-Y");
  std::string A = std::to_string(a | kFolder), B = std::to_string(b | kFolder),
              A1 = std::to_string(a1 | kFolder);

  EXPECT_EQ(db->UpdateTreeEx2(tree, 0, nullptr), Database::eOk);
  EXPECT_EQ(branch(TVI_ROOT), (std::vector<std::string>{"A:" + A + "+", "B:" + B + "+"}));
  HTREEITEM itemA = childNamed(TVI_ROOT, "A");
  EXPECT_EQ(db->UpdateTreeEx2(tree, int(a), itemA), Database::eOk);
  EXPECT_EQ(db->UpdateTreeEx2(tree, int(a), itemA), Database::eOk);  // again: the same children
  EXPECT_EQ(branch(itemA), (std::vector<std::string>{"A1:" + A1, "x:" + std::to_string(x)}));

  // Mode 1: texts and images by callback.
  EXPECT_EQ(db->SetControlsMode(1), Database::eOk);
  list.DeleteAllItems();
  EXPECT_EQ(db->UpdateListEx2(list, int(a)), Database::eOk);
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_TRUE(list.isCallbackText(0, 0));
  EXPECT_EQ(list.GetItemData(1), DWORD_PTR(x));
  EXPECT_EQ(db->SetControlsMode(0), Database::eOk);

  EXPECT_EQ(db->UpdateTreeCombo(combo), Database::eOk);
  std::vector<std::string> entries;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CStringA caption;
    combo.GetLBText(i, caption);
    entries.push_back(caption.str() + ":" + std::to_string(combo.GetItemData(i)));
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"\\:0", "  A:" + std::to_string(a), "    A1:" + std::to_string(a1),
                                               "  B:" + std::to_string(b)}));

  // x moves into B after y; a folder never goes into itself or below.
  HTREEITEM itemX = childNamed(itemA, "x");
  HTREEITEM itemB = childNamed(TVI_ROOT, "B");
  ASSERT_EQ(db->UpdateTreeEx2(tree, int(b), itemB), Database::eOk);
  HTREEITEM itemY = childNamed(itemB, "y");
  EXPECT_EQ(db->DragDrop2(tree, itemX, itemY, 0), Database::eOk);
  EXPECT_EQ(branch(itemA), (std::vector<std::string>{"A1:" + A1}));
  EXPECT_EQ(branch(itemB), (std::vector<std::string>{"y:" + std::to_string(y), "x:" + std::to_string(x)}));
  HTREEITEM itemA1 = childNamed(itemA, "A1");
  EXPECT_EQ(db->DragDrop2(tree, itemA, itemA1, 0), Database::eInvalid);
  EXPECT_EQ(db->DragDrop2(tree, itemA, itemA, 0), Database::eInvalid);

  // Copying B onto the top: a second B with new ids and new text ids.
  EXPECT_EQ(db->DragDropCopy2(tree, itemB, nullptr, 0, 0), Database::eOk);
  std::vector<std::string> top = branch(TVI_ROOT);
  ASSERT_EQ(top.size(), 3u);
  db->Close();
  EXPECT_EQ(tool("controls.dat",
                 "SELECT p.text, e.text, e.text_id LIKE 'QMS-____________' FROM entries e JOIN entries p "
                 "ON p.id = e.parent WHERE p.text = 'B' ORDER BY p.id, e.sort_order;"),
            "B|y|0\nB|x|0\nB|y|1\nB|x|1\n");
}

// The codes ExportItem asks, in order, and what each answer does.
struct exportLog {
  std::vector<std::string> asked;
  std::map<int, int> answers;  // by code; 1 when not given
  int stopAfterCopies = -1;
};

int logAnswer(kvzDatabase::TItemInfo& info) {
  auto* log = static_cast<exportLog*>(info.user);
  if (info.code == kvzDatabase::exportCodes::kCopied) {
    log->asked.push_back("copied " + std::string(info.first));
    return log->stopAfterCopies < 0 || --log->stopAfterCopies > 0;
  }
  log->asked.push_back(std::to_string(info.code) + " " + info.first + " " + info.second);
  auto found = log->answers.find(info.code);
  return found == log->answers.end() ? 1 : found->second;
}

TEST_F(LibraryControls, ExportMergesFoldersReplacesItemsAndAsks) {
  Database* source = create("source.dat");
  Database* target = create("target.dat");
  ASSERT_TRUE(source && target);
  unsigned sa = add(source, 0, "A", true);
  add(source, sa, "x", false, "QMS-SX", "source x");
  add(source, sa, "y", false, "QMS-T1", "source y");  // its id is the target's z's
  add(source, 0, "C", true);
  unsigned ta = add(target, 0, "A", true);
  add(target, ta, "x", false, "QMS-TX", "target x");
  add(target, ta, "z", false, "QMS-T1", "target z");

  exportLog log;
  log.answers = {{17, 1}, {18, 1}, {19, 0}, {20, 0}, {21, 0}, {22, 0}, {23, 0}, {24, 1}};
  EXPECT_EQ(source->ExportItem(target, 0, logAnswer, &log), Database::eOk);
  std::string src = std::string(source->GetPathName()), dst = target->GetPathName();
  EXPECT_EQ(log.asked, (std::vector<std::string>{"24 " + src + " " + dst, "17 A \\", "18 x \\A\\", "copied x",
                                                 "19 QMS-T1 z", "copied y", "23 z \\A\\", "21 \\A\\ \\A\\",
                                                 "copied C", "21 \\ \\"}));
  target->Close();
  EXPECT_EQ(tool("target.dat",
                 "SELECT e.text, coalesce(e.text_id, ''), coalesce(i.properties, '-') FROM entries e "
                 "LEFT JOIN items i ON i.entry = e.id WHERE e.text != 'y' ORDER BY e.parent, e.sort_order;"),
            "A||-\nC||-\nx|QMS-TX|source x\nz|QMS-T1|target z\n");
  std::string y = tool("target.dat", "SELECT text_id FROM entries WHERE text = 'y';");
  EXPECT_TRUE(std::regex_match(y, std::regex("QMS-[0-9A-F]{12}\n"))) << y;
  EXPECT_EQ(target->Open(), Database::eOk);

  // No to the start copies nothing; a stop after the first copy keeps it.
  exportLog refuse;
  refuse.answers = {{24, 0}};
  EXPECT_EQ(source->ExportItem(target, 0, logAnswer, &refuse), Database::eStopped);
  Database* empty = create("empty.dat");
  exportLog stop;
  stop.stopAfterCopies = 1;
  EXPECT_EQ(source->ExportItem(empty, 0, logAnswer, &stop), Database::eStopped);
  empty->Close();
  EXPECT_EQ(tool("empty.dat", "SELECT text FROM entries;"), "A\n");
  EXPECT_EQ(source->ExportItem(source, 0, nullptr, nullptr), Database::eInvalid);
}

}  // namespace
