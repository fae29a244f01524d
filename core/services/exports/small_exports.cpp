#include "services/exports/small_exports.h"

#include <cstring>

#include "dispatch/config/config_access.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gcdb/gds.h"
#include "gced/gced.h"
#include "platform/modules.h"
#include "platform/ui.h"
#include "resbuf/chain.h"
#include "services/variables/variable_slots.h"
#include "text/boundary_text.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/host_context.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {

void copyNarrow(char* buffer, int size, const char* text) {
  if (!buffer || size < 1) return;
  std::size_t n = text ? std::strlen(text) : 0;
  if (n > static_cast<std::size_t>(size - 1)) n = static_cast<std::size_t>(size - 1);
  if (n) std::memcpy(buffer, text, n);
  buffer[n] = 0;
}

}  // namespace

int alt_prompt(const char* text) {
  HostCallGuard guard;
  WideArgument wide(text);
  gcedPrompt(u"\n");
  return gcedPrompt(wide.get() ? wide.get() : u"");
}

void err_message(const char* text) {
  if (!text) return;
  HWND owner;
  {
    HostCallGuard guard;
    owner = gdsw_cadMainWnd();
  }
  WideArgument wide(text);
  MessageBoxW(owner, wide.get() ? wide.get() : u"", u"VARLEK 2D", MB_ICONERROR);
}

bool getproperty(int which, WCHAR* buffer, int size) {
  if (which != 1) return false;
  if (!buffer || size < 1) return true;
  ini_config* config = loadConfig();
  const std::u16string path = config ? config->varlekRegPath : std::u16string();
  std::size_t n = path.size() < static_cast<std::size_t>(size - 1) ? path.size()
                                                                   : static_cast<std::size_t>(size - 1);
  for (std::size_t i = 0; i < n; ++i) buffer[i] = path[i];
  buffer[n] = 0;
  buffer[size - 1] = 0;
  return true;
}

void GetAcadPath(char* buffer, int size) {
  WCHAR file[4096] = {};
  DWORD n = GetModuleFileNameW(nullptr, file, 4096);
  if (n >= 4096) n = 4095;
  file[n] = 0;
  for (DWORD i = n; i-- > 0;)
    if (file[i] == u'\\' || file[i] == u'/') {
      file[i] = 0;
      break;
    }
  NarrowResult narrow(file);
  copyNarrow(buffer, size, narrow.get());
}

int GetDimstyle(char* buffer, int size) {
  resbuf_16 value{};
  int rc = util_acedGetVar("DIMSTYLE", &value);
  if (rc == RTNORM && value.restype == RTSTR && value.resval.rstring) {
    copyNarrow(buffer, size, value.resval.rstring);
    std::free(value.resval.rstring);
  } else {
    copyNarrow(buffer, size, "Standard");
  }
  return rc;
}

void GetBlockHandle(const char* blockName, char* handle) {
  if (!handle) return;
  handle[0] = 0;
  HostCallGuard guard;
  GcDbBlockTable* table = nullptr;
  util_getBlockTable(table);
  if (!table) return;
  WideArgument wideName(blockName);
  GcDbObjectId id;
  if (wideName.get() && table->getAt(wideName, id, false) == Gcad::eOk) {
    GcChar text[kBlockHandleBytes] = {};
    id.handle().getIntoAsciiBuffer(text, kBlockHandleBytes);
    NarrowResult narrow(text);
    copyNarrow(handle, kBlockHandleBytes, narrow.get());
  }
  table->close();
}

int* GetAcadUnits(int* units, double* scale) {
  if (units) *units = GetDrawingUnits();
  if (scale) *scale = GetDrawingScale();
  return units;
}

bool RegAppBin(const char* appName) {
  HostCallGuard guard;
  WideArgument wide(appName);
  return wide.get() && gcdbRegApp(wide) == RTNORM;
}

bool CreateDefLineType() { return true; }
void RedrawEnts(int, int) {}
int alt_acadbus() { return 0; }
void SET_POSMODE() {}
void unlink_DXF() {}
