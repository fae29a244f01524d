#include "bubble/schema_library.h"

#include <cstring>

#include "app/host_caption.h"
#include "app/sibling_module.h"
#include "bubble/bubble_data.h"
#include "bubble/bubble_masks.h"
#include "bubble/bubble_strings.h"
#include "kvzdbase/kvz_database.h"
#include "platform/afx/cfile.h"
#include "platform/ui.h"
#include "shared/controls/message_box_res.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"

using kvzDatabase::Database;

namespace {

constexpr unsigned kNoDatabaseLibrary = 473;
constexpr unsigned kNoSchemaLibrary = 475;

constexpr char kDatabaseModule[] = "kvzDBase.dll";

HWND mainWindow() { return export2d::getMainWindow(findExport2D()); }

}  // namespace

bool checkDatabaseLibrary() {
  if (loadSiblingModule(kDatabaseModule)) return true;
  messageBoxRes(mainWindow(), MAKEINTRESOURCEA(kNoDatabaseLibrary), MB_OK | MB_ICONERROR, hostCaption());
  return false;
}

bool openSchemaLibrary(bubbleData& store) {
  store.schemaDatabase = nullptr;
  if (store.schemaFile.IsEmpty()) return true;
  if (!checkDatabaseLibrary()) return false;
  Database* database = Database::openDatabase(store.schemaFile, false);
  // A missing library is made; an existing one is never replaced.
  if (!database) database = Database::createDatabase(store.schemaFile, false);
  if (!database || database->Open() != Database::eOk) {
    messageBoxRes(mainWindow(), MAKEINTRESOURCEA(kNoSchemaLibrary), MB_OK | MB_ICONERROR, hostCaption());
    Database::deleteDatabase(database);
    return false;
  }
  store.schemaDatabase = database;
  return true;
}

void closeSchemaLibrary(bubbleData& store) {
  if (!store.schemaDatabase) return;
  store.schemaDatabase->Close();
  Database::deleteDatabase(store.schemaDatabase);
  store.schemaDatabase = nullptr;
}

bool findSchemaId(Database* schema, const CStringArray& folders, const char* element, CString& id) {
  if (!schema || !element) return false;
  bool haveFolder = false;
  unsigned folder = 0;
  bool searchedAnywhere = false;
  Database::eCode found = Database::eNotFound;
  for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
    if (!haveFolder) folder = 0;
    haveFolder = true;
    if (schema->seekNamedParent(folders[i], folder) != Database::eOk ||
        schema->GetIndexIDI(folder) != Database::eOk) {
      // A folder of the path is missing: the element anywhere.
      haveFolder = false;
      found = schema->seekNamedChild(element);
      searchedAnywhere = true;
      break;
    }
  }
  if (!searchedAnywhere)
    found = haveFolder ? schema->seekNamedChild(element, folder) : schema->seekNamedChild(element);
  if (found != Database::eOk) return false;
  kvzDatabase::vlString text;
  if (schema->GetIndexID(text) != Database::eOk) return false;
  id = text.c_str();
  return true;
}

namespace {

constexpr UINT kRecordSize = 4000;
constexpr std::size_t kFieldSize = 250;

// Field i of a record: up to its first NUL or its end.
CString field(const char* record, int index) {
  const char* start = record + std::size_t(index) * kFieldSize;
  const void* nul = std::memchr(start, 0, kFieldSize);
  std::size_t length = nul ? std::size_t(static_cast<const char*>(nul) - start) : kFieldSize;
  return CString(std::string(start, length).c_str());
}

// The mask's part before its comment in capitals, the comment as it is:
// "d&n (door)" gives "D&N (door)".
CString capitalMask(const CString& mask) {
  int open = mask.Find('(');
  CString head = open < 0 ? mask : mask.Left(open);
  CString rest = open < 0 ? CString() : mask.Mid(open);
  head.MakeUpper();
  return head + rest;
}

}  // namespace

void libActionsImport(bubbleData& store, const char* path) {
  CFile file;
  if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return;
  CString columns[10];
  for (int i = 0; i < 10; ++i) columns[i] = bubbleStrings::load(kStandardColumns[i]);
  char record[kRecordSize];
  for (;;) {
    UINT read = 0;
    try {
      read = file.Read(record, kRecordSize);
    } catch (CFileException* error) {
      error->Delete();
      break;
    }
    if (read != kRecordSize) break;  // an incomplete last record is left out

    bubbleMaskData content;
    content.action = field(record, 0);
    for (int i = 0; i < 10; ++i) {
      content.names.Add(columns[i]);
      content.values.Add(field(record, 3 + i));
    }
    content.enableData = true;
    CString mask = capitalMask(field(record, 1));
    CString description = field(record, 2);
    CString number, side;
    CStringArray integers, characters;
    if (!maskParse(mask, description, number, side, true, false, integers, characters)) mask = maskNoMask();
    content.mask = mask;
    content.desc = description;

    CString element = field(record, 15);
    content.enableSchema = false;
    content.schemaId.Empty();
    if (!element.IsEmpty() && store.schemaDatabase) {
      CStringArray folders;
      for (int i = 13; i <= 14; ++i)
        if (!field(record, i).IsEmpty()) folders.Add(field(record, i));
      CString id;
      if (findSchemaId(store.schemaDatabase, folders, element, id)) {
        content.enableSchema = true;
        content.schemaId = id;
      }
    }
    store.libMasksSetData(content.action, mask, description, content, false);
  }
}
