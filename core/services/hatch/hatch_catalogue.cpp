#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "text/text_conversion.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "services/hatch/pattern_catalogue.h"

namespace {

constexpr int kCatalogueReserve = 10000;
constexpr std::size_t kReadBufferSize = 262144;

hatchCatalogueHost& host() {
  static hatchCatalogueHost installed;
  return installed;
}



std::u16string defaultFolder() {
  std::u16string root = host().allUsersDataRoot ? host().allUsersDataRoot() : std::u16string();
  while (!root.empty() && (root.back() == u'\\' || root.back() == u'/')) root.pop_back();
  return root + u"\\SLB";
}

std::u16string standardName(int type) {
  const char* name = host().standardFileName ? host().standardFileName(type) : nullptr;
  return name ? wideText(name) : std::u16string();
}

bool sameName(const std::u16string& name, const std::u16string& standard) {
  return !standard.empty() && vl::platform::sameFileName(name, standard);
}

// The whole file into `buffer` (grown to the file's size when larger);
// false on a failed or short read.
bool readWhole(HANDLE file, std::vector<char>& buffer, std::size_t& size) {
  DWORD high = 0;
  DWORD low = GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE || high != 0) return false;
  size = low;
  if (buffer.size() < size) buffer.resize(size);
  DWORD read = 0;
  return size == 0 || (ReadFile(file, buffer.data(), low, &read, nullptr) && read == low);
}

// The files of a folder matching a mask, as the folder lists them.
std::vector<std::u16string> folderFiles(const std::u16string& folder, const char16_t* mask) {
  std::vector<std::u16string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + u"\\" + mask).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

}  // namespace

void setHatchCatalogueHost(hatchCatalogueHost installed) { host() = std::move(installed); }

void GetHatchPatterns(const char* folder, patternRecord** records, int* count, int findOne,
                      const char* fileName, const char* patternName) {
  std::vector<char> buffer(kReadBufferSize);
  if (records) *records = nullptr;
  if (count) *count = 0;
  resetHatchPatterns(kCatalogueReserve);

  std::u16string dir = folder ? wideText(folder) : defaultFolder();
  const std::u16string metric = standardName(0);
  const std::u16string standard = standardName(1);
  std::vector<std::u16string> listed;
  listed = host().listFiles ? host().listFiles(dir, u"*.pat") : folderFiles(dir, u"*.pat");

  // The metric standard file first, the standard file last.
  std::vector<std::pair<std::u16string, int>> files;
  for (const auto& name : listed)
    if (sameName(name, metric)) files.emplace_back(name, kStandardPatternFile);
  for (const auto& name : listed)
    if (!sameName(name, metric) && !sameName(name, standard))
      files.emplace_back(name, kOtherPatternFile);
  for (const auto& name : listed)
    if (!sameName(name, metric) && sameName(name, standard))
      files.emplace_back(name, kStandardPatternFile);

  patternQuery query;
  query.findOne = (findOne & 0xFF) != 0;
  query.patternName = patternName;
  const std::u16string wantedFile = fileName ? wideText(fileName) : std::u16string();
  for (const auto& [name, kind] : files) {
    std::u16string path = dir + u"\\" + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    if (query.findOne && (!fileName || name != wantedFile)) {
      CloseHandle(file);
      continue;
    }
    std::size_t size = 0;
    bool read = readWhole(file, buffer, size);
    bool found = false;
    if (read) found = parsePatternFile(buffer.data(), size, narrowText(name).c_str(), kind, query);
    CloseHandle(file);
    if (found) break;
  }
  if (records) *records = hatchPatterns();
  if (count) *count = hatchPatternCount();
}
