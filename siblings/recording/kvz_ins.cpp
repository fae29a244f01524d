// KVZ_INS.VMX: placing parts of the part databases.
#include "recorder.h"

VL_EXPORT int Insert(HWND w, int thread, void* db, const char* temp, int u, const char* l) {
  return recorder::record("Insert", w, thread != 0 ? 1 : 0, db, temp ? "[temp]" : "null", u, l);
}
VL_EXPORT int Connect() { return recorder::record("Connect"); }
VL_EXPORT int insertItem() { return recorder::record("insertItem"); }
