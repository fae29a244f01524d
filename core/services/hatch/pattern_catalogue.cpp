#include "services/hatch/pattern_catalogue.h"

#include <cstdlib>
#include <cstring>

namespace {

struct catalogue {
  patternRecord* records = nullptr;
  int count = 0;
  int capacity = 0;
};

catalogue& theCatalogue() {
  static catalogue instance;
  return instance;
}

bool grow(catalogue& c, int capacity) {
  if (capacity <= c.capacity) return true;
  void* grown = std::realloc(c.records, std::size_t(capacity) * sizeof(patternRecord));
  if (!grown) return false;
  c.records = static_cast<patternRecord*>(grown);
  c.capacity = capacity;
  return true;
}

char* copyText(const char* text, std::size_t length) {
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = 0;
  return copy;
}

}  // namespace

patternRecord* newPatternRecord(const char* name, std::size_t nameLength, const char* file,
                                int kind) {
  auto* record = static_cast<patternRecord*>(std::calloc(1, sizeof(patternRecord)));
  if (!record) return nullptr;
  record->reals[1] = 1.0;
  record->reals[2] = 1.0;
  record->kind = kind;
  record->name = copyText(name, nameLength);
  record->file = copyText(file, std::strlen(file));
  if (!record->name || !record->file) {
    freePatternRecord(*record);
    std::free(record);
    return nullptr;
  }
  return record;
}

bool addPatternLine(patternRecord& record, patternLine* line) {
  if (record.lineCount == record.lineCapacity) {
    int capacity = record.lineCapacity + 4;
    void* grown = std::realloc(record.lines, std::size_t(capacity) * sizeof(patternLine*));
    if (!grown) return false;
    record.lines = static_cast<patternLine**>(grown);
    record.lineCapacity = capacity;
  }
  record.lines[record.lineCount++] = line;
  return true;
}

void freePatternRecord(patternRecord& record) {
  std::free(record.name);
  std::free(record.description);
  std::free(record.file);
  for (int i = 0; i < record.lineCount; ++i) std::free(record.lines[i]);
  std::free(record.lines);
  record = patternRecord{};
}

void appendPatternRecord(patternRecord* record) {
  catalogue& c = theCatalogue();
  if (c.count == c.capacity) {
    int capacity = c.capacity + 73;
    if (c.count + 1 > capacity) capacity = c.count + 1;
    if (!grow(c, capacity)) {
      freePatternRecord(*record);
      std::free(record);
      return;
    }
  }
  c.records[c.count++] = *record;
  std::free(record);
}

void resetHatchPatterns(int reserve) {
  catalogue& c = theCatalogue();
  grow(c, reserve);
  for (int i = 0; i < c.count; ++i) freePatternRecord(c.records[i]);
  c.count = 0;
}

void releaseHatchPatterns() {
  catalogue& c = theCatalogue();
  for (int i = 0; i < c.count; ++i) freePatternRecord(c.records[i]);
  std::free(c.records);
  c = catalogue{};
}

int hatchPatternCount() { return theCatalogue().count; }
patternRecord* hatchPatterns() { return theCatalogue().records; }
