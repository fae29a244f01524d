// The ADS layer of the bridge: result buffers, entity names, result codes
// and the value types of the ADS-style functions.
//
// A result buffer chain is a singly linked list of typed values. Its records,
// strings and binary chunks are allocated with malloc and released with
// gcutRelRb, so that a chain made on one side of a module boundary can be
// released on the other. Strings are UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gcdb/GcChar.h"

// An entity name: two 32-bit words that name one object of one database for
// the length of a session (the object's slot, then the database's number).
typedef std::int32_t gds_name[2];
typedef std::int32_t* gds_namep;
typedef double gds_real;
typedef double gds_point[3];
typedef double* gds_pointp;
typedef double gds_matrix[4][4];

// A binary chunk of a result buffer.
struct gds_binary {
  short clen;
  char* buf;
};

union gds_u_val {
  gds_real rreal;
  gds_real rpoint[3];
  short rint;
  GcChar* rstring;
  std::int32_t rlname[2];
  std::int32_t rlong;
  std::int64_t mnInt64;
  gds_binary rbinary;
  unsigned char ihandle[8];
};

struct gds_resbuf {
  gds_resbuf* rbnext;
  short restype;
  gds_u_val resval;
};

// Result codes.
constexpr int RTNORM = 5100;
constexpr int RTNONE = 5000;
constexpr int RTERROR = -5001;
constexpr int RTCAN = -5002;
constexpr int RTREJ = -5003;
constexpr int RTFAIL = -5004;
constexpr int RTKWORD = -5005;
constexpr int RTINPUTTRUNCATED = -5008;

// Value types of result buffers that are not DXF group codes.
constexpr short RTREAL = 5001;
constexpr short RTPOINT = 5002;
constexpr short RTSHORT = 5003;
constexpr short RTANG = 5004;
constexpr short RTSTR = 5005;
constexpr short RTENAME = 5006;
constexpr short RTPICKS = 5007;
constexpr short RTORINT = 5008;
constexpr short RT3DPOINT = 5009;
constexpr short RTLONG = 5010;
constexpr short RTVOID = 5014;
constexpr short RTLB = 5016;
constexpr short RTLE = 5017;
constexpr short RTDOTE = 5018;
constexpr short RTNIL = 5019;
constexpr short RTDXF0 = 5020;
constexpr short RTT = 5021;
constexpr short RTRESBUF = 5023;
constexpr short RTINT64 = 5031;

// Copies and comparisons of names and points, as the ADS macros do.
inline void gds_name_set(const gds_name from, gds_name to) {
  to[0] = from[0];
  to[1] = from[1];
}
inline bool gds_name_equal(const gds_name a, const gds_name b) {
  return a[0] == b[0] && a[1] == b[1];
}
inline void gds_name_clear(gds_name name) { name[0] = name[1] = 0; }
inline bool gds_name_nil(const gds_name name) { return name[0] == 0 && name[1] == 0; }
inline void gds_point_set(const gds_point from, gds_point to) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

// ---------------------------------------------------------------------------
// Result buffers.

// A chain built from pairs of a type and a value, ended by 0. The value a
// type takes: reals (RTREAL, RTANG, real group codes) a double; points
// (RTPOINT, RT3DPOINT, point group codes) a pointer to three doubles; 16-bit
// kinds (RTSHORT, 16-bit and flag group codes) an int; RTLONG and 32-bit
// group codes an int32; 64-bit group codes an int64; strings (RTSTR, string
// and handle group codes, RTDXF0 for group 0) a pointer to a UTF-16 string,
// copied (null gives an empty string); names (RTENAME, RTPICKS, -1, -2 and
// object-reference group codes) a pointer to a gds_name; binary group codes a
// pointer to a gds_binary, copied. RTLB, RTLE, RTDOTE, RTNIL, RTT, RTVOID,
// RTNONE and -3 take no value. Any other type releases what was built and
// gives null.
gds_resbuf* gcutBuildList(int type, ...);
// One record of the type with a zero value and no successor.
gds_resbuf* gcutNewRb(int type);
// Releases a chain with its strings and chunks; null is fine. RTNORM.
int gcutRelRb(gds_resbuf* chain);
// A buffer for the reader of a binary chunk (freed with free).
void* gcutNewBuffer(std::size_t size);
// A deep copy of a chain (null for null).
gds_resbuf* gcutCopyRb(const gds_resbuf* chain);
