// The INI-file store of the wide build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/text.h"
#include "stores/wide_stores.h"
#include "test_support.h"

namespace {

using vl::test::fileBytes;
using vl::test::newTempFolder;
using vl::test::widePath;

class PrfStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = newTempFolder();
    file = folder / "settings.ini";
    ASSERT_TRUE(store.open(widePath(file).c_str(), u"DLG"));
  }

  // Writes the file as the user would, bypassing the store.
  void writeFile(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  std::optional<std::u16string> read(const char16_t* key) {
    char16_t* value = reinterpret_cast<char16_t*>(1);
    if (!store.getString(key, &value, u"whatever default")) {
      EXPECT_EQ(value, nullptr);
      return std::nullopt;
    }
    std::u16string text = value;
    std::free(value);
    return text;
  }

  std::filesystem::path folder, file;
  prf_store store;
};

TEST_F(PrfStoreTest, MissingAndMarkerValuesAreAbsentEmptyValueIsPresent) {
  EXPECT_EQ(read(u"anything"), std::nullopt) << "no file yet";
  writeFile("[DLG]\nempty=\nmarker=$EMPTY$\nvalue=abc\n[OTHER]\nonly=here\n");
  EXPECT_EQ(read(u"missing"), std::nullopt);
  EXPECT_EQ(read(u"marker"), std::nullopt);
  EXPECT_EQ(read(u"only"), std::nullopt) << "another section";
  EXPECT_EQ(read(u"empty"), u"");
  EXPECT_EQ(read(u"VALUE"), u"abc");
}

TEST_F(PrfStoreTest, UnboundStoreReadsAndWritesNothing) {
  writeFile("[DLG]\nvalue=abc\n");
  prf_store unbound;
  char16_t* value = nullptr;
  EXPECT_FALSE(unbound.getString(u"value", &value, u"x"));
  EXPECT_EQ(value, nullptr);
  EXPECT_FALSE(unbound.setString(u"value", u"new"));
  EXPECT_FALSE(unbound.setInt(u"n", 1));

  // A failed binding leaves no binding behind, not even the earlier one.
  EXPECT_FALSE(store.open(widePath(file).c_str(), u""));
  EXPECT_FALSE(store.isOpen());
  EXPECT_EQ(read(u"value"), std::nullopt);
  EXPECT_FALSE(store.open(nullptr, u"DLG"));
  EXPECT_FALSE(store.setString(u"value", u"new"));
  EXPECT_EQ(fileBytes(file), "[DLG]\nvalue=abc\n");

  ASSERT_TRUE(store.open(widePath(file).c_str(), u"DLG"));
  store.close();
  EXPECT_EQ(read(u"value"), std::nullopt);
}

TEST_F(PrfStoreTest, BindingAgainReplacesFileAndSection) {
  auto second = folder / "second.ini";
  std::u16string path = widePath(second);
  ASSERT_TRUE(store.setString(u"a", u"1"));
  ASSERT_TRUE(store.open(path.c_str(), u"NEXT"));
  path.clear();  // the store keeps its own copy
  ASSERT_TRUE(store.setString(u"b", u"2"));
  EXPECT_EQ(read(u"a"), std::nullopt);
  EXPECT_EQ(fileBytes(file), "[DLG]\r\na=1\r\n");
  EXPECT_EQ(fileBytes(second), "[NEXT]\r\nb=2\r\n");
}

TEST_F(PrfStoreTest, ValuesOfAnyLengthAreReadWhole) {
  for (std::size_t length : {1022u, 1023u, 1024u, 1025u, 2047u, 2048u, 2049u, 9000u}) {
    std::string value;
    for (std::size_t i = 0; i < length; ++i)
      value += char('a' + i % 26);
    writeFile("[DLG]\nlong=" + value + "\nnext=x\n");
    auto got = read(u"long");
    ASSERT_TRUE(got) << length;
    EXPECT_EQ(*got, std::u16string(value.begin(), value.end())) << length;
  }
}

TEST_F(PrfStoreTest, IntegersAndRealsParseTheWholeText) {
  writeFile(
      "[DLG]\n"
      "i1=42\ni2=-7\ni3=+5\ni4=12abc\ni5=\ni6=1.5\ni7=2147483648\ni8=$EMPTY$\ni9=- 3\n"
      "r1=1.5\nr2=-2e3\nr3=0.1\nr4=1.5x\nr5=1,5\nr6=\nr7=7\n");
  struct IntCase {
    const char16_t* key;
    bool read;
    int value;
  };
  for (auto [key, read, value] : std::vector<IntCase>{{u"i1", true, 42},
                                                      {u"i2", true, -7},
                                                      {u"i3", true, 5},
                                                      {u"i4", false, 0},
                                                      {u"i5", false, 0},
                                                      {u"i6", false, 0},
                                                      {u"i7", false, 0},
                                                      {u"i8", false, 0},
                                                      {u"i9", false, 0},
                                                      {u"none", false, 0}}) {
    int got = 99;
    EXPECT_EQ(store.getInt(key, &got), read) << vl::text::toUtf8(key);
    EXPECT_EQ(got, read ? value : 99) << vl::text::toUtf8(key);
  }
  struct RealCase {
    const char16_t* key;
    bool read;
    double value;
  };
  for (auto [key, read, value] : std::vector<RealCase>{{u"r1", true, 1.5},
                                                       {u"r2", true, -2000.0},
                                                       {u"r3", true, 0.1},
                                                       {u"r4", false, 0},
                                                       {u"r5", false, 0},
                                                       {u"r6", false, 0},
                                                       {u"r7", true, 7.0}}) {
    double got = 99;
    EXPECT_EQ(store.getDouble(key, &got), read) << vl::text::toUtf8(key);
    EXPECT_EQ(got, read ? value : 99) << vl::text::toUtf8(key);
  }
}

TEST_F(PrfStoreTest, NumbersAndArraysAreWrittenInTextForm) {
  const int ints[] = {1, -2, 300};
  const double reals[] = {0.5, 2, 0.1};
  ASSERT_TRUE(store.setInt(u"i", -12));
  ASSERT_TRUE(store.setDouble(u"d", 0.1));
  ASSERT_TRUE(store.setIntArray(u"ia", ints, 3));
  ASSERT_TRUE(store.setDoubleArray(u"da", reals, 3));
  ASSERT_TRUE(store.setIntArray(u"none", ints, 0));
  EXPECT_EQ(fileBytes(file), "[DLG]\r\ni=-12\r\nd=0.1\r\nia=1,-2,300\r\nda=0.5,2,0.1\r\nnone=\r\n");

  int* gotInts = nullptr;
  double* gotReals = nullptr;
  int count = -1;
  ASSERT_TRUE(store.getIntArray(u"ia", &gotInts, &count));
  EXPECT_EQ(std::vector<int>(gotInts, gotInts + count), std::vector<int>(ints, ints + 3));
  std::free(gotInts);
  ASSERT_TRUE(store.getDoubleArray(u"da", &gotReals, &count));
  EXPECT_EQ(std::vector<double>(gotReals, gotReals + count),
            std::vector<double>(reals, reals + 3));
  std::free(gotReals);
  ASSERT_TRUE(store.getIntArray(u"none", &gotInts, &count));
  EXPECT_EQ(count, 0);
  std::free(gotInts);
}

TEST_F(PrfStoreTest, ArraysWithABadElementAreNotRead) {
  writeFile("[DLG]\na= 1 , 2\nb=1,,2\nc=1,x\n");
  int* values = nullptr;
  int count = 0;
  ASSERT_TRUE(store.getIntArray(u"a", &values, &count)) << "blanks around elements";
  EXPECT_EQ(std::vector<int>(values, values + count), (std::vector<int>{1, 2}));
  std::free(values);
  for (const char16_t* key : {u"b", u"c", u"missing"}) {
    EXPECT_FALSE(store.getIntArray(key, &values, &count));
    EXPECT_EQ(values, nullptr);
    EXPECT_EQ(count, 0);
  }
}

TEST_F(PrfStoreTest, BinaryValuesAreTheFallback) {
  // Bytes in hexadecimal and their sum modulo 256. (Blocks whose digits are
  // all decimal would read as text first: the examples have letters.)
  const int ten = 10;
  const double oneAndHalf = 1.5;
  const BYTE three[] = {0x0A, 0x0B, 0x0C};
  ASSERT_TRUE(store.setBinary(u"i", &ten, sizeof ten));
  ASSERT_TRUE(store.setBinary(u"d", &oneAndHalf, sizeof oneAndHalf));
  ASSERT_TRUE(store.setBinary(u"odd", three, sizeof three));
  ASSERT_TRUE(store.setBinary(u"nothing", nullptr, 0));
  EXPECT_EQ(fileBytes(file),
            "[DLG]\r\ni=0A0000000A\r\nd=000000000000F83F37\r\nodd=0A0B0C21\r\nnothing=00\r\n");

  int i = 0;
  double d = 0;
  EXPECT_TRUE(store.getInt(u"i", &i));
  EXPECT_EQ(i, 10);
  EXPECT_TRUE(store.getDouble(u"d", &d));
  EXPECT_EQ(d, 1.5);
  i = 99;
  d = 99;
  EXPECT_FALSE(store.getInt(u"d", &i)) << "8 bytes are no integer";
  EXPECT_FALSE(store.getDouble(u"i", &d)) << "4 bytes are no real";
  EXPECT_FALSE(store.getInt(u"odd", &i));
  EXPECT_EQ(i, 99);
  EXPECT_EQ(d, 99);

  void* block = nullptr;
  DWORD size = 7;
  ASSERT_TRUE(store.getBinary(u"nothing", &block, &size));
  EXPECT_EQ(size, 0u);
  std::free(block);
  writeFile("[DLG]\nbad=0102030A\n");  // checksum wrong
  EXPECT_FALSE(store.getBinary(u"bad", &block, &size));
  EXPECT_EQ(block, nullptr);
}

TEST_F(PrfStoreTest, StringListsLiveUnderTheUnicodeKey) {
  const char16_t* items[] = {u"ab", u"", u"čř"};
  ASSERT_TRUE(store.setStringList(u"hist", items, 3));
  // "ab", "" and "čř" in UTF-16 with their NULs, then the checksum.
  EXPECT_EQ(fileBytes(file), "[DLG]\r\nhist_UNICODE=61006200000000000D01590100002B\r\n");
  EXPECT_EQ(read(u"hist"), std::nullopt);

  char16_t** list = nullptr;
  int count = 0;
  ASSERT_TRUE(store.getStringList(u"hist", &list, &count));
  ASSERT_EQ(count, 3);
  EXPECT_EQ(std::u16string(list[0]), u"ab");
  EXPECT_EQ(std::u16string(list[1]), u"");
  EXPECT_EQ(std::u16string(list[2]), u"čř");
  EXPECT_EQ(list[3], nullptr);
  std::free(list);  // one block

  ASSERT_TRUE(store.setStringList(u"empty", nullptr, 0));
  ASSERT_TRUE(store.getStringList(u"empty", &list, &count));
  EXPECT_EQ(count, 0);
  std::free(list);
  EXPECT_FALSE(store.getStringList(u"missing", &list, &count));
  EXPECT_EQ(list, nullptr);
}

}  // namespace
