// The tile library over real files in a temporary library folder, with a
// stand-in function table whose GetLibraryPath names the folder and whose
// LockLibrary records what it is asked: records read and written to the
// column, the tree kept by levels, removing subtrees with their picture
// entries (read back by Python's configparser), a save that fails part way,
// pictures stored or copied, and the merge of another library file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "drafting/tiling/tiling_library.h"
#include "platform/profile.h"
#include "platform/ui.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"
#include "tiling_fixture.h"
#include "tiling_library_fixture.h"

using namespace tilinglibtest;

namespace {

// Column by column: a ten-digit param1 and a 49-character name come back
// as written, byte for byte; a name filling all 50 columns reads as its
// first 49; a 127-character line and a long comment carry no record.
TEST_F(TilingLibrary, RecordsReadBackToTheColumn) {
  const std::string name49(49, 'N');
  const std::string kept = record(3, 12, name49, 1, 1, 2147483647, 999999999, 7, 5);
  ASSERT_EQ(kept.size(), 128u + 2u);
  EXPECT_EQ(kept.substr(0, 22), "3          12         ");
  EXPECT_EQ(kept.substr(71, 1), " ");
  EXPECT_EQ(kept.substr(94, 11), "2147483647 ");
  EXPECT_EQ(kept.substr(127), "1\r\n");

  std::string full = kept;
  full.replace(22, 50, std::string(50, 'F'));  // no blank left in column 71
  const std::string shortLine = record(9, 40, "krátký", 1).substr(0, 127) + "\r\n";
  const std::string comment = "/" + std::string(300, 'x') + "\r\n";
  writeFile(lib("VLOBKLADY.TXT"), comment + kept + shortLine + full);
  {
    tilingDb db(false);
    ASSERT_FALSE(db.unusable());
    ASSERT_EQ(db.count(), 2);
    const tilingItem* a = db.at(0);
    EXPECT_EQ(a->id, 3);
    EXPECT_EQ(a->typeId, 12);
    EXPECT_EQ(std::string(a->name), name49);
    EXPECT_EQ(a->reserved, 5);
    EXPECT_EQ(a->param1, 2147483647);
    EXPECT_EQ(a->param2, 999999999);
    EXPECT_EQ(a->param3, 7);
    EXPECT_EQ(std::string(db.at(1)->name), std::string(49, 'F'));
    db.removeItem(3);  // only the full-name record stays, rewritten
  }
  // Written back at destruction: what stayed, without the comment.
  EXPECT_EQ(readFile(lib("VLOBKLADY.TXT")), record(3, 12, std::string(49, 'F'), 1, 1, 2147483647, 999999999, 7, 5));
  writeFile(lib("VLOBKLADY.TXT"), kept);
  { tilingDb db(false); }
  EXPECT_EQ(readFile(lib("VLOBKLADY.TXT")), kept);
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{7, 9}, {7, 4}, {7, 9}, {7, 4}}));
}

// Parents follow from the levels; a new child comes first under its parent
// after saving and reopening; removing a folder removes its subtree up to
// the next record of its level, with the picture entries, not the files.
TEST_F(TilingLibrary, TreeByLevels) {
  writeFile(lib("VLOBKLADY.TXT"), record(1, 0, "Koupelna", 1) + record(2, 3, "Dlaždice", 2) +
                                      record(3, 0, "Kuchyň", 2) + record(4, 5, "Mozaika", 3) +
                                      record(5, 6, "Obklad", 2) + record(6, 0, "Chodba", 1) +
                                      record(7, 8, "Dlažba", 2));
  for (int type : {3, 5, 6, 8}) WritePrivateProfileStringA("PICTURES", std::to_string(type).c_str(), "\\a.bmp",
                                                           lib("VLOBKLADY.INI").string().c_str());
  writeFile(lib("IMAGE/a.bmp"), bitmapBytes());
  {
    tilingDb db(false);
    ASSERT_EQ(db.count(), 7);
    auto child = db.newItem(true);
    EXPECT_EQ(child->id, 8);
    EXPECT_EQ(child->typeId, 9);
    child->setName("Nový");
    ASSERT_TRUE(db.insertUnder(std::move(child), db.findById(1)));
    auto orphan = db.newItem(false);
    tilingItem stranger;
    EXPECT_FALSE(db.insertUnder(std::move(orphan), &stranger));
  }
  {
    tilingDb db(false);
    EXPECT_EQ(outline(db), "Koupelna:1 Nový:2 Dlaždice:2 Kuchyň:2 Mozaika:3 Obklad:2 Chodba:1 Dlažba:2");
    EXPECT_EQ(db.findByTypeId(9)->id, 8);
    EXPECT_EQ(db.picturePath(5), db.pictureFolder() + "\\a.bmp");
    ASSERT_TRUE(db.removeItem(1));
    EXPECT_FALSE(db.removeItem(1));
    EXPECT_EQ(outline(db), "Chodba:1 Dlažba:2");
  }
  EXPECT_EQ(pictures(), "8=\\a.bmp\n");
  EXPECT_TRUE(fs::exists(lib("IMAGE/a.bmp")));
}

// A save that fails part way (the file size limit hit after the first
// records) leaves the old library as it was; the object says so.
TEST_F(TilingLibrary, AFailedSaveKeepsTheOldLibrary) {
  std::string old;
  for (int i = 1; i <= 6; ++i) old += record(i, i, "Typ " + std::to_string(i), 1);
  writeFile(lib("VLOBKLADY.TXT"), old);
  tilingDb db(true);  // read-only: nothing is written at destruction
  ASSERT_FALSE(db.unusable());
  db.findById(1)->setName("Změněný");

  struct rlimit before {};
  getrlimit(RLIMIT_FSIZE, &before);
  auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit limited = before;
  limited.rlim_cur = 300;  // two records and a part of the third
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const bool saved = db.save();
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(readFile(lib("VLOBKLADY.TXT")), old);
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(folder_ / "lib"))
    if (entry.is_regular_file()) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{"VLOBKLADY.TXT"});  // no temporary file left behind
  EXPECT_TRUE(db.save());
  EXPECT_NE(readFile(lib("VLOBKLADY.TXT")).find("Zm"), std::string::npos);
}

// Opening: the lock's answers and a missing folder or file.
TEST_F(TilingLibrary, OpeningFollowsTheLock) {
  writeFile(lib("VLOBKLADY.TXT"), record(1, 2, "A", 1));
  g_lockAnswer = 2;  // only a shared lock: read-only, released as such
  {
    tilingDb db(false);
    EXPECT_FALSE(db.unusable());
    EXPECT_TRUE(db.readOnly());
    db.findById(1)->setName("B");
  }
  EXPECT_EQ(readFile(lib("VLOBKLADY.TXT")), record(1, 2, "A", 1));
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{7, 9}, {7, 2}}));
  g_locks.clear();
  g_lockAnswer = 0;
  {
    tilingDb db(false);
    EXPECT_TRUE(db.unusable());
    EXPECT_EQ(db.at(0), nullptr);
    EXPECT_FALSE(db.insertUnder(db.newItem(true), nullptr));
  }
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{7, 9}}));  // nothing granted, nothing given back
  g_lockAnswer = 1;
  fs::remove(lib("VLOBKLADY.TXT"));
  {
    tilingDb db(true);
    EXPECT_TRUE(db.unusable());
  }
  EXPECT_FALSE(fs::exists(lib("VLOBKLADY.TXT")));
  g_folder = "nofolder";
  EXPECT_TRUE(tilingDb(false).unusable());
}

// Pictures: one inside the picture folder is stored relative without a
// copy; one from elsewhere is copied when the user agrees; a name already
// in the folder gives 419; an unloadable file 420; the index is written at
// once, also for a read-only library.
TEST_F(TilingLibrary, Pictures) {
  writeFile(lib("VLOBKLADY.TXT"), record(1, 2, "A", 1));
  writeFile(lib("IMAGE/inside.bmp"), bitmapBytes());
  fs::create_directories(folder_ / "elsewhere");
  writeFile(folder_ / "elsewhere/outside.bmp", bitmapBytes());
  writeFile(folder_ / "elsewhere/inside.bmp", bitmapBytes());
  writeFile(folder_ / "elsewhere/broken.jpg", "no picture");
  auto& ui = vl::platform::headlessUi();
  tilingDb db(true);
  ASSERT_FALSE(db.unusable());

  ASSERT_TRUE(db.set_image_path(nullptr, 2, lib("IMAGE/inside.bmp").string().c_str()));
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(pictures(), "2=\\inside.bmp\n");

  ui.queueAnswer(IDYES);
  ASSERT_TRUE(db.set_image_path(nullptr, 3, (folder_ / "elsewhere/outside.bmp").string().c_str()));
  EXPECT_EQ(readFile(lib("IMAGE/outside.bmp")), bitmapBytes());
  EXPECT_EQ(db.picturePath(3), db.pictureFolder() + "\\outside.bmp");

  ui.queueAnswer(IDYES);
  EXPECT_FALSE(db.set_image_path(nullptr, 4, (folder_ / "elsewhere/inside.bmp").string().c_str()));
  ASSERT_EQ(ui.boxes().size(), 3u);
  EXPECT_EQ(ui.boxes()[2].style & 0xF0, unsigned(MB_ICONERROR));

  ui.queueAnswer(IDNO);
  EXPECT_FALSE(db.set_image_path(nullptr, 5, (folder_ / "elsewhere/outside.bmp").string().c_str()));
  EXPECT_FALSE(db.set_image_path(nullptr, 6, (folder_ / "elsewhere/broken.jpg").string().c_str()));
  ASSERT_EQ(ui.boxes().size(), 5u);
  EXPECT_EQ(ui.boxes()[4].style & 0xF0, unsigned(MB_ICONINFORMATION));
  EXPECT_EQ(ui.boxes()[4].answer, IDOK);
  EXPECT_EQ(pictures(), "2=\\inside.bmp 3=\\outside.bmp\n");

  EXPECT_TRUE(db.set_image_path(nullptr, 2, nullptr));
  EXPECT_EQ(pictures(), "3=\\outside.bmp\n");
  EXPECT_EQ(db.picturePath(2), "");
}

// The merge, one table of sources into one destination.
TEST_F(TilingLibrary, MergeTable) {
  const std::string destination = record(1, 0, "Koupelna", 1) + record(2, 5, "Dlaždice", 2) +
                                  record(3, 0, "Kuchyň", 1) + record(4, 0, "Sokl", 2) +
                                  record(5, 0, "Kuchyň", 1) + record(6, 2, "Pásek", 2);
  writeFile(lib("VLOBKLADY.TXT"), "/ komentář\r\n" + destination);
  writeFile(lib("VLOBKLADY.INI"), "[PICTURES]\r\n5=\\a.bmp\r\n");
  const std::string ini = readFile(lib("VLOBKLADY.INI"));
  const std::string source = record(9, 0, "Sirotek", 2) +                                // no parent: dropped
                             record(1, 0, "Koupelna", 1) + record(2, 5, "Dlaždice", 2) +  // exists
                             record(3, 5, "Mramor", 2, 1, 10, 20, 30) +                 // 5 taken: 6
                             record(4, 40, "Žula", 2) +                                   // keeps 40
                             record(5, 0, "Kuchyň", 1) + record(6, 3, "Lesk", 2) +       // first Kuchyň; 41
                             record(7, 0, "Garáž", 1);
  writeFile(folder_ / "source.txt", source);

  EXPECT_EQ(mergeTilingLibrary(nullptr, (folder_ / "source.txt").string().c_str(), "", 8), 1);
  EXPECT_TRUE(g_locks.empty());
  ASSERT_EQ(mergeTilingLibrary(nullptr, (folder_ / "source.txt").string().c_str(), nullptr, 7), 0);
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{7, 9}, {7, 4}}));
  EXPECT_EQ(readFile(lib("VLOBKLADY.TXT")),
            record(1, 0, "Koupelna", 1) + record(2, 40, "Žula", 2) + record(3, 6, "Mramor", 2, 1, 10, 20, 30) +
                record(4, 5, "Dlaždice", 2) + record(5, 0, "Kuchyň", 1) + record(6, 41, "Lesk", 2) +
                record(7, 0, "Sokl", 2) + record(8, 0, "Kuchyň", 1) + record(9, 2, "Pásek", 2) +
                record(10, 0, "Garáž", 1));
  EXPECT_EQ(readFile(lib("VLOBKLADY.INI")), ini);
  EXPECT_EQ(fs::directory_iterator(lib("IMAGE")), fs::directory_iterator());

  // Merged again: everything exists; the file is exactly the records.
  const std::string merged = readFile(lib("VLOBKLADY.TXT"));
  ASSERT_EQ(mergeTilingLibrary(nullptr, (folder_ / "source.txt").string().c_str(), g_folder.c_str(), 7), 0);
  EXPECT_EQ(readFile(lib("VLOBKLADY.TXT")), merged);
  // A result shorter than the old file (its long comment goes) leaves
  // nothing of it behind.
  writeFile(folder_ / "long.txt", "/" + std::string(4000, 'x') + "\r\n" + merged);
  writeFile(folder_ / "one.txt", record(1, 0, "X", 1));
  ASSERT_EQ(mergeTilingLibrary(nullptr, (folder_ / "one.txt").string().c_str(), (folder_ / "long.txt").string().c_str(), 7), 0);
  EXPECT_EQ(readFile(folder_ / "long.txt"), merged + record(11, 0, "X", 1));
}

// Two writers: while one library object holds the library, a second one
// only reads and the merge is refused; once the first has written its
// edits back, the merge adds to them and a later object sees both.
TEST_F(TilingLibrary, TwoWritersMerge) {
  g_exclusiveHeld = false;
  host_.table()->LockLibrary = sharedLock;
  writeFile(lib("VLOBKLADY.TXT"), record(1, 0, "Koupelna", 1) + record(2, 3, "Dlaždice", 2));
  writeFile(folder_ / "source.txt", record(1, 0, "Koupelna", 1) + record(2, 7, "Mozaika", 2));
  const std::string source = (folder_ / "source.txt").string();
  {
    tilingDb first(false);
    ASSERT_FALSE(first.readOnly());
    auto type = first.newItem(true);
    type->setName("Obklad");
    ASSERT_TRUE(first.insertUnder(std::move(type), first.findById(1)));
    {
      tilingDb second(false);
      EXPECT_TRUE(second.readOnly());
      second.findById(2)->setName("Přepsáno");
    }
    EXPECT_EQ(mergeTilingLibrary(nullptr, source.c_str(), nullptr, 7), -2);
  }
  EXPECT_EQ(mergeTilingLibrary(nullptr, source.c_str(), nullptr, 7), 0);
  EXPECT_FALSE(g_exclusiveHeld);
  tilingDb after(true);
  EXPECT_EQ(outline(after), "Koupelna:1 Mozaika:2 Obklad:2 Dlaždice:2");
  EXPECT_EQ(after.findByTypeId(4)->id, 3);  // the first writer's new type
  EXPECT_EQ(after.findByTypeId(7)->id, 2);
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{
                         {7, 9}, {7, 9}, {7, 2}, {7, 9}, {7, 2}, {7, 4}, {7, 9}, {7, 4}, {7, 8}}));
}

// Results when something is missing, with the lock calls.
TEST_F(TilingLibrary, MergeFailures) {
  writeFile(lib("VLOBKLADY.TXT"), record(1, 0, "A", 1));
  writeFile(folder_ / "source.txt", record(1, 0, "B", 1));
  const std::string source = (folder_ / "source.txt").string();
  EXPECT_EQ(mergeTilingLibrary(nullptr, "", nullptr, 7), -1);
  EXPECT_EQ(mergeTilingLibrary(nullptr, (folder_ / "none.txt").string().c_str(), nullptr, 7), -1);
  EXPECT_EQ(mergeTilingLibrary(nullptr, source.c_str(), (folder_ / "none.txt").string().c_str(), 7), -2);
  EXPECT_FALSE(fs::exists(folder_ / "none.txt"));
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{7, 9}, {7, 4}}));  // taken and given back for the -1
  g_locks.clear();
  g_lockAnswer = 2;  // shared only: given back, not merged
  EXPECT_EQ(mergeTilingLibrary(nullptr, source.c_str(), nullptr, 7), -2);
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{7, 9}, {7, 2}}));
  g_locks.clear();
  g_lockAnswer = 0;
  EXPECT_EQ(mergeTilingLibrary(nullptr, source.c_str(), nullptr, 7), -2);
  EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{7, 9}}));
  EXPECT_EQ(readFile(lib("VLOBKLADY.TXT")), record(1, 0, "A", 1));
  g_folder.clear();
  EXPECT_EQ(mergeTilingLibrary(nullptr, source.c_str(), nullptr, 7), -2);
}

}  // namespace
