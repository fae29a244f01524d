// The block insertion's exports, named exports of vlcore (code page 1250
// texts, numbers as decimal text), and the LISP function VL_INSERT.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

VL_EXPORT int InsertBlock(const char* block, const char* xScale, const char* yScale,
                          const char* layer);
VL_EXPORT int InsertBlockMulti(const char* block, const char* xScale, const char* yScale,
                               const char* layer, int resetToOrigin);
VL_EXPORT int InsertBlockText(const char* block, const char* xScale, const char* yScale,
                              const char* layer, const char* textHeight, const char* text,
                              const char* textLayer, double widthFactor);
VL_EXPORT int InsertBlockTextMulti(const char* block, const char* xScale, const char* yScale,
                                   const char* layer, const char* textHeight, const char* text,
                                   const char* textLayer, double widthFactor, int resetToOrigin,
                                   double* leaderOffset);
// Drags the reference just inserted, with the position and rotation prompts
// of the resource module.
VL_EXPORT bool MakeAndDragInsert();

// The buffer GetVar's callers give: reals "%f", integers in decimal, texts
// as they are, points as three doubles.
inline constexpr std::size_t kGetVarBufferBytes = 1024;
// A host variable into `buffer`, which holds kGetVarBufferBytes: 5100, or
// the failing code of the read with an empty text.
VL_EXPORT int GetVar(const char* name, char* buffer);
// The same into a buffer of `size` bytes; a text is cut to fit, a point
// that does not fit writes nothing.
int getVarInto(const char* name, char* buffer, std::size_t size);

// VL_INSERT: its arguments (strings, reals, integers) from the LISP call
// being served; returns nothing to LISP and 5100 to the host.
int lispVlInsert();
