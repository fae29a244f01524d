// The bubble store: the one in-memory store behind every bubble tool. It
// holds the parameter templates, the parameters and content of the bubble
// being placed or edited, the used-bubbles library, the texts library, the
// schema library's handle and the user's bubble settings, and knows where
// each of them lives on disk:
//   settings        <data root>\DAT\vl_bubble.ini       (profile, GetProfilePath 0)
//   templates       <type 26>\vl_bubble_template.ini    (BUBBLE_TEMPLATE)
//   used bubbles    <type 25>\vl_bubble_masks.dat       (BUBBLE_USED)
//   texts           <type 27>\vl_bubble_texts.dat       (BUBBLE_ITEMS)
//   schemas         <type 24>\vl_bubble_schema.dat      (BUBBLE_SCHEMA)
// A command, dialog or merge makes one on its stack, loads it, works on it
// and lets it go.
//
// The used-bubbles library keeps the contents of placed bubbles, their
// descriptions in stored form, the entries of one action and mask in number
// order. Its file (little-endian 32-bit words):
//   header   file size, string count, words before the string pool
//            (header included), record count
//   records  action, description, mask, schema id (string indexes), flags
//            (1 schema enabled, 2 data enabled, 4 schema scaled, 8 last
//            used), column count n, n pairs (name, value)
//   pool     the strings in index order, each ended by a NUL; every
//            distinct string once, indexes in order of first use.
//
// The texts library lists, per data column name, the values offered for it;
// under the resource name of the general list the general texts; under
// "<MASK>" + mask the default columns of that mask ("name\r\nvalue"). Its
// file: item count, then per item the name, the text count and the texts;
// counts 32-bit little-endian, texts as 32-bit lengths and bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "bubble/bubble_mask_data.h"
#include "bubble/bubble_template.h"
#include "bubble/owned_array.h"
#include "gcge/GcArray.h"
#include "platform/afx/cfile.h"
#include "platform/afx/collections.h"
#include "platform/afx/cstring.h"
#include "shared/rb/rb_container.h"

struct Export2D;
class bubbleDlg;
class bubbleDataPage;
class bubbleParamsPage;
class bubbleLibraryPage;
namespace kvzDatabase {
class Database;
}

using bubbleTemplateArray = ownedArray<bubbleTemplate>;
using bubbleMaskArray = ownedArray<bubbleMaskData>;

// Library types of the bubble files (GetLibraryPath, LockLibrary).
inline constexpr int kBubbleSchemaLibrary = 24;
inline constexpr int kBubbleUsedLibrary = 25;
inline constexpr int kBubbleTemplateLibrary = 26;
inline constexpr int kBubbleItemsLibrary = 27;

class bubbleData {
 public:
  // One entry of the texts library.
  struct item {
    CString name;
    CStringArray texts;
  };
  using itemArray = ownedArray<item>;

  // The defaults; with vlcore's function table the file paths, the drawing
  // units and scale and the two line type scales.
  bubbleData();
  // Closes the store when it is loaded, and the schema library when it is
  // still open.
  ~bubbleData();
  bubbleData(const bubbleData&) = delete;
  bubbleData& operator=(const bubbleData&) = delete;

  // Reads the libraries, each under the share lock of its library type
  // (unless useLocks is off): the template names, the used bubbles, the
  // texts, and opens the schema library (creating a missing file); unless
  // schema-only, also the drawing's text styles. A library whose lock is not
  // granted is used read only. With schema-only, only the schema library.
  // False when the template or texts file cannot be opened or the schema
  // library cannot be used (after its message); the locks it took are then
  // given back and the store stays unloaded.
  bool load(bool schemaOnly);
  // Once per successful load: closes the schema library, writes what may be
  // written (deleted and changed templates; the used-bubbles and the texts
  // files, each replaced only by a whole new file, a failure reported and
  // the old file kept) and releases the locks of the three files.
  void close();

  // Settings file. Unless editing: the kind's section (a kind outside 0..4
  // becomes 3) is remembered, and `current` and `content` are read from it
  // (the content without its data columns). Always: section "SETTINGS".
  void loadSettings();
  // Unless editing: `current` (angles relative to the user coordinate
  // system) and `content` into the sections of the last loadSettings.
  // Always: section "SETTINGS".
  void saveSettings();

  // Template list; names compare without case, the first match wins.
  bubbleTemplate* libTemplatesFind(const char* name) const;
  // Null when there is none or it is deleted; a template without changes is
  // read again from the template file first.
  bubbleTemplate* libTemplatesGet(const char* name);
  bubbleTemplate* libTemplatesDelete(const char* name);
  // A template already of that name is renamed (resource suffix) and kept
  // as a changed one; the copy is appended under the name.
  void libTemplatesAdd(const char* name, const bubbleTemplate& values);
  // The template of that name takes the values, or a copy is appended.
  void libTemplatesSet(const char* name, const bubbleTemplate& values);
  void libTemplatesGetNames(CStringArray& names) const;
  void libTemplatesLoadAll();
  void libTemplatesMerge(const bubbleData& other);

  // The size, name and schema of a marked opening into a content record.
  void applyHoleData(bubbleMaskData& out) const;

  // Used-bubbles library (descriptions in stored form).
  // Reads a library file: false (and an empty library) for a damaged one.
  static bool libMasksRead(CFile& file, bubbleMaskArray& masks, CStringArray& actions,
                           CStringArray& maskNames);
  // Writes the whole file at once; false when writing fails.
  static bool libMasksWrite(CFile& file, const bubbleMaskArray& masks);
  // The texts used for an action and mask in display form, in library
  // order; unless noProposal, the text of the bubble being edited, or else
  // the next proposed text, with the marker.
  void libMasksGetDescs(const char* action, const char* mask, CStringArray& list,
                        bool noProposal, bool onlyWithData) const;
  // Stores a content under the action, mask and description (any form, the
  // marker ignored): an entry of the same stored text takes it, else it is
  // inserted in number order. The description comes back in display form.
  void libMasksSetData(const char* action, const char* mask, CString& description,
                       const bubbleMaskData& values, bool markLastUsed);
  // True when the library holds the bubble (out is the entry); false when
  // out holds a proposal.
  bool libMasksGetData(const char* action, const char* mask, const char* description,
                       bubbleMaskData& out) const;
  void libMasksClearLast(const char* action, const char* mask);
  void libMasksRemoveAction(const char* action);
  void libMasksRemove(const bubbleMaskData& entry);
  void libMasksGetActions(CStringArray& list, bool onlyWithData) const;
  void libMasksGetMasks(CStringArray& list, bool onlyWithData, const char* action) const;
  void libMasksMerge(const bubbleMaskArray& other);
  // upperText, lowerText and twoRows from the content's text.
  void splitDesc(const bubbleMaskData& values);

  // Texts library.
  bool libTextsSave(CFile& file) const;
  // Appends the file's items; a damaged file keeps the items before the
  // damage and is reported.
  bool libTextsLoad(CFile& file);
  // Appends the default columns of the mask; false when it has none.
  bool libTextsGetMaskColumns(const char* mask, CStringArray& names,
                              CStringArray& values) const;
  void libTextsSetMaskColumns(const char* mask, const CStringArray& names,
                              const CStringArray& values);
  // The items that are not mask defaults, copied into / taken from a list.
  void libTextsFillList(itemArray& list) const;
  void libTextsSetFromList(const itemArray& list);
  void libTextsGet(const char* name, CStringArray& out) const;
  // Every item of that name gets the texts it lacks; a new item otherwise.
  void libTextsAdd(const char* name, const CStringArray& add);
  // The two older INI files: the item file and the annotation file.
  bool libTextsImportMasks(const char* file);
  bool libTextsImportLibrary(const char* file);
  void libTextsMerge(const bubbleData& other);

  // ---- members ----
  bubbleTemplateArray templates;
  const char* templateSection = nullptr;
  bubbleMaskArray masks;
  const char* maskSection = nullptr;
  CStringArray maskList;
  CStringArray actionList;
  itemArray texts;
  // Action a page leaves for the command stage: 0 none, 1 pick geometry for
  // the library item, 2 the bubble's geometry, 3 tab switch, 4 insert the
  // schema, 5 read data rows, 6..9 measure into a data row.
  int dialogAction = 0;
  int lastDialogAction = 0;
  int libraryItemId = -1;
  int startTab = 0;
  CString profileIni;
  bubbleLibraryPage* libraryPage = nullptr;
  bubbleDataPage* dataPage = nullptr;
  bubbleParamsPage* paramsPage = nullptr;
  bubbleDlg* dialog = nullptr;
  CString templateFile;
  bool templateReadOnly = true;
  int templateLock = -1;
  CString masksFile;
  bool masksReadOnly = true;
  int masksLock = -1;
  CString textsFile;
  bool textsReadOnly = true;
  int textsLock = -1;
  CString schemaFile;
  bool schemaMissing = true;
  bool useLocks = true;
  bool placeAgain = false;
  bool dialogAgain = false;
  // Template kind: 0 opening, 1 at a point, 2 on a line, 3 one leader,
  // 4 several leaders, 5 none chosen.
  int kind = 5;
  bool editing = false;
  bool holeSequence = false;
  bool loaded = false;
  CStringArray textStyles;
  CString upperText = "A";
  bool twoRows = true;
  CString lowerText = "B";
  kvzDatabase::Database* schemaDatabase = nullptr;
  bool managerUpdateDeleteData = true;
  GcArray<T_rb_container> ownGeometry;  // grows by 8
  double ownGeometryWidth = 0.0;
  double ownGeometryHeight = 0.0;
  // The schema the bubble is drawn with, and its size from the size row
  // (millimetres; 0 when not scaled).
  CString drawingSchemaId;
  int drawingSchemaWidth = 0;
  int drawingSchemaHeight = 0;
  CString holeSide;
  CString holeSize;
  CString holeName;
  CString holeSchemaId;
  double units = 0.0;
  double scale = 0.0;
  double ltScale = 0.0;
  double celtScale = 0.0;
  bool measureOk = false;
  int measuredRow = -1;
  double measuredValue = 0.0;
  int measurePrecision = 0;
  CStringArray measuredNames;
  CStringArray measuredValues;
  int listViewMode = 1;
  bool showPreview = true;
  bool showDesc = true;
  bool enableFilter = true;
  bool enableFilterColumns = true;
  bubbleTemplate current;
  bubbleMaskData content;
  bubbleMaskData keptContent;
  bool contentInitialised = false;
  bubbleMaskData proposalContent;
  bool proposalListed = false;

 private:
  // LockLibrary (type, release all) for the three files whose lock was
  // asked for, when locks are used.
  void releaseLocks(const Export2D* table);
};

// The byte form of the used-bubbles library, apart from the file.
namespace bubbleMasksFile {

// Reads the bytes of a whole file. False, the three lists empty, when it
// is damaged: a size field other than the size, a word area or record
// count too large, an incomplete string table, a record that does not fit
// the word area, a string index outside the table.
bool parse(const std::uint8_t* bytes, std::size_t size, bubbleMaskArray& masks,
           CStringArray& actions, CStringArray& maskNames);
// The whole file.
std::vector<std::uint8_t> build(const bubbleMaskArray& masks);
// The string hash of the writer: for each byte (hash XOR byte) rotated left
// by 8 bits.
std::uint32_t stringHash(const char* text, std::size_t length);

}  // namespace bubbleMasksFile
