// The schema library of the bubbles and the older action library.
//
// The schema library is vl_bubble_schema.dat in the library folder of type
// 24, a database of kvzDBase.dll (siblings/kvzdbase, docs/kvzdbase.md): a
// tree of folders and items, each item a schema drawing with its text id,
// the schema id a bubble carries. The store opens it at load and closes it
// at close (bubble/bubble_data.h).
//
// The action library "vlaction.lib" of older versions holds bubble
// contents: records of 4000 bytes, 16 fields of 250 bytes each, a code page
// 1250 text ended by its first NUL (or by the field's end):
//    0  action            1  mask (a comment in parentheses may follow)
//    2  bubble text (display form)
//    3..12  values of the ten standard data columns (kStandardColumns)
//   13, 14  folders of the schema path (empty ones skipped)
//   15  the schema element
// The file ends where a record cannot be read whole.
#pragma once

#include "platform/afx/collections.h"
#include "platform/afx/cstring.h"

class bubbleData;
namespace kvzDatabase {
class Database;
}

// The string ids naming the ten standard data columns of older bubbles and
// action libraries, in their order.
inline constexpr unsigned kStandardColumns[10] = {524, 512, 525, 526, 527, 528, 529, 530, 531, 532};

// Whether kvzDBase.dll can be used: it is loaded by name beside the host
// module (and stays loaded). Otherwise the message (string 473, error icon,
// the host's caption) over vlcore's main window, and false.
bool checkDatabaseLibrary();

// Opens the store's schema library (schemaFile), creating a missing file;
// nothing to do (true) for an empty path. False after the message (string
// 475) when it cannot be used; schemaDatabase is then null.
bool openSchemaLibrary(bubbleData& store);
// Closes and frees the store's schema library, if open.
void closeSchemaLibrary(bubbleData& store);

// The schema id of the element in the folder path: each folder by name
// inside the last one found (from the root); when a folder is missing the
// element is looked for anywhere in the library. False when it is not found.
bool findSchemaId(kvzDatabase::Database* schema, const CStringArray& folders, const char* element,
                  CString& id);

// Reads an action library file into the store's used-bubbles library; a file
// that cannot be opened changes nothing.
void libActionsImport(bubbleData& store, const char* path);
