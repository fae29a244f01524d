#include "services/linetypes/linetype_host.h"

#include <utility>

namespace {
linetypeHost& host() {
  static linetypeHost installed;
  return installed;
}
}  // namespace

void setLinetypeHost(linetypeHost installed) { host() = std::move(installed); }
const linetypeHost& currentLinetypeHost() { return host(); }

std::u16string lookupSupportFile(const char16_t* fileName, const char16_t* list) {
  if (!fileName || !*fileName || !host().lookupFile) return {};
  return host().lookupFile(fileName, list);
}

void logLinetypeEvent(unsigned level, int category, int code, const char* text,
                      const char* value) {
  if (host().logEvent) host().logEvent(level, category, code, text, value);
}
