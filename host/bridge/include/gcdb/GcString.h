// The bridge's string: UTF-16 text with comparison helpers.
#pragma once

#include <string>
#include <string_view>

#include "gcdb/GcChar.h"

class GcString {
public:
  GcString() = default;
  GcString(const GcChar* s) : m_text(s ? s : u"") {}
  GcString(std::u16string s) : m_text(std::move(s)) {}
  GcString(std::u16string_view s) : m_text(s) {}

  const GcChar* kwszPtr() const { return m_text.c_str(); }
  const GcChar* constPtr() const { return m_text.c_str(); }
  operator const GcChar*() const { return m_text.c_str(); }
  const std::u16string& str() const { return m_text; }
  std::u16string& str() { return m_text; }

  bool isEmpty() const { return m_text.empty(); }
  int length() const { return static_cast<int>(m_text.size()); }

  // <0, 0, >0 as the texts order unit by unit.
  int compare(const GcChar* other) const { return m_text.compare(other ? other : u""); }
  int compare(const GcString& other) const { return m_text.compare(other.m_text); }
  // The same with letters compared without regard to case.
  int compareNoCase(const GcChar* other) const;
  int compareNoCase(const GcString& other) const { return compareNoCase(other.kwszPtr()); }

  GcString& operator=(const GcChar* s) { m_text = s ? s : u""; return *this; }
  GcString& operator+=(const GcString& s) { m_text += s.m_text; return *this; }
  bool operator==(const GcString& s) const { return m_text == s.m_text; }
  bool operator!=(const GcString& s) const { return m_text != s.m_text; }
  bool operator<(const GcString& s) const { return m_text < s.m_text; }

private:
  std::u16string m_text;
};
