// The module function table: the one block of function pointers through
// which the tool modules draw, prompt and look files up. vlcore owns the
// block for the life of the process and hands it out from the export
// "GetExport2D" (of VARLEK2D.ARX, or of the stand-alone host program
// VARLEKLT.EXE when that serves it); findExport2D finds it. Both plug-ins
// include this header, so the layout below is the binary contract between
// separately built modules.
//
// Layout, with a slot the size of a pointer (8 bytes here):
//   offset 0                 isLtHost, one byte
//   offsets 1 .. slot - 1    padding, zero
//   slot n, n = 1 .. 133     at n * slot
//   134 * slot .. + 4095     reserved, 4096 zero bytes that nothing touches
// Slots 58, 68, 69 and 78 are always null. A module tests every slot it
// uses before calling it and falls back to its own default when it is null.
//
// Conventions of every slot: narrow strings are code page 1250 (characters
// outside it as "\U+xxxx"); slots whose names end in W take UTF-16 strings
// (WCHAR, char16_t: the 32-bit wchar_t of Linux is never used for them)
// and wide host chains (gds_resbuf). Narrow chains are resbuf_16 chains; in
// the chains vlcore hands out, object-id groups (330-369, 390-399) hold the
// entity name as text "%X-%X". Results are ADS result codes (5100 success,
// 5000 no value, -5001 error, -5002 cancelled, -5003 rejected, -5004 failed;
// for keyword input 5005 text and -5005 keyword). Points are three doubles
// in the current user coordinate system. Everything runs on the host's
// command thread.
//
// All slots use the C calling convention; the callee-pops convention that
// slots 13, 18, 19, 22, 45, 110, 112 and 113 have on the 32-bit home system
// does not exist on x86-64.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

// Types of the slots, declared where they are defined.
struct resbuf_16;        // narrow result-buffer chain
struct gds_resbuf;       // the host bridge's wide chain
class linetypeLibrary;   // a loaded linetype file
struct linetypeShapeItem;
struct patternRecord;    // a hatch pattern of the catalogue
struct dictIterator;     // an iteration over a named-objects dictionary entry
// The keyword list of the point and keyword prompts, narrow and with UTF-16
// strings (table/keyword_list.h).
template <class Char>
struct basicKeywordList;
using keywordList = basicKeywordList<char>;
using keywordListW = basicKeywordList<WCHAR>;
namespace kvzDatabase {
class Database;
}

struct Export2D {
  // 0 in this plug-in; a stand-alone host program that serves the same table
  // sets it non-zero. Nothing writes it after the table is built.
  unsigned char isLtHost;
  unsigned char padding[sizeof(void*) - 1];

  // Library folders, layer map, layer keys, linetypes.
  bool (*GetLibraryPath)(int kind, char* buffer, int size);  // 1
  bool (*GetLayerRecordAt)(int index, char* key, int keySize, char* name, int nameSize,
                           char* linetype, int linetypeSize, char* description,
                           int descriptionSize, int* colour, int* flags, int* lineWeight,
                           int* plot, int* internal, int drawingMap);  // 2
  bool (*SetLayerRecord)(const char* key, const char* name, const char* linetype,
                         const char* description, int colour, int flags, int lineWeight,
                         int plot, int internal, int drawingMap);  // 3
  bool (*SaveLayerMap)(int drawingMap);  // 4
  bool (*LoadLayerMap)(int drawingMap);  // 5
  bool (*GetStdLinetypeAt)(int index, char* name, int nameSize, char* description,
                           int descriptionSize);  // 6
  bool (*GetLayerName)(const char* key, char* name, int nameSize, int remember);  // 7
  bool (*GetLayerKey)(const char* layerName, char* key, int keySize);  // 8
  bool (*CreateUsedLayers)(int create);  // 9
  void (*ResetLayerMap)(int drawingMap);  // 10
  const char* (*SetLayerMapPath)(const char* path);  // 11

  // Selection buffer and builders.
  int (*SelectToBuffer)(const char* mode, const void* point1, const void* point2,
                        int dropLockedAndErase);  // 12
  resbuf_16* (*alt_entnext)(int first);  // 13
  int (*alt_entmake_txt)(const resbuf_16* entity, int unused);  // 14
  int (*alt_entmake_bin)(const resbuf_16* entity, int unused);  // 15
  void (*DXF_HEADER)();  // 16
  void (*DXF_HEADER_BIN)();  // 17
  void (*DXF_EOF)(int mode);  // 18
  void (*DXF_EOF_BIN)(int mode);  // 19
  HWND (*GetMainWindow)();  // 20
  int (*ExecCommand)(const char* command);  // 21
  resbuf_16* (*alt_blknext)(int first);  // 22
  int (*alt_blkmake)(int part, void* nameOrList, int flags, double x, double y,
                     double z);  // 23
  int (*alt_blkmake_bin)(int part, void* nameOrList, int flags, double x, double y,
                         double z);  // 24
  int (*GetBufferEntityCount)();  // 25
  int (*GetBufferBlockCount)();  // 26
  bool (*CreateLayersByKeys)(unsigned count, const char** keys);  // 27

  // Variables, tags, input.
  resbuf_16* (*GetVarRb)(const char* name, int type);  // 28
  const char* (*GetVarString)(const char* name);  // 29
  void (*SetLayerMapTag)(const char* tag, int number);  // 30
  void (*GetLayerMapTag)(char* tag, int* number);  // 31
  double (*GetDrawingScale)();  // 32
  int (*GetDrawingUnits)();  // 33
  int (*GetPoint)(const double* base, const char* prompt, double* point);  // 34
  int (*UcsToWcs)(double* point, int displacement);  // 35
  int (*WcsToUcs)(double* point, int displacement);  // 36
  int (*SelectEntities)(const void* promptOrPoints, int mode, int action,
                        double* point);  // 37
  void (*HideWindow)(HWND window, int* state);  // 38
  void (*RestoreWindow)(HWND window, int state, int show);  // 39
  char* (*GetEnvString)(const char* name);  // 40
  int (*WriteEnvString)(const char* name, const char* value);  // 41
  char* (*GetProfilePath)(int allUsers, char* buffer, int size);  // 42
  resbuf_16* (*TableSearch)(const char* table, const char* name);  // 43
  int (*LockLibrary)(int kind, int flags);  // 44
  resbuf_16* (*alt_layerfind)(const char* keyOrName);  // 45
  int (*IsCommandActive)();  // 46
  int (*NewSelectionBuffer)();  // 47
  int (*BufferBlock)(int part, void* nameOrList, int flags, double x, double y,
                     double z);  // 48
  int (*BufferAddEntity)(const resbuf_16* entity);  // 49
  resbuf_16* (*GetSelectionPoints)();  // 50
  kvzDatabase::Database* (*GetDatabase)(char profession);  // 51
  bool (*GetStdLinetypePattern)(const char* name, double** pattern,
                                unsigned* count);  // 52
  bool (*GetBlockHandleByName)(const char* blockName, char* handle);  // 53
  int (*CreateBlockDef)(int part, void* nameOrList, void* flagsOrText, double x, double y,
                        double z);  // 54
  dictIterator* (*OpenDictionary)(const char* name);  // 55
  resbuf_16* (*DictionaryNext)(dictIterator* it, const char** key, int restart);  // 56
  void (*CloseDictionary)(dictIterator* it);  // 57
  void (*unused58)();  // 58, always null
  char** (*GetTextStyles)(int* count);  // 59
  bool (*GetLayerRecord)(const char* key, char* name, int nameSize, char* linetype,
                         int linetypeSize, char* description, int descriptionSize,
                         int* colour, int* flags, int* lineWeight, int* plot, int* internal,
                         int drawingMap);  // 60
  int (*GetCurrentColor)();  // 61
  const char* (*ChooseTextStyle)();  // 62
  int (*ExecCommandEx)(const char* command, int withDialog);  // 63
  bool (*IsStringGroupCode)(int code);  // 64
  bool (*IsBinaryGroupCode)(int code);  // 65
  void (*EraseLoadedEntities)();  // 66
  int (*GetString)(const char* prompt, const char* defaultText, char* buffer,
                   int size);  // 67
  void (*unused68)();  // 68, always null
  void (*unused69)();  // 69, always null
  // Typed pairs (type, value), ending with type 0 or 5000.
  int (*util_acedCommand)(int type, ...);  // 70

  // Configuration, versions, hatch patterns, stored settings, linetypes.
  int (*SetPurgeAllowed)(int on);  // 71
  int (*GetConfigFlags)();  // 72
  int (*getAcadVersion)();  // 73
  int (*getHostKind)();  // 74
  int (*GetVersionKvz)();  // 75
  int (*GetVersion2D)();  // 76
  void (*GetHatchPatterns)(const char* folder, patternRecord** records, int* count,
                           int findOne, const char* fileName,
                           const char* patternName);  // 77
  void (*unused78)();  // 78, always null
  const char* (*GetSuperscriptText)(const char* styleName, unsigned which);  // 79
  // The filter, null for none, or the value 1.
  void (*SetSelectionFilter)(const resbuf_16* filter);  // 80
  bool (*GetStoredSetting)(const char* name, void** data, int* size);  // 81
  bool (*SetStoredSetting)(const char* name, const void* data, int size);  // 82
  linetypeShapeItem* (*GetLinetypeShapes)(const char* name, linetypeLibrary* library,
                                          int* count);  // 83
  const char* (*GetLinetypeAt)(linetypeLibrary* library, unsigned index,
                               const char** description, const char** remark);  // 84
  void (*FreeLinetypeFile)(linetypeLibrary* library);  // 85
  linetypeLibrary* (*LoadLinetypeFile)(const char* file);  // 86
  void (*WriteLogEvent)(unsigned level, int category, int code, int fieldType,
                        const void* fieldValue);  // 87
  bool (*SetLayerKeyMapping)(int on);  // 88

  // Buffer transforms, jigs, commands, layers.
  bool (*GetBufferCenter)(double* center);  // 89
  bool (*TransformBuffer)(const double* point, int mode);  // 90
  bool (*DragInsertText)(const char* positionPrompt, const char* rotationPrompt,
                         int explode);  // 91
  // A prompt may be null or the value 1.
  bool (*DragEntities)(const double* base, const char* movePrompt,
                       const char* rotatePrompt);  // 92
  int (*ExecCommandInteractive)(const char* command);  // 93
  const char* (*GetCaption)();  // 94
  int (*SetCurrentLayer)(const char* keyOrName);  // 95
  int (*SetCurrentLayerW)(const WCHAR* keyOrName);  // 96
  int (*SetVarRb)(const char* name, const resbuf_16* value);  // 97
  int (*SetLayerState)(const char* keyOrName, unsigned flags);  // 98
  int (*SetLayerStateW)(const WCHAR* keyOrName, unsigned flags);  // 99
  int (*SetLayerStates)(const char** keysOrNames, int count, unsigned flags);  // 100
  int (*SetLayerStatesW)(const WCHAR** keysOrNames, int count, unsigned flags);  // 101
  // A prompt may be null or the value 1.
  bool (*MoveRotateJig)(const double* base, const char* movePrompt, const char* rotatePrompt,
                        double* angle);  // 102
  int (*SetNextCommandLayer)(const char* layerKey, const char* dimensionStyle);  // 103
  int (*SetNextCommandLayerW)(const WCHAR* layerKey, const WCHAR* dimensionStyle);  // 104
  bool (*HasNoDrawing)();  // 105
  const char* (*GetStandardFileName)(int type);  // 106
  const char* (*FindSupportFile)(const char* key, int type);  // 107
  int (*CollectLayoutsToBuffer)(int dropLockedAndErase);  // 108

  // Wide forms, prompts, drawing files, block names, text extents.
  WCHAR* (*GetProfilePathW)(int allUsers, WCHAR* buffer, int size);  // 109
  gds_resbuf* (*alt_layerfindW)(const WCHAR* keyOrName);  // 110
  int (*alt_blkmakeW)(int part, void* nameOrList, int flags, double x, double y,
                      double z);  // 111
  gds_resbuf* (*alt_entnextW)(int first);  // 112
  gds_resbuf* (*alt_blknextW)(int first);  // 113
  int (*alt_entmake_binW)(const gds_resbuf* entity, const WCHAR* unused);  // 114
  int (*GetReal)(const char* prompt, double* value);  // 115
  int (*GetAngle)(const double* base, const char* prompt, double* angle);  // 116
  int (*GetPointKwW)(const double* base, const WCHAR* prompt, double* point,
                     const keywordListW* keywords, int* keyword, WCHAR* text,
                     int textSize);  // 117
  int (*GetPointW)(const double* base, const WCHAR* prompt, double* point);  // 118
  int (*GetPointKw)(const double* base, const char* prompt, double* point,
                    const keywordList* keywords, int* keyword, char* text,
                    int textSize);  // 119
  int (*InsertDrawingW)(const WCHAR* file, const double* point);  // 120
  int (*InsertDrawing)(const char* file, const double* point, int unused);  // 121
  int (*WriteDrawingW)(const WCHAR* dwgFile, const WCHAR* dxfFile);  // 122
  int (*WriteDrawing)(const char* dwgFile, const char* dxfFile, int unused1,
                      int unused2);  // 123
  bool (*ReadDrawingW)(const WCHAR* file);  // 124
  bool (*ReadDrawing)(const char* file);  // 125
  int (*BufferAddEntityW)(const gds_resbuf* entity);  // 126
  int (*GetKwordW)(const WCHAR* prompt, const keywordListW* keywords, int* keyword,
                   int initFlags);  // 127
  int (*GetKword)(const char* prompt, const keywordList* keywords, int* keyword,
                  int initFlags);  // 128
  bool (*GetBlockNameW)(const WCHAR* handle, WCHAR* name, int size, int resolve);  // 129
  bool (*GetBlockName)(const char* handle, char* name, int size, int resolve);  // 130
  bool (*GetTextExtentsW)(const WCHAR* text, const WCHAR* style, double height,
                          double unused, double* width, double* heightOut);  // 131
  bool (*GetTextExtents)(const char* text, const char* style, double height,
                         double unused, double* width, double* heightOut);  // 132
  int (*SetHatchProperty)(const resbuf_16* entity, int value);  // 133

  unsigned char reserved[4096];
};

// The signature of the "GetExport2D" export.
using GetExport2DProc = Export2D* (*)();

namespace export2d {

inline constexpr std::size_t kSlotSize = sizeof(void*);
inline constexpr int kSlotCount = 133;
inline constexpr std::size_t kReservedSize = 4096;

constexpr std::size_t slotOffset(int slot) { return static_cast<std::size_t>(slot) * kSlotSize; }

}  // namespace export2d

#define VL_EXPORT2D_SLOT(name, n) \
  static_assert(offsetof(Export2D, name) == export2d::slotOffset(n), #name " is not slot " #n)
VL_EXPORT2D_SLOT(GetLibraryPath, 1);
VL_EXPORT2D_SLOT(GetLayerRecordAt, 2);
VL_EXPORT2D_SLOT(SetLayerRecord, 3);
VL_EXPORT2D_SLOT(SaveLayerMap, 4);
VL_EXPORT2D_SLOT(LoadLayerMap, 5);
VL_EXPORT2D_SLOT(GetStdLinetypeAt, 6);
VL_EXPORT2D_SLOT(GetLayerName, 7);
VL_EXPORT2D_SLOT(GetLayerKey, 8);
VL_EXPORT2D_SLOT(CreateUsedLayers, 9);
VL_EXPORT2D_SLOT(ResetLayerMap, 10);
VL_EXPORT2D_SLOT(SetLayerMapPath, 11);
VL_EXPORT2D_SLOT(SelectToBuffer, 12);
VL_EXPORT2D_SLOT(alt_entnext, 13);
VL_EXPORT2D_SLOT(alt_entmake_txt, 14);
VL_EXPORT2D_SLOT(alt_entmake_bin, 15);
VL_EXPORT2D_SLOT(DXF_HEADER, 16);
VL_EXPORT2D_SLOT(DXF_HEADER_BIN, 17);
VL_EXPORT2D_SLOT(DXF_EOF, 18);
VL_EXPORT2D_SLOT(DXF_EOF_BIN, 19);
VL_EXPORT2D_SLOT(GetMainWindow, 20);
VL_EXPORT2D_SLOT(ExecCommand, 21);
VL_EXPORT2D_SLOT(alt_blknext, 22);
VL_EXPORT2D_SLOT(alt_blkmake, 23);
VL_EXPORT2D_SLOT(alt_blkmake_bin, 24);
VL_EXPORT2D_SLOT(GetBufferEntityCount, 25);
VL_EXPORT2D_SLOT(GetBufferBlockCount, 26);
VL_EXPORT2D_SLOT(CreateLayersByKeys, 27);
VL_EXPORT2D_SLOT(GetVarRb, 28);
VL_EXPORT2D_SLOT(GetVarString, 29);
VL_EXPORT2D_SLOT(SetLayerMapTag, 30);
VL_EXPORT2D_SLOT(GetLayerMapTag, 31);
VL_EXPORT2D_SLOT(GetDrawingScale, 32);
VL_EXPORT2D_SLOT(GetDrawingUnits, 33);
VL_EXPORT2D_SLOT(GetPoint, 34);
VL_EXPORT2D_SLOT(UcsToWcs, 35);
VL_EXPORT2D_SLOT(WcsToUcs, 36);
VL_EXPORT2D_SLOT(SelectEntities, 37);
VL_EXPORT2D_SLOT(HideWindow, 38);
VL_EXPORT2D_SLOT(RestoreWindow, 39);
VL_EXPORT2D_SLOT(GetEnvString, 40);
VL_EXPORT2D_SLOT(WriteEnvString, 41);
VL_EXPORT2D_SLOT(GetProfilePath, 42);
VL_EXPORT2D_SLOT(TableSearch, 43);
VL_EXPORT2D_SLOT(LockLibrary, 44);
VL_EXPORT2D_SLOT(alt_layerfind, 45);
VL_EXPORT2D_SLOT(IsCommandActive, 46);
VL_EXPORT2D_SLOT(NewSelectionBuffer, 47);
VL_EXPORT2D_SLOT(BufferBlock, 48);
VL_EXPORT2D_SLOT(BufferAddEntity, 49);
VL_EXPORT2D_SLOT(GetSelectionPoints, 50);
VL_EXPORT2D_SLOT(GetDatabase, 51);
VL_EXPORT2D_SLOT(GetStdLinetypePattern, 52);
VL_EXPORT2D_SLOT(GetBlockHandleByName, 53);
VL_EXPORT2D_SLOT(CreateBlockDef, 54);
VL_EXPORT2D_SLOT(OpenDictionary, 55);
VL_EXPORT2D_SLOT(DictionaryNext, 56);
VL_EXPORT2D_SLOT(CloseDictionary, 57);
VL_EXPORT2D_SLOT(unused58, 58);
VL_EXPORT2D_SLOT(GetTextStyles, 59);
VL_EXPORT2D_SLOT(GetLayerRecord, 60);
VL_EXPORT2D_SLOT(GetCurrentColor, 61);
VL_EXPORT2D_SLOT(ChooseTextStyle, 62);
VL_EXPORT2D_SLOT(ExecCommandEx, 63);
VL_EXPORT2D_SLOT(IsStringGroupCode, 64);
VL_EXPORT2D_SLOT(IsBinaryGroupCode, 65);
VL_EXPORT2D_SLOT(EraseLoadedEntities, 66);
VL_EXPORT2D_SLOT(GetString, 67);
VL_EXPORT2D_SLOT(unused68, 68);
VL_EXPORT2D_SLOT(unused69, 69);
VL_EXPORT2D_SLOT(util_acedCommand, 70);
VL_EXPORT2D_SLOT(SetPurgeAllowed, 71);
VL_EXPORT2D_SLOT(GetConfigFlags, 72);
VL_EXPORT2D_SLOT(getAcadVersion, 73);
VL_EXPORT2D_SLOT(getHostKind, 74);
VL_EXPORT2D_SLOT(GetVersionKvz, 75);
VL_EXPORT2D_SLOT(GetVersion2D, 76);
VL_EXPORT2D_SLOT(GetHatchPatterns, 77);
VL_EXPORT2D_SLOT(unused78, 78);
VL_EXPORT2D_SLOT(GetSuperscriptText, 79);
VL_EXPORT2D_SLOT(SetSelectionFilter, 80);
VL_EXPORT2D_SLOT(GetStoredSetting, 81);
VL_EXPORT2D_SLOT(SetStoredSetting, 82);
VL_EXPORT2D_SLOT(GetLinetypeShapes, 83);
VL_EXPORT2D_SLOT(GetLinetypeAt, 84);
VL_EXPORT2D_SLOT(FreeLinetypeFile, 85);
VL_EXPORT2D_SLOT(LoadLinetypeFile, 86);
VL_EXPORT2D_SLOT(WriteLogEvent, 87);
VL_EXPORT2D_SLOT(SetLayerKeyMapping, 88);
VL_EXPORT2D_SLOT(GetBufferCenter, 89);
VL_EXPORT2D_SLOT(TransformBuffer, 90);
VL_EXPORT2D_SLOT(DragInsertText, 91);
VL_EXPORT2D_SLOT(DragEntities, 92);
VL_EXPORT2D_SLOT(ExecCommandInteractive, 93);
VL_EXPORT2D_SLOT(GetCaption, 94);
VL_EXPORT2D_SLOT(SetCurrentLayer, 95);
VL_EXPORT2D_SLOT(SetCurrentLayerW, 96);
VL_EXPORT2D_SLOT(SetVarRb, 97);
VL_EXPORT2D_SLOT(SetLayerState, 98);
VL_EXPORT2D_SLOT(SetLayerStateW, 99);
VL_EXPORT2D_SLOT(SetLayerStates, 100);
VL_EXPORT2D_SLOT(SetLayerStatesW, 101);
VL_EXPORT2D_SLOT(MoveRotateJig, 102);
VL_EXPORT2D_SLOT(SetNextCommandLayer, 103);
VL_EXPORT2D_SLOT(SetNextCommandLayerW, 104);
VL_EXPORT2D_SLOT(HasNoDrawing, 105);
VL_EXPORT2D_SLOT(GetStandardFileName, 106);
VL_EXPORT2D_SLOT(FindSupportFile, 107);
VL_EXPORT2D_SLOT(CollectLayoutsToBuffer, 108);
VL_EXPORT2D_SLOT(GetProfilePathW, 109);
VL_EXPORT2D_SLOT(alt_layerfindW, 110);
VL_EXPORT2D_SLOT(alt_blkmakeW, 111);
VL_EXPORT2D_SLOT(alt_entnextW, 112);
VL_EXPORT2D_SLOT(alt_blknextW, 113);
VL_EXPORT2D_SLOT(alt_entmake_binW, 114);
VL_EXPORT2D_SLOT(GetReal, 115);
VL_EXPORT2D_SLOT(GetAngle, 116);
VL_EXPORT2D_SLOT(GetPointKwW, 117);
VL_EXPORT2D_SLOT(GetPointW, 118);
VL_EXPORT2D_SLOT(GetPointKw, 119);
VL_EXPORT2D_SLOT(InsertDrawingW, 120);
VL_EXPORT2D_SLOT(InsertDrawing, 121);
VL_EXPORT2D_SLOT(WriteDrawingW, 122);
VL_EXPORT2D_SLOT(WriteDrawing, 123);
VL_EXPORT2D_SLOT(ReadDrawingW, 124);
VL_EXPORT2D_SLOT(ReadDrawing, 125);
VL_EXPORT2D_SLOT(BufferAddEntityW, 126);
VL_EXPORT2D_SLOT(GetKwordW, 127);
VL_EXPORT2D_SLOT(GetKword, 128);
VL_EXPORT2D_SLOT(GetBlockNameW, 129);
VL_EXPORT2D_SLOT(GetBlockName, 130);
VL_EXPORT2D_SLOT(GetTextExtentsW, 131);
VL_EXPORT2D_SLOT(GetTextExtents, 132);
VL_EXPORT2D_SLOT(SetHatchProperty, 133);
#undef VL_EXPORT2D_SLOT

static_assert(offsetof(Export2D, isLtHost) == 0);
static_assert(offsetof(Export2D, padding) == 1);
static_assert(offsetof(Export2D, reserved) ==
              export2d::slotOffset(export2d::kSlotCount + 1));
static_assert(sizeof(Export2D) ==
              export2d::slotOffset(export2d::kSlotCount + 1) + export2d::kReservedSize);
