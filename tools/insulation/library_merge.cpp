#include "insulation/library_merge.h"

#include <string>
#include <vector>

#include "bubble/library_merge.h"
#include "ceiling/library/library_merge.h"
#include "drafting/tiling/tiling_library.h"
#include "insulation/pattern_library.h"
#include "platform/afx/afx.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shared/controls/message_box_res.h"

namespace insulation {

namespace {

constexpr int kPathSize = 4096;
constexpr int kNotMine = 1;
constexpr char kLibraryFile[] = "VARLEK.ISL";

// LockLibrary flags and answers.
constexpr int kLockExclusiveTelling = 9;
constexpr int kReleaseShared = 2;
constexpr int kReleaseExclusive = 4;
constexpr int kLockGranted = 1;
constexpr int kLockSharedOnly = 2;

// Strings of the layer-file step: the suffix of a file moved aside, the
// failed copy and its caption.
constexpr UINT kMovedAsideSuffix = 463, kCopyFailed = 464, kCopyFailedCaption = 465;

bool endsInSeparator(const std::string& path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

void trimSeparators(std::string& path) {
  while (endsInSeparator(path))
    path.pop_back();
}

std::u16string wide(const std::string& cp1250) { return vl::text::widen(cp1250); }

// The library folder of the kind, without its trailing separators; false
// without a table, a slot or a configured folder.
bool libraryFolder(const Export2D* table, int kind, std::string& folder) {
  if (!table || !table->GetLibraryPath)
    return false;
  std::vector<char> buffer(kPathSize, '\0');
  if (!table->GetLibraryPath(kind, buffer.data(), kPathSize))
    return false;
  buffer.back() = '\0';
  folder = buffer.data();
  trimSeparators(folder);
  return true;
}

std::string trimmed(const std::string& line) {
  const char* blanks = " \t\r\n\v\f";
  std::size_t from = line.find_first_not_of(blanks);
  if (from == std::string::npos)
    return {};
  std::size_t to = line.find_last_not_of(blanks);
  return line.substr(from, to - from + 1);
}

bool readWhole(const std::string& path, std::string& text) {
  CFile file;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite))
    return false;
  try {
    char buffer[8192];
    text.clear();
    for (UINT got; (got = file.Read(buffer, sizeof buffer)) > 0;)
      text.append(buffer, got);
    file.Close();
  } catch (CFileException* error) {
    error->Delete();
    return false;
  }
  return true;
}

// The header's name and description: the name before the first comma
// without trailing blanks, its '*' and then its leading blanks; the
// description after the comma as it stands.
void splitHeader(const std::string& line, std::string& name, std::string& description) {
  std::size_t comma = line.find(',');
  name = comma == std::string::npos ? line : line.substr(0, comma);
  description = comma == std::string::npos ? std::string() : line.substr(comma + 1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
    name.pop_back();
  if (!name.empty() && name.front() == '*')
    name.erase(0, 1);
  std::size_t first = name.find_first_not_of(" \t");
  name.erase(0, first == std::string::npos ? name.size() : first);
}

bool samePattern(const pattern& known, const std::string& name, const std::string& description) {
  return CString(known.name.c_str()).CompareNoCase(name.c_str()) == 0 &&
         CString(known.description.c_str()).CompareNoCase(description.c_str()) == 0;
}

}  // namespace

int mergeLayerFolderFiles(HWND parent, const char* sourceArg, const char* targetArg, int kind,
                          const Export2D* table) {
  if (kind != kLayerFolderKind)
    return kNotMine;
  if (!sourceArg || !*sourceArg)
    return -1;
  std::string source = sourceArg;
  if (!endsInSeparator(source))
    source += '\\';
  std::string target = targetArg ? targetArg : "";
  if (target.empty()) {
    if (!libraryFolder(table, kLayerFolderKind, target))
      return -2;
    target += '\\';
  } else if (!endsInSeparator(target)) {
    target += '\\';
  }

  std::vector<std::string> files;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(wide(source + "*.LKM").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return -1;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      files.push_back(vl::text::narrow(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  if (files.empty())
    return -1;

  CString suffix;
  suffix.LoadString(kMovedAsideSuffix);
  for (const std::string& name : files) {
    const std::string to = target + name;
    CFile existing;
    if (existing.Open(to.c_str(), CFile::modeRead | CFile::shareDenyNone)) {
      existing.Close();
      std::size_t dot = name.rfind('.');
      std::string title = dot == std::string::npos ? name : name.substr(0, dot);
      MoveFileW(wide(to).c_str(), wide(target + title + suffix.GetString()).c_str());
    }
    if (!CopyFileW(wide(source + name).c_str(), wide(to).c_str(), FALSE)) {
      CString text;
      text.Format(resourceText(MAKEINTRESOURCEA(kCopyFailed)).GetString(), name.c_str());
      messageBoxRes(parent, text.GetString(), MB_OK | MB_ICONERROR,
                    MAKEINTRESOURCEA(kCopyFailedCaption));
    }
  }
  return 0;
}

int mergeInsulationPatterns(const char* sourceArg, const char* targetArg, const Export2D* table) {
  if (!sourceArg || !*sourceArg)
    return -1;
  std::string source = sourceArg;
  if (endsInSeparator(source))
    source += kLibraryFile;

  std::string target = targetArg ? targetArg : "";
  bool locked = false;
  if (target.empty()) {
    if (!libraryFolder(table, kInsulationLibraryKind, target) || !table->LockLibrary)
      return -2;
    int granted = table->LockLibrary(kInsulationLibraryKind, kLockExclusiveTelling);
    if (granted != kLockGranted) {
      if (granted == kLockSharedOnly)
        table->LockLibrary(kInsulationLibraryKind, kReleaseShared);
      return -2;
    }
    locked = true;
    target += '\\';
    target += kLibraryFile;
  } else if (endsInSeparator(target)) {
    target += kLibraryFile;
  }
  auto finish = [&](int result) {
    if (locked)
      table->LockLibrary(kInsulationLibraryKind, kReleaseExclusive);
    return result;
  };

  patternList known;
  if (!loadPatternLibrary(target.c_str(), known))
    return finish(-4);
  std::string text;
  if (!readWhole(source, text))
    return finish(-1);
  CFile out;
  if (!out.Open(target.c_str(), CFile::modeWrite | CFile::shareDenyWrite))
    return finish(-2);

  // The lines go out as a text-mode file writes them on the home system.
  std::string appended;
  bool writing = false;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos)
      end = text.size();
    std::string line = trimmed(text.substr(from, end - from));
    from = end + 1;
    if (line.empty() || line.front() == '#')
      continue;
    if (line.front() == '*') {
      std::string name, description;
      splitHeader(line, name, description);
      writing = true;
      for (const pattern& p : known)
        if (samePattern(p, name, description))
          writing = false;
      if (writing)
        appended += "\r\n\r\n";
    }
    if (writing)
      appended += line + "\r\n";
  }
  try {
    out.SeekToEnd();
    out.Write(appended.data(), UINT(appended.size()));
    out.Close();
  } catch (CFileException* error) {
    error->Delete();
    return finish(-2);
  }
  return finish(0);
}

int mergeLibraryFiles(HWND parent, const char* source, const char* target, int kind,
                      const Export2D* table) {
  using step = int (*)(HWND, const char*, const char*, int, const Export2D*);
  static const step steps[] = {
      [](HWND p, const char* s, const char* t, int k, const Export2D* table) {
        return mergeCeilingLibrary(p, s, t, k, table);
      },
      mergeLayerFolderFiles,
      [](HWND p, const char* s, const char* t, int k, const Export2D*) {
        return mergeBubbleLibraryFiles(p, s, t, unsigned(k));
      },
      [](HWND p, const char* s, const char* t, int k, const Export2D*) {
        return mergeTilingLibrary(p, s, t, k);
      },
  };
  for (step merge : steps) {
    int result = merge(parent, source, target, kind, table);
    if (result != kNotMine)
      return result;
  }
  if (kind == kInsulationLibraryKind)
    return mergeInsulationPatterns(source, target, table);
  return kNotMine;
}

}  // namespace insulation
