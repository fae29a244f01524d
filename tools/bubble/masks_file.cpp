// The used-bubbles library file: its bytes read into records and built
// from them.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "bubble/bubble_data.h"

namespace bubbleMasksFile {

namespace {

constexpr std::size_t kHeaderWords = 4;
constexpr std::size_t kRecordWords = 6;  // before the column pairs

constexpr std::uint32_t kSchemaEnabled = 1;
constexpr std::uint32_t kDataEnabled = 2;
constexpr std::uint32_t kSchemaScaled = 4;
constexpr std::uint32_t kLastUsed = 8;

std::uint32_t wordAt(const std::uint8_t* bytes, std::size_t index) {
  const std::uint8_t* p = bytes + 4 * index;
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

void putWord(std::vector<std::uint8_t>& out, std::size_t index, std::uint32_t value) {
  std::uint8_t* p = out.data() + 4 * index;
  p[0] = std::uint8_t(value);
  p[1] = std::uint8_t(value >> 8);
  p[2] = std::uint8_t(value >> 16);
  p[3] = std::uint8_t(value >> 24);
}

// Each distinct string once, indexes in order of first use; looked up by
// hash, from the lowest index of equal hash on.
class stringTable {
 public:
  std::uint32_t intern(std::string_view text) {
    std::uint32_t hash = stringHash(text.data(), text.size());
    auto [first, inserted] = firstByHash_.try_emplace(hash, std::uint32_t(strings_.size()));
    if (!inserted) {
      std::uint32_t index = first->second;
      for (;;) {
        if (strings_[index] == text) return index;
        if (nextSameHash_[index] == kNone) break;
        index = nextSameHash_[index];
      }
      nextSameHash_[index] = std::uint32_t(strings_.size());
    }
    strings_.push_back(text);
    nextSameHash_.push_back(kNone);
    return std::uint32_t(strings_.size() - 1);
  }
  const std::vector<std::string_view>& strings() const { return strings_; }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  std::vector<std::string_view> strings_;
  std::vector<std::uint32_t> nextSameHash_;
  std::unordered_map<std::uint32_t, std::uint32_t> firstByHash_;
};

// Distinct strings of the given indexes, in order of their first index.
void distinctByIndex(std::vector<std::uint32_t> indexes,
                     const std::vector<std::string_view>& strings, CStringArray& out) {
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  std::vector<std::string_view> seen;
  for (std::uint32_t index : indexes) {
    std::string_view text = strings[index];
    if (std::find(seen.begin(), seen.end(), text) != seen.end()) continue;
    seen.push_back(text);
    out.Add(CString(text));
  }
}

}  // namespace

std::uint32_t stringHash(const char* text, std::size_t length) {
  std::uint32_t hash = 0;
  for (std::size_t i = 0; i < length; ++i) {
    hash ^= static_cast<std::uint8_t>(text[i]);
    hash = hash << 8 | hash >> 24;
  }
  return hash;
}

bool parse(const std::uint8_t* bytes, std::size_t size, bubbleMaskArray& masks,
           CStringArray& actions, CStringArray& maskNames) {
  auto damaged = [&]() {
    masks.RemoveAll();
    actions.RemoveAll();
    maskNames.RemoveAll();
    return false;
  };
  damaged();
  if (size < 4 * kHeaderWords) return false;
  const std::uint32_t total = wordAt(bytes, 0), stringCount = wordAt(bytes, 1);
  const std::uint32_t wordCount = wordAt(bytes, 2), recordCount = wordAt(bytes, 3);
  if (total != size || wordCount < kHeaderWords || std::uint64_t(wordCount) * 4 > size ||
      std::uint64_t(recordCount) > std::uint64_t(wordCount) * 6)
    return damaged();

  // The string pool, split at its NULs (the last string may end with the
  // file).
  std::vector<std::string_view> strings;
  std::size_t pos = std::size_t(wordCount) * 4;
  strings.reserve(std::min<std::size_t>(stringCount, size - pos + 1));
  const char* pool = reinterpret_cast<const char*>(bytes);
  while (strings.size() < stringCount && pos < size) {
    const void* nul = std::memchr(pool + pos, 0, size - pos);
    std::size_t end = nul ? std::size_t(static_cast<const char*>(nul) - pool) : size;
    strings.emplace_back(pool + pos, end - pos);
    pos = end + 1;
  }
  if (strings.size() < stringCount) return damaged();

  std::vector<std::uint32_t> actionIndexes, maskIndexes;
  actionIndexes.reserve(recordCount);
  maskIndexes.reserve(recordCount);
  masks.reserve(std::min<std::size_t>(recordCount, (wordCount - kHeaderWords) / kRecordWords));
  auto text = [&](std::uint32_t index) { return CString(strings[index]); };
  std::size_t word = kHeaderWords;
  std::uint32_t read = 0;
  while (read < recordCount && (wordCount - word) * 4 > 20) {
    const std::size_t left = wordCount - word - kRecordWords;
    const std::uint32_t columns = wordAt(bytes, word + 5);
    if (columns > left / 2) return damaged();
    const std::size_t end = word + kRecordWords + 2 * std::size_t(columns);
    for (std::size_t w = word; w < end; ++w) {
      if (w == word + 4 || w == word + 5) continue;
      if (wordAt(bytes, w) >= strings.size()) return damaged();
    }
    auto entry = std::make_unique<bubbleMaskData>();
    entry->action = text(wordAt(bytes, word));
    entry->desc = text(wordAt(bytes, word + 1));
    entry->mask = text(wordAt(bytes, word + 2));
    entry->schemaId = text(wordAt(bytes, word + 3));
    const std::uint32_t flags = wordAt(bytes, word + 4);
    entry->enableSchema = flags & kSchemaEnabled;
    entry->enableData = flags & kDataEnabled;
    entry->schemaScale = flags & kSchemaScaled;
    entry->lastUsed = flags & kLastUsed;
    for (std::size_t w = word + kRecordWords; w < end; w += 2) {
      entry->names.Add(text(wordAt(bytes, w)));
      entry->values.Add(text(wordAt(bytes, w + 1)));
    }
    actionIndexes.push_back(wordAt(bytes, word));
    maskIndexes.push_back(wordAt(bytes, word + 2));
    masks.Add(std::move(entry));
    word = end;
    ++read;
  }
  if (read < recordCount) return damaged();
  distinctByIndex(std::move(actionIndexes), strings, actions);
  distinctByIndex(std::move(maskIndexes), strings, maskNames);
  return true;
}

std::vector<std::uint8_t> build(const bubbleMaskArray& masks) {
  std::vector<std::uint32_t> words;
  words.reserve(2048);
  words.resize(kHeaderWords);
  stringTable table;
  auto intern = [&](const CString& text) { words.push_back(table.intern(text.view())); };
  for (INT_PTR i = 0; i < masks.GetSize(); ++i) {
    const bubbleMaskData& entry = *masks[i];
    intern(entry.action);
    intern(entry.desc);
    intern(entry.mask);
    intern(entry.schemaId);
    std::uint32_t flags = 0;
    if (entry.enableSchema) flags |= kSchemaEnabled;
    if (entry.enableData) flags |= kDataEnabled;
    if (entry.schemaScale) flags |= kSchemaScaled;
    if (entry.lastUsed) flags |= kLastUsed;
    words.push_back(flags);
    words.push_back(std::uint32_t(entry.names.GetSize()));
    static const CString kMissing;
    for (INT_PTR c = 0; c < entry.names.GetSize(); ++c) {
      intern(entry.names[c]);
      intern(c < entry.values.GetSize() ? entry.values[c] : kMissing);
    }
  }
  std::size_t poolSize = 0;
  for (std::string_view s : table.strings()) poolSize += s.size() + 1;
  std::vector<std::uint8_t> out(words.size() * 4 + poolSize);
  words[0] = std::uint32_t(out.size());
  words[1] = std::uint32_t(table.strings().size());
  words[2] = std::uint32_t(words.size());
  words[3] = std::uint32_t(masks.GetSize());
  for (std::size_t i = 0; i < words.size(); ++i) putWord(out, i, words[i]);
  std::size_t at = words.size() * 4;
  for (std::string_view s : table.strings()) {
    std::memcpy(out.data() + at, s.data(), s.size());
    at += s.size();
    out[at++] = 0;
  }
  return out;
}

}  // namespace bubbleMasksFile

bool bubbleData::libMasksRead(CFile& file, bubbleMaskArray& masks, CStringArray& actions,
                              CStringArray& maskNames) {
  masks.RemoveAll();
  actions.RemoveAll();
  maskNames.RemoveAll();
  try {
    ULONGLONG length = file.GetLength();
    if (length < 16 || length > 0xFFFFFFFFu) return false;
    std::uint8_t header[16];
    file.SeekToBegin();
    if (file.Read(header, 16) != 16) return false;
    // The size field is checked before the file is taken into memory.
    std::uint32_t total = std::uint32_t(header[0]) | std::uint32_t(header[1]) << 8 |
                          std::uint32_t(header[2]) << 16 | std::uint32_t(header[3]) << 24;
    if (total != length) return false;
    std::vector<std::uint8_t> bytes(std::size_t(length) + 1, 0);
    std::memcpy(bytes.data(), header, 16);
    UINT rest = UINT(length - 16);
    if (rest && file.Read(bytes.data() + 16, rest) != rest) return false;
    return bubbleMasksFile::parse(bytes.data(), std::size_t(length), masks, actions, maskNames);
  } catch (CException* error) {
    error->Delete();
    masks.RemoveAll();
    actions.RemoveAll();
    maskNames.RemoveAll();
    return false;
  }
}

bool bubbleData::libMasksWrite(CFile& file, const bubbleMaskArray& masks) {
  std::vector<std::uint8_t> bytes = bubbleMasksFile::build(masks);
  if (bytes.size() > 0xFFFFFFFFu) return false;
  try {
    file.Write(bytes.data(), UINT(bytes.size()));
    return true;
  } catch (CException* error) {
    error->Delete();
    return false;
  }
}
