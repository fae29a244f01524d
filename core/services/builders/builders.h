// The entity builders and the selection buffer of the module interface.
//
// A tool command selects entities into the selection buffer (the selecting
// operation erases them from the drawing), walks them, starts a build
// (DXF_HEADER_BIN or DXF_HEADER), queues entity lists and block definitions
// and finishes the build (DXF_EOF_BIN or DXF_EOF), which makes the queued
// lists in the drawing in one pass. Finishing with a mode of 0 or less
// drops the queued lists and makes the buffered ones again instead, so a
// cancelled command puts back what it erased.
//
// Narrow strings are code page 1250; entity lists are narrow chains whose
// object-id groups hold entity-name text ("%X-%X"). The W entries take the
// host's wide chains, whose object-id groups hold entity names. Queueing
// copies the caller's list; the caller keeps it.
//
// Everything runs on the host's command thread; the state is process-wide.
#pragma once

#include "platform/win_types.h"
#include "resbuf/resbuf16.h"
#include "services/builders/dxf_builder.h"

// Exports by name (also slots of the function table).
VL_EXPORT void DXF_HEADER();
VL_EXPORT void DXF_header();
VL_EXPORT void DXF_HEADER_BIN();
VL_EXPORT int alt_entmake_txt(const resbuf_16* entity, int unused);
VL_EXPORT int alt_entmake_bin(const resbuf_16* entity, int unused);
VL_EXPORT void DXF_EOF(int mode);
VL_EXPORT void DXF_EOF_BIN(int mode);
VL_EXPORT int alt_blkmake(int part, void* nameOrList, int flags, double x, double y, double z);
VL_EXPORT int alt_blkmake_bin(int part, void* nameOrList, int flags, double x, double y,
                              double z);
// Forwards to alt_entmake_bin while a binary build is started, else to
// alt_entmake_txt.
VL_EXPORT int alt_entmake(const resbuf_16* entity, int a);
// The next pseudo handle in lower-case hexadecimal, from 50000 (0xc350) on;
// the text stays valid until the next call.
VL_EXPORT const char* GetLastHandle();

// Slots only.
int alt_entmake_binW(const gds_resbuf* entity, const WCHAR* unused);
int alt_blkmakeW(int part, void* nameOrList, int flags, double x, double y, double z);
int CreateBlockDef(int part, void* nameOrList, void* flagsOrText, double x, double y, double z);
int NewSelectionBuffer();
int BufferBlock(int part, void* nameOrList, int flags, double x, double y, double z);
int BufferAddEntity(const resbuf_16* entity);
int BufferAddEntityW(const gds_resbuf* entity);

// The walk of the selection buffer (slots 13, 22, 112, 113) and its sizes
// (slots 25, 26). The narrow lists stay the buffer's; the wide ones are new
// chains the caller releases, with entity names in their object-id groups.
VL_EXPORT resbuf_16* alt_entnext(int first);
VL_EXPORT resbuf_16* alt_blknext(int first);
gds_resbuf* alt_entnextW(int first);
gds_resbuf* alt_blknextW(int first);
int GetBufferEntityCount();
int GetBufferBlockCount();

// Bounds of the caller's buffers of the block-definition entries: a block
// name (narrow bytes or wide units, terminator included) and the
// entity-name text of CreateBlockDef.
inline constexpr int kBlockNameBufferSize = 256;
inline constexpr int kBlockTextBufferSize = 18;

// The selection buffer, for the operations that load it and transform it.
selectionBuffer* currentSelectionBuffer();
// Replaces the buffer by a new empty one and returns it.
selectionBuffer* replaceSelectionBuffer();
// The buffer, made empty when there is none (a load that appends).
selectionBuffer* ensureSelectionBuffer();
// Clears and frees the buffer (built-in cases that discard it).
void deleteSelectionBuffer();
// Unload: the buffer and every builder destroyed.
void releaseBuilders();

// Preparations every build gets before its lists are made (layer keys,
// applications, text styles, linetype scale); none until set.
using BuilderPreparation = void (*)(dxfBuilder& builder);
void setBuilderPreparation(BuilderPreparation prepare);
// The creation of the binary build. Until the import engine replaces it,
// the binary build is made through the text path (makeEntities).
using BuilderCreation = void (*)(dxfBuilder& builder);
void setBinaryCreation(BuilderCreation create);

// For tests: the builders as they stand (null when none).
dxfBuilder* textBuilder();
dxfBuilder* binaryBuilder();
dxfBuilder* blockDefinitionBuilder();
