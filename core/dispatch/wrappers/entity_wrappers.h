// Reading, making and testing entities with narrow chains.
#pragma once

#include "gcdb/gds.h"
#include "resbuf/resbuf16.h"

class GcDbDatabase;

bool hasWorkingDatabase();
GcDbDatabase* util_workingDatabase();

int util_acdbEntLast(gds_name result);
// A null entity gives the first entity of the drawing.
int util_acdbEntNext(const gds_name entity, gds_name result);
int util_acdbEntDel(const gds_name entity);

// The entity's list with the XData of the named applications; the caller's
// chain (freeResbufA with keep ids), or null.
resbuf_16* util_acdbEntGetX(const gds_name entity, const resbuf_16* applications);

// Makes an entity from a narrow list: strings other than handles and object
// references cut to 255 characters, the XData of "GcDbBlockRepETag" left out,
// the erased anonymous block of a table brought back, a bare trailing XData
// marker dropped. The host's code; -5001 after a report when the host throws.
int util_acdbEntMake(const resbuf_16* list);

// True when the application name is registered in the database (the working
// one for null) afterwards.
bool util_regApp(const char* name, GcDbDatabase* db);

// The host's make, replaceable by tests (null puts gcdbEntMake back).
using EntMakeFunction = int (*)(const gds_resbuf* list);
void setEntMakeFunction(EntMakeFunction function);
