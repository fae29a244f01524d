// The rest of the narrow build's first family: arrays and blocks in an INI
// section, and the registry store with code page 1250 texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/cp1250_literal.h"
#include "platform/registry.h"
#include "stores/narrow_stores.h"
#include "test_support.h"

namespace {

using namespace vl::literals;

TEST(NarrowStoreValuesTest, ArraysAndBlocksInTextAndBinaryForm) {
  auto file = vl::test::newTempFolder() / "arrays.ini";
  std::string path = vl::test::narrowPath(file);
  prf_store store;
  ASSERT_TRUE(store.open(path.c_str(), "A"));
  const int ints[] = {1, -2, 300};
  const double reals[] = {0.1, -2.5e-300};
  ASSERT_TRUE(store.setIntArray("ints", ints, 3));
  ASSERT_TRUE(store.setDoubleArray("reals", reals, 2));
  const unsigned char block[] = {0, 1, 0xFE};
  ASSERT_TRUE(store.setBinary("block", block, 3));
  store.setPreferredForm(vl::store_form::binary);
  ASSERT_TRUE(store.setInt("binInt", 0x01020304));
  EXPECT_EQ(vl::test::fileBytes(file),
            "[A]\r\nints=1,-2,300\r\nreals=0.1,-2.5e-300\r\nblock=0001FEFF\r\n"
            "binInt=040302010A\r\n");

  // Each reads back in either preferred form.
  for (auto form : {vl::store_form::text, vl::store_form::binary}) {
    store.setPreferredForm(form);
    int* gotInts = nullptr;
    int count = 0;
    ASSERT_TRUE(store.getIntArray("ints", &gotInts, &count));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(gotInts[2], 300);
    std::free(gotInts);
    double* gotReals = nullptr;
    ASSERT_TRUE(store.getDoubleArray("reals", &gotReals, &count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(gotReals[1], -2.5e-300);
    std::free(gotReals);
    void* gotBlock = nullptr;
    DWORD size = 0;
    ASSERT_TRUE(store.getBinary("block", &gotBlock, &size));
    ASSERT_EQ(size, 3u);
    EXPECT_EQ(std::memcmp(gotBlock, block, 3), 0);
    std::free(gotBlock);
    int binInt = 0;
    ASSERT_TRUE(store.getInt("binInt", &binInt));
    EXPECT_EQ(binInt, 0x01020304);
  }
}

TEST(NarrowStoreValuesTest, RegistryStoreReadsCodePage1250Texts) {
  const char* path = "SOFTWARE\\QM House\\VARLEK narrow";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  std::string czech = "Výkres č. 1"_cp1250;
  ASSERT_EQ(RegSetValueExA(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(czech.c_str()),
                           DWORD(czech.size() + 1)),
            ERROR_SUCCESS);
  DWORD number = 42;
  ASSERT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                           sizeof number),
            ERROR_SUCCESS);
  RegCloseKey(key);

  reg_store store;
  ASSERT_TRUE(store.open(0, HKEY_CURRENT_USER, path));
  char* text = nullptr;
  ASSERT_TRUE(store.getString("Name", &text, nullptr));
  EXPECT_EQ(std::string(text), czech);
  std::free(text);
  int count = 0;
  ASSERT_TRUE(store.getInt("Count", &count));
  EXPECT_EQ(count, 42);
  EXPECT_FALSE(store.setInt("Count", 1)) << "read only";
}

}  // namespace

#include "shared/stores/length_string.h"

namespace {

TEST(LengthStringTest, WritesReadsAndRefusesLengthsPastTheEnd) {
  auto folder = vl::test::newTempFolder();
  std::string path = vl::test::narrowPath(folder / "texts.bin");
  {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    ASSERT_TRUE(writeLengthString(file, "Čára"_cp1250));
    ASSERT_TRUE(writeLengthString(file, nullptr));
    // A length that promises more than the file holds.
    const unsigned char bad[] = {9, 0, 0, 0, 'a', 'b'};
    file.Write(bad, sizeof bad);
  }
  EXPECT_EQ(vl::test::fileBytes(folder / "texts.bin"),
            std::string("\4\0\0\0", 4) + "Čára"_cp1250 + std::string("\0\0\0\0\t\0\0\0ab", 10));

  CFile file(path.c_str(), CFile::modeRead);
  CStringA text("old");
  ASSERT_TRUE(readLengthString(file, text));
  EXPECT_STREQ(text, "Čára"_cp1250);
  ASSERT_TRUE(readLengthString(file, text));
  EXPECT_EQ(text.GetLength(), 0);
  text = "kept";
  EXPECT_FALSE(readLengthString(file, text));
  EXPECT_STREQ(text, "kept");
  EXPECT_FALSE(readLengthString(file, text)) << "two bytes are no length";
  EXPECT_FALSE(writeLengthString(file, "x")) << "the file throws: it is open for reading";
}

}  // namespace
