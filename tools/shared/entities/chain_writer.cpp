#include "shared/entities/chain_writer.h"

#include <cstdlib>

#include "resbuf/group_codes.h"
#include "shared/rb/rb_chain.h"
#include "text/text_conversion.h"

resbuf_16* chainWriter::add(int code) {
  if (!m_ok) return nullptr;
  resbuf_16* rb = newResbufA();
  if (!rb) {
    m_ok = false;
    return nullptr;
  }
  rb->restype = static_cast<short>(code);
  *m_link = rb;
  m_link = &rb->rbnext;
  return rb;
}

void chainWriter::str(int code, const char* text) {
  resbuf_16* rb = add(code);
  if (!rb) return;
  rb->resval.rstring = dupStringA(text);
  if (!rb->resval.rstring) m_ok = false;
}

void chainWriter::real(int code, double value) {
  if (resbuf_16* rb = add(code)) rb->resval.rreal = value;
}

void chainWriter::integer(int code, int value) {
  resbuf_16* rb = add(code);
  if (!rb) return;
  if (groupCodeClass(code) == kClassInt32)
    rb->resval.rlong = value;
  else
    rb->resval.rlong = static_cast<short>(value);
}

void chainWriter::point(int code, double x, double y, double z) {
  resbuf_16* rb = add(code);
  if (!rb) return;
  rb->resval.rpoint[0] = x;
  rb->resval.rpoint[1] = y;
  rb->resval.rpoint[2] = z;
}

void chainWriter::props(const entProps& p) {
  if (!m_ok) return;
  resbuf_16** after = p.writeTo(m_link);
  if (after) m_link = after;
  else m_ok = false;
}

void chainWriter::copy(const resbuf_16* chain) {
  if (!m_ok || !chain) return;
  resbuf_16* copied = rbCopy(chain);
  if (!copied) {
    m_ok = false;
    return;
  }
  *m_link = copied;
  m_link = &rbTail(copied)->rbnext;
}

void chainWriter::append(resbuf_16* chain) {
  if (!chain) return;
  if (!m_ok) {
    rbFree(chain);
    return;
  }
  *m_link = chain;
  m_link = &rbTail(chain)->rbnext;
}

void chainWriter::copyGroup(const resbuf_16* chain, int code) {
  const resbuf_16* rb = rbFind(chain, code);
  if (!m_ok || !rb) return;
  resbuf_16* copied = rbCopy(rb, false, true);
  if (!copied) {
    m_ok = false;
    return;
  }
  *m_link = copied;
  m_link = &copied->rbnext;
}

resbuf_16* chainWriter::finish(resbuf_16* head) {
  if (m_ok) return head;
  rbFree(head);
  return nullptr;
}
