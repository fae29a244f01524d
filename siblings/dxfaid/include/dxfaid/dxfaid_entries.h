// The DXF reader library DXFAID.DLL as its callers see it: the names and
// the call forms of its entries. The library reads the entities of one
// drawing exchange file at a time:
//   OpenDxf(path)   reads the file (a path in the home system's form, code
//                   page 1250): 1 when it was read, 0 for a missing or
//                   damaged file (nothing is then open). A file open before
//                   is closed first.
//   alt_entnext(1)  the first entity's data chain, alt_entnext(0) the next
//                   one; null after the last or with no file open. The
//                   chain stays the library's until the next call, CloseDxf
//                   or OpenDxf: callers keep copies.
//   CloseDxf()      lets go of the open file's entities.
// The callers load the library by name at run time and bind the entries
// by name.
#pragma once

struct resbuf_16;

namespace dxfaid {

inline constexpr char16_t kModuleName[] = u"DXFAID.DLL";
inline constexpr char kOpenDxf[] = "OpenDxf";
inline constexpr char kCloseDxf[] = "CloseDxf";
inline constexpr char kEntNext[] = "alt_entnext";

using OpenDxfProc = int (*)(const char* path);
using CloseDxfProc = void (*)();
using EntNextProc = resbuf_16* (*)(int first);

}  // namespace dxfaid
