// Reading a library file made by Python's sqlite3 module from the schema:
// the current entry and part type, texts, naming tables and enumerations,
// and ids that look like SQL.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kvzdbase/kvz_database.h"
#include "platform/cp1250_literal.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "testsupport/python_script.h"

namespace fs = std::filesystem;
using kvzDatabase::Database;
using kvzDatabase::vlString;
using namespace vl::literals;

namespace {

// Rows of every table (UTF-8, as any tool writes them).
constexpr char kRows[] = R"(
INSERT INTO part_types (id, status, name) VALUES (1, 16, 'délka'), (2, 4294967295, 'vše');
INSERT INTO entries (id, text_id, status, layer) VALUES
  (1, 'ZKS0000-0001', 0, 'ZTI_POTRUBÍ'), (2, 'ZKS0000-0002', -5, ''),
  (3, 'Z'' OR ''1''=''1', 0, ''), (4, 'Složka', -2147483648, '');
INSERT INTO items (entry, status, part_type, params, points) VALUES
  (1, 0, 1, 'L|Délka|1', '1' || char(10) || 'A' || char(10) || '0' || char(10) || '0' || char(10) || 'A'),
  (2, 0, NULL, '', ''), (3, 0, NULL, 'X|x|0', '');
INSERT INTO names (table_name, idx, name) VALUES
  ('MATR', 2, 'Měď'), ('MATR', 0, 'PP-R'), ('MATR', 1, 'PE'), ('PROP', 3, '_PRŮŘEZ');
INSERT INTO producers (id, name) VALUES (1, 'Pipelife'), (2, 'Wavin');
INSERT INTO producer_materials (producer, material, sort_order) VALUES
  (2, 'PP-R', 0), (1, 'PVC', 1), (1, 'PP-R', 0);
INSERT INTO dimensions (producer, material, dimension, sort_order) VALUES
  (1, 'PP-R', '25', 1), (1, 'PP-R', '20', 0), (2, 'PP-R', '25', 0), (2, 'PP-R', '32', 1);
INSERT INTO route_items (entry, producer, material, dimension, type) VALUES
  (1, 1, 'PP-R', '20', 387), (2, 2, 'PP-R', '32', 387), (3, 1, 'PVC', '110', 388);
INSERT INTO entries (id, text_id, text) VALUES (5, 'ZKO0000-0005', 'Koleno 45°');
INSERT INTO items (entry, status, points) VALUES (5, 134217728,
  '2' || char(13) || char(10) || '#DN' || char(10) || '1' || char(10) || '0' || char(10) || 'A'
  || char(10) || '#DN' || char(10) || '1' || char(10) || '0' || char(10) || 'B' || char(10));
INSERT INTO route_items (entry, producer, material, dimension, type) VALUES (5, 2, 'PP-R', '32', 899);
INSERT INTO route_item_points (entry, idx, x, y, z, x2, y2, z2) VALUES
  (5, 1, 70.5, 29.5, 0, 69.5, 28.5, 0), (5, 0, 0, 0, 0, 1, 0, 0);
)";

// Every table with its row count, as Python's sqlite3 module sees the file.
constexpr char kCountRows[] = R"(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
tables = [r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")]
print(" ".join(t + "=" + str(db.execute("SELECT count(*) FROM " + t).fetchone()[0]) for t in tables))
)";

class LibraryReading : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "kvzread-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = folder / "Z.sqlite";
    std::ofstream(folder / "rows.sql") << kRows;
    std::string make = R"(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executescript(open(sys.argv[2], encoding="utf-8").read() + open(sys.argv[3], encoding="utf-8").read())
db.commit()
)";
    ASSERT_EQ(
        vl::testing::runPythonScript(folder.string(), make,
                                     {file.string(), KVZ_SCHEMA, (folder / "rows.sql").string()}),
        "");
    module = LoadLibraryW(vl::text::fromUtf8(VL_RUN_DIR "/kvzDBase.dll").c_str());
    ASSERT_NE(module, nullptr);
    db = Database::openDatabase(vl::text::narrow(vl::platform::homePath(file)).c_str(), false);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->Open(), Database::eOk);
  }
  void TearDown() override {
    Database::deleteDatabase(db);
    FreeLibrary(module);
    fs::remove_all(folder);
  }
  std::string rowCounts() {
    return vl::testing::runPythonScript(folder.string(), kCountRows, {file.string()});
  }

  fs::path folder, file;
  HMODULE module = nullptr;
  Database* db = nullptr;
};

TEST_F(LibraryReading, CurrentEntryAndItsRecords) {
  vlString text;
  unsigned number = 0;
  EXPECT_EQ(db->GetIndexIDI(number), Database::eNotFound);  // nothing current yet
  ASSERT_EQ(db->GoIndexID("ZKS0000-0001"), Database::eOk);
  ASSERT_EQ(db->GetIndexIDI(number), Database::eOk);
  EXPECT_EQ(number, 1u);
  ASSERT_EQ(db->GetIndexLayer(text), Database::eOk);
  EXPECT_STREQ(text.c_str(), "ZTI_POTRUBÍ"_cp1250);    // handed out in code page 1250
  ASSERT_EQ(db->GetParmsParams(text), Database::eOk);  // the old text is given back first
  EXPECT_STREQ(text.c_str(), "L|Délka|1"_cp1250);
  ASSERT_EQ(db->GetItemsPoints(text), Database::eOk);
  EXPECT_STREQ(text.c_str(), "1\nA\n0\n0\nA");
  EXPECT_EQ(text.m_count, 10u);

  ASSERT_EQ(db->GoIndexIDI(2), Database::eOk);
  ASSERT_EQ(db->GetIndexID(text), Database::eOk);
  EXPECT_STREQ(text.c_str(), "ZKS0000-0002");
  unsigned status = 0;
  ASSERT_EQ(db->GetIndexStatus(status), Database::eOk);
  EXPECT_LT(int(status), 0);  // unusable
  ASSERT_EQ(db->GoIndexID("Složka"_cp1250), Database::eOk);
  ASSERT_EQ(db->GetIndexStatus(status), Database::eOk);
  EXPECT_EQ(status, 0x80000000u);                            // a folder
  EXPECT_EQ(db->GetParmsParams(text), Database::eNotFound);  // no item record
  EXPECT_STREQ(text.c_str(), "ZKS0000-0002");                // left as it was

  // A failed selection leaves nothing current.
  EXPECT_EQ(db->GoIndexID("zks0000-0001"), Database::eNotFound);  // ids are exact
  EXPECT_EQ(db->GetIndexIDI(number), Database::eNotFound);
  EXPECT_EQ(db->GoIndexIDI(99), Database::eNotFound);
  EXPECT_EQ(db->GoIndexID(nullptr), Database::eNotFound);

  ASSERT_EQ(db->GoPartypeIDI(1), Database::eOk);
  ASSERT_EQ(db->GetPartypeStatus(status), Database::eOk);
  EXPECT_EQ(status, 16u);
  ASSERT_EQ(db->GoPartypeIDI(2), Database::eOk);
  ASSERT_EQ(db->GetPartypeStatus(status), Database::eOk);
  EXPECT_EQ(status, 0xFFFFFFFFu);
  EXPECT_EQ(db->GoPartypeIDI(0), Database::eNotFound);
  EXPECT_EQ(db->GetPartypeStatus(status), Database::eNotFound);

  text.release();
  EXPECT_EQ(text.m_data, nullptr);
  EXPECT_STREQ(text.c_str(), "");

  db->Close();
  EXPECT_EQ(db->GoIndexIDI(1), Database::eNotOpen);
  EXPECT_EQ(db->GetNamesNameing("MATR", 0, text), Database::eNotOpen);
}

TEST_F(LibraryReading, IdsThatLookLikeSqlAreLookedUpLiterally) {
  std::string before = rowCounts();
  ASSERT_NE(before.find("items=4"), std::string::npos) << before;
  const char* attempts[] = {"Z'; DROP TABLE items;--", "Z' OR '1'='1' --", "' OR 1=1 --",
                            "ZKS0000-0001' --"};
  for (const char* id : attempts) {
    EXPECT_EQ(db->GoIndexID(id), Database::eNotFound) << id;
    vlString name;
    EXPECT_EQ(db->GetNamesNameing(id, 0, name), Database::eNotFound) << id;
    EXPECT_EQ(db->EnumDimensionsForPM(1, id, nullptr, nullptr, false), Database::eOk) << id;
  }
  // The id that holds those characters is found as it is written.
  ASSERT_EQ(db->GoIndexID("Z' OR '1'='1"), Database::eOk);
  unsigned number = 0;
  db->GetIndexIDI(number);
  EXPECT_EQ(number, 3u);
  EXPECT_EQ(rowCounts(), before);
}

TEST_F(LibraryReading, NamesAndEnumerations) {
  vlString name;
  ASSERT_EQ(db->GetNamesNameing("PROP", 3, name), Database::eOk);
  EXPECT_STREQ(name.c_str(), "_PRŮŘEZ"_cp1250);
  EXPECT_EQ(db->GetNamesNameing("PROP", 0, name), Database::eNotFound);

  struct collected {
    std::vector<std::string> texts;
    std::size_t stopAfter = 100;
  };
  auto names = [](const kvzDatabase::TNameStruct* n, void* user) {
    auto* c = static_cast<collected*>(user);
    c->texts.push_back(std::to_string(n->index) + ":" + n->name);
    return c->texts.size() < c->stopAfter ? 1 : 0;
  };
  collected matr;
  EXPECT_EQ(db->EnumNames("MATR", names, &matr, false), Database::eOk);
  EXPECT_EQ(matr.texts,
            (std::vector<std::string>{"0:PP-R", "1:PE", std::string("2:") + "Měď"_cp1250}));
  collected stopped;
  stopped.stopAfter = 1;
  EXPECT_EQ(db->EnumNames("MATR", names, &stopped, false), Database::eStopped);
  EXPECT_EQ(stopped.texts.size(), 1u);

  auto pairs = [](const kvzDatabase::TProducerMaterial* p) {
    auto* c = static_cast<collected*>(p->user);
    c->texts.push_back(std::to_string(p->producerId) + " " + p->producerName + " " +
                       p->materialName);
    return 1;
  };
  collected pm;
  EXPECT_EQ(db->EnumProducersMaterials(pairs, &pm), Database::eOk);
  EXPECT_EQ(pm.texts,
            (std::vector<std::string>{"1 Pipelife PP-R", "1 Pipelife PVC", "2 Wavin PP-R"}));

  auto dims = [](const char* d, void* user) {
    static_cast<collected*>(user)->texts.push_back(d);
    return 1;
  };
  collected one, all;
  EXPECT_EQ(db->EnumDimensionsForPM(1, "PP-R", dims, &one, false), Database::eOk);
  EXPECT_EQ(one.texts, (std::vector<std::string>{"20", "25"}));
  EXPECT_EQ(db->EnumDimensionsForPM(0, "PP-R", dims, &all, false), Database::eOk);
  EXPECT_EQ(all.texts, (std::vector<std::string>{"20", "25", "32"}));  // once each

  auto items = [](const kvzDatabase::TRouteItem* item) {
    auto* c = static_cast<collected*>(item->user);
    c->texts.push_back(std::to_string(item->itemId));
    return c->texts.size() < c->stopAfter ? 1 : 0;
  };
  const unsigned pipes[] = {387};
  collected route;
  EXPECT_EQ(
      db->EnumRouteItems(nullptr, 0, nullptr, 0, nullptr, 0, pipes, 1, items, &route, false, false),
      Database::eOk);
  EXPECT_EQ(route.texts, (std::vector<std::string>{"1", "2"}));
  const unsigned producers[] = {1, 7};
  const char* materials[] = {"PVC", "PP-R"};
  const char* dimensions[] = {"110"};
  collected filtered;
  EXPECT_EQ(db->EnumRouteItems(producers, 2, materials, 2, dimensions, 1, nullptr, 0, items,
                               &filtered, false, false),
            Database::eOk);
  EXPECT_EQ(filtered.texts, (std::vector<std::string>{"3"}));
  collected first;
  first.stopAfter = 1;
  EXPECT_EQ(
      db->EnumRouteItems(nullptr, 0, nullptr, 0, nullptr, 0, pipes, 1, items, &first, false, false),
      Database::eStopped);
  EXPECT_EQ(first.texts.size(), 1u);

  // What an item hands over: its caption, type, record status and its
  // connections by position, with the records of its point text; producer
  // id 0 stands for every producer.
  auto describe = [](const kvzDatabase::TRouteItem* item) {
    auto* c = static_cast<collected*>(item->user);
    std::string line = std::to_string(item->itemId) + " " + item->name + " " +
                       std::to_string(item->type) + " " + std::to_string(item->flags);
    for (unsigned i = 0; i < item->pointCount; ++i) {
      const kvzDatabase::TPointRecord& p = item->points[i];
      char numbers[96];
      std::snprintf(numbers, sizeof numbers, " (%g,%g,%g)-(%g,%g,%g) ", p.point[0], p.point[1],
                    p.point[2], p.second[0], p.second[1], p.second[2]);
      line += numbers + std::string(p.text);
    }
    c->texts.push_back(line);
    return 1;
  };
  const unsigned everyProducer[] = {0};
  const char* ppr[] = {"PP-R"};
  const unsigned elbows[] = {899};
  collected described;
  EXPECT_EQ(db->EnumRouteItems(everyProducer, 1, ppr, 1, nullptr, 0, nullptr, 0, describe,
                               &described, false, false),
            Database::eOk);
  EXPECT_EQ(described.texts,
            (std::vector<std::string>{"1  387 0", "2  387 0",
                                      "5 " + std::string("Koleno 45°"_cp1250) +
                                          " 899 134217728 (0,0,0)-(1,0,0) #DN\n1\n0\nA\n"
                                          " (70.5,29.5,0)-(69.5,28.5,0) #DN\n1\n0\nB\n"}));
  const unsigned secondProducer[] = {2};
  collected elbowsOnly;
  EXPECT_EQ(db->EnumRouteItems(secondProducer, 1, nullptr, 0, nullptr, 0, elbows, 1, items,
                               &elbowsOnly, false, false),
            Database::eOk);
  EXPECT_EQ(elbowsOnly.texts, (std::vector<std::string>{"5"}));
}

}  // namespace
