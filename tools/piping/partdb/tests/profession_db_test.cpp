// The part database link against a database of each profession, made by
// Python's sqlite3 module from the library's schema and opened through the
// loaded kvzDBase.dll; the function table's GetDatabase hands them out.
#include "piping/partdb/profession_db.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "chain_text.h"
#include "kvzdbase/kvz_database.h"
#include "piping/partdb/kvz_xdata.h"
#include "piping/partdb/producer_list.h"
#include "piping/partdb/route_items.h"
#include "platform/cp1250_literal.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "testsupport/stand_in_host.h"
#include "testsupport/host_run.h"
#include "testsupport/python_script.h"

namespace fs = std::filesystem;
using kvzDatabase::Database;
using namespace vl::literals;

namespace {

std::map<char, Database*> g_databases;
int g_asked = 0;

Database* getDatabase(char letter) {
  ++g_asked;
  auto found = g_databases.find(char(std::toupper(static_cast<unsigned char>(letter))));
  return found == g_databases.end() ? nullptr : found->second;
}

class PartDatabases : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = vltest::newTempFolder();
    std::string command = std::string(vl::testing::kSystemPython) +
                          " '" MAKE_PART_DATABASES "' '" KVZ_SCHEMA "' '" + folder.string() + "'";
    vl::testing::CommandRun made = vl::testing::runCommand(command);
    ASSERT_EQ(made.exitCode, 0) << command << "\n" << made.output;
    library = LoadLibraryW(vl::text::fromUtf8(VL_RUN_DIR "/kvzDBase.dll").c_str());
    ASSERT_NE(library, nullptr);
    for (char letter : std::string("ETVZ")) {
      std::string path =
          vl::text::narrow(vl::platform::homePath(folder / (std::string(1, letter) + ".sqlite")));
      Database* db = Database::openDatabase(path.c_str(), false);
      ASSERT_NE(db, nullptr);
      ASSERT_EQ(db->Open(), Database::eOk);
      g_databases[letter] = db;
    }
    host.table()->GetDatabase = getDatabase;
    g_asked = 0;
  }
  void TearDown() override {
    for (char letter : std::string("ETVZ"))
      findProfessionDb(letter)->close();
    for (auto& [letter, db] : g_databases)
      Database::deleteDatabase(db);
    g_databases.clear();
    FreeLibrary(library);
    fs::remove_all(folder);
  }
  const Export2D* table() const { return host.table(); }

  vltest::standInHost host;
  fs::path folder;
  HMODULE library = nullptr;
};

TEST_F(PartDatabases, EntriesByProfessionLetter) {
  for (char letter : std::string("ETVZ")) {
    char lower = char(std::tolower(letter));
    professionDbEntry* entry = findProfessionDb(lower);
    EXPECT_EQ(lower, letter);  // turned into upper case
    EXPECT_EQ(entry, findProfessionDb(letter));
  }
  for (char letter : std::string("XeA0")) {
    char asked = letter;
    if (letter == 'e')
      continue;
    EXPECT_EQ(findProfessionDb(asked), nullptr) << letter;
    EXPECT_EQ(asked, letter);
  }

  // Without a table the entry stays empty; a failed lookup is asked again.
  char z = 'Z';
  professionDbEntry* entry = findProfessionDb(z);
  EXPECT_FALSE(entry->open(nullptr, 'Z'));
  Database* kept = g_databases['Z'];
  g_databases.erase('Z');
  EXPECT_FALSE(entry->open(table(), 'Z'));
  g_databases['Z'] = kept;
  EXPECT_TRUE(entry->open(table(), 'Z'));
  EXPECT_EQ(entry->database, kept);
  EXPECT_TRUE(entry->open(table(), 'Z'));
  EXPECT_EQ(g_asked, 2);  // kept once found
}

TEST_F(PartDatabases, PropertyNamesAndIndexes) {
  struct Case {
    char letter;
    int index;
    const char* name;  // null: none
  } names[] = {
      {'Z', 3, "_DIM"},  // no "PROP" names: the defaults
      {'Z', 0, "_MATERIAL"}, {'Z', 9, "_ANGLE"},    {'Z', 10, nullptr},
      {'z', 8, "_COMMENT"},  {'E', 0, "_MATERIÁL"},  // the database's own names win
      {'E', 1, "_LABEL"},    {'E', 3, "_PRŮŘEZ"},   {'E', 12, "_FÁZE"},
      {'E', 10, nullptr},    {'E', -1, nullptr},    {'X', 0, nullptr},
  };
  for (const Case& c : names) {
    SCOPED_TRACE(std::string(1, c.letter) + std::to_string(c.index));
    const char* got = getPropertyName(table(), c.letter, c.index);
    if (c.name)
      EXPECT_STREQ(got, vl::text::utf8ToCp1250(c.name).c_str());
    else
      EXPECT_EQ(got, nullptr);
  }
  // Asked once, then from the cache: the text stays where it was.
  const char* first = getPropertyName(table(), 'E', 3);
  getPropertyName(table(), 'E', 12);
  EXPECT_EQ(getPropertyName(table(), 'E', 3), first);

  struct Index {
    char letter;
    const char* name;
    int index;
  } indexes[] = {
      {'Z', "_diameter", 7}, {'E', "_diameter", 7},
      {'X', "_diameter", 7}, {'E', "_průřez", 3},  // without regard to case, Czech letters too
      {'E', "_DIM", 3},                            // a default name still counts
      {'E', "_fáze", -1},                          // index 12 lies past the first missing name
      {'Z', "_NOTHING", -1}, {'Z', nullptr, -1},
  };
  for (const Index& c : indexes) {
    std::string name = c.name ? vl::text::utf8ToCp1250(c.name) : "";
    EXPECT_EQ(getPropertyIndex(table(), c.letter, c.name ? name.c_str() : nullptr), c.index)
        << c.letter << " " << (c.name ? c.name : "(null)");
  }
}

TEST_F(PartDatabases, ItemParametersLayerAndPoints) {
  partParameterArray parameters;
  partConnectionArray connections;
  int lengthIndex = 9, angleIndex = 9;
  char layer[256];
  ASSERT_TRUE(loadItemParameters(table(), 1, "ZKS0000-0001", parameters, connections, &lengthIndex,
                                 &angleIndex, layer));
  EXPECT_EQ(std::string(layer), "ZTI_POTRUBÍ"_cp1250);
  struct Expected {
    const char* key;
    const char* name;
    unsigned status;
  } expected[] = {
      {"DN", "Průměr", 1},          {"L", "Délka", 16}, {"U", "Úhel", 0},
      {"X", "Jen klíč a jméno", 0},  // only key and name: part type 0, unknown here
      {"L2", "Délka 2", 16},
  };
  ASSERT_EQ(parameters.length(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(parameters[i].getKey(), expected[i].key);
    EXPECT_STREQ(parameters[i].getName(), vl::text::utf8ToCp1250(expected[i].name).c_str());
    EXPECT_EQ(parameters[i].getValue(), nullptr);
    EXPECT_EQ(parameters[i].getTypeStatus(), expected[i].status);
    EXPECT_EQ(parameters[i].getFlags(), 4);
  }
  EXPECT_EQ(lengthIndex, 1);
  EXPECT_EQ(angleIndex, 2);
  ASSERT_EQ(connections.length(), 3);  // variant 1: the second point set
  EXPECT_EQ(connections[2].getLetter(), 'C');
  EXPECT_EQ(connections[2].getCode2(), 5);

  // Without "L" and "U" the last parameter of the passing statuses; a
  // database without a layer gives "0".
  ASSERT_TRUE(loadItemParameters(table(), 0, "ZTR0000-0002", parameters, connections, &lengthIndex,
                                 &angleIndex, layer));
  EXPECT_EQ(lengthIndex, 1);
  EXPECT_EQ(angleIndex, 0);
  EXPECT_STREQ(layer, "0");

  // A parameter of part type 0 in a database that knows that type.
  ASSERT_TRUE(loadItemParameters(table(), 0, "TKO0000-0001", parameters, connections, nullptr,
                                 nullptr, nullptr));
  ASSERT_EQ(parameters.length(), 1);
  EXPECT_STREQ(parameters[0].getName(), "Jen klíč"_cp1250);
  EXPECT_EQ(parameters[0].getTypeStatus(), 16u);

  // Failures leave both lists empty and both indexes -1.
  const char* failing[][2] = {{"ZKS0000-0001", "2"},  // no third point set
                              {"ZXX9999-9999", "0"},  // no such item
                              {"XKS0000-0001", "0"},  // no such profession
                              {"", "0"}};
  for (auto& [id, variant] : failing) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(loadItemParameters(table(), std::atoi(variant), id, parameters, connections,
                                    &lengthIndex, &angleIndex, nullptr));
    EXPECT_EQ(parameters.length(), 0);
    EXPECT_EQ(connections.length(), 0);
    EXPECT_EQ(lengthIndex, -1);
    EXPECT_EQ(angleIndex, -1);
  }
}

TEST_F(PartDatabases, PointSetsByVariant) {
  pointRecordArray records;
  partConnectionArray connections;
  EXPECT_TRUE(loadItemPoints(&records, &connections, 'Z', 10, 0));
  EXPECT_EQ(records.length(), 2);
  EXPECT_STREQ(connections[0].getName(), "A/#DN");
  EXPECT_STREQ(connections[0].getSegments()[1].getName(), "DN");
  EXPECT_TRUE(loadItemPoints(&records, nullptr, 'z', 10, 1));
  EXPECT_EQ(records.length(), 3);
  EXPECT_FALSE(loadItemPoints(&records, &connections, 'Z', 10, 2));
  EXPECT_EQ(records.length(), 0);
  EXPECT_FALSE(loadItemPoints(&records, &connections, 'Z', 999, 0));
  EXPECT_FALSE(loadItemPoints(&records, &connections, 'Q', 10, 0));
}

// A part drawn in each profession: its id comes from its XData and it is
// found in the database of that profession.
TEST_F(PartDatabases, DrawnInsertsAreLookedUpInTheirProfession) {
  const char* ids[] = {"EKB0000-0001", "TKO0000-0001", "VPO0000-0001", "ZKS0000-0001"};
  for (const char* itemId : ids) {
    SCOPED_TRACE(itemId);
    chaintext::owned insert(std::string("0 INSERT | 8 0 | 10 0,0,0 | 1001 KVZ_DATA | 1000 ") +
                            itemId + " | 1000 _TYPE | 1000 1 | 1001 KVZ_INSPT | 1070 0");
    const char* id = nullptr;
    ASSERT_TRUE(isKvzInsert(insert, itemId[0], 0, &id, nullptr, false));
    partParameterArray parameters;
    partConnectionArray connections;
    EXPECT_TRUE(
        loadItemParameters(table(), 0, id, parameters, connections, nullptr, nullptr, nullptr));
    EXPECT_GE(connections.length(), 1);
    EXPECT_EQ(connections[0].getLetter(), 'A');
  }
}

TEST_F(PartDatabases, ProducersMaterialsAndDimensions) {
  std::string all = "Všichni výrobci"_cp1250;
  PMDproducerList list;
  ASSERT_EQ(list.load(g_databases['Z'], all.c_str()), 0);
  auto joined = [](const CStringArray& texts) {
    std::string out;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
      if (i) out += ',';
      out += std::string(texts[i]);
    }
    return out;
  };
  auto materials = [](const PMDproducerData& producer) {
    std::string out;
    if (producer.materials)
      for (const PMDmaterialData& m : *producer.materials)
        out.append(out.empty() ? "" : ",").append(std::string(m.name));
    return out;
  };
  ASSERT_EQ(list.producers.GetSize(), 3);
  // The all-producers entry first: PP-R once although two producers offer
  // it; Cu and PE (no dimensions) left out; Ocel from the naming table,
  // with the dimensions a producer has for it.
  EXPECT_EQ(std::string(list.producers[0].name), all);
  EXPECT_EQ(materials(list.producers[0]), "PP-R,PVC,Ocel");
  EXPECT_EQ(std::string(list.producers[1].name), "Pipelife");
  EXPECT_EQ(materials(list.producers[1]), "PP-R,PVC");
  EXPECT_EQ(list.producers[2].id, 2u);
  EXPECT_EQ(materials(list.producers[2]), "Cu,PP-R");

  // Dimensions: of all producers once each, in their order; of one
  // producer its own; read once and kept.
  PMDmaterialData* ppr = list.producers.ElementAt(0).getDimensions(0, g_databases['Z']);
  ASSERT_NE(ppr, nullptr);
  EXPECT_EQ(joined(*ppr->dimensions), "20,25,32");
  PMDmaterialData* wavin = list.producers.ElementAt(2).getDimensions(1, g_databases['Z']);
  ASSERT_NE(wavin, nullptr);
  EXPECT_EQ(joined(*wavin->dimensions), "25,32");
  EXPECT_EQ(list.producers.ElementAt(2).getDimensions(1, nullptr), wavin);  // kept
  // Refused by the database: no list, asked again next time.
  PMDmaterialData* cu = list.producers.ElementAt(2).getDimensions(0, nullptr);
  EXPECT_EQ(cu, nullptr);
  EXPECT_FALSE(list.producers[2].materials->GetAt(0).dimensions.has_value());
  EXPECT_THROW(list.producers.ElementAt(2).getDimensions(2, g_databases['Z']),
               std::invalid_argument);

  // Without an all-producers name only the producers; an empty name of
  // either kind adds nothing.
  ASSERT_EQ(list.load(g_databases['Z'], nullptr), 0);
  EXPECT_EQ(list.producers.GetSize(), 2);
  list.addMaterial(5, "", "PE");
  list.addMaterial(5, "Nový", "");
  EXPECT_EQ(list.producers.GetSize(), 2);
  // A database without producers: an all-producers entry without materials
  // is dropped.
  ASSERT_EQ(list.load(g_databases['V'], all.c_str()), 0);
  EXPECT_EQ(list.producers.GetSize(), 0);
}

}  // namespace

// The straight pipe of a part's family: the first route item of type 387
// whose id begins with the part id's three characters, in the database of
// its profession.
TEST_F(PartDatabases, StraightPipeOfAPartsFamily) {
  struct Case {
    const char* partId;
    const char* pipeId;
  } cases[] = {
      {"ZKS9999-0999", "ZKS0000-0001"},
      {"zKS0000-0001", ""},           // the family is compared exactly
      {"ZTR0000-0002", ""},           // its route item is no straight pipe
      {"Z' OR 'x'='x", "Z' OR '1'='1"},  // prefix "Z' ", found as written
      {"QKS0000-0001", ""},           // no database for the letter
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(findStraightPipeId(c.partId, table()), c.pipeId) << c.partId;
  EXPECT_EQ(findRouteItemId(nullptr, table()), "");
  EXPECT_EQ(findRouteItemId("ZKS0000-0001", nullptr), "");
}
