#include "dispatch/menus/vl2d_path.h"

#include "dispatch/menus/menu_hooks.h"
#include "gced/gced.h"

std::u16string vl2dPath(int kind, const std::u16string& text) {
  return theMenuHooks().dataFolder(kind ? 1 : 0) + text;
}

int lispGetVl2DPath() {
  int kind = 0;
  std::u16string text;
  for (const gds_resbuf* rb = gcedGetArgs(); rb; rb = rb->rbnext) {
    if (rb->restype == RTSHORT) kind = rb->resval.rint;
    else if (rb->restype == RTSTR && rb->resval.rstring) text = rb->resval.rstring;
  }
  // Built at its full length: a text of up to 1023 bytes behind a long
  // folder no longer runs past a fixed buffer.
  gcedRetStr(vl2dPath(kind, text).c_str());
  return RTNORM;
}
