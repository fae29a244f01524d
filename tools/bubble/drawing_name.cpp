#include "bubble/drawing_name.h"

namespace {

CString g_name;
bool g_read = false;

}  // namespace

const CString& bubbleDrawingName() { return g_name; }

void readDrawingName(const Export2D* table) {
  if (g_read || !table || !table->GetVarString) return;
  const char* value = table->GetVarString("DWGNAME");
  if (!value) return;
  CString name = value;
  int dot = name.ReverseFind('.');
  g_name = dot >= 0 ? name.Left(dot) : name;
  g_read = true;
}

void markDrawingNameUnread() { g_read = false; }

void resetDrawingName() {
  g_name.Empty();
  g_read = false;
}
