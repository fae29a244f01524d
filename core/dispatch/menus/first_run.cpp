#include "dispatch/menus/first_run.h"

#include <cwchar>
#include <string>

#include "dispatch/menus/file_copier.h"
#include "dispatch/menus/menu_hooks.h"
#include "gced/icad_internal.h"
#include "platform/paths.h"
#include "platform/system.h"

namespace {

void trimSeparators(std::u16string& path) {
  while (!path.empty() && (path.back() == u'\\' || path.back() == u'/')) path.pop_back();
}

bool containsNoCase(const std::u16string& text, const std::u16string& part) {
  if (part.size() > text.size()) return false;
  for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
    if (vl::platform::sameFileName(std::u16string_view(text).substr(i, part.size()), part)) return true;
  return false;
}

// VL_PROFILE_FIRST as a number (its leading digits, at most 99 units read).
int firstRunValue() {
  WCHAR buffer[100] = {};
  DWORD length = GetEnvironmentVariableW(u"VL_PROFILE_FIRST", buffer, 100);
  if (length == 0 || length >= 100) return 0;
  std::u16string text(buffer, length);
  std::size_t i = text.find_first_not_of(u" \t");
  if (i == std::u16string::npos) return 0;
  bool negative = text[i] == u'-';
  if (text[i] == u'-' || text[i] == u'+') ++i;
  long value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 100000000; ++i)
    value = value * 10 + (text[i] - u'0');
  return int(negative ? -value : value);
}

bool fontSearchPath(std::u16string& list) {
  IIcadApplication* application = getIIcadApplication();
  IIcadPreferences* preferences = application ? application->preferences() : nullptr;
  IIcadPreferencesFiles* files = preferences ? preferences->files() : nullptr;
  return files && files->getFontSearchPath(list);
}

void setShort(const char16_t* name, short value) {
  gds_resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  theMenuHooks().setVar(name, &rb);
}

void setString(const char16_t* name, const std::u16string& value) {
  gds_resbuf rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<GcChar*>(value.c_str());
  theMenuHooks().setVar(name, &rb);
}

}  // namespace

void setupFirstRunProfile() {
  const menuHooks& h = theMenuHooks();
  std::u16string common = h.dataFolder(1);
  trimSeparators(common);
  std::u16string slb = common + u"\\SLB";

  if (firstRunValue() > 0) {
    std::u16string list;
    if (fontSearchPath(list) && !containsNoCase(list, slb)) setString(u"FONT", slb + u";" + list);
    setShort(u"OSMODE", 163);
    setShort(u"SHORTCUTMENU", 27);
    setString(u"LINETYPESPATH", slb);
    h.runCommand({u"SAVETIME", u"15"});
  }

  std::u16string plotStyles;
  if (readStringVar(u"PRINTSTYLEPATH", plotStyles) && !plotStyles.empty()) {
    trimSeparators(plotStyles);
    qmcpyfiles copier;
    copier.copy(common + u"\\PlotStyles\\", plotStyles + u"\\", u"*.*", false);
  }
}
