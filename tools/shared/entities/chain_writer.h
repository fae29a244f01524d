// Appending typed groups to a chain under construction, for the builders.
// A failed allocation makes every later call a no-op and finish() release
// the chain.
#pragma once

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGePoint3d.h"
#include "resbuf/resbuf16.h"
#include "shared/entities/ent_props.h"

class chainWriter {
public:
  // Appends at *link (the end of a chain, or the holder of an empty one).
  explicit chainWriter(resbuf_16** link) : m_link(link) {}

  void str(int code, const char* text);
  void real(int code, double value);
  void integer(int code, int value);  // 16-bit or 32-bit by the code's class
  void point(int code, double x, double y, double z = 0.0);
  void point(int code, const GcGePoint2d& p, double z = 0.0) { point(code, p.x, p.y, z); }
  void point(int code, const GcGePoint3d& p) { point(code, p.x, p.y, p.z); }
  // The property groups of the record (entProps::writeTo).
  void props(const entProps& p);
  // Appends a copy of the chain (null appends nothing).
  void copy(const resbuf_16* chain);
  // Appends the chain itself; the chain under construction owns it from now
  // on (it is released here when a step before failed).
  void append(resbuf_16* chain);
  // Appends a copy of the first entry of `chain` with the code, if any.
  void copyGroup(const resbuf_16* chain, int code);

  bool ok() const { return m_ok; }
  resbuf_16** link() const { return m_link; }
  // The chain that starts at head, or null (head released) after a failure.
  resbuf_16* finish(resbuf_16* head);

private:
  resbuf_16* add(int code);

  resbuf_16** m_link;
  bool m_ok = true;
};
