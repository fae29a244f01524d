// Function-table slots that answer from the plug-in's configuration: the
// profile folders, the installed parts, the host kind and the versions, the
// caption, the host's standard files and the event log.
//
// Each slot reads the configuration on first use. Without a readable
// config.ini the folders are empty texts, the flags and versions 0.
#pragma once

#include <string>

#include "platform/win_types.h"

struct Export2D;
class linetypeLibrary;

// Flags of the installed-part letters of the configuration value Install:
// Z 0x1, V 0x2, E 0x4, T 0x8, K 0x10, A 0x20, S 0x40, M 0x80, D 0x100, in
// either case; other characters add nothing.
int installedPartFlags(const char16_t* install);

// Slot 42: the all-users data root when user profiles are off or the low
// byte of allUsers is not 0, else the user's data root; code page 1250,
// at most size - 1 bytes and a terminator. Returns buffer; a null buffer or
// a size below 1 is left alone.
VL_EXPORT char* GetProfilePath(int allUsers, char* buffer, int size);
// Slot 109: the same in UTF-16.
WCHAR* GetProfilePathW(int allUsers, WCHAR* buffer, int size);
int GetConfigFlags();   // 72
int getHostKind();      // 74, always 3: an IntelliCAD-type host
int GetVersionKvz();    // 75
int GetVersion2D();     // 76

// Slot 94: string 32007 of the resource module as narrow text, loaded by the
// first call that finds the kept text empty; the same pointer for the life
// of the process (an empty text while the string is missing).
inline constexpr UINT kCaptionText = 32007;
const char* GetCaption();

// Slot 106: ICADISO.PAT, ICAD.PAT, ICADISO.LIN, ICAD.LIN for types 0 to 3;
// null for any other type.
const char* GetStandardFileName(int type);
// Slot 107: the full path of the standard file of `type` in the support
// folders of the path-store list `key` (all lists when null), in one kept
// 4096-byte buffer that the next call overwrites; an empty text when nothing
// is found or the type is unknown.
const char* FindSupportFile(const char* key, int type);
// The full path of the standard ISO linetype file in the folders of "SLB",
// empty when absent.
std::u16string findStdLinetypeFile();
// Slot 86: the linetype library of `file` (the ISO linetype file when null),
// or null; the caller releases it with slot 85.
linetypeLibrary* LoadLinetypeFile(const char* file);

// Slot 87: one event with the one field (fieldType, fieldValue) when the
// event log exists and level is at most its threshold. A text field (1)
// takes fieldValue as the text; a value field (2) carries its value in the
// pointer itself (a record whose first field is a value keeps no fields); a
// named value (3) is the text with the value 0; a byte field (4) has no
// length here and is written without fields.
void WriteLogEvent(unsigned level, int category, int code, int fieldType,
                   const void* fieldValue);

// Puts the slots above into the table.
void fillConfigSlots(Export2D& t);
