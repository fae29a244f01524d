// What the linetype and shape services take from the rest of vlcore: the
// support-path store, the standard linetype file and the event log. Start-up
// installs them; until then nothing is found and events go nowhere.
#pragma once

#include <functional>
#include <string>

struct linetypeHost {
  // Full path of `fileName` in the folders of the path-store list `list`, or
  // of all lists when `list` is null; empty when no folder holds it.
  std::function<std::u16string(const char16_t* fileName, const char16_t* list)> lookupFile;
  // Full path of the standard ISO linetype file, empty when absent.
  std::function<std::u16string()> findStdLinetypeFile;
  // One event whose fields are `text` and, when not null, `value` (both
  // narrow text fields).
  std::function<void(unsigned level, int category, int code, const char* text, const char* value)>
      logEvent;
};

void setLinetypeHost(linetypeHost host);
const linetypeHost& currentLinetypeHost();

// Calls through the installed host, with the fallbacks above.
std::u16string lookupSupportFile(const char16_t* fileName, const char16_t* list);
void logLinetypeEvent(unsigned level, int category, int code, const char* text,
                      const char* value = nullptr);
