#include "platform/registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/text.h"

namespace fs = std::filesystem;
using vl::text::utf8ToCp1250;

namespace {

// Every test has its own registry file in a fresh folder.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vl_registry_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    if (const char* saved = getenv("VL_REGISTRY_FILE")) saved_ = saved;
    useFile(dir_ / "registry.txt");
  }
  void TearDown() override {
    for (HKEY k : open_) RegCloseKey(k);
    if (saved_.empty())
      unsetenv("VL_REGISTRY_FILE");
    else
      setenv("VL_REGISTRY_FILE", saved_.c_str(), 1);
    fs::remove_all(dir_);
  }
  void useFile(const fs::path& file) { setenv("VL_REGISTRY_FILE", file.c_str(), 1); }
  std::string fileText() const {
    std::ifstream in(dir_ / "registry.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  HKEY create(HKEY root, const char16_t* path, REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    open_.push_back(key);
    return key;
  }
  HKEY open(HKEY root, const char16_t* path, REGSAM access = KEY_READ) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(root, path, 0, access, &key), ERROR_SUCCESS);
    open_.push_back(key);
    return key;
  }

  fs::path dir_;
  std::string saved_;
  std::vector<HKEY> open_;
};

const BYTE* bytes(const void* p) { return static_cast<const BYTE*>(p); }

TEST_F(RegistryTest, OpeningAMissingKeyFailsAndCreatesNothing) {
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\QM House", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  EXPECT_FALSE(fs::exists(dir_ / "registry.txt"));
}

TEST_F(RegistryTest, CreateReportsWhetherTheKeyIsNew) {
  DWORD disposition = 0;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\QM House\\VARLEK LT", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "software\\qm house\\varlek lt", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);

  // Names compare without case, the view flags change nothing, and the
  // other roots are other trees.
  open(HKEY_CURRENT_USER, u"Software\\QM HOUSE\\Varlek LT", KEY_READ | KEY_WOW64_32KEY);
  open(HKEY_CURRENT_USER, u"SOFTWARE\\QM House", KEY_READ | KEY_WOW64_64KEY);
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\QM House", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  EXPECT_NE(fileText().find("[HKEY_CURRENT_USER\\SOFTWARE\\QM House\\VARLEK LT]\n"),
            std::string::npos);
}

TEST_F(RegistryTest, StringValuesComeBackExactlyAsStored) {
  HKEY key = create(HKEY_CURRENT_USER, u"SOFTWARE\\QM House\\VARLEK LT");
  const char16_t folder[] = u"C:\\Program Files\\Varlek";  // 23 units + NUL
  ASSERT_EQ(RegSetValueExW(key, u"VL2DDir", 0, REG_SZ, bytes(folder), sizeof folder),
            ERROR_SUCCESS);

  DWORD type = 0, size = 0;
  ASSERT_EQ(RegQueryValueExW(key, u"vl2ddir", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 48u);

  char16_t small[8];
  size = sizeof small;
  EXPECT_EQ(RegQueryValueExW(key, u"VL2DDir", nullptr, &type, reinterpret_cast<LPBYTE>(small), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 48u);

  char16_t buffer[24];
  size = sizeof buffer;
  ASSERT_EQ(RegQueryValueExW(key, u"VL2DDir", nullptr, &type, reinterpret_cast<LPBYTE>(buffer),
                             &size),
            ERROR_SUCCESS);
  EXPECT_EQ(size, 48u);
  EXPECT_EQ(std::u16string(buffer), folder);

  // Expandable strings are not expanded; unterminated data stays unterminated.
  const char16_t expand[] = u"%VLROOT%\\DAT";
  ASSERT_EQ(RegSetValueExW(key, u"Data", 0, REG_EXPAND_SZ, bytes(expand), sizeof expand),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, u"Bare", 0, REG_SZ, bytes(u"abc"), 6), ERROR_SUCCESS);
  size = sizeof buffer;
  ASSERT_EQ(RegQueryValueExW(key, u"Data", nullptr, &type, reinterpret_cast<LPBYTE>(buffer),
                             &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, REG_EXPAND_SZ);
  EXPECT_EQ(std::u16string(buffer), expand);
  size = 0;
  ASSERT_EQ(RegQueryValueExW(key, u"Bare", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);

  EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, &type, nullptr, &size),
            ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, NarrowCallsSpeakCodePage1250) {
  HKEY key = create(HKEY_CURRENT_USER, u"SOFTWARE\\Test");
  std::string czech = utf8ToCp1250("Žluťoučký kůň");
  ASSERT_EQ(RegSetValueExA(key, utf8ToCp1250("Název").c_str(), 0, REG_SZ, bytes(czech.c_str()),
                           static_cast<DWORD>(czech.size() + 1)),
            ERROR_SUCCESS);

  char16_t wide[32];
  DWORD size = sizeof wide;
  ASSERT_EQ(RegQueryValueExW(key, u"NÁZEV", nullptr, nullptr, reinterpret_cast<LPBYTE>(wide),
                             &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(wide), u"Žluťoučký kůň");
  EXPECT_EQ(size, 28u);

  char narrow[32];
  size = 0;
  ASSERT_EQ(RegQueryValueExA(key, utf8ToCp1250("název").c_str(), nullptr, nullptr, nullptr,
                             &size),
            ERROR_SUCCESS);
  EXPECT_EQ(size, 14u);
  size = sizeof narrow;
  ASSERT_EQ(RegQueryValueExA(key, utf8ToCp1250("název").c_str(), nullptr, nullptr,
                             reinterpret_cast<LPBYTE>(narrow), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(narrow), czech);

  // Binary data passes the narrow calls unchanged.
  const BYTE raw[] = {0x8A, 0x00, 0x9E};
  ASSERT_EQ(RegSetValueExA(key, "Raw", 0, REG_BINARY, raw, sizeof raw), ERROR_SUCCESS);
  BYTE back[3];
  size = sizeof back;
  ASSERT_EQ(RegQueryValueExW(key, u"Raw", nullptr, nullptr, back, &size), ERROR_SUCCESS);
  EXPECT_EQ(0, memcmp(back, raw, sizeof raw));
}

TEST_F(RegistryTest, HandleRightsAreChecked) {
  create(HKEY_CURRENT_USER, u"SOFTWARE\\Test");
  HKEY readOnly = open(HKEY_CURRENT_USER, u"SOFTWARE\\Test", KEY_READ);
  DWORD one = 1;
  EXPECT_EQ(RegSetValueExW(readOnly, u"V", 0, REG_DWORD, bytes(&one), 4), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueW(readOnly, u"V"), ERROR_ACCESS_DENIED);
  HKEY sub = nullptr;
  EXPECT_EQ(RegCreateKeyExW(readOnly, u"Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub,
                            nullptr),
            ERROR_ACCESS_DENIED);

  HKEY writeOnly = open(HKEY_CURRENT_USER, u"SOFTWARE\\Test", KEY_WRITE);
  ASSERT_EQ(RegSetValueExW(writeOnly, u"V", 0, REG_DWORD, bytes(&one), 4), ERROR_SUCCESS);
  DWORD size = 4;
  EXPECT_EQ(RegQueryValueExW(writeOnly, u"V", nullptr, nullptr, nullptr, &size),
            ERROR_ACCESS_DENIED);
  DWORD nameSize = 16;
  char16_t name[16];
  EXPECT_EQ(RegEnumKeyExW(writeOnly, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyExW(writeOnly, u"Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub,
                            nullptr),
            ERROR_SUCCESS);
  RegCloseKey(sub);
  EXPECT_EQ(RegQueryValueExW(readOnly, u"V", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
}

TEST_F(RegistryTest, ClosedHandlesAreRefused) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\Test", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"V", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

TEST_F(RegistryTest, DeletesValues) {
  HKEY key = create(HKEY_CURRENT_USER, u"SOFTWARE\\Test");
  DWORD v = 7;
  ASSERT_EQ(RegSetValueExW(key, u"Count", 0, REG_DWORD, bytes(&v), 4), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "COUNT"), ERROR_SUCCESS);
  DWORD size = 4;
  EXPECT_EQ(RegQueryValueExW(key, u"Count", nullptr, nullptr, nullptr, &size),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueW(key, u"Count"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(fileText().find("Count"), std::string::npos);
}

TEST_F(RegistryTest, EnumeratesSubKeysInNameOrder) {
  HKEY key = create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Vendor");
  for (const char16_t* name : {u"beta", u"Alpha", u"gamma", u"Čtvrtý"})
    RegCloseKey(create(key, name));
  std::vector<std::string> names;
  for (DWORD i = 0;; ++i) {
    char name[32];
    DWORD size = sizeof name;
    LSTATUS status = RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(size, strlen(name));
    names.push_back(vl::text::cp1250ToUtf8(name));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "gamma", "Čtvrtý"}));

  char16_t name[5];
  DWORD size = 5;  // "Alpha" needs 6 with its terminator
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr),
            ERROR_MORE_DATA);
  size = 5;
  EXPECT_EQ(RegEnumKeyExW(key, 1, name, &size, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name), u"beta");
}

TEST_F(RegistryTest, EveryValueSurvivesTheFile) {
  HKEY key = create(HKEY_CURRENT_USER, u"SOFTWARE\\100% \"odd\" [names]\\\x01x");
  struct Item {
    const char16_t* name;
    DWORD type;
    std::vector<BYTE> data;
  };
  auto utf16 = [](std::u16string_view s, bool terminated) {
    std::vector<BYTE> out;
    for (char16_t c : s) {
      out.push_back(static_cast<BYTE>(c & 0xFF));
      out.push_back(static_cast<BYTE>(c >> 8));
    }
    if (terminated) out.insert(out.end(), {0, 0});
    return out;
  };
  const Item items[] = {
      {u"", REG_SZ, utf16(u"default value", true)},
      {u"Quotes \"and\" \\ back", REG_SZ, utf16(u"line\nbreak \"q\" \\ tab\t end", true)},
      {u"Czech", REG_EXPAND_SZ, utf16(u"Příliš žluťoučký ∑", true)},
      {u"Unterminated", REG_SZ, utf16(u"abc", false)},
      {u"Odd", REG_SZ, {0x41, 0x00, 0x42}},
      {u"Inner NUL", REG_MULTI_SZ, utf16(std::u16string(u"a\0b\0", 4), true)},
      {u"Lone surrogate", REG_SZ, utf16(std::u16string(1, char16_t(0xD800)), true)},
      {u"Empty", REG_BINARY, {}},
      {u"Number", REG_DWORD, {0x78, 0x56, 0x34, 0x12}},
  };
  for (const Item& item : items)
    ASSERT_EQ(RegSetValueExW(key, item.name, 0, item.type, item.data.data(),
                             static_cast<DWORD>(item.data.size())),
              ERROR_SUCCESS);

  // A value of a root key, and a key named like a root.
  DWORD one = 1, two = 2;
  ASSERT_EQ(RegSetValueExW(HKEY_USERS, u"AtRoot", 0, REG_DWORD, bytes(&one), 4), ERROR_SUCCESS);
  HKEY likeRoot = create(HKEY_CURRENT_USER, u"HKEY_USERS");
  ASSERT_EQ(RegSetValueExW(likeRoot, u"AtRoot", 0, REG_DWORD, bytes(&two), 4), ERROR_SUCCESS);

  // A copy of the file under another name is read from scratch.
  fs::copy_file(dir_ / "registry.txt", dir_ / "copy.txt");
  useFile(dir_ / "copy.txt");
  DWORD value = 0, size = 4;
  ASSERT_EQ(RegQueryValueExW(HKEY_USERS, u"AtRoot", nullptr, nullptr,
                             reinterpret_cast<LPBYTE>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(value, 1u);
  ASSERT_EQ(RegQueryValueExW(open(HKEY_CURRENT_USER, u"HKEY_USERS"), u"AtRoot", nullptr, nullptr,
                             reinterpret_cast<LPBYTE>(&value), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(value, 2u);
  HKEY copy = open(HKEY_CURRENT_USER, u"software\\100% \"ODD\" [NAMES]\\\x01X");
  for (const Item& item : items) {
    BYTE buffer[128];
    DWORD type = 0, size = sizeof buffer;
    ASSERT_EQ(RegQueryValueExW(copy, item.name, nullptr, &type, buffer, &size), ERROR_SUCCESS)
        << vl::text::toUtf8(item.name);
    EXPECT_EQ(type, item.type);
    EXPECT_EQ(std::vector<BYTE>(buffer, buffer + size), item.data)
        << vl::text::toUtf8(item.name);
  }
}

TEST_F(RegistryTest, ChangesByAnotherWriterAreSeenAtTheNextCall) {
  HKEY key = create(HKEY_CURRENT_USER, u"SOFTWARE\\Test");
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"Outside", nullptr, nullptr, nullptr, &size),
            ERROR_FILE_NOT_FOUND);
  {
    // What another process would write: the whole file, replaced.
    std::ofstream out(dir_ / "next.txt", std::ios::binary);
    out << "; written elsewhere\n[HKEY_CURRENT_USER\\SOFTWARE\\Test]\n\"Outside\"=1:\"yes\"\n";
  }
  fs::rename(dir_ / "next.txt", dir_ / "registry.txt");
  char16_t buffer[8];
  size = sizeof buffer;
  ASSERT_EQ(RegQueryValueExW(key, u"outside", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer),
                             &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(buffer), u"yes");
  EXPECT_EQ(size, 8u);
}

TEST_F(RegistryTest, ThreadsMayChangeTheTreeTogether) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (DWORD i = 0; i < 25; ++i) {
        std::u16string path = u"SOFTWARE\\Threads\\T" + vl::text::fromUtf8(std::to_string(t));
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr) != ERROR_SUCCESS)
          continue;
        std::u16string name = u"V";
        name += vl::text::fromUtf8(std::to_string(i));
        RegSetValueExW(key, name.c_str(), 0, REG_DWORD, bytes(&i), 4);
        RegCloseKey(key);
      }
    });
  for (std::thread& t : threads) t.join();

  fs::copy_file(dir_ / "registry.txt", dir_ / "copy.txt");
  useFile(dir_ / "copy.txt");
  for (int t = 0; t < 4; ++t) {
    std::u16string path = u"SOFTWARE\\Threads\\T" + vl::text::fromUtf8(std::to_string(t));
    HKEY key = open(HKEY_CURRENT_USER, path.c_str());
    for (DWORD i = 0; i < 25; ++i) {
      std::u16string name = u"V";
      name += vl::text::fromUtf8(std::to_string(i));
      DWORD value = 99, size = 4;
      EXPECT_EQ(RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<LPBYTE>(&value), &size),
                ERROR_SUCCESS);
      EXPECT_EQ(value, i);
    }
  }
}

TEST_F(RegistryTest, FilePlaceFollowsItsSettingOrder) {
  unsetenv("VL_REGISTRY_FILE");
  const char* home = getenv("HOME");
  std::string savedHome = home ? home : "";
  setenv("HOME", dir_.c_str(), 1);
  EXPECT_EQ(vl::platform::registryFile(), dir_ / ".varlek" / "registry.txt");
  vl::platform::setRegistryFile(dir_ / "set" / "reg.txt");
  EXPECT_EQ(vl::platform::registryFile(), dir_ / "set" / "reg.txt");
  useFile(dir_ / "env.txt");
  EXPECT_EQ(vl::platform::registryFile(), dir_ / "env.txt");

  // The folder of the file is made on the first change.
  unsetenv("VL_REGISTRY_FILE");
  create(HKEY_CURRENT_USER, u"SOFTWARE\\Test");
  EXPECT_TRUE(fs::exists(dir_ / "set" / "reg.txt"));
  vl::platform::setRegistryFile({});
  setenv("HOME", savedHome.c_str(), 1);
  useFile(dir_ / "registry.txt");
}

}  // namespace
