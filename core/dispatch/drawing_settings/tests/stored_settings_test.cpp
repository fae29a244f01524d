// Settings stored in a drawing of the test's own: their points and chunks,
// read back from the saved DXF file by ezdxf, and reloaded from that file.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dispatch/drawing_settings/settings_list.h"
#include "dispatch/drawing_settings/stored_settings.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/gcads.h"
#include "platform/cp1250_literal.h"
#include "platform/text.h"
#include "resbuf/chain.h"
#include "table/export2d.h"
#include "testsupport/python_script.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/host_context.h"

namespace fs = std::filesystem;
using namespace vl::literals;

namespace {

// The value of a setting: a pattern of its size and name, so that every
// byte is checked wherever it ends up.
std::vector<unsigned char> pattern(int size, const std::string& name) {
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i)
    bytes[std::size_t(i)] = (unsigned char)((i * 31 + 7 * name.size()) % 251);
  return bytes;
}

// The points of the block as "name/part/chunk sizes" (chunks joined by
// ","; runs of 127 written as "127x<n>").
std::string describe(const std::vector<int>& chunks) {
  std::string text;
  std::size_t i = 0;
  while (i < chunks.size()) {
    std::size_t run = i;
    while (run < chunks.size() && chunks[run] == chunks[i])
      ++run;
    if (!text.empty())
      text += ",";
    text += std::to_string(chunks[i]);
    if (run - i > 1) {
      text += 'x';
      text += std::to_string(run - i);
    }
    i = run;
  }
  return text;
}

std::vector<std::string> storedPoints() {
  int count = 0;
  resbuf_16** chains = readStoredChains(&count);
  std::vector<std::string> points;
  for (int i = 0; i < count; ++i) {
    storedEntry entry;
    std::vector<int> chunks;
    const resbuf_16* rb = chains[i];
    EXPECT_EQ(rb->restype, -1);  // the entity's own data first
    for (; rb; rb = rb->rbnext)
      if (rb->restype == 1004)
        chunks.push_back(rb->resval.rbinary.clen);
    if (parseStoredChain(chains[i], &entry))
      points.push_back(entry.name + "/" + std::to_string(entry.state) + "/" + describe(chunks));
    freeResbufA(chains[i], true);
  }
  std::free(chains);
  return points;
}

std::string runPython(const std::string& script, const fs::path& file) {
  return vl::testing::runPythonScript(file.parent_path().string(), script, {file.string()});
}

// Joins each setting's chunks by part number and checks every byte against
// the pattern; prints the points and one line per setting.
const char* const ezdxfCheck = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
blk = doc.blocks.get('VARLEK_STORED_SETTINGS')
values = {}
for e in blk:
    xd = e.get_xdata('VL_EXTDATA_SETTINGS')
    name, part = xd[0].value, xd[1].value
    assert xd[0].code == 1000 and xd[1].code == 1070
    chunks = [bytes(t.value) for t in xd[2:]]
    assert all(t.code == 1004 for t in xd[2:])
    loc = e.dxf.location
    print('POINT', name, part, len(chunks), tuple(loc) == (0, 0, 0))
    values.setdefault(name, {})[part] = b''.join(chunks)
for name in sorted(values):
    parts = values[name]
    data = b''.join(parts[p] for p in sorted(parts))
    ok = all(b == (i * 31 + 7 * len(name.encode('cp1250'))) % 251 for i, b in enumerate(data))
    print('SETTING', name, len(data), ok)
print('APPID', 'VL_EXTDATA_SETTINGS' in doc.appids)
print('INSERTS', len(doc.modelspace().query('INSERT')))
)";

class StoredSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    captureHostContext();
    std::string folder = (fs::path(::testing::TempDir()) / "vlstored-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    root = folder;
    use(new GcDbDatabase);
  }
  void TearDown() override {
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
    fs::remove_all(root);
  }
  void use(GcDbDatabase* next) {
    gcdbHostApplicationServices()->setWorkingDatabase(next);
    delete db;
    db = next;
  }
  void set(const std::string& name, int size) {
    std::vector<unsigned char> bytes = pattern(size, name);
    EXPECT_TRUE(SetStoredSetting(name.c_str(), bytes.data(), size));
  }
  void expectValue(const std::string& name, int size) {
    void* data = nullptr;
    int got = -1;
    ASSERT_TRUE(GetStoredSetting(name.c_str(), &data, &got)) << name;
    ASSERT_EQ(got, size) << name;
    EXPECT_EQ(std::memcmp(data, pattern(size, name).data(), std::size_t(size)), 0) << name;
  }
  void expectAbsent(const std::string& name) {
    void* data = reinterpret_cast<void*>(1);
    int size = -1;
    EXPECT_FALSE(GetStoredSetting(name.c_str(), &data, &size)) << name;
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
  }

  fs::path root;
  GcDbDatabase* db = nullptr;
};

TEST_F(StoredSettings, SizesSurviveSaveAndReload) {
  const int sizes[] = {0, 127, 128, 4097, 4192, 10000};
  for (int size : sizes)
    set(std::string("s").append(std::to_string(size)), size);
  // New settings go to the front of the list, so the last one set comes
  // first. Every point: name, part and chunk sizes as worked out by hand
  // (a point takes chunks until they pass 4096 bytes: 33 chunks, 4191).
  std::vector<std::string> expected = {
      "s10000/0/127x33", "s10000/1/127x33", "s10000/2/127x12,94",
      "s4192/0/127x33",  "s4192/1/1",
      "s4097/0/127x32,33",
      "s128/0/127,1",
      "s127/0/127",
  };
  EXPECT_EQ(storedPoints(), expected);
  expectAbsent("s0");

  fs::path file = root / "settings.dxf";
  ASSERT_EQ(db->saveAs(vl::text::fromUtf8(file.string()).c_str()), Gcad::eOk);
  std::string report = runPython(ezdxfCheck, file);
  EXPECT_EQ(report,
            "POINT s10000 0 33 True\nPOINT s10000 1 33 True\nPOINT s10000 2 13 True\n"
            "POINT s4192 0 33 True\nPOINT s4192 1 1 True\n"
            "POINT s4097 0 33 True\n"
            "POINT s128 0 2 True\n"
            "POINT s127 0 1 True\n"
            "SETTING s10000 10000 True\nSETTING s127 127 True\nSETTING s128 128 True\n"
            "SETTING s4097 4097 True\nSETTING s4192 4192 True\n"
            "APPID True\nINSERTS 0\n");

  auto* loaded = new GcDbDatabase(false, true);
  ASSERT_EQ(loaded->readDwgFile(vl::text::fromUtf8(file.string()).c_str()), Gcad::eOk);
  use(loaded);
  for (int size : sizes) {
    if (size)
      expectValue(std::string("s").append(std::to_string(size)), size);
  }
  EXPECT_EQ(storedPoints(), expected);

  // Size 0 deletes; the others are rewritten unchanged.
  EXPECT_TRUE(SetStoredSetting("s4192", nullptr, 0));
  expectAbsent("s4192");
  expected.erase(expected.begin() + 3, expected.begin() + 5);
  EXPECT_EQ(storedPoints(), expected);
  expectValue("s10000", 10000);
}

TEST_F(StoredSettings, NamesCompareExactlyAndReplaceInPlace) {
  set("Výška"_cp1250, 5);
  set("výška"_cp1250, 200);
  set("a", 1);
  set("Výška"_cp1250, 300);  // replaced where it stands
  expectValue("Výška"_cp1250, 300);
  expectValue("výška"_cp1250, 200);
  EXPECT_EQ(storedPoints(), (std::vector<std::string>{"a/0/1", "výška/0/127,73"_cp1250,
                                                      "Výška/0/127x2,46"_cp1250}));
  fs::path file = root / "names.dxf";
  ASSERT_EQ(db->saveAs(vl::text::fromUtf8(file.string()).c_str()), Gcad::eOk);
  std::string report = runPython(ezdxfCheck, file);
  EXPECT_NE(report.find("SETTING Výška 300 True\nSETTING a 1 True\nSETTING výška 200 True\n"),
            std::string::npos)
      << report;
}

// Chains written by hand: other applications, gaps and doubled parts.
TEST_F(StoredSettings, DamagedSettingsAreDropped) {
  ASSERT_TRUE(util_regApp("OTHER_APP", db));
  auto point = [](const char* name, int part, int bytes, bool otherFirst) {
    std::vector<char> chunk(std::size_t(bytes), 'x');
    resbuf_16* rb = newResbufA();
    rb->restype = 1004;
    rb->resval.rbinary.clen = short(bytes);
    rb->resval.rbinary.buf = static_cast<char*>(std::malloc(std::size_t(bytes)));
    std::memcpy(rb->resval.rbinary.buf, chunk.data(), std::size_t(bytes));
    if (otherFirst)
      return buildResbufA(0, 0, "POINT", 1001, "OTHER_APP", 1000, "noise", 1001,
                          kStoredSettingsApp, 1000, name, 1070, part, -8, rb, -9);
    return buildResbufA(0, 0, "POINT", 1001, kStoredSettingsApp, 1000, name, 1070, part, -8, rb,
                        -9);
  };
  std::vector<resbuf_16*> chains = {
      point("gap", 0, 10, false),     point("gap", 2, 10, false),
      point("twice", 0, 10, false),   point("twice", 0, 10, false),
      point("good", 1, 20, false),    point("good", 0, 30, true),
      point("orphan", 1, 10, false),
  };
  // A point without a chunk right after its part number is no setting.
  chains.push_back(buildResbufA(0, 0, "POINT", 1001, kStoredSettingsApp, 1000, "bare", 1070, 0,
                                1000, "x", -9));
  for (resbuf_16* chain : chains)
    ASSERT_NE(chain, nullptr);
  EXPECT_TRUE(writeStoredChains(chains.data(), int(chains.size())));
  for (resbuf_16* chain : chains)
    freeResbufA(chain, true);

  void* data = nullptr;
  int size = 0;
  ASSERT_TRUE(GetStoredSetting("good", &data, &size));
  EXPECT_EQ(size, 50);  // part 0 first, then part 1
  for (const char* name : {"gap", "twice", "orphan", "bare"})
    expectAbsent(name);

  // The next write keeps only what survived.
  set("new", 3);
  EXPECT_EQ(storedPoints(), (std::vector<std::string>{"new/0/3", "good/0/50"}));
}

TEST_F(StoredSettings, WithoutADrawingNothingIsStored) {
  gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_TRUE(SetStoredSetting("x", "abc", 3));
  expectAbsent("x");
  EXPECT_FALSE(writeStoredChains(nullptr, 0));
  int count = -1;
  EXPECT_EQ(readStoredChains(&count), nullptr);
  EXPECT_EQ(count, 0);
  gcdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_TRUE(SetStoredSetting(nullptr, "abc", 3));
  EXPECT_TRUE(SetStoredSetting("neg", "abc", -4));
  expectAbsent("neg");
  void* data = nullptr;
  int size = -1;
  EXPECT_FALSE(GetStoredSetting(nullptr, &data, &size));
  EXPECT_EQ(size, 0);

  Export2D t;
  std::memset(&t, 0, sizeof t);
  fillStoredSettingSlots(t);
  EXPECT_EQ(t.GetStoredSetting, &GetStoredSetting);
  EXPECT_EQ(t.SetStoredSetting, &SetStoredSetting);
  EXPECT_EQ(t.GetLibraryPath, nullptr);
}

}  // namespace
