// The part database of each profession (E, T, V, Z) as the tools see it:
// one cache entry per profession with its database (from the function
// table's GetDatabase, owned by vlcore) and its property names; the lookups
// of database items (parameters, layer, connection points).
//
// Everything here runs on the host's command thread. Failures come back as
// null, false or -1; nothing reports to the user.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "kvzdbase/kvz_database.h"
#include "piping/partdb/part_records.h"
#include "table/export2d.h"

// The property names a database without its own ("PROP") falls back to,
// by index.
inline constexpr int kDefaultPropertyCount = 10;
extern const char* const kDefaultPropertyNames[kDefaultPropertyCount];

// The cache entry of one profession; one static entry per letter, alive for
// the life of the module.
struct professionDbEntry {
  kvzDatabase::Database* database = nullptr;  // not owned
  // The property names by index, cached by getPropertyName; an empty text
  // is not cached yet. Created on first use.
  std::unique_ptr<std::deque<std::string>> propertyNames;

  // Asks the table's GetDatabase for the letter while the entry holds no
  // database (a null table or slot leaves it so, and a failed lookup is
  // tried again on the next call) and makes the name list when it is
  // missing. True when both are there.
  bool open(const Export2D* table, char letter);
  // Forgets the database and frees the name list.
  void close();
};

// The entry of a profession letter; a lower-case e, t, v or z is turned into
// upper case in the caller's variable. Null for any other letter.
professionDbEntry* findProfessionDb(char& letter);

// The name of property `index` of the profession, or null (unknown letter,
// the entry cannot be opened, or an index past the defaults that the
// database does not name). The database's "PROP" name wins; without one
// indexes 0 to 9 give their default name. The text belongs to the cache
// and stays valid while the entry is open.
const char* getPropertyName(const Export2D* table, char letter, int index);

// The index of a property name (without regard to case): the profession's
// names from index 0 on while getPropertyName answers, then the default
// names; -1 when nothing matches.
int getPropertyIndex(const Export2D* table, char letter, const char* name);

// Looks an item up by its text id (its first character the profession) and
// fills its parameters (flags 4, with the status of their part types), its
// connections of the variant, and, when asked for, the index of its length
// and angle parameters and its layer (at most 255 characters and the NUL;
// "0" when the database has none). Both lists are emptied and both indexes
// set to -1 first. False when the profession is unknown, its entry cannot
// be opened, the item is not there or its connection points cannot be read
// for the variant.
bool loadItemParameters(const Export2D* table, int variant, const char* itemId,
                        partParameterArray& parameters, partConnectionArray& connections,
                        int* lengthIndex, int* angleIndex, char* layer);

// The connection points of variant `variant` of an item by its numeric id:
// the (variant + 1)-th point set of its connection point text, as point
// records and connections (either may be null). The entry is opened through
// the table that findExport2D gives. False when a database call fails or
// the text holds fewer point sets.
bool loadItemPoints(pointRecordArray* records, partConnectionArray* connections, char letter,
                    unsigned itemId, int variant);
