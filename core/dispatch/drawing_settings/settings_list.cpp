#include "dispatch/drawing_settings/settings_list.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "dispatch/drawing_settings/stored_settings.h"
#include "resbuf/chain.h"
#include "text/text_conversion.h"

namespace {

constexpr short kGroupApplication = 1001;
constexpr short kGroupName = 1000;
constexpr short kGroupPart = 1070;
constexpr short kGroupChunk = 1004;

void appendChunk(std::vector<unsigned char>& value, const resbuf_16* chunk) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(chunk->resval.rbinary.buf);
  if (bytes && chunk->resval.rbinary.clen > 0)
    value.insert(value.end(), bytes, bytes + chunk->resval.rbinary.clen);
}

// Appends a record to the chain whose last record is *tail; false when the
// heap is exhausted.
resbuf_16* append(resbuf_16**& tail, short type) {
  resbuf_16* rb = newResbufA();
  if (!rb)
    return nullptr;
  rb->restype = type;
  *tail = rb;
  tail = &rb->rbnext;
  return rb;
}

bool appendString(resbuf_16**& tail, short type, const char* text) {
  resbuf_16* rb = append(tail, type);
  return rb && (rb->resval.rstring = dupStringA(text)) != nullptr;
}

// A new point's chain: the template, application, name and part number.
resbuf_16* startPoint(const std::string& name, int part, resbuf_16**& tail) {
  resbuf_16* head = nullptr;
  tail = &head;
  bool ok = appendString(tail, 0, "POINT") &&
            appendString(tail, kGroupApplication, kStoredSettingsApp) &&
            appendString(tail, kGroupName, name.c_str());
  resbuf_16* partRecord = ok ? append(tail, kGroupPart) : nullptr;
  if (!partRecord) {
    freeResbufA(head, true);
    return nullptr;
  }
  partRecord->resval.rint = short(part);
  return head;
}

}  // namespace

bool parseStoredChain(const resbuf_16* chain, storedEntry* entry) {
  const resbuf_16* rb = chain;
  for (; rb; rb = rb->rbnext)
    if (rb->restype == kGroupApplication && rb->resval.rstring &&
        std::strcmp(rb->resval.rstring, kStoredSettingsApp) == 0)
      break;
  if (!rb)
    return false;
  const resbuf_16* name = rb->rbnext;
  const resbuf_16* part = name ? name->rbnext : nullptr;
  const resbuf_16* chunk = part ? part->rbnext : nullptr;
  if (!name || name->restype != kGroupName || !part || part->restype != kGroupPart || !chunk ||
      chunk->restype != kGroupChunk)
    return false;
  entry->name = name->resval.rstring ? name->resval.rstring : "";
  entry->state = part->resval.rint;
  entry->value.clear();
  for (; chunk && chunk->restype == kGroupChunk; chunk = chunk->rbnext)
    appendChunk(entry->value, chunk);
  return true;
}

std::vector<storedEntry> joinStoredParts(std::vector<storedEntry> parts) {
  std::vector<bool> used(parts.size(), false);
  std::vector<storedEntry> kept;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (used[i] || parts[i].state != 0)
      continue;
    used[i] = true;
    const std::string& name = parts[i].name;
    storedEntry setting{name, std::move(parts[i].value), 0};
    bool dropped = false;
    for (int next = 1;; ++next) {
      std::size_t k = 0;
      while (k < parts.size() && (used[k] || parts[k].state != next || parts[k].name != name))
        ++k;
      if (k == parts.size())
        break;
      used[k] = true;
      try {
        setting.value.insert(setting.value.end(), parts[k].value.begin(), parts[k].value.end());
      } catch (const std::bad_alloc&) {
        dropped = true;
      }
    }
    // A part left over: a gap in the numbers or a second part 0. Every part
    // of the name goes with the setting.
    for (std::size_t k = 0; k < parts.size(); ++k) {
      if (!used[k] && parts[k].state >= 0 && parts[k].name == name) {
        dropped = true;
        used[k] = true;
      }
    }
    if (!dropped)
      kept.push_back(std::move(setting));
  }
  return kept;
}

std::vector<resbuf_16*> buildStoredChains(const std::vector<storedEntry>& list) {
  std::vector<resbuf_16*> chains;
  auto fail = [&chains] {
    for (resbuf_16* chain : chains)
      freeResbufA(chain, true);
    chains.clear();
  };
  for (const storedEntry& entry : list) {
    if (entry.value.empty())
      continue;
    int part = 0;
    resbuf_16** tail = nullptr;
    resbuf_16* chain = startPoint(entry.name, part, tail);
    if (!chain) {
      fail();
      return chains;
    }
    chains.push_back(chain);
    std::size_t pointBytes = 0;
    for (std::size_t at = 0; at < entry.value.size(); at += kStoredChunkBytes) {
      if (pointBytes > std::size_t(kStoredPointBytes)) {
        chain = startPoint(entry.name, ++part, tail);
        if (!chain) {
          fail();
          return chains;
        }
        chains.push_back(chain);
        pointBytes = 0;
      }
      std::size_t n = std::min<std::size_t>(kStoredChunkBytes, entry.value.size() - at);
      resbuf_16* chunk = append(tail, kGroupChunk);
      void* bytes = chunk ? std::malloc(n) : nullptr;
      if (!bytes) {
        fail();
        return chains;
      }
      std::memcpy(bytes, entry.value.data() + at, n);
      chunk->resval.rbinary.clen = short(n);
      chunk->resval.rbinary.buf = static_cast<char*>(bytes);
      pointBytes += n;
    }
  }
  return chains;
}
