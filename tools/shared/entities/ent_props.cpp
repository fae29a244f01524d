#include "shared/entities/ent_props.h"

#include <cstring>

#include "shared/entities/ascii_case.h"
#include "shared/entities/chain_writer.h"
#include "shared/rb/rb_chain.h"

void entProps::setDefaults(bool byBlock) {
  layer = "0";
  linetype = byBlock ? "BYBLOCK" : "BYLAYER";
  color = byBlock ? 0 : 256;
  lineweight = byBlock ? -2 : -1;
  linetypeScale = 1.0;
  space = 0;
  layout = nullptr;
  extra = nullptr;
}

void entProps::fromData(const resbuf_16* data) {
  setDefaults(false);
  linetype = nullptr;
  bool seenType = false;
  for (const resbuf_16* rb = data; rb; rb = rb->rbnext) {
    if (rb->restype == 0) {
      if (seenType) break;
      seenType = true;
      continue;
    }
    if (rb->restype >= 1000) {
      extra = const_cast<resbuf_16*>(rb);
      break;
    }
    switch (rb->restype) {
    case 8: layer = rb->resval.rstring ? rb->resval.rstring : ""; break;
    case 6: linetype = rb->resval.rstring; break;
    case 62: color = rb->resval.rint; break;
    case 370: lineweight = rb->resval.rint; break;
    case 48: linetypeScale = rb->resval.rreal; break;
    case 67: space = rb->resval.rint; break;
    case 410: layout = rb->resval.rstring; break;
    default: break;
    }
  }
}

void entProps::resolveByBlock(const entProps& owner) {
  if (layer && std::strcmp(layer, "0") == 0) layer = owner.layer;
  if (linetype && equalsNoCase(linetype, "BYBLOCK")) linetype = owner.linetype;
  if (color == 0) color = owner.color;
  if (lineweight == -2) lineweight = owner.lineweight;
}

void entProps::prependExtra(resbuf_16* chain) {
  if (!chain) return;
  rbTail(chain)->rbnext = extra;
  extra = chain;
}

resbuf_16** entProps::writeTo(resbuf_16** link) const {
  chainWriter w(link);
  if (space) w.integer(67, space);
  if (layout) w.str(410, layout);
  w.str(8, layer ? layer : "0");
  if (linetype) w.str(6, linetype);
  w.integer(62, color);
  w.integer(370, lineweight);
  w.real(48, linetypeScale);
  return w.ok() ? w.link() : nullptr;
}
