#include "drafting/tiling/room_link.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "drafting/tiling/tiling_xdata.h"
#include "shared/entities/ascii_case.h"
#include "shared/entities/ent_readers.h"
#include "shared/rb/rb_chain.h"

namespace {

std::atomic<unsigned> roomIdCalls{0};

const char* stringOf(const resbuf_16* data, int code) {
  const resbuf_16* rb = rbFind(data, code);
  return rb ? rb->resval.rstring : nullptr;
}

bool startsWithNoCase(const char* text, const char* prefix) {
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  for (; *prefix; ++text, ++prefix)
    if (!*text || lower(static_cast<unsigned char>(*text)) != lower(static_cast<unsigned char>(*prefix)))
      return false;
  return true;
}

}  // namespace

std::string makeRoomId() {
  unsigned call = roomIdCalls.fetch_add(1);
  auto now = static_cast<std::uint64_t>(static_cast<std::int64_t>(std::time(nullptr)));
  char text[40];
  std::snprintf(text, sizeof text, "%X-%X-%X", call, static_cast<unsigned>(now & 0xFFFFFFFFu),
                static_cast<unsigned>(now >> 32));
  return text;
}

bool isRoomStampBlock(const char* blockName) {
  return blockName && std::strncmp(blockName, "VLBL", 4) == 0;
}

bool isRoomUserTag(const char* tag) { return tag && startsWithNoCase(tag, "(USER"); }

bool roomStampReader::start(const resbuf_16* insert) {
  userTags_ = 0;
  number_.clear();
  stampBlock_ = isEntityType(insert, "INSERT") && isRoomStampBlock(stringOf(insert, 2));
  return stampBlock_;
}

void roomStampReader::addAttribute(const resbuf_16* attrib) {
  const char* tag = stringOf(attrib, 2);
  if (isRoomUserTag(tag))
    ++userTags_;
  if (tag && std::strcmp(tag, kRoomNumberTag) == 0) {
    const char* value = stringOf(attrib, 1);
    number_ = value ? value : "";
  }
}

const char* roomIdOf(const resbuf_16* data) {
  for (const resbuf_16* rb = data; rb; rb = rb->rbnext) {
    if (rb->restype == 1001 && equalsNoCase(rb->resval.rstring, kTilingRoomApp)) {
      const resbuf_16* id = rb->rbnext;
      return id && id->restype == 1000 ? id->resval.rstring : nullptr;
    }
  }
  return nullptr;
}
