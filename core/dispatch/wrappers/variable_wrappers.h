// Symbol tables, dictionaries and drawing variables with narrow names and
// narrow chains. Records returned here belong to the caller (freeResbufA
// with keep ids).
#pragma once

#include "gcdb/gds.h"
#include "resbuf/resbuf16.h"

class GcDbBlockTable;

// Tables and dictionaries (unguarded).
int util_acdbNamedObjDict(gds_name result);
resbuf_16* util_acdbDictSearch(const char* key, const gds_name dictionary);
resbuf_16* util_acdbDictNext(bool rewind, const gds_name dictionary);
resbuf_16* util_acdbTblSearch(const char* table, const char* symbol);
resbuf_16* util_layerNext(bool rewind);
void util_getBlockTable(GcDbBlockTable*& table);
// 0 with the record's entity name when the table holds the (not erased)
// block, -1 otherwise.
int util_blockTableGetAt(const char* name, GcDbBlockTable* table, gds_name result);

// System variables (guarded). A string-class result is a heap copy in code
// page 1250 that the caller frees; DIMDSEP travels as a one-character
// string. On failure the result record is left untouched.
int util_acedGetVar(const char* name, resbuf_16* result);
// Only the first record of `value` is used.
int util_acedSetVar(const char* name, const resbuf_16* value);

// LTSCALE; 1.0 when the host refuses.
double util_getLtscale();
bool util_setLtscale(double scale);
