// A stand-in of the product's sibling files that the launchers call
// (OPENINGS.VMX, OPENINGS_ARC.VMX, CLADDING.DLL): the tests load copies of
// it under those names. Every export appends one line to the copy's log:
// its name, what it was given and the entities of the selection buffer,
// read through the function table as the real modules read them; it
// answers what the test set.
#include <cstdio>
#include <string>

#include "platform/win_types.h"
#include "resbuf/resbuf16.h"
#include "table/find_export2d.h"

namespace {

std::string g_log;
int g_answers[8] = {0};
int g_answerCount = 1;
int g_call = 0;

// The answers in turn; the last one again once they are spent.
int nextAnswer() {
  int i = g_call < g_answerCount ? g_call : g_answerCount - 1;
  ++g_call;
  return g_answers[i];
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// "LINE 1,2>3,4 POINT 5,6 ..." of the buffer's entities.
std::string buffer() {
  std::string out;
  Export2D* table = findExport2D();
  if (!table || !table->alt_entnext)
    return "(no table)";
  for (const resbuf_16* e = table->alt_entnext(1); e; e = table->alt_entnext(0)) {
    std::string entity;
    for (const resbuf_16* rb = e; rb; rb = rb->rbnext) {
      if (rb->restype == 0)
        entity += rb->resval.rstring;
      if (rb->restype == 10 || rb->restype == 11)
        entity += std::string(rb->restype == 10 ? " " : ">") + number(rb->resval.rpoint[0]) + "," +
                  number(rb->resval.rpoint[1]);
      if (rb->restype == 70)
        entity += " closed=" + std::to_string(rb->resval.rint & 1);
    }
    out += (out.empty() ? "" : " | ") + entity;
  }
  return out;
}

int opening(const char* name, HWND window, double* point, int units, double scale, char* text,
            unsigned char a, unsigned char b, unsigned char confirmed) {
  g_log += std::string(name) + " window=" + (window ? "main" : "null") + " p=" + number(point[0]) +
           "," + number(point[1]) + "," + number(point[2]) + " units=" + std::to_string(units) +
           " scale=" + number(scale) + " text=[" + (text ? text : "null") + "] A=" + std::to_string(a) +
           " B=" + std::to_string(b) + " confirmed=" + std::to_string(confirmed) + " buffer: " + buffer() +
           "\n";
  return nextAnswer();
}

int filling(const char* name, HWND window, int units, double scale) {
  g_log += std::string(name) + " window=" + (window ? "main" : "null") + " units=" + std::to_string(units) +
           " scale=" + number(scale) + " buffer: " + buffer() + "\n";
  return nextAnswer();
}

}  // namespace

VL_EXPORT int KresliOkno(HWND w, double* p, int u, double s, char* t, unsigned char a, unsigned char b,
                         unsigned char c) {
  return opening("KresliOkno", w, p, u, s, t, a, b, c);
}
VL_EXPORT int KresliDvere(HWND w, double* p, int u, double s, char* t, unsigned char a, unsigned char b,
                          unsigned char c) {
  return opening("KresliDvere", w, p, u, s, t, a, b, c);
}
VL_EXPORT int nika(HWND w, double* p, int u, double s, char* t, unsigned char a, unsigned char b,
                   unsigned char c) {
  return opening("nika", w, p, u, s, t, a, b, c);
}
VL_EXPORT int vypln_o(HWND w, int u, double s) { return filling("vypln_o", w, u, s); }
VL_EXPORT int vypln_d(HWND w, int u, double s) { return filling("vypln_d", w, u, s); }
VL_EXPORT int vypln_d_2(HWND w, int u, double s) { return filling("vypln_d_2", w, u, s); }

VL_EXPORT int FacingSub(HWND w, int u, double s, const char* layer) {
  g_log += "FacingSub window=" + std::string(w ? "main" : "null") + " units=" + std::to_string(u) +
           " scale=" + number(s) + " layer=[" + (layer ? layer : "null") + "] buffer: " + buffer() + "\n";
  return nextAnswer();
}

// The test's side.
VL_EXPORT const char* standInLog() { return g_log.c_str(); }
VL_EXPORT void standInAnswers(const int* answers, int count) {
  g_answerCount = count < 1 ? 1 : count > 8 ? 8 : count;
  for (int i = 0; i < g_answerCount; ++i)
    g_answers[i] = count < 1 ? 0 : answers[i];
  g_call = 0;
}
