// Helpers over the narrow result-buffer chain (resbuf_16) of the tool
// modules: building a chain from pairs, copying and freeing it, looking up,
// removing and splicing entries, and the point values of the function table.
//
// A chain owns its entries and their string and binary values (malloc
// heap); rbFree releases all of them. The functions accept a null chain.
#pragma once

#include <cstdint>

#include "gcge/GcGePoint2d.h"
#include "resbuf/chain.h"
#include "resbuf/group_codes.h"
#include "resbuf/resbuf16.h"

// End and splice markers of rbList: those of buildResbufA in DXF mode.
inline constexpr int kRbEnd = kBuildEndDxf;   // ends the list
inline constexpr int kRbSplice = kBuildSplice;  // value: an existing chain that joins the list

// A holder of one chain pointer; it owns nothing.
struct rbPtr {
  resbuf_16* rb = nullptr;

  rbPtr() = default;
  explicit rbPtr(resbuf_16* chain) : rb(chain) {}
  rbPtr& assign(resbuf_16* chain) {
    rb = chain;
    return *this;
  }
  operator resbuf_16*() const { return rb; }
};

// A new chain of the (group code, value) pairs in order, up to kRbEnd:
// buildResbufA in DXF mode (kOmitString, -3 and the list markers included).
// Values by the value class of the code: strings a const char* (copied, null
// gives ""), points a const double* to three doubles (null gives 0, 0, 0),
// reals a double, 16-bit and 32-bit integers an int, entity names a const
// int32_t* to two integers; -3 takes no value. kRbSplice takes a resbuf_16*
// chain whose entries join the new chain as they are (the new chain owns
// them). A binary code or a code without a value class releases what was
// built and gives null; the spliced chains then stay their callers'.
// An empty list gives null. When holder is given it receives the result.
resbuf_16* rbList(rbPtr* holder, ...);

// A private copy of the whole chain, strings and binary values copied; the
// copy ends before an entry whose code has no value class. With keepIds,
// object-id groups hold entity names (not strings); with firstOnly only the
// first entry is copied. The caller frees it with rbFree.
resbuf_16* rbCopy(const resbuf_16* chain, bool keepIds = false, bool firstOnly = false);
// Frees every entry with its string and binary value (with keepIds object-id
// groups hold entity names). Always 5100.
int rbFree(resbuf_16* chain, bool keepIds = false);

// The first entry with the group code, or null.
resbuf_16* rbFind(resbuf_16* chain, int code);
const resbuf_16* rbFind(const resbuf_16* chain, int code);
// The same lookup under the name the commands use.
inline resbuf_16* rbAssoc(resbuf_16* chain, int code) { return rbFind(chain, code); }
inline const resbuf_16* rbAssoc(const resbuf_16* chain, int code) { return rbFind(chain, code); }

// The last entry of a chain, null for a null chain.
resbuf_16* rbTail(resbuf_16* chain);
// The link at the end of the chain whose head `slot` holds (the slot itself
// for an empty chain): *rbTail(&head) = more appends in both cases.
resbuf_16** rbTail(resbuf_16** slot);

// Splices `chain` in after `entry`: the entry's old successor follows the
// chain's last entry. Nothing happens for a null entry or chain.
void rbInsertChain(resbuf_16* entry, resbuf_16* chain);

// Unlinks and frees every entry with the code, leading ones included; the
// new head (null when nothing is left).
resbuf_16* rbRemoveCode(resbuf_16* chain, int code);

// The type word of a group code: value class in bits 8 to 15 (1 string,
// 2 32-bit, 3 and 4 16-bit, 5 binary, 6 point, 7 real, 8 16-bit flag, 9
// entity name, 10 64-bit), element size in bits 0 to 7 and the handle,
// angle, object-id and unknown flags of group_codes.h; 0 outside the table.
inline std::uint32_t rbValueType(int code) { return util_groupCodeType(code); }
inline int rbValueClass(int code) { return groupCodeClass(code); }

// The 2D point as a point value (x, y, 0) for a group 10 or 5009 entry or a
// point argument of the function table. The three doubles live in a small
// ring of buffers of this thread: they stay valid for the next 15 calls.
const double* rbPoint2d(const GcGePoint2d& point);
// The 2D point of a point value's x and y.
inline GcGePoint2d rbToPoint2d(const double* value) { return {value[0], value[1]}; }
inline GcGePoint2d rbToPoint2d(const resbuf_16* entry) {
  return {entry->resval.rpoint[0], entry->resval.rpoint[1]};
}

// The character at `text`: a lead byte of the module's multibyte code page
// followed by a byte other than the terminating zero gives (lead << 8) +
// second byte, anything else the first byte's unsigned value (0 at the end).
// Code page 1250 has no lead bytes.
unsigned int mbNextChar(const char* text);
