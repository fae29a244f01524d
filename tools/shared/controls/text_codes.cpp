#include "shared/controls/text_codes.h"

void expandTextCodes(CStringA& out, const char* text) {
  CStringA expanded;
  for (const char* at = text ? text : ""; *at; ++at) {
    if (at[0] == '%' && at[1] == '%' && at[2]) {
      char code = char(at[2] | 0x20);
      char shown = code == 'd' ? '\xB0' : code == 'p' ? '\xB1' : code == 'c' ? '\xD8' : 0;
      if (shown) {
        expanded += shown;
        at += 2;
        continue;
      }
    }
    expanded += *at;
  }
  out = expanded;
}
