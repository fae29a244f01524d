// DXFAID.DLL stand-in: the entities of one drawing exchange file at a time
// (dxfaid_entries.h), read by dxf_entities.cpp.
#include <string>
#include <vector>

#include "dxf_entities.h"
#include "dxfaid/dxfaid_entries.h"
#include "platform/files.h"
#include "platform/modules.h"
#include "platform/system.h"

namespace {

// The open file's entity chains and the walk over them (the callers'
// thread; the product reads one file at a time).
std::vector<resbuf_16*> g_chains;
std::size_t g_next = 0;

bool readWholeFile(const char* path, std::string& out) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  char buffer[65536];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &read, nullptr)) {
      ok = false;
      break;
    }
    if (read == 0) break;
    out.append(buffer, read);
  }
  CloseHandle(file);
  return ok;
}

}  // namespace

VL_EXPORT void CloseDxf() {
  dxfaid::freeChains(g_chains);
  g_next = 0;
}

VL_EXPORT int OpenDxf(const char* path) {
  CloseDxf();
  if (!path) return 0;
  std::string text;
  if (!readWholeFile(path, text)) return 0;
  std::string error;
  if (!dxfaid::readEntities(text.data(), text.size(), g_chains, error)) {
    OutputDebugStringA(("DXFAID: " + std::string(path) + ": " + error + "\n").c_str());
    return 0;
  }
  return 1;
}

VL_EXPORT resbuf_16* alt_entnext(int first) {
  if (first) g_next = 0;
  if (g_next >= g_chains.size()) return nullptr;
  return g_chains[g_next++];
}
