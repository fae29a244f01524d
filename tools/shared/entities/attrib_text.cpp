#include "shared/entities/attrib_text.h"

#include <cstdlib>
#include <cstring>

#include "shared/entities/ascii_case.h"
#include "shared/entities/chain_writer.h"
#include "table/export2d.h"
#include "shared/rb/rb_chain.h"
#include "text/text_conversion.h"

namespace {

constexpr int kNoCode = -1000;  // matches no group

int versionCodeOf(const Export2D* table) {
  int year = table && table->getAcadVersion ? table->getAcadVersion() : 2000;
  return year >= 2007 ? 280 : kNoCode;
}

bool setText(resbuf_16* rb, const char* text) {
  char* copy = dupStringA(text);
  if (!copy) return false;
  std::free(rb->resval.rstring);
  rb->resval.rstring = copy;
  return true;
}

bool removed(const resbuf_16* rb, int versionCode) {
  switch (rb->restype) {
  case 2:
  case 70:
  case 73:
  case 74:
  case 330: return true;
  case 100: return equalsNoCase(rb->resval.rstring, "AcDbAttribute");
  default: return rb->restype == versionCode;
  }
}

}  // namespace

resbuf_16* attribToTextData(const resbuf_16* attrib, const entProps& owner, int* visible,
                            int versionCode, const Export2D* table) {
  resbuf_16* text = rbCopy(attrib);
  if (!text) return nullptr;
  if (versionCode == 0) versionCode = versionCodeOf(table);

  if (const resbuf_16* flags = rbFind(text, 70); flags && visible)
    *visible = (flags->resval.rint & 1) ? 0 : 1;

  bool hadVertical = false;
  int vertical = 0;
  for (resbuf_16* rb = text; rb->rbnext;) {
    resbuf_16* next = rb->rbnext;
    if (!removed(next, versionCode)) {
      rb = next;
      continue;
    }
    if (next->restype == 74) {
      hadVertical = true;
      vertical = next->resval.rint;
    }
    rb->rbnext = next->rbnext;
    next->rbnext = nullptr;
    rbFree(next);
  }

  bool ok = true;
  if (resbuf_16* value = rbFind(text, 1)) {
    if (!value->resval.rstring || !*value->resval.rstring) {
      const resbuf_16* tag = rbFind(attrib, 2);
      bool hasTag = tag && tag->resval.rstring && *tag->resval.rstring;
      ok = setText(value, hasTag ? tag->resval.rstring : "?");
      if (visible) *visible = 0;
    }
  }

  entProps props;
  props.fromData(attrib);
  props.resolveByBlock(owner);
  if (resbuf_16* layer = rbFind(text, 8);
      ok && layer && layer->resval.rstring && std::strcmp(layer->resval.rstring, "0") == 0)
    ok = setText(layer, props.layer ? props.layer : "0");
  if (resbuf_16* linetype = rbFind(text, 6);
      ok && linetype && equalsNoCase(linetype->resval.rstring, "BYBLOCK")) {
    bool byBlock = !props.linetype || equalsNoCase(props.linetype, "BYBLOCK");
    ok = setText(linetype, byBlock ? "BYLAYER" : props.linetype);
  }
  if (resbuf_16* color = rbFind(text, 62); color && color->resval.rint == 0)
    color->resval.rlong = props.color == 0 ? 256 : static_cast<short>(props.color);
  if (resbuf_16* weight = rbFind(text, 370); weight && weight->resval.rint == -2)
    weight->resval.rlong = props.lineweight == -2 ? -1 : static_cast<short>(props.lineweight);
  if (resbuf_16* type = rbFind(text, 0); ok && type) ok = setText(type, "TEXT");

  // Behind the last entry before the XData (or the end).
  resbuf_16* last = text;
  while (last->rbnext && last->rbnext->restype < 1000) last = last->rbnext;
  resbuf_16* marker = nullptr;
  chainWriter w(&marker);
  w.str(100, "AcDbText");
  if (hadVertical) w.integer(73, vertical);
  marker = w.finish(marker);
  if (!ok || !marker) {
    rbFree(marker);
    rbFree(text);
    return nullptr;
  }
  rbInsertChain(last, marker);
  return text;
}
