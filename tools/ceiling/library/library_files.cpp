#include "ceiling/library/library_files.h"

#include <memory>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/panel_items.h"
#include "platform/afx/afx.h"
#include "platform/files.h"
#include "table/export2d.h"

namespace {

constexpr ceilingLibraryKind kLibraries[] = {
    {kCeilingPrefaLibrary, "CEILING_PREFA", "ceiling_prefa.dat", prefaRootBeam::className,
     prefaTypeBeam::className, prefaBeam::className},
    {kCeilingSteelLibrary, "CEILING_STEEL", "ceiling_steel.dat", steelRootBeam::className,
     steelTypeBeam::className, steelBeam::className},
    {kCeilingFillingLibrary, "CEILING_FILLING", "ceiling_filling.dat", fillingRootItem::className,
     fillingTypeItem::className, fillingItem::className},
    {kCeilingPanelsLibrary, "CEILING_PANELS", "ceiling_panels.dat", panelsRootItem::className,
     panelsTypeItem::className, panelsItem::className},
    {kCeilingActionPanelsLibrary, "CEILING_ACTION_PANELS", "ceiling_panels_actions.dat",
     panelsAcRootItem::className, panelsTypeItem::className, panelsItem::className},
};

// The size of the folder buffer handed to the function table.
constexpr int kFolderBufferSize = 4096;

void setError(DWORD* out, DWORD error) {
  if (out)
    *out = error;
}

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

std::u16string wide(const std::string& path) {
  CStringW text(path.c_str());
  return std::u16string(text.GetString());
}

bool exists(const std::u16string& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Writes the bytes into a new file (replacing a file of that name); false
// with the system's error, and the file removed, when anything fails.
bool writeNewFile(const std::string& path, const std::vector<std::uint8_t>& bytes, DWORD* error) {
  CFile file;
  CFileException openError;
  if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive |
                                   CFile::typeBinary,
                 &openError)) {
    setError(error, DWORD(openError.m_lOsError));
    return false;
  }
  try {
    constexpr std::size_t kChunk = std::size_t(1) << 30;
    for (std::size_t done = 0; done < bytes.size();) {
      std::size_t part = std::min(kChunk, bytes.size() - done);
      file.Write(bytes.data() + done, static_cast<UINT>(part));
      done += part;
    }
    file.Flush();
    file.Close();
  } catch (CFileException* e) {
    setError(error, DWORD(e->m_lOsError));
    e->Delete();
    file.Abort();
    DeleteFileW(wide(path).c_str());
    return false;
  }
  return true;
}

}  // namespace

const ceilingLibraryKind* ceilingLibrary(int kind) {
  for (const ceilingLibraryKind& library : kLibraries)
    if (library.kind == kind)
      return &library;
  return nullptr;
}

bool registerCeilingLibraryClasses(int kind) {
  switch (kind) {
    case kCeilingPrefaLibrary:
      prefaRootBeam::registerClass();
      prefaTypeBeam::registerClass();
      prefaBeam::registerClass();
      return true;
    case kCeilingSteelLibrary:
      steelRootBeam::registerClass();
      steelTypeBeam::registerClass();
      steelBeam::registerClass();
      return true;
    case kCeilingFillingLibrary:
      fillingRootItem::registerClass();
      fillingTypeItem::registerClass();
      fillingItem::registerClass();
      return true;
    case kCeilingPanelsLibrary:
      panelsRootItem::registerClass();
      panelsTypeItem::registerClass();
      panelsItem::registerClass();
      return true;
    case kCeilingActionPanelsLibrary:
      panelsAcRootItem::registerClass();
      panelsTypeItem::registerClass();
      panelsItem::registerClass();
      return true;
    default:
      return false;
  }
}

void registerAllCeilingLibraryClasses() {
  panelsRootItem::registerClass();
  panelsAcRootItem::registerClass();
  panelsTypeItem::registerClass();
  panelsItem::registerClass();
  fillingRootItem::registerClass();
  fillingTypeItem::registerClass();
  fillingItem::registerClass();
  prefaRootBeam::registerClass();
  prefaTypeBeam::registerClass();
  prefaBeam::registerClass();
  steelRootBeam::registerClass();
  steelTypeBeam::registerClass();
  steelBeam::registerClass();
}

dbItemBase* newCeilingLibraryRoot(int kind) {
  dbItem* root = nullptr;
  switch (kind) {
    case kCeilingPrefaLibrary: root = prefaRootBeam::create(); break;
    case kCeilingSteelLibrary: root = steelRootBeam::create(); break;
    case kCeilingFillingLibrary: root = fillingRootItem::create(); break;
    case kCeilingPanelsLibrary: root = panelsRootItem::create(); break;
    case kCeilingActionPanelsLibrary: root = panelsAcRootItem::create(); break;
    default: break;
  }
  return static_cast<dbItemBase*>(root);
}

std::string ceilingLibraryPath(const std::string& folder, int kind) {
  const ceilingLibraryKind* library = ceilingLibrary(kind);
  if (!library)
    return {};
  std::string path = folder;
  while (!path.empty() && isSeparator(path.back()))
    path.pop_back();
  return path + "\\" + library->fileName;
}

bool ceilingLibraryFolder(const Export2D* table, int kind, std::string& folder) {
  if (!table || !table->GetLibraryPath)
    return false;
  auto buffer = std::make_unique<char[]>(kFolderBufferSize);
  buffer[0] = '\0';
  if (!table->GetLibraryPath(kind, buffer.get(), kFolderBufferSize))
    return false;
  buffer[kFolderBufferSize - 1] = '\0';
  folder = buffer.get();
  return true;
}

libraryFileStatus readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                                DWORD* systemError) {
  setError(systemError, 0);
  bytes.clear();
  CFile file;
  CFileException openError;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary,
                 &openError)) {
    setError(systemError, DWORD(openError.m_lOsError));
    bool missing = openError.m_cause == CFileException::fileNotFound ||
                   openError.m_cause == CFileException::badPath;
    return missing ? libraryFileStatus::missing : libraryFileStatus::openFailed;
  }
  try {
    std::uint8_t chunk[65536];
    for (;;) {
      UINT got = file.Read(chunk, sizeof chunk);
      if (got == 0)
        break;
      if (bytes.size() + got > dbItemBase::maxFileSize)
        return libraryFileStatus::readFailed;
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
  } catch (CFileException* e) {
    setError(systemError, DWORD(e->m_lOsError));
    e->Delete();
    return libraryFileStatus::readFailed;
  }
  return libraryFileStatus::ok;
}

libraryFileStatus replaceWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                   DWORD* systemError) {
  setError(systemError, 0);
  const std::string temporary = path + ".~new";
  const std::u16string target = wide(path);
  const std::u16string written = wide(temporary);
  const std::u16string kept = wide(path + ".~old");
  if (!writeNewFile(temporary, bytes, systemError))
    return libraryFileStatus::writeFailed;
  // The old file steps aside before the new one takes its name, and comes
  // back when that fails; at every moment one complete file is there.
  bool hadFile = exists(target);
  if (hadFile) {
    DeleteFileW(kept.c_str());
    if (!MoveFileW(target.c_str(), kept.c_str())) {
      setError(systemError, GetLastError());
      DeleteFileW(written.c_str());
      return libraryFileStatus::writeFailed;
    }
  }
  if (!MoveFileW(written.c_str(), target.c_str())) {
    setError(systemError, GetLastError());
    if (hadFile)
      MoveFileW(kept.c_str(), target.c_str());
    DeleteFileW(written.c_str());
    return libraryFileStatus::writeFailed;
  }
  if (hadFile)
    DeleteFileW(kept.c_str());
  return libraryFileStatus::ok;
}

libraryFileStatus readCeilingLibraryFile(dbItemBase& root, const std::string& path,
                                         DWORD* systemError) {
  std::vector<std::uint8_t> bytes;
  libraryFileStatus status = readWholeFile(path, bytes, systemError);
  if (status != libraryFileStatus::ok)
    return status;
  return root.loadTree(bytes.data(), bytes.size()) ? libraryFileStatus::ok
                                                    : libraryFileStatus::readFailed;
}

libraryFileStatus writeCeilingLibraryFile(dbItemBase& root, const std::string& path,
                                          DWORD* systemError) {
  setError(systemError, 0);
  std::vector<std::uint8_t> bytes;
  if (!root.saveTree(bytes))
    return libraryFileStatus::writeFailed;
  return replaceWholeFile(path, bytes, systemError);
}
