// MEASURES.VMX: dimensioning tools; dim_scale_partial tells dim_scale to
// work on the selection only.
#include "recorder.h"

VL_EXPORT int dim_scale_partial;
int dim_scale_partial = 0;

using W = HWND;
VL_EXPORT int dim_openning(W w, double txt, double scale, int u) {
  return recorder::record("dim_openning", w, txt, scale, u);
}
VL_EXPORT int dim_connect(double exo) { return recorder::record("dim_connect", exo); }
VL_EXPORT int dim_divide(double exo, double scale) {
  return recorder::record("dim_divide", exo, scale);
}
VL_EXPORT int dim_scale(W w, double s, int u, double exo, double lt, double dim, double hp,
                        double hps, double pd, double text, const char* l) {
  return recorder::record("dim_scale", w, s, u, exo, lt, dim, hp, hps, pd, text, l,
                          dim_scale_partial);
}
VL_EXPORT int dim_fundament(W w, int u) { return recorder::record("dim_fundament", w, u); }
VL_EXPORT int dim_openning_auto(W w, double txt, double scale, int u) {
  return recorder::record("dim_openning_auto", w, txt, scale, u);
}
VL_EXPORT int dim_out_in(double scale, double dle, double exo) {
  return recorder::record("dim_out_in", scale, dle, exo);
}
VL_EXPORT int dim_height_edit(W w) { return recorder::record("dim_height_edit", w); }
