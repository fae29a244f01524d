// Loading the store's four libraries under vlcore's share locks, and
// writing back at close what the store may write.
//
// A library file is replaced only by a whole new one: the new content is
// written to a file of its own in the same folder, which then takes the old
// file's place in one step. A write that fails leaves the old file as it
// was and is reported.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "bubble/bubble_data.h"
#include "bubble/drawing_name.h"
#include "bubble/schema_library.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "shared/controls/assert_failed.h"
#include "table/find_export2d.h"
#include "text/text_conversion.h"

namespace {

// LockLibrary flags: the exclusive lock with vlcore's message when it is
// refused; the release of every lock of the type.
constexpr int kLockExclusiveTelling = 9;
constexpr int kReleaseAll = 6;
constexpr int kLockGranted = 1;

constexpr DWORD kSectionNamesSize = 16 * 1024;

// The folder part of a path ("" when it has none).
CString folderOf(const CString& path) {
  int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  return cut < 0 ? CString() : path.Left(cut);
}

// Writes the file anew through a file of its own in the same folder; false
// (the old file kept) when any step fails.
bool replaceLibraryFile(const CString& path, const std::function<bool(CFile&)>& write) {
  CString folder = folderOf(path);
  char temporary[4096] = {};
  if (GetTempFileNameA(folder.IsEmpty() ? "." : folder.GetString(), "vlb", 0, temporary) == 0) return false;
  const std::u16string from = wideText(temporary);
  bool written = false;
  {
    CFile file;
    if (file.Open(temporary, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) {
      try {
        written = write(file);
        file.Close();
      } catch (CFileException* error) {
        error->Delete();
        written = false;
      }
    }
  }
  if (written && MoveFileExW(from.c_str(), wideText(path.GetString()).c_str(), MOVEFILE_REPLACE_EXISTING))
    return true;
  DeleteFileW(from.c_str());
  return false;
}

}  // namespace

bool bubbleData::load(bool schemaOnly) {
  const Export2D* table = findExport2D();
  markDrawingNameUnread();
  readDrawingName(table);

  // The lock of a library type: granted, the file may be written (0);
  // refused or not to be had, the file is read only (1). Without locks or
  // a table the file stays writable.
  auto lock = [&](int type, int& state, bool& readOnly) {
    if (!useLocks || !table) {
      state = 0;
      return;
    }
    int result = table->LockLibrary ? table->LockLibrary(type, kLockExclusiveTelling) : 0;
    state = result == kLockGranted ? 0 : 1;
    if (state) readOnly = true;
  };
  // A load that fails gives back the locks it took.
  auto fail = [&] {
    releaseLocks(table);
    return false;
  };

  // Templates: names only; their values are read when asked for.
  if (schemaOnly || templateFile.IsEmpty()) {
    templateReadOnly = true;
  } else {
    lock(kBubbleTemplateLibrary, templateLock, templateReadOnly);
    std::string names(kSectionNamesSize, '\0');
    DWORD length = GetPrivateProfileSectionNamesA(names.data(), kSectionNamesSize, templateFile);
    for (const char* name = names.c_str(); name < names.c_str() + length && *name; name += std::strlen(name) + 1) {
      auto entry = std::make_unique<bubbleTemplate>();
      entry->name = name;
      templates.Add(std::move(entry));
    }
    CFile file;
    if (!file.Open(templateFile, CFile::modeRead | CFile::shareDenyNone)) return fail();
  }

  // Used bubbles: a missing or unreadable file is an empty library.
  if (schemaOnly || masksFile.IsEmpty()) {
    masksReadOnly = true;
  } else {
    lock(kBubbleUsedLibrary, masksLock, masksReadOnly);
    CFile file;
    if (file.Open(masksFile, CFile::modeRead | CFile::shareDenyWrite)) {
      try {
        libMasksRead(file, masks, actionList, maskList);
      } catch (CFileException* error) {
        error->Delete();
      }
    }
  }

  // Texts.
  if (schemaOnly || textsFile.IsEmpty()) {
    textsReadOnly = true;
  } else {
    lock(kBubbleItemsLibrary, textsLock, textsReadOnly);
    CFile file;
    if (!file.Open(textsFile, CFile::modeRead | CFile::shareDenyWrite)) return fail();
    libTextsLoad(file);
  }

  schemaDatabase = nullptr;
  if (!schemaFile.IsEmpty() && !openSchemaLibrary(*this)) return fail();

  if (!schemaOnly) {
    int count = 0;
    char** styles = table && table->GetTextStyles ? table->GetTextStyles(&count) : nullptr;
    textStyles.RemoveAll();
    for (int i = 0; styles && i < count; ++i)
      if (styles[i]) textStyles.Add(styles[i]);
    if (textStyles.IsEmpty()) textStyles.Add("Standard");
  }
  loaded = true;
  return true;
}

void bubbleData::close() {
  if (!loaded) return;
  loaded = false;
  closeSchemaLibrary(*this);
  const Export2D* table = findExport2D();

  if (!templateReadOnly) {
    for (INT_PTR i = 0; i < templates.GetSize(); ++i) {
      const bubbleTemplate& entry = *templates[i];
      if (entry.deleted)
        WritePrivateProfileStringA(entry.name, nullptr, nullptr, templateFile);
      else if (entry.modified)
        entry.writeIni(templateFile, entry.name);
    }
  }
  if (!masksReadOnly &&
      !replaceLibraryFile(masksFile, [this](CFile& file) { return libMasksWrite(file, masks); }))
    VL_ASSERT_REPORT_NARROW("bubbleData::close");
  if (!textsReadOnly && !replaceLibraryFile(textsFile, [this](CFile& file) { return libTextsSave(file); }))
    VL_ASSERT_REPORT_NARROW("bubbleData::close");
  releaseLocks(table);
}

void bubbleData::releaseLocks(const Export2D* table) {
  if (!table || !table->LockLibrary || !useLocks) return;
  for (auto [type, state] : {std::pair{kBubbleUsedLibrary, masksLock}, std::pair{kBubbleTemplateLibrary, templateLock},
                             std::pair{kBubbleItemsLibrary, textsLock}})
    if (state != -1) table->LockLibrary(type, kReleaseAll);
}

bubbleData::~bubbleData() {
  if (loaded) close();
  closeSchemaLibrary(*this);
}
