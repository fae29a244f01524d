// A shared, reference-counted holder of one result-buffer chain.
//
// Several handles share one body {reference count, chain head}; copying a
// handle shares the chain, the last handle to let go frees it. A writer
// never changes a shared chain: headForWrite and removeCode first give the
// handle a private copy, so the other handles keep the chain they saw.
// A handle may be empty (no body).
#pragma once

#include "resbuf/resbuf16.h"
#include "resbuf/saved_chain.h"

class T_rb_container {
public:
  T_rb_container() = default;
  T_rb_container(const T_rb_container& other);
  T_rb_container& operator=(const T_rb_container& other);
  T_rb_container(T_rb_container&& other) noexcept;
  T_rb_container& operator=(T_rb_container&& other) noexcept;
  ~T_rb_container() { release(); }

  // Takes ownership of the chain (count 1), letting go of what the handle
  // held; null leaves the handle empty. Attaching the chain already held
  // changes nothing.
  void attach(resbuf_16* chain);
  // Holds a private copy of the chain (count 1), letting go of what the
  // handle held; the chain may be the held one. False when a non-null
  // chain could not be copied (the handle is then empty).
  bool assign(const resbuf_16* chain);
  // Drops this handle's reference (the last one frees the chain); the
  // handle is empty afterwards.
  void release();

  // The held chain, null when empty. Read only: use headForWrite to change it.
  resbuf_16* head() const { return m_body ? m_body->head : nullptr; }
  bool empty() const { return !head(); }
  int refCount() const { return m_body ? m_body->refs : 0; }

  // The head of a chain this handle alone holds (a private copy is taken
  // first when the body is shared); null when the handle is empty or the
  // copy could not be made (the shared chain is then left alone).
  resbuf_16* headForWrite();
  // Removes every entry with the code after the first entry (the entity
  // name or type, never examined), on a private copy when shared.
  void removeCode(int code);

  // Writes the chain into one new malloc block that the caller frees, in
  // the saved form of resbuf/saved_chain.h (handle groups and entity names
  // left out, ending with 0x789A). The block's length, or -1 when memory
  // ran out.
  int save(unsigned char** bytes, int* length) const;
  // Reads one chain written by save from [*pos, end): on success the handle
  // holds the new chain (an empty one leaves it empty), *pos moves past the
  // end value and the result is the number of entries without a value
  // class; a negative result, the handle unchanged, when the bytes end
  // first. An 8-bit value of group 370 from 250 to 255 reads as -6 to -1.
  int load(const unsigned char** pos, const unsigned char* end);

private:
  struct Body {
    int refs;
    resbuf_16* head;
  };
  Body* m_body = nullptr;
};

