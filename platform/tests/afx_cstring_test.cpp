#include "platform/afx/cstring.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <type_traits>

#include "module_fixture.h"
#include "platform/afx/collections.h"
#include "platform/cp1250_literal.h"
#include "platform/mfc.h"

using namespace vl::literals;

namespace {

static_assert(std::is_same_v<CString, CStringA>, "the default build is the multibyte one");
static_assert(std::is_same_v<CStringArray, CStringArrayA>);

// Format against the C library's own printf for the numeric directives.
TEST(AfxCString, FormatMatchesPrintfInBothForms) {
  struct Case {
    const char* format;
    double real;
    int integer;
  };
  const Case cases[] = {
      {"%d|%5d|%-5d|%05d|%+d", 0, -42},
      {"%x|%X|%#x|%o|%u", 0, 255},
      {"%.2f|%10.3f|%-8.1f|%e|%g", 5641.589, 0},
      {"%g|%G|%.3g|%f", 1e-7, 0},
      {"%.0f|%.15g", 2.5, 0},
  };
  for (const Case& c : cases) {
    char expected[128];
    CStringA narrow;
    CStringW wide;
    std::u16string wideFormat(c.format, c.format + std::char_traits<char>::length(c.format));
    if (c.real != 0) {
      std::snprintf(expected, sizeof expected, c.format, c.real, c.real, c.real, c.real, c.real);
      narrow.Format(c.format, c.real, c.real, c.real, c.real, c.real);
      wide.Format(wideFormat.c_str(), c.real, c.real, c.real, c.real, c.real);
    } else {
      std::snprintf(expected, sizeof expected, c.format, c.integer, c.integer, c.integer, c.integer, c.integer);
      narrow.Format(c.format, c.integer, c.integer, c.integer, c.integer, c.integer);
      wide.Format(wideFormat.c_str(), c.integer, c.integer, c.integer, c.integer, c.integer);
    }
    EXPECT_STREQ(narrow, expected) << c.format;
    EXPECT_EQ(CStringA(wide), CStringA(expected)) << c.format;
  }
}

TEST(AfxCString, FormatTextAcrossForms) {
  // %s is the build's own form, %S the other one; h and l fix the form.
  CStringA narrow;
  narrow.Format("[%s|%S|%ls|%hs|%c|%lc|%5s|%-4s|%.3s|%*d|%%]", "Příliš"_cp1250, u"žluťoučký", u"kůň", "ó"_cp1250, 'x',
                int(u'ř'), "ab", "cd", "úpělo"_cp1250, 4, 7);
  EXPECT_EQ(narrow, CStringA("[Příliš|žluťoučký|kůň|ó|x|ř|   ab|cd  |úpě|   7|%]"_cp1250));

  CStringW wide;
  wide.Format(u"[%s|%S|%ls|%hs|%c|%C|%I64d|%lld|%zu]", u"Příliš", "žluťoučký"_cp1250, u"kůň", "ó"_cp1250, int(u'ř'),
              int('y'), 1LL << 40, -3LL, std::size_t(12));
  EXPECT_EQ(wide, CStringW(u"[Příliš|žluťoučký|kůň|ó|ř|y|1099511627776|-3|12]"));

  // A null text, a dangling '%' and an unknown conversion stay readable.
  narrow.Format("%s|%ls|%q|%", static_cast<const char*>(nullptr), static_cast<const char16_t*>(nullptr));
  EXPECT_EQ(narrow, CStringA("(null)|(null)|%q|%"));
  narrow.Format("%d", 1);
  narrow.AppendFormat("+%d=%s", 2, "3");
  EXPECT_EQ(narrow, CStringA("1+2=3"));
}

TEST(AfxCString, SearchAndPieces) {
  CStringW s(u"Délka čáry: 2500 mm");
  EXPECT_EQ(s.GetLength(), 19);
  EXPECT_EQ(s.Find(u'č'), 6);
  EXPECT_EQ(s.Find(u"mm"), 17);
  EXPECT_EQ(s.Find(u"mm", 18), -1);
  EXPECT_EQ(s.Find(u""), 0);
  EXPECT_EQ(s.Find(u'a', 50), -1);
  EXPECT_EQ(s.ReverseFind(u'm'), 18);
  EXPECT_EQ(s.ReverseFind(u'x'), -1);
  EXPECT_EQ(s.FindOneOf(u"0123456789"), 12);
  EXPECT_EQ(s.Mid(12, 4), CStringW(u"2500"));
  EXPECT_EQ(s.Mid(12), CStringW(u"2500 mm"));
  EXPECT_EQ(s.Mid(-3, 2), CStringW(u"Dé"));
  EXPECT_EQ(s.Mid(17, 100), CStringW(u"mm"));
  EXPECT_EQ(s.Mid(40, 2), CStringW());
  EXPECT_EQ(s.Left(5), CStringW(u"Délka"));
  EXPECT_EQ(s.Left(-1), CStringW());
  EXPECT_EQ(s.Right(2), CStringW(u"mm"));
  EXPECT_EQ(s.Right(99), s);
  EXPECT_EQ(s.SpanIncluding(u"DélÉ"), CStringW(u"Dél"));
  EXPECT_EQ(s.SpanExcluding(u":"), CStringW(u"Délka čáry"));

  CStringA n("Délka čáry"_cp1250);
  EXPECT_EQ(n.GetLength(), 10);
  EXPECT_EQ(n.Find("č"_cp1250), 6);
  EXPECT_EQ(n.Mid(6, 4), CStringA("čáry"_cp1250));
}

TEST(AfxCString, EditingInBothForms) {
  CStringW w(u"  \tŽluťoučký kůň \r\n");
  w.Trim();
  EXPECT_EQ(w, CStringW(u"Žluťoučký kůň"));
  w.MakeUpper();
  EXPECT_EQ(w, CStringW(u"ŽLUŤOUČKÝ KŮŇ"));
  w.MakeLower();
  EXPECT_EQ(w, CStringW(u"žluťoučký kůň"));
  EXPECT_EQ(w.Replace(u"ou", u"OU"), 1);
  EXPECT_EQ(w.Replace(u'ů', u'u'), 1);
  EXPECT_EQ(w, CStringW(u"žluťOUčký kuň"));
  EXPECT_EQ(w.Remove(u'ň'), 1);
  EXPECT_EQ(w.Insert(0, u"["), 13);
  EXPECT_EQ(w.Insert(99, u']'), 14);
  EXPECT_EQ(w.Delete(1, 4), 10);
  EXPECT_EQ(w, CStringW(u"[OUčký ku]"));
  EXPECT_EQ(w.Delete(8, 99), 8);

  CStringA n("xx--Příliš--xx"_cp1250);
  n.Trim('x');
  EXPECT_EQ(n, CStringA("--Příliš--"_cp1250));
  n.Trim("-");
  n.MakeUpper();
  EXPECT_EQ(n, CStringA("PŘÍLIŠ"_cp1250));
  n.MakeLower();
  EXPECT_EQ(n, CStringA("příliš"_cp1250));
  EXPECT_EQ(n.Replace("ř"_cp1250, "rz"), 1);
  EXPECT_EQ(n, CStringA("przíliš"_cp1250));
  EXPECT_EQ(n.Replace("", "x"), 0);

  // Comparison without case knows the Czech letters and orders as the C
  // runtime does (by the lower-case forms, so "_" sorts before letters).
  EXPECT_EQ(CStringA("ŠKODA"_cp1250).CompareNoCase("škoda"_cp1250), 0);
  EXPECT_EQ(CStringW(u"ŠKODA").CompareNoCase(u"škoda"), 0);
  EXPECT_LT(CStringA("_a").CompareNoCase("A"), 0);
  EXPECT_LT(CStringW(u"abc").CompareNoCase(u"ABCD"), 0);
  EXPECT_GT(CStringA("b").Compare("a"), 0);
  EXPECT_GT(CStringA("\xE9").Compare("a"), 0);  // bytes compare unsigned
}

TEST(AfxCString, Tokenize) {
  struct Case {
    const char* text;
    const char* delimiters;
    std::vector<std::string> tokens;
  };
  const Case cases[] = {
      {"a;b;;c", ";", {"a", "b", "c"}},
      {";;lead;trail;;", ";", {"lead", "trail"}},
      {"one", ";", {"one"}},
      {"", ";", {}},
      {";;;", ";", {}},
      {"x y\tz", " \t", {"x", "y", "z"}},
  };
  for (const Case& c : cases) {
    CStringA s(c.text);
    std::vector<std::string> got;
    int position = 0;
    for (CStringA token = s.Tokenize(c.delimiters, position); position != -1;
         token = s.Tokenize(c.delimiters, position))
      got.push_back(token.GetString());
    EXPECT_EQ(got, c.tokens) << c.text;
  }
}

TEST(AfxCString, BuffersValuesAndConversion) {
  CStringA s("abc");
  char* buffer = s.GetBuffer(10);
  std::snprintf(buffer, 11, "%s", "0123456");
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 7);
  s.GetBuffer(0)[2] = 0;
  s.ReleaseBuffer(5);  // an explicit length keeps the NUL inside
  EXPECT_EQ(s.GetLength(), 5);
  s.ReleaseBuffer();
  EXPECT_EQ(s, CStringA("01"));

  // Copies are independent.
  CStringA a("same");
  CStringA b = a;
  b.GetBuffer(0)[0] = 'S';
  b.ReleaseBuffer();
  EXPECT_EQ(a, CStringA("same"));
  EXPECT_EQ(b, CStringA("Same"));

  // Between the forms through code page 1250.
  CStringW wide("Kůň"_cp1250);
  EXPECT_EQ(wide, CStringW(u"Kůň"));
  CStringA narrow(u"Kůň");
  EXPECT_EQ(narrow, CStringA("Kůň"_cp1250));

  CStringArray list;
  list.Add("b");
  list.Add(CString("a"));
  list.InsertAt(0, "z");
  EXPECT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list[0], CString("z"));
  list.RemoveAt(0);
  EXPECT_EQ(list.GetAt(1), CString("a"));
  EXPECT_THROW(list.GetAt(2), std::out_of_range);
}

TEST(AfxCString, MapLooksUpAndWalksEveryEntry) {
  CMap<CStringW, const CStringW&, int, int> map;
  map.SetAt(u"Délka", 1);
  map[u"Plocha"] = 2;
  map.SetAt(u"Délka", 3);
  map[u"Objem"] = 4;
  EXPECT_EQ(map.GetCount(), 3);
  int value = 0;
  EXPECT_TRUE(map.Lookup(u"Délka", value));
  EXPECT_EQ(value, 3);
  EXPECT_FALSE(map.Lookup(u"délka", value));
  EXPECT_TRUE(map.RemoveKey(u"Plocha"));
  EXPECT_FALSE(map.RemoveKey(u"Plocha"));
  int sum = 0, count = 0;
  for (POSITION at = map.GetStartPosition(); at;) {
    CStringW key;
    map.GetNextAssoc(at, key, value);
    sum += value;
    ++count;
  }
  EXPECT_EQ(count, 2);
  EXPECT_EQ(sum, 7);
}

class AfxCStringResources : public vl::test::ModuleTest {};

TEST_F(AfxCStringResources, LoadStringFromTheCurrentResourceHandle) {
  std::ofstream(dir_ / "strings.vlr") << "STRING 7 \"Délka: %.2f\"\n";
  HMODULE module = LoadLibraryW(vl::text::fromUtf8((dir_ / "strings.vlr").string()).c_str());
  ASSERT_NE(module, nullptr);
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(module);
  CStringW wide;
  CStringA narrow;
  EXPECT_TRUE(wide.LoadString(7));
  EXPECT_EQ(wide, CStringW(u"Délka: %.2f"));
  narrow.Format(7u, 5641.589);
  EXPECT_EQ(narrow, CStringA("Délka: 5641.59"_cp1250));
  EXPECT_FALSE(narrow.LoadString(8));
  EXPECT_TRUE(narrow.IsEmpty());
  AfxSetResourceHandle(previous);
  FreeLibrary(module);
}

}  // namespace
