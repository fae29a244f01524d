// The state shared by the bubble library's tree and list (see
// library_browser.h).
#include "bubble/library_browser.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "kvzdbase/kvz_database.h"
#include "platform/system.h"

using kvzDatabase::Database;

void bubbleDbSharedData::itemCacheData::parseProperties(const char* text) {
  std::string all = text ? text : "";
  std::string unified;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == '\r') {
      unified += '\n';
      if (i + 1 < all.size() && all[i + 1] == '\n') ++i;
    } else {
      unified += all[i];
    }
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = unified.find('\n', start)) != std::string::npos; start = at + 1)
    lines.push_back(unified.substr(start, at - start));
  lines.push_back(unified.substr(start));
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  while (lines.size() < 4) lines.emplace_back();
  properties.RemoveAll();
  for (const std::string& line : lines) properties.Add(line.c_str());
}

CString bubbleDbSharedData::itemCacheData::joinProperties() const {
  CString text;
  for (const CString& line : properties) text += line + "\n";
  return text;
}

bubbleDbSharedData::bubbleDbSharedData(Database* database) : database_(database) {
  if (database_) database_->SetControlsMode(1);
}

bubbleDbSharedData::~bubbleDbSharedData() { clearCache(); }

bubbleDbSharedData::itemCacheData* bubbleDbSharedData::find(int id) const {
  for (const auto& record : cache_)
    if (record->id == id) return record.get();
  return nullptr;
}

bool bubbleDbSharedData::restoreCursor(int readId) {
  if (readId == 0 || readId == currentId_ || !currentValid_) return true;
  return database_->GoIndexIDI(unsigned(currentId_)) == Database::eOk;
}

int bubbleDbSharedData::loadEntry(int id) {
  if (!database_ || database_->GoIndexIDI(unsigned(id)) != Database::eOk) return 1;
  itemCacheData* record = find(id);
  if (!record) {
    cache_.push_back(std::make_unique<itemCacheData>());
    record = cache_.back().get();
    record->id = id;
  }
  kvzDatabase::vlString text, name, properties;
  unsigned parent = 0;
  bool read = database_->GetIndexID(text) == Database::eOk &&
              database_->GetIndexStatus(record->indexStatus) == Database::eOk &&
              (record->isFolder() || database_->GetItemsStatus(record->itemsStatus) == Database::eOk) &&
              database_->GetIndexText(name) == Database::eOk && database_->GetIndexParent(parent) == Database::eOk &&
              (record->isFolder() || database_->GetItemsProperties(properties) == Database::eOk);
  int result = 0;
  if (read) {
    record->idText = text.c_str();
    record->name = name.c_str();
    record->parent = int(parent);
    if (record->isFolder()) record->properties.RemoveAll();
    else record->parseProperties(properties.c_str());
  } else {
    dropEntry(id);
    record = nullptr;
    result = -1;
  }
  if (!restoreCursor(id)) return result == 0 ? 1 : result;
  if (record) record->image = record->isFolder() ? kFolderImage : kPlaceholderImage;
  return result;
}

bubbleDbSharedData::itemCacheData* bubbleDbSharedData::getEntry(int id) {
  if (id == -1) return nullptr;
  if (itemCacheData* record = find(id)) return record;
  return loadEntry(id) == 0 ? find(id) : nullptr;
}

void bubbleDbSharedData::dropEntry(int id) {
  for (auto at = cache_.begin(); at != cache_.end(); ++at)
    if ((*at)->id == id) {
      cache_.erase(at);
      return;
    }
}

void bubbleDbSharedData::clearCache() { cache_.clear(); }

void bubbleDbSharedData::clearCurrent() {
  currentValid_ = false;
  currentIdText_.Empty();
  currentId_ = -1;
}

void bubbleDbSharedData::setCurrentItem(int id) {
  if (database_ && database_->GoIndexIDI(unsigned(id)) == Database::eOk) {
    readCurrentItem();
    return;
  }
  clearCurrent();
}

void bubbleDbSharedData::readCurrentItem() {
  kvzDatabase::vlString text;
  unsigned id = 0;
  if (database_ && database_->GetIndexID(text) == Database::eOk && database_->GetIndexIDI(id) == Database::eOk) {
    currentIdText_ = text.c_str();
    currentId_ = int(id);
    // The library has no record 0 (its root is folder 0), so an item whose
    // id text and id were read is always the valid current item.
    currentValid_ = true;
  } else {
    clearCurrent();
  }
  if (selectionNotice) selectionNotice(callbackUser, currentId_);
}

int bubbleDbSharedData::readItemGeometry(int id, kvzDatabase::resultResbuf& out) {
  if (!database_ || database_->GoIndexIDI(unsigned(id)) != Database::eOk) return 1;
  int result = database_->GetItemsDxfA(out) == Database::eOk ? 0 : -1;
  if (!restoreCursor(id)) return result == 0 ? 1 : result;
  return result;
}

// ---- text ids of new items ----

CString bubbleDbSharedData::idLettersOf(const char* computer, const char* user) {
  unsigned char accumulator[3] = {0, 0, 0};
  std::string text = std::string(computer ? computer : "") + (user ? user : "");
  for (std::size_t i = 0; i < text.size(); ++i) accumulator[i % 3] ^= static_cast<unsigned char>(text[i]);
  unsigned v = (accumulator[0] + 256u * accumulator[1] + 65536u * accumulator[2]) % 17576u;
  char letters[4] = {char('A' + v % 26), char('A' + (v / 26) % 26), char('A' + (v / 676) % 26), 0};
  return letters;
}

CString bubbleDbSharedData::idLetters() {
  static const CString letters = [] {
    char computer[128] = {}, user[128] = {};
    DWORD computerSize = sizeof computer, userSize = sizeof user;
    if (!GetComputerNameA(computer, &computerSize)) computer[0] = 0;
    if (!GetUserNameA(user, &userSize)) user[0] = 0;
    return idLettersOf(computer, user);
  }();
  return letters;
}

unsigned bubbleDbSharedData::secondsIntoYear(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  std::tm start{};
  start.tm_year = local.tm_year;
  start.tm_mday = 1;
  start.tm_isdst = -1;
  std::time_t yearStart = std::mktime(&start);
  return now > yearStart ? unsigned(now - yearStart) : 0u;
}

CString bubbleDbSharedData::newItemId(Database* database, unsigned seconds) {
  CString letters = idLetters();
  for (;;) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%04u-%04u", letters.GetString(), (seconds / 10000u) % 10000u,
                  seconds % 10000u);
    if (!database || database->GoIndexID(text) != Database::eOk) return text;
    ++seconds;
  }
}

CString bubbleDbSharedData::newItemId(Database* database) {
  return newItemId(database, secondsIntoYear(std::time(nullptr)));
}
