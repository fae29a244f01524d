// The read-only registry store of the wide build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/registry.h"
#include "platform/text.h"
#include "stores/wide_stores.h"

namespace {

constexpr const char16_t* keyPath = u"SOFTWARE\\QM House\\VARLEK LT";

class RegStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override { RegCloseKey(key); }

  void setText(const char16_t* name, DWORD type, const std::u16string& text,
               bool withTerminator = true) {
    DWORD bytes = static_cast<DWORD>((text.size() + (withTerminator ? 1 : 0)) * 2);
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                             bytes),
              ERROR_SUCCESS);
  }
  void setBytes(const char16_t* name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
  }

  std::optional<std::u16string> read(reg_store& store, const char16_t* name) {
    char16_t* value = reinterpret_cast<char16_t*>(1);
    if (!store.getString(name, &value, u"default")) {
      EXPECT_EQ(value, nullptr);
      return std::nullopt;
    }
    std::u16string text = value;
    std::free(value);
    return text;
  }

  HKEY key = nullptr;
};

TEST_F(RegStoreTest, OpensOnlyAnExistingKeyAndNeverCreatesOne) {
  reg_store store;
  EXPECT_FALSE(store.isOpen());
  for (REGSAM view : {REGSAM(0), KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
    EXPECT_TRUE(store.open(view, HKEY_CURRENT_USER, keyPath)) << view;
    EXPECT_TRUE(store.isOpen());
  }

  const char16_t* missing = u"SOFTWARE\\QM House\\NOT THERE";
  EXPECT_FALSE(store.open(0, HKEY_CURRENT_USER, missing));
  EXPECT_FALSE(store.isOpen()) << "the key held before is closed";
  HKEY probe = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, missing, 0, KEY_READ, &probe),
            ERROR_FILE_NOT_FOUND);
}

TEST_F(RegStoreTest, ReadsTextValuesUnexpandedAndNothingElse) {
  setText(u"dir", REG_SZ, u"C:\\Varlek\\");
  setText(u"expand", REG_EXPAND_SZ, u"%APPDATA%\\Varlek");
  setText(u"unterminated", REG_SZ, u"abc", false);
  setText(u"empty", REG_SZ, u"");
  setText(u"multi", REG_MULTI_SZ, std::u16string(u"a\0b\0", 4));
  DWORD number = 5;
  setBytes(u"number", REG_DWORD, &number, sizeof number);
  setBytes(u"bytes", REG_BINARY, "\x01\x02", 2);

  reg_store store;
  EXPECT_EQ(read(store, u"dir"), std::nullopt) << "no key held";
  ASSERT_TRUE(store.open(0, HKEY_CURRENT_USER, keyPath));
  EXPECT_EQ(read(store, u"dir"), u"C:\\Varlek\\");
  EXPECT_EQ(read(store, u"expand"), u"%APPDATA%\\Varlek");
  EXPECT_EQ(read(store, u"unterminated"), u"abc");
  EXPECT_EQ(read(store, u"empty"), u"");
  for (const char16_t* other : {u"multi", u"number", u"bytes", u"missing"})
    EXPECT_EQ(read(store, other), std::nullopt) << vl::text::toUtf8(other);

  store.close();
  EXPECT_EQ(read(store, u"dir"), std::nullopt);
}

TEST_F(RegStoreTest, LongTextsAreReadWhole) {
  reg_store store;
  ASSERT_TRUE(store.open(KEY_WOW64_32KEY, HKEY_CURRENT_USER, keyPath));
  // 511 characters and the terminator fill the first 1024 bytes exactly.
  for (std::size_t length : {511u, 512u, 513u, 5000u}) {
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i)
      text += char16_t(u'A' + i % 26);
    setText(u"long", REG_SZ, text);
    EXPECT_EQ(read(store, u"long"), text) << length;
  }
}

TEST_F(RegStoreTest, NumbersFromDwordBinaryOrTextValues) {
  DWORD number = 0xFFFFFFFE;
  double real = 2.25;
  setBytes(u"dword", REG_DWORD, &number, sizeof number);
  setBytes(u"real", REG_BINARY, &real, sizeof real);
  setText(u"text", REG_SZ, u"-17");
  setText(u"four", REG_SZ, u"a");  // four bytes of text are still text
  setText(u"junk", REG_SZ, u"17 apples");

  reg_store store;
  ASSERT_TRUE(store.open(0, HKEY_CURRENT_USER, keyPath));
  int i = 0;
  double d = 0;
  EXPECT_TRUE(store.getInt(u"dword", &i));
  EXPECT_EQ(i, -2);
  EXPECT_TRUE(store.getInt(u"text", &i));
  EXPECT_EQ(i, -17);
  EXPECT_TRUE(store.getDouble(u"real", &d));
  EXPECT_EQ(d, 2.25);
  EXPECT_TRUE(store.getDouble(u"text", &d));
  EXPECT_EQ(d, -17.0);
  i = 99;
  EXPECT_FALSE(store.getInt(u"four", &i));
  EXPECT_FALSE(store.getInt(u"junk", &i));
  EXPECT_FALSE(store.getInt(u"real", &i));
  EXPECT_EQ(i, 99);
}

TEST_F(RegStoreTest, WritingIsRefused) {
  setText(u"dir", REG_SZ, u"kept");
  reg_store store;
  ASSERT_TRUE(store.open(0, HKEY_CURRENT_USER, keyPath));
  const char16_t* items[] = {u"x"};
  const int ints[] = {1};
  EXPECT_FALSE(store.setString(u"dir", u"changed"));
  EXPECT_FALSE(store.setInt(u"dir", 1));
  EXPECT_FALSE(store.setDouble(u"dir", 1));
  EXPECT_FALSE(store.setIntArray(u"dir", ints, 1));
  EXPECT_FALSE(store.setStringList(u"dir", items, 1));
  EXPECT_FALSE(store.setBinary(u"dir", ints, sizeof ints));
  EXPECT_EQ(read(store, u"dir"), u"kept");
}

}  // namespace
