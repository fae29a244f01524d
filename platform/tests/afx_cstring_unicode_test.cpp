// The Unicode build's view of the string classes: this file is compiled as
// vlcore's targets are.
#define VL_UNICODE
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/afx/collections.h"
#include "platform/afx/cstring.h"

namespace {

static_assert(std::is_same_v<TCHAR, char16_t>);
static_assert(std::is_same_v<CString, CStringW>);
static_assert(std::is_same_v<CStringArray, CStringArrayW>);

TEST(AfxCStringUnicodeBuild, OwnFormIsWide) {
  CString s;
  s.Format(_T("%s: %d × %.1f"), _T("Délka"), 3, 2.5);
  EXPECT_EQ(s, CStringW(u"Délka: 3 × 2.5"));
  CStringArray parts;
  int at = 0;
  for (CString token = s.Tokenize(_T(":×"), at); at != -1; token = s.Tokenize(_T(":×"), at))
    parts.Add(token.Trim());
  ASSERT_EQ(parts.GetSize(), 3);
  EXPECT_EQ(parts[0], CString(_T("Délka")));
  EXPECT_EQ(parts[2], CString(_T("2.5")));
}

}  // namespace
