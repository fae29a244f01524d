// The used-bubbles library file: written through a CFile and read back by
// an independent parser (Python's struct), read again by the store, and
// damaged files that must read as an empty library.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "bubble/bubble_data.h"
#include "bubble_fixture.h"
#include "testsupport/python_script.h"

namespace {

using bubbletest::cp1250;
using bubbletest::list;
using Texts = std::vector<std::string>;

// Prints the header, the strings in index order and per record its fields
// by string, its flags and its column pairs, one line each.
constexpr char kDumpScript[] = R"PY(
import struct, sys
data = open(sys.argv[1], 'rb').read()
size, nstrings, nwords, nrecords = struct.unpack_from('<4I', data, 0)
print('header', size == len(data), nstrings, nwords, nrecords)
pool = data[4 * nwords:].split(b'\0')
assert pool[-1] == b'' and len(pool) == nstrings + 1, 'pool'
strings = [s.decode('cp1250') for s in pool[:-1]]
print('strings', '|'.join(strings))
at = 4
for r in range(nrecords):
    action, desc, mask, schema, flags, n = struct.unpack_from('<6I', data, 4 * at)
    pairs = struct.unpack_from('<%dI' % (2 * n), data, 4 * (at + 6))
    at += 6 + 2 * n
    cols = ','.join(strings[pairs[i]] + '=' + strings[pairs[i + 1]] for i in range(0, 2 * n, 2))
    print('record', strings[action], strings[desc], strings[mask], strings[schema], flags, cols)
print('words used', at == nwords)
)PY";

class MasksFile : public bubbletest::BubbleTest {
 protected:
  bubbleMaskData* entry(const char* action, const char* desc, const char* mask,
                        const char* schema = "") {
    auto made = std::make_unique<bubbleMaskData>();
    made->action = action;
    made->desc = desc;
    made->mask = mask;
    made->schemaId = schema;
    return masks_[masks_.Add(std::move(made))];
  }
  void write(const std::string& file, const bubbleMaskArray& masks) {
    CFile out;
    ASSERT_TRUE(out.Open(vl::text::utf8ToCp1250(file).c_str(), CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(bubbleData::libMasksWrite(out, masks));
  }
  bool read(const std::string& file, bubbleMaskArray& masks, CStringArray& actions,
            CStringArray& maskNames) {
    CFile in;
    EXPECT_TRUE(in.Open(vl::text::utf8ToCp1250(file).c_str(), CFile::modeRead));
    return bubbleData::libMasksRead(in, masks, actions, maskNames);
  }
  std::vector<std::string> dump(const std::string& file) {
    std::string out = vl::testing::runPythonScript(folder_.string(), kDumpScript, {file});
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(out.substr(at, end - at));
    return lines;
  }

  bubbleMaskArray masks_;
};

TEST_F(MasksFile, EachStringOnceInOrderOfFirstUse) {
  bubbleMaskData* first = entry("plan", "01", "&N", "S7");
  first->enableSchema = true;
  first->lastUsed = true;
  first->names.Add(cp1250("Šířka").c_str());
  first->values.Add("800");
  first->names.Add("Typ");
  first->values.Add("01");  // the same text as a description
  bubbleMaskData* second = entry("plan", "02", "&N");
  second->enableData = true;
  second->schemaScale = true;
  second->names.Add("Typ");  // a value missing: written as ""
  entry(cp1250("řez").c_str(), "D1/L", "D&N/&S");
  const std::string file = path("vl_bubble_masks.dat");
  write(file, masks_);
  EXPECT_EQ(dump(file),
            (Texts{"header True 12 28 3",
                   "strings plan|01|&N|S7|Šířka|800|Typ|02||řez|D1/L|D&N/&S",
                   "record plan 01 &N S7 9 Šířka=800,Typ=01",
                   "record plan 02 &N  6 Typ=",
                   "record řez D1/L D&N/&S  0 ",
                   "words used True"}))
      << "the string count is that of the distinct strings";

  bubbleMaskArray back;
  CStringArray actions, maskNames;
  ASSERT_TRUE(read(file, back, actions, maskNames));
  ASSERT_EQ(back.GetSize(), 3);
  EXPECT_EQ(list(actions), (Texts{"plan", cp1250("řez")}));
  EXPECT_EQ(list(maskNames), (Texts{"&N", "D&N/&S"}));
  EXPECT_EQ(back[0]->schemaId, "S7");
  EXPECT_TRUE(back[0]->enableSchema && back[0]->lastUsed);
  EXPECT_FALSE(back[0]->enableData || back[0]->schemaScale);
  EXPECT_EQ(list(back[0]->names), (Texts{cp1250("Šířka"), "Typ"}));
  EXPECT_TRUE(back[1]->enableData && back[1]->schemaScale);
  EXPECT_EQ(list(back[1]->values), (Texts{""}));
  EXPECT_EQ(back[2]->action.str(), cp1250("řez"));
}

TEST_F(MasksFile, AnEmptyLibrary) {
  const std::string file = path("empty.dat");
  write(file, masks_);
  EXPECT_EQ(readBytes(file), (std::vector<unsigned char>{16, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}));
  bubbleMaskArray back;
  CStringArray actions, maskNames;
  EXPECT_TRUE(read(file, back, actions, maskNames));
  EXPECT_EQ(back.GetSize(), 0);
}

TEST_F(MasksFile, DamagedFilesReadAsAnEmptyLibrary) {
  entry("A", "1", "&N")->names.Add("c");
  masks_[0]->values.Add("v");
  entry("B", "2", "&N");
  const std::vector<std::uint8_t> good = bubbleMasksFile::build(masks_);
  // Words: header 0-3, record one 4-11 (n at 9), record two 12-17 (n at 17);
  // strings A 1 &N "" c v B 2.
  ASSERT_EQ(good.size(), 18 * 4 + 16u);
  auto setWord = [](std::vector<std::uint8_t> bytes, std::size_t word, std::uint32_t value) {
    std::memcpy(bytes.data() + 4 * word, &value, 4);
    return bytes;
  };
  std::vector<std::uint8_t> cut(good.begin(), good.end() - 3);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"size field one too large", setWord(good, 0, std::uint32_t(good.size() + 1))},
      {"size field one too small", setWord(good, 0, std::uint32_t(good.size() - 1))},
      {"cut short", cut},
      {"shorter than a header", std::vector<std::uint8_t>(good.begin(), good.begin() + 12)},
      {"more records than present", setWord(good, 3, 3)},
      {"record count above six per word", setWord(good, 3, 0xFFFFFFFFu)},
      {"word area past the file", setWord(good, 2, 1000)},
      {"word area inside the header", setWord(good, 2, 2)},
      {"more strings than the pool holds", setWord(good, 1, 9)},
      {"string count huge", setWord(good, 1, 0xFFFFFFFFu)},
      {"an index past the table", setWord(good, 5, 8)},
      {"a column index past the table", setWord(good, 11, 0xFFFFFFF0u)},
      {"columns past the words", setWord(good, 17, 1)},
      {"columns far past the words", setWord(good, 9, 0x7FFFFFFFu)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = path("damaged.dat");
    writeBytes(file, c.bytes);
    bubbleMaskArray back;
    back.Add(new bubbleMaskData);
    CStringArray actions = bubbletest::strings({"old"}), maskNames = bubbletest::strings({"old"});
    EXPECT_FALSE(read(file, back, actions, maskNames));
    EXPECT_EQ(back.GetSize(), 0);
    EXPECT_TRUE(actions.IsEmpty());
    EXPECT_TRUE(maskNames.IsEmpty());
  }
  EXPECT_EQ(reports(), 0);
}

TEST_F(MasksFile, TheWritersHash) {
  // (hash XOR byte) rotated left by 8 bits, byte after byte.
  EXPECT_EQ(bubbleMasksFile::stringHash("", 0), 0u);
  EXPECT_EQ(bubbleMasksFile::stringHash("A", 1), 0x4100u);
  EXPECT_EQ(bubbleMasksFile::stringHash("AB", 2), 0x414200u);
  EXPECT_EQ(bubbleMasksFile::stringHash("ABCDE", 5), 0x43440442u);
  // Strings of equal hash are still told apart.
  ASSERT_EQ(bubbleMasksFile::stringHash("AxxxB", 5), bubbleMasksFile::stringHash("BxxxA", 5));
  entry("AxxxB", "BxxxA", "AxxxB");
  std::vector<std::uint8_t> bytes = bubbleMasksFile::build(masks_);
  bubbleMaskArray back;
  CStringArray actions, maskNames;
  ASSERT_TRUE(bubbleMasksFile::parse(bytes.data(), bytes.size(), back, actions, maskNames));
  EXPECT_EQ(back[0]->desc, "BxxxA");
  EXPECT_EQ(back[0]->mask, "AxxxB");
}

}  // namespace
