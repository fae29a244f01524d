#include "bubble/library_merge.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/sibling_module.h"
#include "bubble/bubble_data.h"
#include "bubble/library_import.h"
#include "bubble/schema_library.h"
#include "kvzdbase/kvz_database.h"
#include "platform/afx/cfile.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/threads.h"
#include "table/find_export2d.h"
#include "text/text_conversion.h"

namespace {

using kvzDatabase::Database;

constexpr int kPathBuffer = 4096;
constexpr DWORD kConverterWait = 5000;
constexpr const char16_t* kConverter = u"Dao2SQLite\\DBCONVERT.EXE";

const char* libraryFileName(unsigned type) {
  switch (type) {
    case kBubbleSchemaLibrary: return "vl_bubble_schema.dat";
    case kBubbleUsedLibrary: return "vl_bubble_masks.dat";
    case kBubbleTemplateLibrary: return "vl_bubble_template.ini";
    case kBubbleItemsLibrary: return "vl_bubble_texts.dat";
    default: return nullptr;
  }
}

bool endsWithSeparator(const CString& path) {
  int length = path.GetLength();
  return length > 0 && (path[length - 1] == '\\' || path[length - 1] == '/');
}

// The folder part of a path, without its separator ("" when it has none).
CString folderPart(const CString& path) {
  int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  return cut < 0 ? CString() : path.Left(cut);
}

bool canOpen(const CString& path) {
  CFile file;
  return file.Open(path, CFile::modeRead | CFile::shareDenyNone) != FALSE;
}

// The questions of the database copy: merge into folders and replace items
// of the same name (17, 18) and code 24, yes; ids, drawings and order of
// the target (19 to 23) stay; notices go on.
int mergeQuestion(kvzDatabase::TItemInfo& info) {
  if (info.code == 17 || info.code == 18 || info.code == 24) return 1;
  if (info.code >= 19 && info.code <= 23) return 0;
  return 1;
}

// Whether the file starts as an SQLite database; a file that cannot be
// read counts as one (it is used as it is).
bool isSqliteFile(const CString& path) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return true;
  char head[17] = {};
  UINT read = 0;
  try {
    read = file.Read(head, 16);
  } catch (CFileException* error) {
    error->Delete();
  }
  (void)read;
  return head[0] != 0 && CString(head).CompareNoCase("SQLite format 3") == 0;
}

// Runs the converter of the older database format on the source; the
// SQLite file it made, or empty when there is none.
CString convertOlderLibrary(const CString& source) {
  std::u16string folder = hostModuleFolder();
  if (folder.empty()) return {};
  std::u16string converter = folder + kConverter;
  if (GetFileAttributesW(converter.c_str()) == INVALID_FILE_ATTRIBUTES) return {};

  CString output = source;
  int dot = output.ReverseFind('.');
  if (dot > std::max(output.ReverseFind('\\'), output.ReverseFind('/'))) output = output.Left(dot);
  output += ".sqlite";
  const std::u16string wideOutput = wideText(output.GetString());
  DeleteFileW(wideOutput.c_str());

  // The paths go to the program as arguments of their own: no command line
  // is pasted from them.
  vl::platform::StartedProgram started;
  if (!vl::platform::startProgram({converter, wideText(source.GetString()), wideOutput}, started))
    return {};
  DWORD waited = WaitForSingleObject(started.process, kConverterWait);
  CloseHandle(started.process);
  if (waited != WAIT_OBJECT_0) return {};
  // The program's exit code says nothing; its output file does.
  if (GetFileAttributesW(wideOutput.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
  return output;
}

// The source store is read only and takes no locks.
void readOnlySource(bubbleData& store) {
  store.useLocks = false;
  store.templateReadOnly = store.masksReadOnly = store.textsReadOnly = true;
  store.templateFile.Empty();
  store.masksFile.Empty();
  store.textsFile.Empty();
  store.schemaFile.Empty();
}

int mergeSchemas(HWND parent, bubbleData& destination, CString source) {
  if (!isSqliteFile(source)) {
    source = convertOlderLibrary(source);
    if (source.IsEmpty()) return -1;
  }
  if (!destination.load(false)) return -1;
  Database* database = Database::openDatabase(source, false);
  if (!database || database->Open() != Database::eOk) {
    Database::deleteDatabase(database);
    return -1;
  }
  bubbleImportDlg dialog(parent ? CWnd::FromHandle(parent) : nullptr);
  INT_PTR answer = runImportDialog(dialog, database, destination.schemaDatabase, mergeQuestion, nullptr);
  database->Close();
  Database::deleteDatabase(database);
  return answer == IDOK ? 0 : -1;
}

}  // namespace

int mergeBubbleLibraryFiles(HWND parent, const char* sourcePath, const char* destinationPath, unsigned type) {
  const char* fileName = libraryFileName(type);
  if (!fileName) return 1;
  if (!sourcePath || !*sourcePath) return -1;

  CString destinationFile = destinationPath ? destinationPath : "";
  if (destinationFile.IsEmpty()) {
    const Export2D* table = findExport2D();
    std::vector<char> buffer(kPathBuffer, '\0');
    if (!table || !table->GetLibraryPath || !table->GetLibraryPath(int(type), buffer.data(), kPathBuffer))
      return -2;
    buffer[kPathBuffer - 1] = '\0';
    destinationFile = buffer.data();
    destinationFile.TrimRight("\\/");
    destinationFile += "\\";
  }
  if (endsWithSeparator(destinationFile)) destinationFile += fileName;

  const CString source = sourcePath;
  const bool sourceIsFolder = endsWithSeparator(source);
  const CString sourceFile = sourceIsFolder ? source + fileName : source;

  bubbleData destination;
  bubbleData from;
  readOnlySource(from);
  // The destination store holds only the file of the type; it writes that
  // file (the lock, when there is one, decides).
  destination.templateFile.Empty();
  destination.masksFile.Empty();
  destination.textsFile.Empty();
  destination.schemaFile.Empty();
  if (!findExport2D()) destination.useLocks = false;

  switch (type) {
    case kBubbleSchemaLibrary:
      destination.schemaFile = destinationFile;
      return mergeSchemas(parent, destination, sourceFile);

    case kBubbleUsedLibrary: {
      destination.masksFile = destinationFile;
      destination.masksReadOnly = false;
      if (!destination.load(false)) return -1;
      const CString actions = source + "vlaction.lib";
      if (sourceIsFolder && canOpen(actions)) {
        // The older records name their schemas by folders and element: the
        // ids are those of the destination's schema library.
        CString folder = folderPart(destinationFile);
        if (!folder.IsEmpty()) {
          from.schemaFile = folder + "\\vl_bubble_schema.dat";
          from.load(true);
        }
        libActionsImport(from, actions);
      } else {
        from.masksFile = sourceFile;
        if (!from.load(false)) return -1;
      }
      destination.libMasksMerge(from.masks);
      from.close();
      destination.close();
      return 0;
    }

    case kBubbleTemplateLibrary:
      destination.templateFile = destinationFile;
      destination.templateReadOnly = false;
      if (!destination.load(false)) return -1;
      from.templateFile = sourceFile;
      if (!from.load(false)) return -1;
      from.libTemplatesLoadAll();
      destination.libTemplatesLoadAll();
      destination.libTemplatesMerge(from);
      from.close();
      destination.close();
      return 0;

    default: {  // texts
      destination.textsFile = destinationFile;
      destination.textsReadOnly = false;
      if (!destination.load(false)) return -1;
      bool older = false;
      if (sourceIsFolder) {
        const CString annotations = source + "bub_annotation.lib";
        const CString items = source + "bub_item.lib";
        if (canOpen(annotations)) {
          from.libTextsImportLibrary(annotations);
          older = true;
        }
        if (canOpen(items)) {
          from.libTextsImportMasks(items);
          older = true;
        }
      }
      if (!older) {
        from.textsFile = sourceFile;
        if (!from.load(false)) return -1;
      }
      destination.libTextsMerge(from);
      from.close();
      destination.close();
      return 0;
    }
  }
}
