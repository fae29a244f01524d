// Variables, environment values, table records, dictionary entries, group
// codes, drawing files and text extents through their slots.
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/HostSession.h"
#include "platform/cp1250_literal.h"
#include "platform/system.h"
#include "platform/text.h"
#include "resbuf/chain.h"
#include "services/layerkeys/layer_key_mapping.h"
#include "table/export2d.h"
#include "slot_fixture.h"
#include "dispatch/wrappers/command_wrappers.h"

namespace fs = std::filesystem;
using namespace vl::literals;

namespace {

using VariableSlots = SlotTest;

TEST_F(VariableSlots, VariablesAreKeptUntilTheNextRead) {
  const char* layer = GetVarString("CLAYER");
  ASSERT_NE(layer, nullptr);
  EXPECT_STREQ(layer, "0");
  resbuf_16* scale = GetVarRb("LTSCALE", RTREAL);  // releases the string
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(scale->restype, RTREAL);
  EXPECT_EQ(scale->resval.rreal, 1.0);
  EXPECT_EQ(GetVarRb("NO_SUCH_VARIABLE", RTSTR), nullptr);
  EXPECT_EQ(GetVarRb(nullptr, RTSTR), nullptr);
  // A number is no string.
  EXPECT_EQ(GetVarString("LTSCALE"), nullptr);

  resbuf_16* value = buildResbufA(1, RTREAL, 2.5, 0);
  EXPECT_EQ(SetVarRb("USERR1", value), RTNORM);
  freeResbufA(value, true);
  EXPECT_EQ(GetVarRb("USERR1", RTREAL)->resval.rreal, 2.5);
  EXPECT_EQ(SetVarRb("USERR1", nullptr), RTERROR);
}

TEST_F(VariableSlots, CommandActivity) {
  struct Case {
    short active;
    int expected;
  } cases[] = {{0, 0}, {1, 1}, {16, 0}, {17, 1}, {3, 1}, {48, 1}};
  for (const Case& c : cases) {
    gds_resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = c.active;
    ASSERT_TRUE(vl::host::setHostVariable(u"CMDACTIVE", rb));
    EXPECT_EQ(IsCommandActive(), c.expected) << c.active;
  }
  setCommandBusy(true);
  EXPECT_EQ(IsCommandActive(), 2);
  setCommandBusy(false);

  *cachedDrawingScalePointer() = 50.0;
  *cachedDrawingUnitsPointer() = 1000;
  EXPECT_EQ(GetDrawingScale(), 50.0);
  EXPECT_EQ(GetDrawingUnits(), 1000);
  EXPECT_TRUE(SetLayerKeyMapping(0x100));  // the low byte is 0: off
  EXPECT_FALSE(SetLayerKeyMapping(1));
  EXPECT_TRUE(layerKeyMapping());

  EXPECT_FALSE(HasNoDrawing());
  EXPECT_EQ(GetCurrentColor(), 256);  // BYLAYER
  gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_TRUE(HasNoDrawing());
  gcdbHostApplicationServices()->setWorkingDatabase(db);
}

TEST_F(VariableSlots, EnvironmentValuesProcessFirstThenHost) {
  vl::host::clearEnvironment();
  SetEnvironmentVariableA("VLTEST_ENV", "C:/Výkresy"_cp1250);
  util_acedSetEnv("VLTEST_ENV", "host value");
  util_acedSetEnv("VLTEST_HOSTONLY", "jen hostitel");
  struct Case {
    const char* name;
    std::string expected;
  } cases[] = {{"VLTEST_ENV", "C:/Výkresy"_cp1250},
               {"vltest_env", "C:/Výkresy"_cp1250},  // names compare without case
               {"VLTEST_HOSTONLY", "jen hostitel"},
               {"VLTEST_NOWHERE", ""},
               {nullptr, ""}};
  for (const Case& c : cases) {
    char* value = GetEnvString(c.name);
    EXPECT_EQ(std::string(value), c.expected) << (c.name ? c.name : "null");
    delete[] value;
  }

  // A value longer than the buffer is cut, never written past it.
  std::string huge(6000, 'x');
  SetEnvironmentVariableA("VLTEST_HUGE", huge.c_str());
  char* value = GetEnvString("VLTEST_HUGE");
  EXPECT_EQ(std::strlen(value), std::size_t(kEnvStringSize - 1));
  delete[] value;

  EXPECT_EQ(WriteEnvString("VLTEST_WRITTEN", "A/B"), RTNORM);
  char process[16] = {};
  EXPECT_EQ(GetEnvironmentVariableA("VLTEST_WRITTEN", process, sizeof process), 3u);
  EXPECT_STREQ(process, "A/B");
  char host[16] = {};
  EXPECT_EQ(util_acedGetEnv("VLTEST_WRITTEN", host, sizeof host), RTNORM);
  EXPECT_STREQ(host, "A/B");
  SetEnvironmentVariableA("VLTEST_ENV", nullptr);
  SetEnvironmentVariableA("VLTEST_HUGE", nullptr);
  SetEnvironmentVariableA("VLTEST_WRITTEN", nullptr);
}

TEST_F(VariableSlots, TableRecordsCarryIdsAsText) {
  resbuf_16* record = TableSearch("LAYER", "0");
  ASSERT_NE(record, nullptr);
  bool sawName = false;
  for (const resbuf_16* rb = record; rb; rb = rb->rbnext) {
    if (rb->restype == -1) {
      EXPECT_NE(rb->resval.rlname[0] | rb->resval.rlname[1], 0);
    }
    if (rb->restype == 2) {
      EXPECT_STREQ(rb->resval.rstring, "0");
      sawName = true;
    }
  }
  EXPECT_TRUE(sawName);
  EXPECT_EQ(TableSearch("LAYER", "NOT_THERE"), nullptr);
  EXPECT_EQ(TableSearch(nullptr, "0"), nullptr);
}

TEST_F(VariableSlots, DictionaryEntriesAreVisitedOnce) {
  GcDbDictionary* objects = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(objects, GcDb::kForWrite), Gcad::eOk);
  auto* dictionary = new GcDbDictionary;
  GcDbObjectId dictionaryId;
  ASSERT_EQ(objects->setAt(u"VL_TEST_DICT", dictionary, dictionaryId), Gcad::eOk);
  objects->close();
  const char16_t* keys[] = {u"PRVNÍ", u"druhý", u"třetí"};
  for (const char16_t* key : keys) {
    auto* record = new GcDbXrecord;
    GcDbObjectId id;
    ASSERT_EQ(dictionary->setAt(key, record, id), Gcad::eOk);
    record->close();
  }
  dictionary->close();

  dictIterator* it = OpenDictionary("VL_TEST_DICT");
  ASSERT_NE(it, nullptr);
  std::vector<std::string> seen;
  const char* key = "junk";
  resbuf_16* entry = DictionaryNext(it, &key, 1);
  while (entry) {
    ASSERT_NE(key, nullptr);
    seen.push_back(key);
    bool hasOwnerText = false;
    for (const resbuf_16* rb = entry; rb; rb = rb->rbnext)
      if (rb->restype == 330)
        hasOwnerText = rb->resval.rstring && std::strchr(rb->resval.rstring, '-');
    EXPECT_TRUE(hasOwnerText);
    entry = DictionaryNext(it, &key, 0);
  }
  EXPECT_EQ(key, nullptr);
  std::vector<std::string> expected = {"PRVNÍ"_cp1250, "druhý"_cp1250, "třetí"_cp1250};
  std::sort(seen.begin(), seen.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(seen, expected);
  // Restart goes back to the first entry.
  ASSERT_NE(DictionaryNext(it, &key, 1), nullptr);
  EXPECT_NE(key, nullptr);
  CloseDictionary(it);
  CloseDictionary(nullptr);

  EXPECT_EQ(OpenDictionary("VL_NO_SUCH_DICT"), nullptr);
  EXPECT_EQ(OpenDictionary(nullptr), nullptr);
  EXPECT_EQ(DictionaryNext(nullptr, &key, 1), nullptr);
}

TEST_F(VariableSlots, GroupCodeClasses) {
  struct Case {
    int code;
    bool string, binary;
  } cases[] = {{1, true, false},     {8, true, false},    {1000, true, false},
               {1004, false, true},  {310, false, true},  {10, false, false},
               {70, false, false},   {330, true, false},  {-10, false, false},
               {6000, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsStringGroupCode(c.code), c.string) << c.code;
    EXPECT_EQ(IsBinaryGroupCode(c.code), c.binary) << c.code;
  }
}

// What the drawing-file hooks heard.
std::u16string heardFile, heardDxf;
double heardX, heardY;

TEST_F(VariableSlots, DrawingFiles) {
  std::string folder = (fs::path(::testing::TempDir()) / "vlfiles-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  fs::path file = fs::path(folder) / "Výkres.dxf";
  ASSERT_EQ(db->saveAs(vl::text::fromUtf8(file.string()).c_str()), Gcad::eOk);
  std::string narrow = (folder + "/" + "Výkres.dxf"_cp1250);
  EXPECT_TRUE(ReadDrawing(narrow.c_str()));
  EXPECT_TRUE(ReadDrawingW(vl::text::fromUtf8(file.string()).c_str()));
  EXPECT_FALSE(ReadDrawing((folder + "/missing.dxf").c_str()));
  EXPECT_FALSE(ReadDrawing(nullptr));

  const double point[3] = {1.5, 2.5, 9};
  EXPECT_EQ(InsertDrawing(narrow.c_str(), point, 0), 0);  // not installed yet
  EXPECT_EQ(WriteDrawing("a.dwg", "a.dxf", 0, 0), RTERROR);
  variableSlotHost host;
  host.insertDwgEntities = [](const WCHAR* f, double x, double y) {
    heardFile = f;
    heardX = x;
    heardY = y;
    return true;
  };
  host.wblockToFile = [](const WCHAR* dwg, const WCHAR* dxf) {
    heardFile = dwg;
    heardDxf = dxf;
    return RTNORM;
  };
  setVariableSlotHost(host);
  EXPECT_EQ(InsertDrawing(narrow.c_str(), point, 0), 1);
  EXPECT_EQ(heardFile, vl::text::fromUtf8(file.string()));
  EXPECT_EQ(heardX, 1.5);
  EXPECT_EQ(heardY, 2.5);
  EXPECT_EQ(InsertDrawing(narrow.c_str(), nullptr, 0), 0);
  EXPECT_EQ(WriteDrawing("Č.dwg"_cp1250, "\\U+0416.dxf", 0, 0), RTNORM);
  EXPECT_EQ(heardFile, u"Č.dwg");
  EXPECT_EQ(heardDxf, u"Ж.dxf");
  fs::remove_all(folder);
}

TEST_F(VariableSlots, TextExtentsInAStyle) {
  double width = -1, height = -1;
  EXPECT_FALSE(GetTextExtents("abc", "NO_SUCH_STYLE", 2.0, 0, &width, &height));
  EXPECT_EQ(width, -1);
  EXPECT_EQ(height, -1);
  EXPECT_FALSE(GetTextExtents(nullptr, "Standard", 2.0, 0, &width, &height));
  ASSERT_TRUE(GetTextExtents("Výška"_cp1250, "Standard", 2.0, 0, &width, &height));
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  double width4 = 0, height4 = 0;
  ASSERT_TRUE(GetTextExtentsW(u"Výška", u"STANDARD", 4.0, 0, &width4, &height4));
  EXPECT_DOUBLE_EQ(width4, 2 * width);
  EXPECT_DOUBLE_EQ(height4, 2 * height);
}

TEST_F(VariableSlots, FillPutsItsSlots) {
  Export2D t;
  std::memset(&t, 0, sizeof t);
  fillVariableSlots(t);
  EXPECT_EQ(t.GetVarRb, &GetVarRb);
  EXPECT_EQ(t.ExecCommandEx, &ExecCommandEx);
  EXPECT_EQ(t.GetTextExtents, &GetTextExtents);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&t);
  int filled = 0;
  for (int slot = 1; slot <= export2d::kSlotCount; ++slot) {
    void* value;
    std::memcpy(&value, bytes + export2d::slotOffset(slot), sizeof value);
    filled += value != nullptr;
  }
  EXPECT_EQ(filled, 28);
}

}  // namespace
