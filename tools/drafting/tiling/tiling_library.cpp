#include "drafting/tiling/tiling_library.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "platform/afx/cfile.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "shared/controls/assert_failed.h"
#include "shared/controls/message_box_res.h"
#include "shared/picture/picture_loader.h"
#include "table/find_export2d.h"
#include "text/text_conversion.h"

namespace {

// LockLibrary flags.
constexpr int kLockShared = 8;
constexpr int kLockExclusiveTelling = 9;  // with vlcore's message and its shared fallback
constexpr int kReleaseShared = 2;
constexpr int kReleaseExclusive = 4;
constexpr int kLockGranted = 1;
constexpr int kLockSharedOnly = 2;

constexpr int kRecordMinLength = 128;
constexpr int kNameColumns = 49;
constexpr const char* kPictures = "PICTURES";

// Message texts of the resource module.
constexpr UINT kCopyPictureQuestion = 418;
constexpr UINT kCopyPictureFailed = 419;
constexpr UINT kPictureNotLoadable = 420;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The decimal number from a column: leading blanks skipped, ending at the
// first non-digit; taken modulo 2^32 as the "%u" that wrote it.
std::int32_t numberAt(const std::string& line, std::size_t column) {
  std::size_t at = column;
  while (at < line.size() && isBlank(line[at])) ++at;
  std::uint32_t value = 0;
  for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) value = value * 10u + std::uint32_t(line[at] - '0');
  return std::int32_t(value);
}

std::string nameAt(const std::string& line) {
  std::string name = line.size() > 22 ? line.substr(22, kNameColumns) : std::string();
  // A damaged line may hold a zero byte in the name: the name ends there.
  name.resize(std::strlen(name.c_str()));
  while (!name.empty() && isBlank(name.back())) name.pop_back();
  return name;
}

std::string trimmed(const std::string& line) {
  std::size_t from = 0, to = line.size();
  while (from < to && isBlank(line[from])) ++from;
  while (to > from && isBlank(line[to - 1])) --to;
  return line.substr(from, to - from);
}

// The whole content of a file; false when it cannot be opened or read.
bool readWhole(const std::string& path, std::string& text) {
  CFile file;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite)) return false;
  try {
    char buffer[8192];
    text.clear();
    for (UINT got; (got = file.Read(buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    file.Close();
  } catch (CFileException* error) {
    error->Delete();
    return false;
  }
  return true;
}

std::string folderPart(const std::string& path) {
  std::size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// Writes the file anew through a file of its own in the same folder, which
// then takes the old file's place; false (the old file kept) when any step
// fails.
bool replaceWhole(const std::string& path, const std::function<void(CFile&)>& write) {
  std::string folder = folderPart(path);
  char temporary[4096] = {};
  if (GetTempFileNameA(folder.empty() ? "." : folder.c_str(), "vlo", 0, temporary) == 0) return false;
  const std::u16string from = wideText(temporary);
  bool written = false;
  {
    CFile file;
    if (file.Open(temporary, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite)) {
      try {
        write(file);
        file.Close();
        written = true;
      } catch (CFileException* error) {
        error->Delete();
      }
    }
  }
  if (written && MoveFileExW(from.c_str(), wideText(path).c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileW(from.c_str());
  return false;
}

std::string decimal(int value) {
  char key[16];
  std::snprintf(key, sizeof key, "%i", value);
  return key;
}

bool startsWithFolded(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    unsigned char a = (unsigned char)text[i], b = (unsigned char)prefix[i];
    if (a < 128) a = (unsigned char)std::tolower(a);
    if (b < 128) b = (unsigned char)std::tolower(b);
    if (a != b) return false;
  }
  return true;
}

}  // namespace

void tilingItem::setName(const char* text) {
  std::memset(name, 0, sizeof name);
  if (text) std::strncpy(name, text, kNameColumns);
}

std::string tilingRecordLine(const tilingItem& item) {
  char line[kTilingLineMax + 64];
  std::snprintf(line, sizeof line, "%-11u%-11u%-50s%-11u%-11u%-11u%-11u%-11u%u\r\n", unsigned(item.id),
                unsigned(item.typeId), item.name, unsigned(item.isType), unsigned(item.reserved),
                unsigned(item.param1), unsigned(item.param2), unsigned(item.param3), unsigned(item.level));
  return line;
}

bool readTilingRecord(const std::string& raw, tilingItem& item) {
  std::string line = trimmed(raw);
  if (line.size() < std::size_t(kRecordMinLength) || line[0] == '/') return false;
  item = tilingItem();
  item.id = numberAt(line, 0);
  item.typeId = numberAt(line, 11);
  item.setName(nameAt(line).c_str());
  item.isType = numberAt(line, 72);
  item.reserved = numberAt(line, 83);
  item.param1 = numberAt(line, 94);
  item.param2 = numberAt(line, 105);
  item.param3 = numberAt(line, 116);
  item.level = numberAt(line, 127);
  return true;
}

std::vector<std::string> splitTilingLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::size_t length = end - at;
    if (length > 0 && text[at + length - 1] == '\r') --length;
    lines.push_back(text.substr(at, std::min<std::size_t>(length, kTilingLineMax)));
    at = end + 1;
  }
  return lines;
}

// ---------------------------------------------------------------------------
// The library object.

tilingDb::tilingDb(bool readOnlyRequested) {
  const Export2D* table = findExport2D();
  if (!table || !table->GetLibraryPath) return;
  std::string answer(4096, '\0');
  if (!table->GetLibraryPath(kTilingLibraryKind, answer.data(), int(answer.size()))) return;
  answer.resize(std::strlen(answer.c_str()));
  std::size_t cut = answer.find_last_of("\\/");
  if (answer.empty() || cut == std::string::npos) return;
  folder_ = answer.substr(0, cut) + "\\";
  textPath_ = folder_ + "VLOBKLADY.TXT";
  indexPath_ = folder_ + "VLOBKLADY.INI";
  pictureFolder_ = folder_ + "IMAGE";

  if (!table->LockLibrary) return;
  int granted = table->LockLibrary(kTilingLibraryKind, readOnlyRequested ? kLockShared : kLockExclusiveTelling);
  if (granted == kLockGranted)
    readOnly_ = readOnlyRequested;
  else if (granted == kLockSharedOnly)
    readOnly_ = true;
  else
    return;
  locked_ = true;
  unusable_ = false;
  if (!load()) unusable_ = true;
}

tilingDb::~tilingDb() {
  if (!unusable_ && !readOnly_ && !save()) VL_ASSERT_REPORT_NARROW("tilingDb::~tilingDb");
  items_.clear();
  // The lock goes back with the object.
  const Export2D* table = findExport2D();
  if (locked_ && table && table->LockLibrary)
    table->LockLibrary(kTilingLibraryKind, readOnly_ ? kReleaseShared : kReleaseExclusive);
}

bool tilingDb::load() {
  items_.clear();
  maxId_ = maxTypeId_ = 0;
  std::string text;
  if (textPath_.empty() || !readWhole(textPath_, text)) return false;
  for (const std::string& line : splitTilingLines(text)) {
    auto item = std::make_unique<tilingItem>();
    if (!readTilingRecord(line, *item)) continue;
    maxId_ = std::max(maxId_, item->id);
    maxTypeId_ = std::max(maxTypeId_, item->typeId);
    items_.push_back(std::move(item));
  }
  return true;
}

bool tilingDb::save() {
  if (unusable_) return false;
  return replaceWhole(textPath_, [this](CFile& file) {
    for (const auto& item : items_) {
      std::string line = tilingRecordLine(*item);
      file.Write(line.data(), UINT(line.size()));
    }
  });
}

std::unique_ptr<tilingItem> tilingDb::newItem(bool isType) {
  auto item = std::make_unique<tilingItem>();
  // Numbers wrap as the unsigned columns that hold them.
  maxId_ = std::int32_t(std::uint32_t(maxId_) + 1u);
  item->id = maxId_;
  if (isType) maxTypeId_ = std::int32_t(std::uint32_t(maxTypeId_) + 1u);
  item->typeId = isType ? maxTypeId_ : 0;
  item->isType = isType ? 1 : 0;
  item->level = 1;
  return item;
}

int tilingDb::positionOf(const tilingItem* item) const {
  for (std::size_t i = 0; item && i < items_.size(); ++i)
    if (items_[i].get() == item) return int(i);
  return -1;
}

bool tilingDb::insertUnder(std::unique_ptr<tilingItem> item, const tilingItem* parent) {
  if (unusable_ || !item) return false;
  if (!parent) {
    item->level = 1;
    items_.push_back(std::move(item));
    return true;
  }
  int at = positionOf(parent);
  if (at < 0) return false;
  item->level = std::int32_t(std::uint32_t(parent->level) + 1u);
  items_.insert(items_.begin() + at + 1, std::move(item));
  return true;
}

void tilingDb::removePicture(int typeId) {
  WritePrivateProfileStringA(kPictures, decimal(typeId).c_str(), nullptr, indexPath_.c_str());
}

bool tilingDb::removeItem(int id) {
  if (unusable_) return false;
  auto found = std::find_if(items_.begin(), items_.end(), [id](const auto& item) { return item->id == id; });
  if (found == items_.end()) return false;
  const std::int32_t level = (*found)->level;
  removePicture((*found)->typeId);
  found = items_.erase(found);
  while (found != items_.end() && (*found)->level > level) {
    removePicture((*found)->typeId);
    found = items_.erase(found);
  }
  return true;
}

tilingItem* tilingDb::findById(int id) const {
  if (unusable_) return nullptr;
  for (const auto& item : items_)
    if (item->id == id) return item.get();
  return nullptr;
}

tilingItem* tilingDb::findByTypeId(int typeId) const {
  if (unusable_) return nullptr;
  for (const auto& item : items_)
    if (item->typeId == typeId) return item.get();
  return nullptr;
}

tilingItem* tilingDb::at(int position) const {
  if (unusable_ || position < 0 || position >= int(items_.size())) return nullptr;
  return items_[std::size_t(position)].get();
}

std::string tilingDb::picturePath(int typeId) const {
  if (unusable_) return {};
  char value[1024] = {};
  GetPrivateProfileStringA(kPictures, decimal(typeId).c_str(), "", value, sizeof value, indexPath_.c_str());
  return value[0] ? pictureFolder_ + value : std::string();
}

bool tilingDb::set_image_path(HWND owner, int typeId, const char* path) {
  if (unusable_) return false;
  if (!path) {
    removePicture(typeId);
    return true;
  }
  RECT box = {0, 0, 100, 100};
  HBITMAP picture = loadImageFile(path, &box);
  if (!picture) {
    messageBoxRes(owner, kPictureNotLoadable, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  DeleteObject(picture);

  std::string folder = pictureFolder_, file = path;
  std::replace(folder.begin(), folder.end(), '/', '\\');
  std::replace(file.begin(), file.end(), '/', '\\');
  const std::string key = decimal(typeId);
  if (startsWithFolded(file, folder)) {
    WritePrivateProfileStringA(kPictures, key.c_str(), file.substr(folder.size()).c_str(), indexPath_.c_str());
    return true;
  }
  if (messageBoxRes(owner, kCopyPictureQuestion, MB_YESNO | MB_ICONINFORMATION) != IDYES) return false;
  std::size_t cut = file.rfind('\\');
  if (cut == std::string::npos) {
    assertFailed("tilingLibDlg", 487, __TIMESTAMP__, __TIME__, __DATE__, "tilingDb::set_image_path", 1600);
    return false;
  }
  const std::string part = file.substr(cut);
  CreateDirectoryW(wideText(pictureFolder_).c_str(), nullptr);
  if (!CopyFileW(wideText(path).c_str(), wideText(pictureFolder_ + part).c_str(), TRUE)) {
    messageBoxRes(owner, kCopyPictureFailed, MB_OK | MB_ICONERROR);
    return false;
  }
  WritePrivateProfileStringA(kPictures, key.c_str(), part.c_str(), indexPath_.c_str());
  return true;
}

// ---------------------------------------------------------------------------
// The merge.

namespace {

std::vector<facingData> mergeRecords(const std::string& text) {
  std::vector<facingData> records;
  for (const std::string& raw : splitTilingLines(text)) {
    std::string line = trimmed(raw);
    // Comments and lines too short to hold a record carry none.
    if (line.size() < std::size_t(kRecordMinLength) || line[0] == '/') continue;
    facingData record;
    record.name = nameAt(line);
    record.typeId = numberAt(line, 11);
    record.isType = numberAt(line, 72);
    record.param1 = numberAt(line, 94);
    record.param2 = numberAt(line, 105);
    record.param3 = numberAt(line, 116);
    record.level = numberAt(line, 127);
    records.push_back(std::move(record));
  }
  return records;
}

bool endsInSeparator(const std::string& path) { return !path.empty() && (path.back() == '/' || path.back() == '\\'); }

}  // namespace

int mergeTilingLibrary(HWND, const char* sourceArg, const char* destinationArg, int libraryKind) {
  if (libraryKind != kTilingLibraryKind) return 1;
  std::string source = sourceArg ? sourceArg : "";
  std::string destination = destinationArg ? destinationArg : "";
  if (source.empty()) return -1;
  if (endsInSeparator(source)) source += "VLOBKLADY.TXT";
  if (endsInSeparator(destination)) destination += "VLOBKLADY.TXT";

  const Export2D* table = nullptr;
  bool locked = false;
  if (destination.empty()) {
    table = findExport2D();
    if (!table || !table->GetLibraryPath || !table->LockLibrary) return -2;
    std::string folder(4096, '\0');
    if (!table->GetLibraryPath(kTilingLibraryKind, folder.data(), int(folder.size()))) return -2;
    folder.resize(std::strlen(folder.c_str()));
    while (endsInSeparator(folder)) folder.pop_back();
    if (folder.empty()) return -2;
    int granted = table->LockLibrary(kTilingLibraryKind, kLockExclusiveTelling);
    if (granted == kLockSharedOnly) table->LockLibrary(kTilingLibraryKind, kReleaseShared);
    if (granted != kLockGranted) return -2;
    locked = true;
    destination = folder + "\\VLOBKLADY.TXT";
  }
  auto finish = [&](int result) {
    if (locked) table->LockLibrary(kTilingLibraryKind, kReleaseExclusive);
    return result;
  };

  std::string sourceText, destinationText;
  if (!readWhole(source, sourceText)) return finish(-1);
  if (!readWhole(destination, destinationText)) return finish(-2);
  const std::vector<facingData> from = mergeRecords(sourceText);
  std::vector<facingData> into = mergeRecords(destinationText);

  std::int64_t next = 0;
  for (const facingData& d : into) next = std::max<std::int64_t>(next, d.typeId);
  ++next;

  // The most recent record at each depth, for the source and for the
  // destination scan.
  std::map<std::int32_t, std::size_t> sourcePath;
  for (std::size_t s = 0; s < from.size(); ++s) {
    facingData record = from[s];
    sourcePath[record.level] = s;

    bool exists = false;
    std::map<std::int32_t, std::size_t> destinationPath;
    for (std::size_t d = 0; d < into.size() && !exists; ++d) {
      destinationPath[into[d].level] = d;
      if (into[d].level != record.level || into[d].name != record.name) continue;
      exists = true;
      auto above = [&](const std::map<std::int32_t, std::size_t>& path, auto each) {
        for (auto it = path.begin(); it != path.end() && it->first < record.level; ++it) each(it->first);
      };
      auto same = [&](std::int32_t depth) {
        auto a = sourcePath.find(depth);
        auto b = destinationPath.find(depth);
        if (a == sourcePath.end() || b == destinationPath.end() || from[a->second].name != into[b->second].name)
          exists = false;
      };
      above(sourcePath, same);
      above(destinationPath, same);
    }
    if (exists) continue;

    if (record.isType) {
      if (record.typeId >= next)
        next = std::int64_t(record.typeId) + 1;
      else
        record.typeId = std::int32_t(std::uint32_t(next++));
    }
    if (record.level <= 1) {
      into.push_back(record);
      continue;
    }
    auto parent = sourcePath.find(record.level - 1);
    if (parent == sourcePath.end()) continue;
    const facingData& p = from[parent->second];
    auto under = std::find_if(into.begin(), into.end(),
                              [&](const facingData& d) { return d.level == p.level && d.name == p.name; });
    if (under == into.end()) continue;
    into.insert(under + 1, record);
  }

  bool written = replaceWhole(destination, [&](CFile& file) {
    std::int32_t position = 0;
    for (const facingData& d : into) {
      tilingItem item;
      item.id = ++position;
      item.typeId = d.typeId;
      item.setName(d.name.c_str());
      item.isType = d.typeId != 0 ? 1 : 0;
      item.param1 = d.param1;
      item.param2 = d.param2;
      item.param3 = d.param3;
      item.level = d.level;
      std::string line = tilingRecordLine(item);
      file.Write(line.data(), UINT(line.size()));
    }
  });
  return finish(written ? 0 : -2);
}
