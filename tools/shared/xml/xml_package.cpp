#include "shared/xml/xml_package.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

#include <minizip/zip.h>

#include "platform/files.h"
#include "platform/paths.h"
#include "shared/xml/xml_file.h"
#include "shared/xml/xml_parse.h"
#include "shared/xml/xml_text.h"

const char* const packageEntryNames[kPackageEntryCount] = {
    "Header.cui",          "WorkspaceRoot.cui",       "MenuGroup.cui",           "AcceleratorRoot.cui",
    "OverrideRoot.cui",    "MouseButtonRoot.cui",     "PopMenuRoot.cui",         "ToolbarRoot.cui",
    "DoubleClickRoot.cui", "QuickPropertiesRoot.cui", "RolloverTooltipRoot.cui", "RibbonRoot.cui",
    "QuickAccessToolbarRoot.cui", "ToolPanelRoot.cui", "PanelSetRoot.cui",      "ScreenMenuRoot.cui",
    "ImageMenuRoot.cui",   "TabletMenuRoot.cui",      "DigitizerButtonRoot.cui", "LSPFiles.cui",
    "Menu_Package_Info.xml", "[Content_Types].xml",   "_rels\\.rels"};

namespace {

// Data are read in pieces of this size, so that a record claiming more
// than the entry holds costs no more memory than the entry's real data.
constexpr std::size_t kReadChunk = std::size_t(1) << 20;

std::string nativeOf(const char* path) { return vl::platform::nativePathA(path).string(); }

// Whether the extra field is a run of (id, size, data) blocks that ends
// where the field ends. minizip walks the blocks of the central extra
// field as it reads the record: on any other field it reads the entry's
// comment from the wrong place, so such an entry cannot be kept as read.
bool wellFormedExtra(const std::vector<unsigned char>& extra) {
  std::size_t at = 0;
  while (at < extra.size()) {
    if (extra.size() - at < 4) return false;
    std::size_t size = std::size_t(extra[at + 2]) | std::size_t(extra[at + 3]) << 8;
    at += 4;
    if (extra.size() - at < size) return false;
    at += size;
  }
  return true;
}

// Reads the entry minizip stands on; null on any fault.
zipEntry* readCurrentEntry(unzFile zip) {
  auto entry = std::make_unique<zipEntry>();
  unz_file_info& info = entry->info;
  if (unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return nullptr;
  entry->name.assign(info.size_filename, '\0');
  entry->extra.assign(info.size_file_extra, 0);
  entry->comment.assign(info.size_file_comment, '\0');
  // The buffers get one byte more than they hold, as minizip terminates
  // name and comment when there is room.
  std::string name(info.size_filename + 1, '\0');
  std::string comment(info.size_file_comment + 1, '\0');
  if (unzGetCurrentFileInfo(zip, &info, name.data(), uLong(name.size()), entry->extra.data(),
                            uLong(entry->extra.size()), comment.data(), uLong(comment.size())) != UNZ_OK)
    return nullptr;
  if (!wellFormedExtra(entry->extra)) return nullptr;
  entry->name.assign(name.data(), info.size_filename);
  entry->comment.assign(comment.data(), info.size_file_comment);
  if (unzOpenCurrentFile(zip) != UNZ_OK) return nullptr;
  bool read = true;
  int localLength = unzGetLocalExtrafield(zip, nullptr, 0);
  if (localLength < 0) read = false;
  if (read && localLength > 0) {
    entry->localExtra.assign(std::size_t(localLength), 0);
    read = unzGetLocalExtrafield(zip, entry->localExtra.data(), unsigned(localLength)) == localLength;
  }
  entry->localExtraLength = read ? localLength : 0;
  std::size_t want = info.uncompressed_size;
  while (read && entry->data.size() < want) {
    std::size_t at = entry->data.size();
    std::size_t piece = std::min(kReadChunk, want - at);
    entry->data.resize(at + piece);
    int got = unzReadCurrentFile(zip, entry->data.data() + at, unsigned(piece));
    // A short read is a damaged entry, not its end.
    if (got != int(piece)) read = false;
  }
  // Closing checks the CRC of what was read.
  if (unzCloseCurrentFile(zip) != UNZ_OK) read = false;
  if (!read) return nullptr;
  return entry.release();
}

// A name for the archive written beside the package: same folder, unused.
std::string besideName(const std::string& native) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string candidate = native + ".~" + std::to_string(getpid()) + "." + std::to_string(++counter);
    std::error_code error;
    if (!std::filesystem::exists(candidate, error) && !error) return candidate;
  }
  return std::string();
}

bool holdsZero(const std::string& text) { return text.find('\0') != std::string::npos; }

bool writeEntries(zipFile zip, const zipEntry* entry) {
  for (; entry; entry = entry->next) {
    // minizip takes names and comments as C strings: one holding a zero
    // byte would be written cut short.
    if (holdsZero(entry->name) || holdsZero(entry->comment)) return false;
    const unz_file_info& info = entry->info;
    zip_fileinfo record{};
    record.tmz_date.tm_sec = info.tmu_date.tm_sec;
    record.tmz_date.tm_min = info.tmu_date.tm_min;
    record.tmz_date.tm_hour = info.tmu_date.tm_hour;
    record.tmz_date.tm_mday = info.tmu_date.tm_mday;
    record.tmz_date.tm_mon = info.tmu_date.tm_mon;
    record.tmz_date.tm_year = info.tmu_date.tm_year;
    record.dosDate = info.dosDate;
    record.internal_fa = info.internal_fa;
    record.external_fa = info.external_fa;
    if (zipOpenNewFileInZip(zip, entry->name.c_str(), &record,
                            entry->localExtra.empty() ? nullptr : entry->localExtra.data(),
                            uInt(entry->localExtra.size()), entry->extra.empty() ? nullptr : entry->extra.data(),
                            uInt(entry->extra.size()), entry->comment.c_str(), int(info.compression_method),
                            9) != ZIP_OK)
      return false;
    bool written = entry->data.empty() ||
                   zipWriteInFileInZip(zip, entry->data.data(), unsigned(entry->data.size())) == ZIP_OK;
    if (zipCloseFileInZip(zip) != ZIP_OK || !written) return false;
  }
  return true;
}

}  // namespace

zipEntry::~zipEntry() {
  // The list is freed without recursion.
  zipEntry* rest = next;
  next = nullptr;
  while (rest) {
    zipEntry* after = rest->next;
    rest->next = nullptr;
    delete rest;
    rest = after;
  }
}

void extraDataZlib::clear() {
  delete first;
  first = nullptr;
  entryCount = 0;
  globalCommentLength = 0;
  globalComment.clear();
}

void extraDataZlib::appendEntry(zipEntry* entry) {
  if (!entry) return;
  zipEntry** end = &first;
  while (*end) end = &(*end)->next;
  *end = entry;
}

zipEntry* extraDataZlib::findEntry(const char* name) const {
  if (!name) return nullptr;
  for (zipEntry* entry = first; entry; entry = entry->next)
    if (xmlNameEquals(entry->name.c_str(), name)) return entry;
  return nullptr;
}

bool extraDataZlib::readZip(const char* path) {
  if (!path) return false;
  unzFile zip = unzOpen(nativeOf(path).c_str());
  if (!zip) return false;
  bool ok = false;
  try {
    unz_global_info global{};
    if (unzGetGlobalInfo(zip, &global) == UNZ_OK) {
      entryCount = int(global.number_entry);
      globalCommentLength = int(global.size_comment);
      std::string comment(global.size_comment + 1, '\0');
      int got = unzGetGlobalComment(zip, comment.data(), uLong(comment.size()));
      if (got >= 0 && uLong(got) == global.size_comment) {
        globalComment.assign(comment.data(), global.size_comment);
        int step = unzGoToFirstFile(zip);
        while (step == UNZ_OK) {
          zipEntry* entry = readCurrentEntry(zip);
          if (!entry) break;
          appendEntry(entry);
          step = unzGoToNextFile(zip);
        }
        ok = step == UNZ_END_OF_LIST_OF_FILE;
      }
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  unzClose(zip);
  return ok;
}

bool extraDataZlib::writeZip(const char* path) const {
  if (!path) return false;
  if (holdsZero(globalComment)) return false;
  std::string native = nativeOf(path);
  std::string beside = besideName(native);
  if (beside.empty()) return false;
  zipFile zip = zipOpen(beside.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = writeEntries(zip, first);
  const char* comment = globalComment.empty() ? nullptr : globalComment.c_str();
  if (zipClose(zip, comment) != ZIP_OK) ok = false;
  std::error_code error;
  if (ok) {
    std::filesystem::rename(beside, native, error);
    ok = !error;
  }
  if (!ok) std::filesystem::remove(beside, error);
  return ok;
}

bool extraDataZlib::getEntryData(const char* name, std::string& data) const {
  zipEntry* entry = findEntry(name);
  if (!entry) return false;
  data.assign(reinterpret_cast<const char*>(entry->data.data()), entry->data.size());
  return true;
}

bool extraDataZlib::setEntryData(const char* name, const void* data, std::size_t length,
                                 const char* templateName) {
  if (!name) return false;
  if (!data) length = 0;
  zipEntry* entry = findEntry(name);
  std::unique_ptr<zipEntry> made;
  if (!entry) {
    const zipEntry* model = findEntry(templateName);
    if (!model) model = first;
    if (!model) return false;
    made = std::make_unique<zipEntry>();
    made->info = model->info;
    made->comment = model->comment;
    made->localExtra = model->localExtra;
    made->localExtraLength = model->localExtraLength;
    made->extra = model->extra;
    made->name = name;
    made->info.size_filename = uLong(made->name.size());
    entry = made.get();
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  entry->data.assign(bytes, bytes + length);
  entry->info.uncompressed_size = uLong(length);
  if (made) {
    appendEntry(made.release());
    ++entryCount;
  }
  return true;
}

XMLentity* xmlLoadPackage(const char* path, int codePage) {
  if (!path) return nullptr;
  try {
    auto archive = std::make_unique<extraDataZlib>();
    if (!archive->readZip(path)) return nullptr;
    xmlPtr root(xmlNew());
    root->payload = archive.release();
    const auto* zlib = static_cast<const extraDataZlib*>(root->payload);
    for (const char* part : packageEntryNames) {
      std::string bytes;
      if (!zlib->getEntryData(part, bytes)) continue;
      XMLentity* document = xmlParseDocument(bytes.data(), bytes.size(), codePage);
      if (!document) return nullptr;
      XMLentity* wrapper = xmlNew();
      xmlInit(wrapper, part, nullptr);
      xmlAppendChild(root.get(), wrapper);
      wrapper->child = document;
      xmlSetParentOfSiblings(document, wrapper);
      document->payload = new extraDataFileName(part);
    }
    return root.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int xmlSavePackage(const char* path, XMLentity* root, int codePage) {
  if (!path || !root || !root->payload || root->payload->kind != extraData::kindZlib) return -1;
  auto* zlib = static_cast<extraDataZlib*>(root->payload);
  try {
    for (XMLentity* wrapper = root->child; wrapper; wrapper = wrapper->next) {
      XMLentity* document = wrapper->child;
      if (!document) return -1;
      const char* part = nullptr;
      if (document->payload && document->payload->kind == extraData::kindFileName)
        part = static_cast<const extraDataFileName*>(document->payload)->name;
      if (!part) part = wrapper->name;
      if (!part) return -1;
      std::string bytes = xmlSaveToBytes(document, codePage, false);
      if (!zlib->setEntryData(part, bytes.data(), bytes.size(), nullptr)) return -1;
    }
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return zlib->writeZip(path) ? 0 : -1;
}

std::string makeTempFileName() {
  char folder[MAX_PATH + 1] = {};
  DWORD length = GetTempPathA(sizeof folder, folder);
  if (length == 0 || length > MAX_PATH) return std::string();
  char name[MAX_PATH + 1] = {};
  if (GetTempFileNameA(folder, "VL_CUI_", 0, name) == 0) return std::string();
  return name;
}
