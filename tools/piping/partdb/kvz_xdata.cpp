#include "piping/partdb/kvz_xdata.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/afx/cstring.h"
#include "shared/base/dup_string.h"
#include "shared/entities/ascii_case.h"
#include "shared/rb/rb_chain.h"

namespace {

constexpr short kAppName = 1001;
constexpr short kText = 1000;
constexpr short kInteger16 = 1070;
constexpr short kPoint = 1010;

bool isApp(const resbuf_16* node, const char* name) {
  return node && node->restype == kAppName &&
         equalsNoCase(node->resval.rstring ? node->resval.rstring : "", name);
}

const resbuf_16* findApp(const resbuf_16* chain, const char* name) {
  for (const resbuf_16* node = chain; node; node = node->rbnext)
    if (isApp(node, name))
      return node;
  return nullptr;
}

// A pair starts at the node: a 1000 followed by a 1000.
bool isPair(const resbuf_16* node) {
  return node && node->restype == kText && node->rbnext && node->rbnext->restype == kText;
}

bool isPointPair(const resbuf_16* node) {
  return node && node->restype == kPoint && node->rbnext && node->rbnext->restype == kPoint;
}

// A decimal number at the text, with its end; false without a digit or when
// it overflows.
bool readCount(const char*& text, std::uint64_t& value) {
  if (*text < '0' || *text > '9')
    return false;
  value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    std::uint64_t digit = std::uint64_t(*text - '0');
    if (value > (UINT64_MAX - digit) / 10)
      return false;
    value = value * 10 + digit;
  }
  return true;
}

// The number of table values of an id: 0 for an id not of the table form;
// false for a malformed or overflowing table form.
bool tableValueCount(const char* id, std::uint64_t& count) {
  count = 0;
  if (!id || id[0] != 'E' || id[1] != '@')
    return true;
  const char* text = id + 2;
  std::uint64_t n = 0, m = 0;
  if (!readCount(text, n) || *text != 'x')
    return false;
  ++text;
  if (!readCount(text, m))
    return false;
  return !__builtin_mul_overflow(n, m, &count);
}

// The KVZ_DATA section of a chain: its id node and the last node before the
// pairs (the id or its last table value).
struct kvzSection {
  const resbuf_16* app = nullptr;
  const resbuf_16* id = nullptr;
  const resbuf_16* beforePairs = nullptr;  // null when the table form fails
};

kvzSection locateSection(const resbuf_16* chain) {
  kvzSection section;
  section.app = findApp(chain, kKvzDataApp);
  if (!section.app || !section.app->rbnext || section.app->rbnext->restype != kText)
    return section;
  section.id = section.app->rbnext;
  std::uint64_t count = 0;
  if (!tableValueCount(section.id->resval.rstring, count))
    return section;
  // Every value skipped must be in the chain: the count is checked against
  // the nodes that are there, never taken on trust.
  const resbuf_16* last = section.id;
  for (std::uint64_t i = 0; i < count; ++i) {
    last = last->rbnext;
    if (!last)
      return section;
  }
  section.beforePairs = last;
  return section;
}

// The key node of the pair with this key (exactly, or without regard to
// ASCII case), and the node before it.
const resbuf_16* findPair(const char* key, const resbuf_16* firstPair, const resbuf_16* before,
                          const resbuf_16** previous, bool ignoreCase = false) {
  for (const resbuf_16* node = firstPair; isPair(node); node = node->rbnext->rbnext) {
    const char* text = node->resval.rstring;
    if (key && text && (ignoreCase ? equalsNoCase(text, key) : std::strcmp(text, key) == 0)) {
      if (previous)
        *previous = before;
      return node;
    }
    before = node->rbnext;
  }
  return nullptr;
}

GcGePoint2d point2d(const resbuf_16* node) {
  return {node->resval.rpoint[0], node->resval.rpoint[1]};
}

bool atOrigin(const resbuf_16* node) {
  return std::fabs(node->resval.rpoint[0]) < 1e-10 && std::fabs(node->resval.rpoint[1]) < 1e-10 &&
         std::fabs(node->resval.rpoint[2]) < 1e-10;
}

int decimal(const char* text) { return int(std::strtol(text ? text : "", nullptr, 10)); }

}  // namespace

const resbuf_16* findKvzData(const resbuf_16* chain, const char** itemId) {
  kvzSection section = locateSection(chain);
  if (!section.id)
    return nullptr;
  if (itemId && section.id->resval.rstring)
    *itemId = section.id->resval.rstring;
  return section.beforePairs ? section.beforePairs->rbnext : nullptr;
}

resbuf_16* findKvzData(resbuf_16* chain, const char** itemId) {
  return const_cast<resbuf_16*>(findKvzData(static_cast<const resbuf_16*>(chain), itemId));
}

const char* getDataValue(const char* key, const resbuf_16* firstPair) {
  const resbuf_16* node = findPair(key, firstPair, nullptr, nullptr);
  return node ? node->rbnext->resval.rstring : nullptr;
}

const char* getDataValueNoCase(const char* key, const resbuf_16* firstPair) {
  const resbuf_16* node = findPair(key, firstPair, nullptr, nullptr, true);
  return node ? node->rbnext->resval.rstring : nullptr;
}

bool isKvzInsert(const resbuf_16* chain, char letter, int requiredType, const char** itemId,
                 int* type, bool exact) {
  const resbuf_16* entityType = rbFind(chain, 0);
  if (!entityType || !equalsNoCase(entityType->resval.rstring, "INSERT"))
    return false;
  const char* id = nullptr;
  const resbuf_16* pairs = findKvzData(chain, &id);
  if (!id)
    return false;
  auto upper = [](char c) { return char(std::toupper(static_cast<unsigned char>(c))); };
  if (letter && upper(id[0]) != upper(letter))
    return false;
  if (itemId)
    *itemId = id;
  const char* typeText = getDataValue("_TYPE", pairs);
  if (!typeText)
    return requiredType == 0;
  int value = decimal(typeText);
  if (type)
    *type = value;
  if (!requiredType)
    return true;
  return exact ? value == requiredType : (value & requiredType) == requiredType;
}

bool isKvzInsertOfType(const resbuf_16* chain, char letter, int requiredType, const char** itemId,
                       int* type) {
  return isKvzInsert(chain, letter, requiredType, itemId, type, true);
}

int setDataValue(const char* key, const char* value, resbuf_16* chain) {
  kvzSection section = locateSection(chain);
  if (!section.beforePairs)
    return value ? 0 : 2;
  resbuf_16* before = const_cast<resbuf_16*>(section.beforePairs);
  const resbuf_16* previous = nullptr;
  auto* found = const_cast<resbuf_16*>(findPair(key, before->rbnext, before, &previous));
  if (found) {
    resbuf_16* valueNode = found->rbnext;
    if (value) {
      char* copy = dupString(value);
      if (!copy)
        return 0;
      std::free(valueNode->resval.rstring);
      valueNode->resval.rstring = copy;
    } else {
      const_cast<resbuf_16*>(previous)->rbnext = valueNode->rbnext;
      valueNode->rbnext = nullptr;
      rbFree(found);
    }
    return 1;
  }
  if (!value)
    return 2;
  resbuf_16* pair = rbList(nullptr, kText, key ? key : "", kText, value, kRbEnd);
  if (!pair)
    return 0;
  resbuf_16* last = before;
  while (isPair(last->rbnext))
    last = last->rbnext->rbnext;
  rbInsertChain(last, pair);
  return 2;
}

bool readConnectionPoints(const resbuf_16* chain, GcGePoint2dArray* points,
                          GcGeVector2dArray* directions, const GcGeMatrix2d* matrix) {
  const resbuf_16* app = findApp(chain, kKvzInsPtApp);
  if (!app)
    return false;
  const resbuf_16* node = app->rbnext;
  while (node && node->restype != kPoint) {
    if (node->restype == kAppName)
      return false;
    node = node->rbnext;
  }
  if (!node)
    return false;
  for (; isPointPair(node); node = node->rbnext->rbnext) {
    GcGePoint2d first = point2d(node), second = point2d(node->rbnext);
    if (matrix) {
      first.transformBy(*matrix);
      second.transformBy(*matrix);
    }
    if (points)
      points->append(first);
    if (directions)
      directions->append(second - first);
  }
  return true;
}

bool fillConnectionPoints(partConnectionArray& connections, const resbuf_16* chain) {
  const resbuf_16* app = findApp(chain, kKvzInsPtApp);
  if (!app || !app->rbnext)
    return true;
  const resbuf_16* node = app->rbnext->rbnext;
  for (int i = 0; i < connections.length() && isPointPair(node); ++i, node = node->rbnext->rbnext) {
    GcGePoint2d first = point2d(node), second = point2d(node->rbnext);
    connections[i].setPoint(first);
    connections[i].setDirection(second - first);
  }
  return true;
}

bool readInsertPlacement(const resbuf_16* chain, int* variant, int* currentIndex,
                         GcGePoint2d* position, GcGeVector2d* direction) {
  if (position) {
    const resbuf_16* insertion = rbFind(chain, 10);
    if (!insertion)
      return false;
    *position = point2d(insertion);
  }
  const resbuf_16* rotation = rbFind(chain, 50);
  GcGeVector2d placement(1.0, 0.0);
  if (rotation)
    placement.rotateBy(rotation->resval.rreal);
  const resbuf_16* app = findApp(chain, kKvzInsPtApp);
  if (!app)
    return false;
  const resbuf_16* node = app->rbnext;
  for (; node && node->restype != kPoint && node->restype != kAppName; node = node->rbnext)
    if (node->restype == kInteger16 && variant) {
      *variant = node->resval.rint;
      variant = nullptr;  // the first one counts
    }
  int current = 0;
  GcGeVector2d connection(1.0, 0.0);
  bool atConnection = false;
  int index = 0;
  for (; isPointPair(node); node = node->rbnext->rbnext, ++index)
    if (atOrigin(node)) {
      current = index;
      connection = point2d(node->rbnext) - point2d(node);
      atConnection = true;
    }
  if (atConnection)
    placement.rotateBy(connection.angle());
  if (currentIndex)
    *currentIndex = current;
  if (direction)
    *direction = placement;
  return true;
}

resbuf_16* makeConnectionPointsData(const GcGePoint2dArray& points,
                                    const GcGeVector2dArray& directions, int variant,
                                    const GcGePoint2d& basePoint) {
  resbuf_16* head = rbList(nullptr, kAppName, kKvzInsPtApp, kInteger16, variant, kRbEnd);
  if (!head)
    return nullptr;
  int count = points.length() < directions.length() ? points.length() : directions.length();
  resbuf_16** tail = rbTail(&head);
  for (int i = 0; i < count; ++i) {
    GcGeVector2d offset = points[i] - basePoint;
    double first[3] = {offset.x, offset.y, 0.0};
    double second[3] = {offset.x + directions[i].x, offset.y + directions[i].y, 0.0};
    resbuf_16* pair = rbList(nullptr, kPoint, first, kPoint, second, kRbEnd);
    if (!pair) {
      rbFree(head);
      return nullptr;
    }
    *tail = pair;
    tail = rbTail(tail);
  }
  return head;
}

bool nextToken(const char** cursor, char* buffer, int size, char separator, char trim) {
  if (!cursor || !*cursor || !**cursor)
    return false;
  const char* text = *cursor;
  const char* end = std::strchr(text, separator);
  std::size_t length = end ? std::size_t(end - text) : std::strlen(text);
  if (buffer && size > 0) {
    std::size_t kept = length < std::size_t(size - 1) ? length : std::size_t(size - 1);
    std::memcpy(buffer, text, kept);
    buffer[kept] = '\0';
    while (trim && kept > 0 && buffer[kept - 1] == trim)
      buffer[--kept] = '\0';
  }
  *cursor = end ? end + 1 : text + length;
  return true;
}

bool parsePointsText(pointRecordArray* records, partConnectionArray* connections,
                     const resbuf_16* chain, const char** cursor, char separator, char trim) {
  if (records)
    records->removeAll();
  if (connections)
    connections->removeAll();
  const char* fromChain = nullptr;
  const char** text = cursor;
  if (!text || !*text) {
    // "_PTS" among the chain's pairs, its key without regard to case.
    for (const resbuf_16* node = findKvzData(chain); isPair(node); node = node->rbnext->rbnext)
      if (node->resval.rstring && vl::afx::compareNoCase(node->resval.rstring, "_PTS") == 0) {
        fromChain = node->rbnext->resval.rstring;
        break;
      }
    if (!fromChain)
      return false;
    text = &fromChain;
  }
  char field[125];
  if (!nextToken(text, field, sizeof field, separator, trim))
    return false;
  long count = std::strtol(field, nullptr, 10);
  for (long read = 0; read < count; ++read) {
    pointRecord record;
    if (!nextToken(text, record.name, sizeof record.name, separator, trim))
      break;
    if (nextToken(text, field, sizeof field, separator, trim))
      record.code1 = std::uint8_t(std::strtol(field, nullptr, 10));
    if (nextToken(text, field, sizeof field, separator, trim))
      record.code2 = std::uint8_t(std::strtol(field, nullptr, 10));
    if (nextToken(text, field, sizeof field, separator, trim))
      record.letter = field[0];
    if (records)
      records->append(record);
    if (connections)
      connections->append(partConnection(record.code1, record.code2, record.letter,
                                         std::uint32_t(connections->length()), record.name));
  }
  if (connections && chain)
    fillConnectionPoints(*connections, chain);
  return true;
}

int findPointRecord(const pointRecordArray& records, char letter) {
  for (int i = 0; i < records.length(); ++i)
    if (records[i].letter == letter)
      return i;
  return -1;
}
