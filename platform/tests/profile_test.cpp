#include "platform/profile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/text.h"

namespace fs = std::filesystem;
using vl::text::fromUtf8;
using vl::text::utf8ToCp1250;

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "vl_profile_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "test.ini";
    wideFile_ = fromUtf8(file_.string());
  }
  void TearDown() override { fs::remove_all(dir_); }

  void put(const std::string& bytes) { std::ofstream(file_, std::ios::binary) << bytes; }
  std::string contents() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  const char* file() const { return file_.c_str(); }
  const char16_t* wfile() const { return wideFile_.c_str(); }

  std::string getA(const char* section, const char* key, const char* def = "") {
    char buf[256];
    GetPrivateProfileStringA(section, key, def, buf, sizeof buf, file());
    return buf;
  }

  fs::path dir_, file_;
  std::u16string wideFile_;
};

// The items of a double-NUL list.
template <class Char>
std::vector<std::basic_string<Char>> items(const Char* p) {
  std::vector<std::basic_string<Char>> out;
  for (; *p; p += out.back().size() + 1) out.emplace_back(p);
  return out;
}

using Strings = std::vector<std::string>;

TEST_F(ProfileTest, ReadsValuesTheWayTheHomeSystemDoes) {
  put("; settings\r\n"
      "[Main]\r\n"
      "  Name  =  spaced value  \r\n"
      "Dup=first\r\n"
      "dup=second\r\n"
      "Double=\"quoted\"\r\n"
      "Single='quoted'\r\n"
      "Mixed=\"quoted'\r\n"
      "Lone=\"\r\n"
      "Inner=a \"b\" c\r\n"
      "Eq=a=b=c\r\n"
      "Empty=\r\n"
      ";Hidden=comment\r\n"
      "no equals sign\r\n"
      "[main]\r\n"
      "Late=in the second section of the same name\r\n"
      "[Other]\r\n"
      "Name=other\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"MAIN", "name", "spaced value"}, {"Main", "DUP", "first"},
      {"main", "Double", "quoted"},     {"main", "Single", "quoted"},
      {"main", "Mixed", "\"quoted'"},   {"main", "Lone", "\""},
      {"main", "Inner", "a \"b\" c"},   {"main", "Eq", "a=b=c"},
      {"main", "Empty", ""},            {"main", ";Hidden", "(default)"},
      {"main", "Late", "(default)"},    {"other", "name", "other"},
      {"Missing", "Name", "(default)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(getA(c.section, c.key, "(default)"), c.expected) << c.section << "/" << c.key;
}

TEST_F(ProfileTest, DefaultLosesTrailingBlanksAndNullMeansEmpty) {
  char buf[32];
  EXPECT_EQ(GetPrivateProfileStringA("S", "K", "  dflt   ", buf, sizeof buf, file()), 6u);
  EXPECT_STREQ(buf, "  dflt");
  EXPECT_EQ(GetPrivateProfileStringA("S", "K", nullptr, buf, sizeof buf, file()), 0u);
  EXPECT_STREQ(buf, "");
}

TEST_F(ProfileTest, ValueThatDoesNotFitIsCutToSizeMinusOne) {
  put("[S]\nK=abcdef\n");
  char buf[16];
  memset(buf, 'x', sizeof buf);
  EXPECT_EQ(GetPrivateProfileStringA("S", "K", "", buf, 4, file()), 3u);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(GetPrivateProfileStringA("S", "K", "", buf, 7, file()), 6u);
  EXPECT_STREQ(buf, "abcdef");
  EXPECT_EQ(GetPrivateProfileStringA("S", "none", "defaultvalue", buf, 5, file()), 4u);
  EXPECT_STREQ(buf, "defa");

  // The settings stores grow their buffer from 1024 characters while the
  // value fills it; a long value comes back whole that way.
  std::u16string longValue(5000, u'v');
  ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"Long", longValue.c_str(), wfile()));
  std::u16string buffer;
  DWORD size = 1024, got;
  for (;; size *= 2) {
    buffer.assign(size, u'\0');
    got = GetPrivateProfileStringW(u"S", u"Long", u"", buffer.data(), size, wfile());
    if (got != size - 1) break;
  }
  EXPECT_EQ(size, 8192u);
  EXPECT_EQ(buffer.substr(0, got), longValue);
}

TEST_F(ProfileTest, ListsSectionNamesAndKeys) {
  put("[First]\n;comment=x\nA=1\n=nameless\nb = 2\nplain line\n\n[]\n[Second]\n[first]\nC=3\n");
  char buf[256];
  DWORD n = GetPrivateProfileStringA(nullptr, "ignored", "", buf, sizeof buf, file());
  EXPECT_EQ(items(buf), (Strings{"First", "Second", "first"}));
  EXPECT_EQ(n, 19u);  // every name with its NUL, without the final NUL
  EXPECT_EQ(GetPrivateProfileSectionNamesA(buf, sizeof buf, file()), 19u);
  EXPECT_EQ(items(buf), (Strings{"First", "Second", "first"}));

  n = GetPrivateProfileStringA("FIRST", nullptr, "", buf, sizeof buf, file());
  EXPECT_EQ(items(buf), (Strings{"A", "b"}));
  EXPECT_EQ(n, 4u);
  n = GetPrivateProfileStringA("Missing", nullptr, "", buf, sizeof buf, file());
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[1], 0);
}

TEST_F(ProfileTest, ListThatDoesNotFitIsCutToSizeMinusTwo) {
  put("[Alpha]\n[Beta]\n[Gamma]\n");
  char buf[32];
  memset(buf, 'x', sizeof buf);
  // "Alpha\0Beta\0Gamma\0\0" needs 18 units.
  EXPECT_EQ(GetPrivateProfileSectionNamesA(buf, 18, file()), 17u);
  EXPECT_EQ(GetPrivateProfileSectionNamesA(buf, 17, file()), 15u);
  EXPECT_EQ(std::string(buf, 17), std::string("Alpha\0Beta\0Gamm\0\0", 17));
  memset(buf, 'x', sizeof buf);
  EXPECT_EQ(GetPrivateProfileSectionNamesA(buf, 12, file()), 10u);
  EXPECT_EQ(std::string(buf, 12), std::string("Alpha\0Beta\0\0", 12));
  EXPECT_EQ(buf[12], 'x');
}

TEST_F(ProfileTest, ReadsWholeSectionAsLines) {
  put("[S]\n; note\n  Key1 = one \nkey1=again\nQ=\"quoted\"\nplain\n\n[T]\nX=1\n");
  char buf[256];
  DWORD n = GetPrivateProfileSectionA("s", buf, sizeof buf, file());
  EXPECT_EQ(items(buf), (Strings{"Key1=one", "key1=again", "Q=\"quoted\"", "plain"}));
  EXPECT_EQ(n, 37u);
  EXPECT_EQ(GetPrivateProfileSectionA("s", buf, 12, file()), 10u);
  EXPECT_EQ(std::string(buf, 12), std::string("Key1=one\0k\0\0", 12));
  EXPECT_EQ(GetPrivateProfileSectionA("none", buf, sizeof buf, file()), 0u);
}

TEST_F(ProfileTest, WritingKeepsEveryOtherLine) {
  put("; header comment\r\n"
      "[Tool]\r\n"
      "  Width = 10   ; trailing text is part of the value\r\n"
      "; inside\r\n"
      "Height=5\r\n"
      "\r\n"
      "[Other]\r\n"
      "Keep=me\r\n");
  ASSERT_TRUE(WritePrivateProfileStringA("TOOL", "width", "20", file()));
  ASSERT_TRUE(WritePrivateProfileStringA("tool", "Depth", "7", file()));
  ASSERT_TRUE(WritePrivateProfileStringA("New", "K", "v", file()));
  EXPECT_EQ(contents(),
            "; header comment\r\n"
            "[Tool]\r\n"
            "Width=20\r\n"
            "; inside\r\n"
            "Height=5\r\n"
            "Depth=7\r\n"
            "\r\n"
            "[Other]\r\n"
            "Keep=me\r\n"
            "[New]\r\n"
            "K=v\r\n");
}

TEST_F(ProfileTest, WritingKeepsUnixLineEndsAndAMissingLastLineEnd) {
  put("[S]\nA=1");
  ASSERT_TRUE(WritePrivateProfileStringA("S", "B", "2", file()));
  EXPECT_EQ(contents(), "[S]\nA=1\nB=2\n");
}

TEST_F(ProfileTest, DeletesKeysAndSections) {
  put("[A]\nx=1\ny=2\nX=dup\n[B]\n; comment of B\nz=3\n[a]\nw=4\n[C]\nq=5\n");
  ASSERT_TRUE(WritePrivateProfileStringA("a", "X", nullptr, file()));
  EXPECT_EQ(contents(), "[A]\ny=2\n[B]\n; comment of B\nz=3\n[a]\nw=4\n[C]\nq=5\n");
  ASSERT_TRUE(WritePrivateProfileStringA("A", nullptr, nullptr, file()));
  EXPECT_EQ(contents(), "[B]\n; comment of B\nz=3\n[C]\nq=5\n");
  ASSERT_TRUE(WritePrivateProfileStringA("b", nullptr, "ignored", file()));
  EXPECT_EQ(contents(), "[C]\nq=5\n");
  // Deleting what is not there leaves the file alone.
  ASSERT_TRUE(WritePrivateProfileStringA("C", "none", nullptr, file()));
  ASSERT_TRUE(WritePrivateProfileStringA("none", nullptr, nullptr, file()));
  EXPECT_EQ(contents(), "[C]\nq=5\n");
}

TEST_F(ProfileTest, CreatesTheFileButNotItsFolder) {
  ASSERT_TRUE(WritePrivateProfileStringA("S", "K", "v", file()));
  EXPECT_EQ(contents(), "[S]\r\nK=v\r\n");

  fs::path missing = dir_ / "no" / "such" / "folder.ini";
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileStringA("S", "K", "v", missing.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(fs::exists(dir_ / "no"));
  EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "K", "v", file()));
}

TEST_F(ProfileTest, ReadOnlyFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  put("[S]\nK=old\n");
  fs::permissions(file_, fs::perms::owner_read);
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileStringA("S", "K", "new", file()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(contents(), "[S]\nK=old\n");
}

TEST_F(ProfileTest, BareNameLiesInTheWindowsFolder) {
  const char* saved = getenv("VL_DRIVE_C");
  std::string savedValue = saved ? saved : "";
  setenv("VL_DRIVE_C", (dir_ / "c").c_str(), 1);
  EXPECT_TRUE(WritePrivateProfileStringA("S", "K", "v", "vltest.ini"));
  EXPECT_TRUE(fs::exists(dir_ / "c" / "Windows" / "vltest.ini"));
  char buf[16];
  GetPrivateProfileStringA("S", "K", "", buf, sizeof buf, "VLTEST.INI");
  EXPECT_STREQ(buf, "v");
  if (saved)
    setenv("VL_DRIVE_C", savedValue.c_str(), 1);
  else
    unsetenv("VL_DRIVE_C");
}

TEST_F(ProfileTest, Cp1250FileServesNarrowAndWideCalls) {
  std::string czech = utf8ToCp1250("Žluťoučký kůň");
  put(std::string("[").append(utf8ToCp1250("Sekce č.1")) + "]\r\n" + utf8ToCp1250("Klíč") + "=" + czech + "\r\n");

  // Keys compare without case also in the Czech letters.
  std::string upperKey = utf8ToCp1250("KLÍČ");
  std::string section = utf8ToCp1250("SEKCE Č.1");
  EXPECT_EQ(getA(section.c_str(), upperKey.c_str()), czech);
  char16_t wide[64];
  GetPrivateProfileStringW(u"sekce č.1", u"klíč", u"", wide, 64, wfile());
  EXPECT_EQ(std::u16string(wide), u"Žluťoučký kůň");

  // A wide write stores code page 1250; what it lacks becomes '?'.
  ASSERT_TRUE(WritePrivateProfileStringW(u"Sekce č.1", u"Jiný", u"Řeka € ∑", wfile()));
  EXPECT_EQ(contents(), std::string("[").append(utf8ToCp1250("Sekce č.1")) + "]\r\n" + utf8ToCp1250("Klíč") + "=" +
                            czech + "\r\n" + utf8ToCp1250("Jiný=Řeka € ?") + "\r\n");
}

TEST_F(ProfileTest, Utf16FileIsReadAndRewrittenAsUtf16) {
  auto utf16 = [](std::u16string_view s) {
    std::string out = "\xFF\xFE";
    for (char16_t c : s) {
      out += static_cast<char>(c & 0xFF);
      out += static_cast<char>(c >> 8);
    }
    return out;
  };
  put(utf16(u"[Nastavení]\r\nText=Příliš ∑\r\n"));
  char16_t wide[64];
  GetPrivateProfileStringW(u"NASTAVENÍ", u"text", u"", wide, 64, wfile());
  EXPECT_EQ(std::u16string(wide), u"Příliš ∑");
  EXPECT_EQ(getA(utf8ToCp1250("Nastavení").c_str(), "Text"), utf8ToCp1250("Příliš ?"));

  ASSERT_TRUE(WritePrivateProfileStringW(u"Nastavení", u"Nový", u"√ ok", wfile()));
  EXPECT_EQ(contents(), utf16(u"[Nastavení]\r\nText=Příliš ∑\r\nNový=√ ok\r\n"));
}

TEST_F(ProfileTest, ReadsIntegers) {
  put("[N]\nA=42\nB= -7\nC=0x1F\nD=12abc\nE=abc\nF=\nG='5'\nH=+3\n");
  struct Case {
    const char* key;
    UINT expected;
  } cases[] = {{"A", 42}, {"B", static_cast<UINT>(-7)}, {"C", 31}, {"D", 12}, {"E", 0},
               {"F", 99}, {"G", 5},  {"H", 3},  {"missing", 99}};
  for (const Case& c : cases)
    EXPECT_EQ(GetPrivateProfileIntA("N", c.key, 99, file()), c.expected) << c.key;
  EXPECT_EQ(GetPrivateProfileIntW(u"n", u"a", -1, wfile()), 42u);
}

TEST_F(ProfileTest, StructsAreHexWithAChecksum) {
  const BYTE data[] = {0x01, 0x02, 0xAB, 0xFF};
  ASSERT_TRUE(WritePrivateProfileStructA("Bin", "Block", data, sizeof data, file()));
  // 0x01 + 0x02 + 0xAB + 0xFF = 0x1AD, of which the low byte is kept.
  EXPECT_EQ(getA("Bin", "Block"), "0102ABFFAD");

  BYTE back[4] = {};
  ASSERT_TRUE(GetPrivateProfileStructW(u"bin", u"block", back, sizeof back, wfile()));
  EXPECT_EQ(0, memcmp(back, data, sizeof data));

  ASSERT_TRUE(WritePrivateProfileStringA("Bin", "Lower", "0102abffad", file()));
  EXPECT_TRUE(GetPrivateProfileStructA("Bin", "Lower", back, sizeof back, file()));
  ASSERT_TRUE(WritePrivateProfileStringA("Bin", "BadSum", "0102ABFFAE", file()));
  EXPECT_FALSE(GetPrivateProfileStructA("Bin", "BadSum", back, sizeof back, file()));
  EXPECT_FALSE(GetPrivateProfileStructA("Bin", "Block", back, 3, file()));
  EXPECT_FALSE(GetPrivateProfileStructA("Bin", "Missing", back, sizeof back, file()));

  ASSERT_TRUE(WritePrivateProfileStructA("Bin", "Empty", data, 0, file()));
  EXPECT_EQ(getA("Bin", "Empty"), "00");
  EXPECT_TRUE(GetPrivateProfileStructA("Bin", "Empty", back, 0, file()));
}

TEST_F(ProfileTest, WritesWholeSections) {
  put("[A]\n; old comment\nold=1\n\n[B]\nkeep=1\n");
  ASSERT_TRUE(WritePrivateProfileSectionA("a", "x=1\0y = 2\0", file()));
  EXPECT_EQ(contents(), "[A]\nx=1\ny = 2\n\n[B]\nkeep=1\n");
  ASSERT_TRUE(WritePrivateProfileSectionW(u"C", u"k=v\0", wfile()));
  EXPECT_EQ(contents(), "[A]\nx=1\ny = 2\n\n[B]\nkeep=1\n[C]\nk=v\n");
  ASSERT_TRUE(WritePrivateProfileSectionA("A", nullptr, file()));
  EXPECT_EQ(contents(), "[B]\nkeep=1\n[C]\nk=v\n");
}

TEST_F(ProfileTest, ConcurrentWritersLoseNothingAndReadersNeverSeeAHalfFile) {
  ASSERT_TRUE(WritePrivateProfileStringA("S", "Stable", "yes", file()));
  std::atomic<bool> done{false};
  std::atomic<int> misses{0};
  std::thread reader([&] {
    char buf[16];
    while (!done) {
      GetPrivateProfileStringA("S", "Stable", "", buf, sizeof buf, file());
      if (strcmp(buf, "yes") != 0) ++misses;
    }
  });
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        std::string key = std::string("K").append(std::to_string(t)) + "_" + std::to_string(i);
        WritePrivateProfileStringA("S", key.c_str(), std::string(200, 'x').c_str(), file());
      }
    });
  for (std::thread& w : writers) w.join();
  done = true;
  reader.join();
  EXPECT_EQ(misses, 0);
  char buf[8192];
  GetPrivateProfileStringA("S", nullptr, "", buf, sizeof buf, file());
  EXPECT_EQ(items(buf).size(), 201u);
}

}  // namespace
