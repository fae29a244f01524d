#include "platform/resources.h"

#include <fstream>
#include <vector>

#include "module_fixture.h"
#include "platform/gdi.h"
#include "platform/text.h"

namespace fs = std::filesystem;
using namespace vl::test;

namespace {

class ResourcesTest : public ModuleTest {
 protected:
  // Loads resource text written to a file of the temporary folder.
  HMODULE loadText(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return LoadLibraryW(vl::text::fromUtf8((dir_ / name).string()).c_str());
  }

  static std::vector<BYTE> bytesOf(HMODULE module, HRSRC resource) {
    auto data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    if (!data) return {};
    return std::vector<BYTE>(data, data + SizeofResource(module, resource));
  }
};

TEST_F(ResourcesTest, StringsOfAResourceModule) {
  HMODULE module = LoadLibraryW(runFile(u"fixtureapp.vlr").c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(GetProcAddress(module, "fixtureValue"), nullptr);

  char16_t buffer[128];
  EXPECT_EQ(LoadStringW(module, 1, buffer, 128), 46);
  EXPECT_EQ(std::u16string(buffer), u"Knihovna je právě upravována jiným uživatelem.");
  EXPECT_GT(LoadStringW(module, 2, buffer, 128), 0);
  EXPECT_EQ(std::u16string(buffer), u"Tab\there, \"quoted\", \\ and\nnext line \u20AC");
  EXPECT_EQ(LoadStringW(module, 65535, buffer, 128), 8);
  EXPECT_EQ(std::u16string(buffer), u"poslední");

  // Cut to the buffer.
  EXPECT_EQ(LoadStringW(module, 1, buffer, 9), 8);
  EXPECT_EQ(std::u16string(buffer), u"Knihovna");
  // Size 0: a pointer to the text itself.
  const char16_t* direct = nullptr;
  EXPECT_EQ(LoadStringW(module, 65535, reinterpret_cast<LPWSTR>(&direct), 0), 8);
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(std::u16string(direct, 8), u"poslední");

  // Missing and empty strings both give 0 and an empty buffer.
  for (UINT id : {3u, 4u}) {
    buffer[0] = u'#';
    EXPECT_EQ(LoadStringW(module, id, buffer, 128), 0);
    EXPECT_EQ(buffer[0], 0);
  }

  // Narrow: code page 1250.
  char narrow[128];
  EXPECT_EQ(LoadStringA(module, 65535, narrow, 128), 8);
  EXPECT_EQ(std::string(narrow), "posledn\xED");
  EXPECT_EQ(LoadStringA(module, 65535, narrow, 4), 3);
  EXPECT_EQ(std::string(narrow), "pos");
  FreeLibrary(module);
}

TEST_F(ResourcesTest, BinaryResourcesByTextAndNumber) {
  HMODULE module = LoadLibraryW(runFile(u"FixtureApp.VLR").c_str());
  ASSERT_NE(module, nullptr);

  HRSRC key = FindResourceW(module, u"rsa_key", u"Binary");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(bytesOf(module, key), (std::vector<BYTE>{0x0A, 0x0B, 0x0C, 0x0D}));
  EXPECT_EQ(FindResourceA(module, "RSA_KEY", "BINARY"), key);

  // A number for type and name; the bytes of a file beside the module, found
  // without regard to case.
  HRSRC file = FindResourceW(module, MAKEINTRESOURCEW(101), RT_RCDATA);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(bytesOf(module, file), (std::vector<BYTE>{0x00, 0x01, 0x02, 0xFE, 0xFF}));
  EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(101), MAKEINTRESOURCEA(10)), file);
  // A text "101" is not the number 101.
  EXPECT_EQ(FindResourceW(module, u"101", RT_RCDATA), nullptr);

  // A narrow type name in code page 1250.
  HRSRC czech = FindResourceA(module, MAKEINTRESOURCEA(7), "M\xF9j typ");
  ASSERT_NE(czech, nullptr);
  EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(7), u"MŮJ TYP"), czech);
  EXPECT_EQ(bytesOf(module, czech), std::vector<BYTE>{0xFF});

  struct Miss {
    LPCWSTR name;
    LPCWSTR type;
    DWORD error;
  };
  const Miss misses[] = {
      {u"RSA_KEY", u"NOTYPE", ERROR_RESOURCE_TYPE_NOT_FOUND},
      {u"NONAME", u"BINARY", ERROR_RESOURCE_NAME_NOT_FOUND},
      {MAKEINTRESOURCEW(102), RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
      {MAKEINTRESOURCEW(1), RT_STRING, ERROR_RESOURCE_TYPE_NOT_FOUND},
  };
  for (const Miss& miss : misses) {
    SetLastError(0);
    EXPECT_EQ(FindResourceW(module, miss.name, miss.type), nullptr);
    EXPECT_EQ(GetLastError(), miss.error);
  }
  EXPECT_FALSE(FreeResource(LoadResource(module, key)));
  FreeLibrary(module);
}

TEST_F(ResourcesTest, ModulesCarryTheirOwnResources) {
  HMODULE strings = LoadLibraryW(runFile(u"FixtureApp.VLR").c_str());
  HMODULE module = LoadLibraryW(runFile(u"FixtureApp.VMX").c_str());
  ASSERT_NE(strings, nullptr);
  ASSERT_NE(module, nullptr);
  HRSRC key = FindResourceW(module, u"RSA_KEY", u"BINARY");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(bytesOf(module, key), (std::vector<BYTE>{0x01, 0x02, 0x03, 0x04}));
  char16_t buffer[32];
  EXPECT_EQ(LoadStringW(module, 1, buffer, 32), 7);
  EXPECT_EQ(std::u16string(buffer), u"vlastní");
  // A handle of one module is not a resource of another.
  EXPECT_EQ(LoadResource(strings, key), nullptr);
  EXPECT_EQ(SizeofResource(strings, key), 0u);
  FreeLibrary(module);
  FreeLibrary(strings);
}

TEST_F(ResourcesTest, ModulesWithoutResources) {
  HMODULE module = LoadLibraryW(runFile(u"Same_A.vmx").c_str());
  ASSERT_NE(module, nullptr);
  SetLastError(0);
  EXPECT_EQ(FindResourceW(module, u"RSA_KEY", u"BINARY"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_DATA_NOT_FOUND);
  char16_t buffer[8] = u"#";
  EXPECT_EQ(LoadStringW(module, 1, buffer, 8), 0);
  EXPECT_EQ(buffer[0], 0);
  // The main program of the tests has none either.
  EXPECT_EQ(FindResourceW(nullptr, u"RSA_KEY", u"BINARY"), nullptr);
  FreeLibrary(module);
  SetLastError(0);
  EXPECT_EQ(FindResourceW(module, u"RSA_KEY", u"BINARY"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(ResourcesTest, TextFormAndItsEdges) {
  HMODULE module = loadText("Forms.RES",
                            "\xEF\xBB\xBF# byte-order mark, then a comment\r\n"
                            "\r\n"
                            "   STRING 7 \"a \\u0159 b\"   \r\n"
                            "BINARY \"with space\" empty hex\n"
                            "end\n"
                            "BINARY t 65535 hex\n"
                            "  # not a comment inside hex data\n"
                            "end\n");
  EXPECT_EQ(module, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_BAD_FORMAT);

  module = loadText("Forms.RES",
                    "\xEF\xBB\xBF# byte-order mark, then a comment\r\n"
                    "\r\n"
                    "   STRING 7 \"a \\u0159 b\"   \r\n"
                    "BINARY \"with space\" empty hex\n"
                    "end\n"
                    "BINARY t 65535 hex\n"
                    "  00 01\t02\n"
                    "end\n");
  ASSERT_NE(module, nullptr);
  char16_t buffer[16];
  EXPECT_EQ(LoadStringW(module, 7, buffer, 16), 5);
  EXPECT_EQ(std::u16string(buffer), u"a ř b");
  HRSRC empty = FindResourceW(module, u"EMPTY", u"With Space");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SizeofResource(module, empty), 0u);
  EXPECT_NE(LockResource(LoadResource(module, empty)), nullptr);
  HRSRC numbered = FindResourceW(module, MAKEINTRESOURCEW(65535), u"T");
  ASSERT_NE(numbered, nullptr);
  EXPECT_EQ(bytesOf(module, numbered), (std::vector<BYTE>{0, 1, 2}));
  FreeLibrary(module);
}

// A bitmap written inline: the BMP file's bytes as hex lines.
TEST_F(ResourcesTest, AnInlineBitmap) {
  // 2 x 1 pixels, 24 bits: blue, then red (rows padded to 4 bytes).
  HMODULE module = loadText("Pictures.RES",
                            "BITMAP 323 hex\n"
                            "424D3E000000000000003600000028000000\n"
                            "0200000001000000010018000000000008000000130B0000130B00000000000000000000\n"
                            "FF00000000FF0000\n"
                            "end\n");
  ASSERT_NE(module, nullptr);
  HBITMAP bitmap = LoadBitmapA(module, MAKEINTRESOURCEA(323));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 2);
  EXPECT_EQ(info.bmHeight, 1);
  EXPECT_EQ(LoadBitmapA(module, MAKEINTRESOURCEA(324)), nullptr);
  DeleteObject(bitmap);
  FreeLibrary(module);
}

TEST_F(ResourcesTest, MalformedTextRefusesTheLoad) {
  const char* texts[] = {
      "STRING 1 unquoted\n",
      "STRING 1 \"unterminated\n",
      "STRING 1 \"bad \\q escape\"\n",
      "STRING 1 \"short \\u12\"\n",
      "STRING 65536 \"too big\"\n",
      "STRING one \"not a number\"\n",
      "STRING 1 \"a\"\nSTRING 1 \"twice\"\n",
      "STRING 1 \"a\" \"b\"\n",
      "STRING 1 \"a\"b\n",
      "BINARY BINARY KEY hex\n0102\n",
      "BINARY BINARY KEY hex\n012\nend\n",
      "BINARY BINARY KEY hex\n01zz\nend\n",
      "BINARY BINARY 0 hex\nend\n",
      "BINARY BINARY 70000 hex\nend\n",
      "BINARY BINARY \"\" hex\nend\n",
      "BINARY BINARY KEY\n",
      "BINARY BINARY KEY text\n",
      "BINARY BINARY KEY file\n",
      "BINARY BINARY KEY file missing.bin\n",
      "BINARY BINARY key hex\nend\nBINARY binary KEY hex\nend\n",
      "DIALOG 100\n",
      "BITMAP 0 hex\nend\n",
      "BITMAP 5 hex\n42\n",
      "BITMAP 5 hex\nend\nBITMAP 5 hex\nend\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    SetLastError(0);
    HMODULE module = loadText("Bad.RES", text);
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_BAD_FORMAT);
    if (module) FreeLibrary(module);
  }
  // An empty file is a module without resources.
  HMODULE empty = loadText("Empty.RES", "");
  ASSERT_NE(empty, nullptr);
  FreeLibrary(empty);
}

}  // namespace
