// KVZ_BUDGET.VMX: budgets, tables and modifications of building-services
// items.
#include "recorder.h"

using W = HWND;
VL_EXPORT int KVZ_BUDGET(W w, int u, double s) { return recorder::record("KVZ_BUDGET", w, u, s); }
VL_EXPORT int KVZ_PROPS(W w, int u, double s) { return recorder::record("KVZ_PROPS", w, u, s); }
VL_EXPORT int KVZ_TABS(W w, int u, double s, const char* l, int type) {
  return recorder::record("KVZ_TABS", w, u, s, l, type);
}
VL_EXPORT int KVZ_MODIFY(W w, int u, double s, int n) {
  return recorder::record("KVZ_MODIFY", w, u, s, n);
}
VL_EXPORT int KVZ_EQUID(W w, int u, double s) { return recorder::record("KVZ_EQUID", w, u, s); }
VL_EXPORT int KVZ_SPLITINS(W w, int u, double s) {
  return recorder::record("KVZ_SPLITINS", w, u, s);
}
VL_EXPORT int KVZ_2POINTS(W w, int u, double s) { return recorder::record("KVZ_2POINTS", w, u, s); }
VL_EXPORT int KVZ_OVER(W w, int u, double s) { return recorder::record("KVZ_OVER", w, u, s); }
VL_EXPORT int KVZ_FTEXT(W w, int u, double s, const char* l) {
  return recorder::record("KVZ_FTEXT", w, u, s, l);
}
VL_EXPORT int KVZ_PROP_LIN(W w, int c, const char* l) {
  return recorder::record("KVZ_PROP_LIN", w, c, l);
}
VL_EXPORT int KVZ_PROP_LIN_E(W w, int c, const char* l) {
  return recorder::record("KVZ_PROP_LIN_E", w, c, l);
}
