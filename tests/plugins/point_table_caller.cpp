// A caller of vltools' point table export, as a module that exports tables
// would call it: loaded by the host beside vlcore, its command PTTABLE lets
// the user select, fills the selection buffer through vlcore's function
// table, and prints the table the export lists (x, y, z, number, code, a
// row a line), then the answers of the record's callbacks.
#include <cstdio>
#include <string>

#include "gced/GcEdCommandStack.h"
#include "gced/GcRxModule.h"
#include "gced/gced.h"
#include "platform/modules.h"
#include "table/export_cast.h"
#include "table/find_export2d.h"
#include "table/result_codes.h"

namespace {

// The caller's record, laid out as the caller knows it: seven pointer-wide
// fields, then fields of its own that the export leaves alone.
struct tableRecord {
  void* first;
  void* context;
  void* third;
  bool (*release)(tableRecord*);
  bool (*refresh)(void*);
  bool (*rowCount)(void*, int*);
  bool (*cell)(void*, int, int, const char**, double*, int*);
  void* callersOwn;
};

void print(const std::string& line) {
  std::u16string wide(line.begin(), line.end());
  gcutPrintf(u"%s\n", wide.c_str());
}

void tableCommand() {
  Export2D* table = findExport2D();
  if (!table || !table->SelectEntities) return print("PTTABLE: no function table");
  if (table->SelectEntities("Vyberte body: ", 2, 0, nullptr) != RTNORM) return print("PTTABLE: nothing selected");
  // Copy the kept selection into the buffer, keeping the drawing.
  if (table->SelectEntities(nullptr, 0, 3, nullptr) != RTNORM) return print("PTTABLE: no buffer");
  HMODULE tools = LoadLibraryA("vltools.vmx");
  auto init = tools ? vl::exportAs<bool (*)(tableRecord*)>(GetProcAddress(tools, "point_table_export_init"))
                    : nullptr;
  if (!init) return print("PTTABLE: no export");
  tableRecord record{};
  record.callersOwn = &record;
  if (!init(&record) || !record.context) return print("PTTABLE: init failed");
  bool refreshed = record.refresh(record.context);
  int rows = -1;
  record.rowCount(record.context, &rows);
  print("PTTABLE: refresh " + std::to_string(refreshed) + ", rows " + std::to_string(rows));
  for (int row = 0; row < rows; ++row) {
    std::string line = "PTTABLE:";
    for (int column = 0; column < 5; ++column) {
      const char* text = nullptr;
      double number = 0;
      int isNumber = -1;
      if (!record.cell(record.context, row, column, &text, &number, &isNumber)) line += " ?";
      else if (isNumber) {
        char value[64];
        std::snprintf(value, sizeof value, " %g", number);
        line += value;
      } else {
        line += std::string(" '") + (text ? text : "") + "'";
      }
    }
    print(line);
  }
  bool released = record.release(&record);
  print("PTTABLE: release " + std::to_string(released) + (record.context ? ", context kept" : ", context cleared") +
        (record.callersOwn == &record ? "" : ", own field changed"));
  FreeLibrary(tools);
}

void onInit() { getCommandStack()->addCommand(u"PTCALLER", u"_PTTABLE", u"PTTABLE", GCRX_CMD_MODAL, tableCommand); }
void onUnload() { getCommandStack()->removeGroup(u"PTCALLER"); }
void nothing() {}
int noLisp() { return RTERROR; }

}  // namespace

VL_EXPORT void* gcrxCreateModuleObject(HINSTANCE* instance) {
  return getRxModule(*instance, onInit, onUnload, nothing, nothing, noLisp, nothing, nothing);
}

VL_EXPORT void gcrxGetAPIVersion(int* a, int* b, int* c, int* d) {
  *a = 3;
  *b = 8;
  *c = 1;
  *d = 0;
}
