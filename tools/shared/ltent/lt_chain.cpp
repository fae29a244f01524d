#include "shared/ltent/lt_chain.h"

#include "shared/entities/chain_writer.h"
#include "shared/rb/rb_chain.h"

namespace {

constexpr int kPropertyCodes[] = {8, 6, 62, 370, 48, 67, 410};

bool isPropertyCode(int code) {
  for (int c : kPropertyCodes)
    if (c == code)
      return true;
  return false;
}

// Writes the record's value of a property group; nothing for a null
// linetype or layout.
void writeProperty(chainWriter& out, const entProps& props, int code) {
  switch (code) {
  case 8:
    out.str(8, props.layer ? props.layer : "0");
    break;
  case 6:
    if (props.linetype)
      out.str(6, props.linetype);
    break;
  case 62:
    out.integer(62, props.color);
    break;
  case 370:
    out.integer(370, props.lineweight);
    break;
  case 48:
    out.real(48, props.linetypeScale);
    break;
  case 67:
    out.integer(67, props.space);
    break;
  case 410:
    if (props.layout)
      out.str(410, props.layout);
    break;
  }
}

// Whether a missing group would say something else than the record.
bool worthWriting(const entProps& props, int code) {
  switch (code) {
  case 8:
    return true;
  case 6:
    return props.linetype != nullptr;
  case 62:
    return props.color != 256;
  case 370:
    return props.lineweight != -1;
  case 48:
    return props.linetypeScale != 1.0;
  case 67:
    return props.space != 0;
  case 410:
    return props.layout != nullptr;
  }
  return false;
}

bool hasCode(const resbuf_16* from, const resbuf_16* stop, int code) {
  for (const resbuf_16* rb = from; rb && rb != stop; rb = rb->rbnext)
    if (rb->restype == code)
      return true;
  return false;
}

}  // namespace

const resbuf_16* firstExtraGroup(const resbuf_16* chain) {
  for (const resbuf_16* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype >= 1000)
      return rb;
  return nullptr;
}

bool appendEntry(resbuf_16**& link, const resbuf_16* entry) {
  resbuf_16* copied = rbCopy(entry, false, true);
  if (!copied)
    return false;
  *link = copied;
  link = &copied->rbnext;
  return true;
}

bool appendWithProps(resbuf_16**& link, const resbuf_16* from, const resbuf_16* stop,
                     const entProps& props) {
  bool written[411] = {};
  bool typeSeen = false;
  for (const resbuf_16* rb = from; rb && rb != stop; rb = rb->rbnext) {
    int code = rb->restype;
    if (isPropertyCode(code)) {
      if (!written[code]) {
        chainWriter out(link);
        writeProperty(out, props, code);
        if (!out.ok())
          return false;
        link = out.link();
        written[code] = true;
      }
    } else if (!appendEntry(link, rb)) {
      return false;
    }
    if (code == 0 && !typeSeen) {
      typeSeen = true;
      chainWriter out(link);
      for (int c : kPropertyCodes)
        if (!hasCode(from, stop, c) && worthWriting(props, c)) {
          writeProperty(out, props, c);
          written[c] = true;
        }
      if (!out.ok())
        return false;
      link = out.link();
    }
  }
  return true;
}
