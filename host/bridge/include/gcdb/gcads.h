// The ADS-style functions of the drawing database: entities and objects by
// entity name, symbol tables, dictionaries, system variables and host
// environment values. They work on the working database
// (gcdbHostApplicationServices()->workingDatabase()) and return ADS result
// codes (RTNORM on success).
//
// Entity lists are result-buffer chains in DXF form: (-1 name) (0 type)
// (5 handle) [(102 "{ACAD_REACTORS") (330 ...) (102 "}")]
// [(102 "{ACAD_XDICTIONARY") (360 ...) (102 "}")] (330 owner), then for an
// entity (100 "AcDbEntity") [(67 1) in paper space] [(410 layout)] (8 layer)
// and the properties that differ from their defaults (6, 62, 370, 48, 60),
// then the subclass data with its 100 markers, angles in radians, and with
// the extended data of the asked applications after a (-3) record.
#pragma once

#include "gcdb/GcDbObjectId.h"
#include "gcdb/GcErrorStatus.h"
#include "gcdb/gds.h"

// Entity names and object ids.
Gcad::ErrorStatus gcdbGetObjectId(GcDbObjectId& id, const gds_name name);
Gcad::ErrorStatus gcdbGetAdsName(gds_name& name, GcDbObjectId id);

// The drawing's entities in order: model space, then paper space, each
// entity followed by its attributes or vertices and its SEQEND. From an
// entity of a block definition, the next entity of that block. RTERROR at
// the end or for a name that names no entity.
int gcdbEntNext(const gds_name entity, gds_name result);
// The last main entity of the drawing (not erased).
int gcdbEntLast(gds_name result);
// The entity of a handle (also erased ones, which entdel can bring back).
int gcdbHandEnt(const GcChar* handle, gds_name result);

// The entity list of an entity or object, or null. apps: a chain of
// application names (RTSTR or 1001 records; "*" for all) whose extended
// data follows the (-3) record.
gds_resbuf* gcdbEntGet(const gds_name entity);
gds_resbuf* gcdbEntGetX(const gds_name entity, const gds_resbuf* apps);

// Makes an entity or object from a list. Missing properties: the current
// layer, by-layer colour, linetype and line weight, linetype scale 1. A
// layer that does not exist is made; a linetype that does not exist, an
// unregistered application or a type the host does not model is refused
// (RTREJ). BLOCK ... ENDBLK lists make a block definition: entities made in
// between go into it; the ENDBLK of an anonymous block ("*U", "*", flag 1)
// returns RTKWORD, and the name the block was given is then the input text
// (gcedGetInput). An INSERT with (66 1) or a POLYLINE takes the ATTRIB or
// VERTEX lists that follow, up to a SEQEND. A null list cancels a block
// definition in progress.
int gcdbEntMake(const gds_resbuf* list);
// The same, giving the name of what was made.
int gcdbEntMakeX(const gds_resbuf* list, gds_name result);
int sds_entmakex(const gds_resbuf* list, gds_name result);
// Changes an entity or object to the list (its -1 group names it).
int gcdbEntMod(const gds_resbuf* list);
// Erases an entity, or brings an erased one back.
int gcdbEntDel(const gds_name entity);
int gcdbEntUpd(const gds_name entity);

// Symbol tables: LAYER, LTYPE, STYLE, BLOCK, DIMSTYLE, APPID, UCS, VIEW,
// VPORT (case ignored). Records come in their short form: (0 type) (2 name)
// (70 flags) and the table's values ((62 colour) (6 linetype) for a layer;
// (10 origin) (-2 first entity) for a block).
gds_resbuf* gcdbTblSearch(const GcChar* table, const GcChar* name, int setNext);
gds_resbuf* gcdbTblNext(const GcChar* table, int rewind);
// The entity name of a record (of a block: its BLOCK entity).
int gcdbTblObjName(const GcChar* table, const GcChar* name, gds_name result);

// Dictionaries. Search and next give the entry's entity list.
int gcdbNamedObjDict(gds_name result);
gds_resbuf* gcdbDictSearch(const gds_name dict, const GcChar* key, int setNext);
gds_resbuf* gcdbDictNext(const gds_name dict, int rewind);
int gcdbDictAdd(const gds_name dict, const GcChar* key, const gds_name object);
int gcdbDictRemove(const gds_name dict, const GcChar* key);
int gcdbDictRename(const gds_name dict, const GcChar* oldKey, const GcChar* newKey);

// Registers an application name for extended data: RTNORM when it was
// added, RTERROR when it was registered already.
int gcdbRegApp(const GcChar* appName);
// Applies changes of layer records to the display (nothing to do here).
int gcApplyCurDwgLayerTableChanges();

// System variables, by name (case ignored). Strings come back as a new
// string the caller frees.
int gcedGetVar(const GcChar* name, gds_resbuf* result);
int gcedSetVar(const GcChar* name, const gds_resbuf* value);

// Host environment values (named strings of the host's session).
int gcedGetEnv(const GcChar* name, GcChar* value, std::size_t size);
int gcedSetEnv(const GcChar* name, const GcChar* value);

// Points between the current user coordinate system and the world; with
// displacement set, a direction (without the origin).
int gcdbUcs2Wcs(const gds_point from, gds_point to, int displacement);
int gcdbWcs2Ucs(const gds_point from, gds_point to, int displacement);

// The text of the last keyword or arbitrary input (and the name of the
// last anonymous block made), cut to kInputTextUnits - 1 units: the buffer
// must hold kInputTextUnits.
constexpr std::size_t kInputTextUnits = 2049;
int gcedGetInput(GcChar* text);
