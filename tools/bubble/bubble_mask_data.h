// The content of one bubble: action, mask, text (its description), schema
// and data columns. The column lists are parallel: value i belongs to
// column name i.
#pragma once

#include "platform/afx/collections.h"
#include "platform/afx/cstring.h"

class bubbleMaskData {
 public:
  // The action defaults to the module-wide drawing name (drawing_name.h).
  bubbleMaskData();

  // Reads the MASK_ keys of the section (values up to 4096 bytes); a missing
  // text keeps its value, a missing flag reads false. The columns are read
  // from MASK_NAME_0 / MASK_VALUE_0 on up to the first empty name.
  bool readIni(const char* file, const char* section);
  // Writes the MASK_ keys into the section and MASK_ACTION also into the
  // five kind sections, so that every kind starts with the last action.
  // A missing value of a column is written as "". The name key after the
  // last column is deleted. False when a key could not be written.
  bool writeIni(const char* file, const char* section) const;

  // The value of the first column of that name (any case) that has a value.
  bool getValue(const char* name, CString& value) const;
  // Sets the first column of that name (any case), or appends the column.
  void setValue(const char* name, const char* value);
  // False unless the schema is enabled. The schema id, and when the schema
  // is scaled and data are enabled, width and height from the opening size
  // column ("800 x 2100"; both 0 unless a number, "x" or "X" and a second
  // number follow one another, spaces allowed around the "x").
  bool getSchemaInsert(CString& schemaId, double& width, double& height) const;

  // Lengthens the values to as many as there are names.
  void padValues();

  CString action;                // MASK_ACTION
  CString mask = "&N";           // MASK_MASK
  CString desc;                  // MASK_DESC, the text
  bool enableSchema = false;     // MASK_ENABLE_SCHEMA
  bool schemaScale = false;      // MASK_SCHEMA_SCALE
  bool lastUsed = false;         // not in INI sections
  CString schemaId;              // MASK_SCHEMA_ID
  bool enableData = false;       // MASK_ENABLE_DATA
  CStringArray names;            // MASK_NAME_%u
  CStringArray values;           // MASK_VALUE_%u
};

// The kind sections of the settings file, by template kind 0..4.
extern const char* const kBubbleKindSections[5];

// Column texts in INI values: carriage return, line feed, tab and the
// backslash itself written as "\r", "\n", "\t" and "\\", and turned back.
CString escapeColumnText(const char* text);
CString unescapeColumnText(const char* text);
