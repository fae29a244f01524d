#include "shared/rb/rb_container.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "resbuf/saved_chain.h"
#include "shared/rb/rb_chain.h"

T_rb_container::T_rb_container(const T_rb_container& other) : m_body(other.m_body) {
  if (m_body) ++m_body->refs;
}

T_rb_container& T_rb_container::operator=(const T_rb_container& other) {
  if (other.m_body) ++other.m_body->refs;
  release();
  m_body = other.m_body;
  return *this;
}

T_rb_container::T_rb_container(T_rb_container&& other) noexcept
    : m_body(std::exchange(other.m_body, nullptr)) {}

T_rb_container& T_rb_container::operator=(T_rb_container&& other) noexcept {
  if (this != &other) {
    release();
    m_body = std::exchange(other.m_body, nullptr);
  }
  return *this;
}

void T_rb_container::attach(resbuf_16* chain) {
  if (m_body && chain == m_body->head) return;
  release();
  if (chain) m_body = new Body{1, chain};
}

bool T_rb_container::assign(const resbuf_16* chain) {
  resbuf_16* copy = rbCopy(chain);
  release();
  if (copy) m_body = new Body{1, copy};
  return copy || !chain;
}

void T_rb_container::release() {
  if (!m_body) return;
  if (--m_body->refs == 0) {
    rbFree(m_body->head);
    delete m_body;
  }
  m_body = nullptr;
}

resbuf_16* T_rb_container::headForWrite() {
  if (!m_body) return nullptr;
  if (m_body->refs > 1) {
    resbuf_16* copy = rbCopy(m_body->head);
    if (!copy) return nullptr;
    --m_body->refs;
    m_body = new Body{1, copy};
  }
  return m_body->head;
}

void T_rb_container::removeCode(int code) {
  resbuf_16* rb = headForWrite();
  if (!rb) return;
  while (rb->rbnext) {
    resbuf_16* next = rb->rbnext;
    if (next->restype == code) {
      rb->rbnext = next->rbnext;
      next->rbnext = nullptr;
      rbFree(next);
    } else {
      rb = next;
    }
  }
}

int T_rb_container::save(unsigned char** bytes, int* length) const {
  return saveChainA(head(), bytes, length);
}

int T_rb_container::load(const unsigned char** pos, const unsigned char* end) {
  resbuf_16* chain = nullptr;
  int result = loadChainA(pos, end, &chain);
  if (result < 0) return result;
  release();
  if (chain) m_body = new Body{1, chain};
  return result;
}
