#include "dispatch/diesel/diesel_compiler_lt.h"

#include <cstring>
#include <vector>

#include "text/text_conversion.h"
#include "platform/codepage.h"

namespace {

const dieselHostReads* installedReads = nullptr;

std::vector<char> narrowName(std::u16string_view name) {
  std::u16string text(name);
  std::vector<char> narrow(7 * (text.size() + 1));
  wideToNarrow(int(text.size() + 1), text.c_str(), narrow.data(), CP_1250);
  return narrow;
}

std::u16string wideValue(char (&buffer)[kDieselValueBuffer]) {
  buffer[kDieselValueBuffer - 1] = 0;  // whatever the hook did
  int count = int(std::strlen(buffer)) + 1;
  WCHAR wide[kDieselValueBuffer];
  narrowToWide(count, wide, buffer, CP_1250);
  return std::u16string(wide);
}

}  // namespace

const dieselHostReads* setDieselHostReads(const dieselHostReads* reads) {
  const dieselHostReads* before = installedReads;
  installedReads = reads;
  return before;
}

std::u16string dieselCompilerLT::getVar(std::u16string_view name) {
  char buffer[kDieselValueBuffer] = {};
  if (installedReads && installedReads->getVar) installedReads->getVar(narrowName(name).data(), buffer, sizeof buffer);
  return wideValue(buffer);
}

std::u16string dieselCompilerLT::getEnv(std::u16string_view name) {
  std::vector<char> narrow = narrowName(name);
  char buffer[kDieselValueBuffer] = {};
  if (installedReads && installedReads->getAcadEnvStr) installedReads->getAcadEnvStr(narrow.data(), buffer, sizeof buffer);
  buffer[kDieselValueBuffer - 1] = 0;
  if (!buffer[0] && installedReads && installedReads->getEnvValue)
    installedReads->getEnvValue(narrow.data(), buffer, sizeof buffer);
  return wideValue(buffer);
}
