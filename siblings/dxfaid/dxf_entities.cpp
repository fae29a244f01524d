#include "dxf_entities.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "resbuf/chain.h"
#include "resbuf/group_codes.h"

namespace dxfaid {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One group of the file: its code line and its value line.
struct pair {
  int code = 0;
  std::string value;
  std::size_t line = 0;  // of the code, counted from 1
};

class pairReader {
 public:
  pairReader(const char* data, std::size_t size) : data_(data), size_(size) {}

  // False at the end of the text; a damaged pair sets the error.
  bool next(pair& out, std::string& error) {
    std::string codeText;
    if (!line(codeText)) return false;  // the end
    out.line = lines_;
    std::string valueText;
    if (!line(valueText)) {
      error = "line " + std::to_string(out.line) + ": the file ends after a group code";
      return false;
    }
    const std::string code = trim(codeText);
    char* end = nullptr;
    errno = 0;
    long value = code.empty() ? 0 : std::strtol(code.c_str(), &end, 10);
    if (code.empty() || *end != '\0' || errno == ERANGE || value < kFirstTableCode || value > kLastTableCode) {
      error = "line " + std::to_string(out.line) + ": not a group code";
      return false;
    }
    out.code = int(value);
    out.value = valueText;
    return true;
  }

 private:
  bool line(std::string& out) {
    if (pos_ >= size_) return false;
    std::size_t start = pos_;
    while (pos_ < size_ && data_[pos_] != '\n') ++pos_;
    std::size_t end = pos_;
    if (pos_ < size_) ++pos_;  // the line feed
    if (end > start && data_[end - 1] == '\r') --end;
    out.assign(data_ + start, end - start);
    ++lines_;
    return true;
  }
  static std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
  }

  const char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  std::size_t lines_ = 0;
};

bool readReal(const std::string& text, double& out) {
  std::size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) return false;
  const char* begin = text.c_str() + a;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(begin, &end);
  if (end == begin || errno == ERANGE || !std::isfinite(out)) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0';
}

bool readInteger(const std::string& text, long long low, long long high, long long& out) {
  std::size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) return false;
  const char* begin = text.c_str() + a;
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(begin, &end, 10);
  if (end == begin || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0' && out >= low && out <= high;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Builds the chain of one entity, record by record.
class chainBuilder {
 public:
  ~chainBuilder() { freeResbufA(head_, false); }
  resbuf_16* take() {
    resbuf_16* head = head_;
    head_ = tail_ = nullptr;
    return head;
  }
  bool empty() const { return head_ == nullptr; }
  resbuf_16* append(int code) {
    resbuf_16* rb = newResbufA();
    if (!rb) return nullptr;
    rb->restype = short(code);
    if (tail_) tail_->rbnext = rb;
    else head_ = rb;
    tail_ = rb;
    return rb;
  }

 private:
  resbuf_16* head_ = nullptr;
  resbuf_16* tail_ = nullptr;
};

char* copyText(const std::string& text) {
  auto* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

std::string at(const pair& p) { return "line " + std::to_string(p.line) + ": "; }

}  // namespace

void freeChains(std::vector<resbuf_16*>& chains) {
  for (resbuf_16* chain : chains) freeResbufA(chain, false);
  chains.clear();
}

bool readEntities(const char* data, std::size_t size, std::vector<resbuf_16*>& chains, std::string& error) {
  freeChains(chains);
  error.clear();
  pairReader reader(data, size);
  pair p;
  bool have = false;  // p holds a pair not yet used
  auto fetch = [&]() {
    have = reader.next(p, error);
    return have;
  };
  auto refuse = [&](const std::string& why) {
    if (error.empty()) error = why;
    freeChains(chains);
    return false;
  };

  // Find the ENTITIES section: "0 SECTION" followed by "2 ENTITIES".
  bool inEntities = false;
  while (!inEntities && fetch()) {
    if (p.code != 0 || p.value != "SECTION") continue;
    if (!fetch()) break;
    if (p.code == 2 && p.value == "ENTITIES") inEntities = true;
  }
  if (!error.empty()) return refuse(error);
  if (!inEntities) return refuse("the file has no ENTITIES section");

  if (!fetch()) return refuse("the ENTITIES section has no end");
  for (;;) {
    if (p.code != 0) return refuse(at(p) + "an entity must begin with group 0");
    if (p.value == "ENDSEC") return true;
    if (p.value == "EOF") return refuse(at(p) + "the ENTITIES section has no end");
    chainBuilder chain;
    resbuf_16* type = chain.append(0);
    if (!type || !(type->resval.rstring = copyText(p.value))) return refuse("out of memory");
    // The entity's groups up to the next group 0.
    bool more = fetch();
    while (more && p.code != 0) {
      const int code = p.code;
      const std::uint32_t word = util_groupCodeType(code);
      const int cls = int((word >> 8) & 0xFF);
      if (word & kGroupUnknown || cls == kClassNone || cls == kClassEntityName)
        return refuse(at(p) + "group " + std::to_string(code) + " is not one of an entity");
      resbuf_16* rb = chain.append(code);
      if (!rb) return refuse("out of memory");
      switch (cls) {
        case kClassString:
          if (!(rb->resval.rstring = copyText(p.value))) return refuse("out of memory");
          break;
        case kClassReal: {
          double v;
          if (!readReal(p.value, v)) return refuse(at(p) + "not a number");
          rb->resval.rreal = (word & kGroupAngle) ? v * kPi / 180.0 : v;
          break;
        }
        case kClassInt16:
        case kClassInt16Weight:
        case kClassFlag16: {
          long long v;
          if (!readInteger(p.value, std::numeric_limits<short>::min(), std::numeric_limits<short>::max(), v))
            return refuse(at(p) + "not a 16-bit integer");
          rb->resval.rint = short(v);
          break;
        }
        case kClassInt32: {
          long long v;
          if (!readInteger(p.value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                           v))
            return refuse(at(p) + "not a 32-bit integer");
          rb->resval.rlong = std::int32_t(v);
          break;
        }
        case kClassInt64: {
          long long v;
          if (!readInteger(p.value, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), v))
            return refuse(at(p) + "not a 64-bit integer");
          rb->resval.mnInt64 = v;
          break;
        }
        case kClassBinary: {
          const std::string& hex = p.value;
          if (hex.size() % 2 || hex.size() / 2 > 127) return refuse(at(p) + "not a binary chunk");
          auto* bytes = static_cast<char*>(std::malloc(hex.size() / 2 + 1));
          if (!bytes) return refuse("out of memory");
          rb->resval.rbinary.buf = bytes;
          rb->resval.rbinary.clen = short(hex.size() / 2);
          for (std::size_t i = 0; i < hex.size(); i += 2) {
            int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return refuse(at(p) + "not a binary chunk");
            bytes[i / 2] = char(hi * 16 + lo);
          }
          break;
        }
        case kClassPoint: {
          double v[3] = {0, 0, 0};
          if (!readReal(p.value, v[0])) return refuse(at(p) + "not a number");
          if (!fetch() || p.code != code + 10) return refuse(at(p) + "a point without its y");
          if (!readReal(p.value, v[1])) return refuse(at(p) + "not a number");
          more = fetch();
          if (more && p.code == code + 20) {
            if (!readReal(p.value, v[2])) return refuse(at(p) + "not a number");
            more = fetch();
          }
          std::memcpy(rb->resval.rpoint, v, sizeof v);
          continue;  // p already holds the next pair
        }
        default:
          return refuse(at(p) + "group " + std::to_string(code) + " is not one of an entity");
      }
      more = fetch();
    }
    if (!more) return refuse(error.empty() ? "the ENTITIES section has no end" : error);
    chains.push_back(chain.take());
  }
}

}  // namespace dxfaid
