// The geometry of a generated part and the generation of partInsert through
// GUIDE.DLL.
#include "piping/partdb/part_geometry.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/unique_block_name.h"
#include "piping/partdb/guide_library.h"
#include "piping/partdb/kvz_xdata.h"
#include "piping/partdb/part_insert.h"
#include "piping/partdb/profession_db.h"
#include "platform/afx/cstring.h"
#include "shared/base/dup_string.h"
#include "shared/entities/ascii_case.h"
#include "shared/entities/ent_readers.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

constexpr short kAppName = 1001;
constexpr short kText = 1000;

bool isMarkColor(int color) { return color == 7 || color == 256 || color == -7 || color == -256; }

bool isPair(const resbuf_16* node) {
  return node && node->restype == kText && node->rbnext && node->rbnext->restype == kText;
}

bool hasText(const char* text) { return text && *text; }

bool containsNoCase(const std::vector<std::string>& keys, const char* key) {
  return key && std::any_of(keys.begin(), keys.end(), [key](const std::string& own) {
           return vl::afx::compareNoCase(own, key) == 0;
         });
}

bool containsExactly(const std::vector<std::string>& keys, const char* key) {
  return key && std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The entities of a chain as separate chains (owned), cut at each group 0;
// nodes before the first group 0 are dropped. Empty when memory ran out.
struct entityList {
  std::vector<resbuf_16*> entities;
  ~entityList() {
    for (resbuf_16* entity : entities)
      rbFree(entity);
  }
};

bool cutIntoEntities(const resbuf_16* geometry, entityList& list) {
  resbuf_16* copy = rbCopy(geometry);
  if (!copy)
    return false;
  resbuf_16* node = copy;
  while (node && node->restype != 0) {
    resbuf_16* next = node->rbnext;
    node->rbnext = nullptr;
    rbFree(node);
    node = next;
  }
  while (node) {
    resbuf_16* last = node;
    while (last->rbnext && last->rbnext->restype != 0)
      last = last->rbnext;
    resbuf_16* next = last->rbnext;
    last->rbnext = nullptr;
    list.entities.push_back(node);
    node = next;
  }
  return true;
}

}  // namespace

int classifyPartEntity(const resbuf_16* entity, GcGePoint2d* start, GcGePoint2d* end) {
  const resbuf_16* node = entity;
  while (node && node->restype != 0)
    node = node->rbnext;
  if (!node)
    return kPartEntityVisible;
  const char* type = node->resval.rstring;
  node = node->rbnext;
  if (!equalsNoCase(type, "LINE")) {
    for (; node && node->restype != 0; node = node->rbnext)
      if (node->restype == 8)
        return equalsNoCase(node->resval.rstring, "DEFPOINTS") ? kPartEntityAuxiliary
                                                                : kPartEntityVisible;
    return kPartEntityVisible;
  }

  bool layerSeen = false, onDefpoints = true;
  bool colorSeen = false, markColor = true;
  bool startSeen = false, endSeen = false;
  GcGePoint2d from = GcGePoint2d::kOrigin, to = GcGePoint2d::kOrigin;
  for (; node && node->restype != 0; node = node->rbnext) {
    switch (node->restype) {
      case 8:
        if (!layerSeen) {
          layerSeen = true;
          onDefpoints = equalsNoCase(node->resval.rstring, "DEFPOINTS");
        }
        break;
      case 62:
        if (!colorSeen) {
          colorSeen = true;
          markColor = isMarkColor(node->resval.rint);
        }
        break;
      case 10:
        if (!startSeen) {
          startSeen = true;
          from = rbToPoint2d(node);
        }
        break;
      case 11:
        if (!endSeen) {
          endSeen = true;
          to = rbToPoint2d(node);
        }
        break;
      default:
        break;
    }
    if (layerSeen && colorSeen && (!markColor || (startSeen && endSeen)))
      break;
  }
  if (!onDefpoints)
    return kPartEntityVisible;
  if (!markColor)
    return layerSeen ? kPartEntityAuxiliary : kPartEntityVisible;
  if (start)
    *start = from;
  if (end)
    *end = to;
  return kPartEntityMark;
}

int buildPartBlock(const resbuf_16* geometry, char* blockName, int baseMarkIndex,
                   const Export2D* table, GcGePoint2dArray* points, GcGeVector2dArray* directions,
                   bool dropMarks, bool collectOnly, GcGeCurve2dPtrArray* curves) {
  if (!geometry || (!collectOnly && !blockName))
    return RTFAIL;
  if (!collectOnly && (!table || !table->alt_blkmake_bin))
    return -1;
  entityList list;
  if (!cutIntoEntities(geometry, list))
    return RTFAIL;

  std::vector<const resbuf_16*> kept;
  GcGePoint2d base = GcGePoint2d::kOrigin;
  int marks = 0;
  for (const resbuf_16* entity : list.entities) {
    GcGePoint2d start, end;
    int kind = classifyPartEntity(entity, &start, &end);
    if (kind == kPartEntityMark) {
      if (points)
        points->append(start);
      if (directions)
        directions->append(end - start);
      if (marks == 0 || marks <= baseMarkIndex)
        base = start;  // mark baseMarkIndex, or the last one before it
      ++marks;
    }
    if (kind != kPartEntityVisible && dropMarks)
      continue;
    kept.push_back(entity);
    if (curves) {
      GcGeCurve2d* curve = nullptr;
      if (curveFromData(curve, entity) && curve)
        curves->append(curve);
    }
  }
  if (collectOnly)
    return RTNORM;

  int flags = blockName[0] == '*' ? 1 : 0;
  int result = export2d::blkmakeBinBegin(table, blockName, flags, base.x, base.y, 0.0);
  if (result != RTNORM)
    return result;
  for (const resbuf_16* entity : kept) {
    result = export2d::blkmakeBinEntity(table, entity);
    if (result != RTNORM)
      break;
  }
  int closed = export2d::blkmakeBinEnd(table, blockName);
  return result != RTNORM ? result : closed;
}

// --- partInsert: generation ------------------------------------------------

partParameterTexts partInsert::parameterTexts() const {
  partParameterTexts texts;
  bool first = true;
  for (const partParameter& parameter : parameters_) {
    if (!hasText(parameter.getKey()) || !hasText(parameter.getValue()) ||
        (parameter.getTypeStatus() & 1u))
      continue;
    if (!first) {
      texts.keys += '/';
      texts.values += '/';
      texts.flags += '/';
    }
    first = false;
    texts.keys += '#';
    texts.keys += parameter.getKey();
    texts.values += parameter.getValue();
    texts.flags += std::to_string(parameter.getFlags());
  }
  for (std::string* text : {&texts.keys, &texts.values, &texts.flags})
    if (text->size() > kParameterTextLimit)
      text->resize(kParameterTextLimit);
  return texts;
}

std::vector<unsigned char> partInsert::propertyFlags() const {
  std::vector<unsigned char> flags;
  for (int i = 0; i < propertyValues_.length(); ++i) {
    const connectionParameter& entry = propertyValues_[i];
    flags.push_back(i < 4 || entry.getName() || entry.getValue() ? 1 : 0);
  }
  while (flags.size() < 4)
    flags.push_back(1);
  return flags;
}

int partInsert::selectItem(const Export2D* table, kvzDatabase::Database*& database) const {
  char letter = getItemId()[0];
  professionDbEntry* entry = findProfessionDb(letter);
  if (!entry || !entry->open(table, letter))
    return kPartLookupFailed;
  if (entry->database->GoIndexID(getItemId()) != kvzDatabase::Database::eOk)
    return kPartNotInDatabase;
  database = entry->database;
  return kPartOk;
}

void partInsert::takeGeneratedChains(const resbuf_16* geometry, const resbuf_16* xdata,
                                     const Export2D* table,
                                     const std::vector<std::string>& extraKeys,
                                     GcGeCurve2dPtrArray* curves) {
  geometry_.assign(geometry);
  xdata_.assign(xdata);
  mergeXData(table, extraKeys);
  refreshParameterValues();
  buildBlock(table, true, curves);
}

int partInsert::generateGeometry(const Export2D* table, GcGeCurve2dPtrArray* curves) {
  releaseGeometry();
  if (!hasText(getItemId()))
    return kPartNoItemId;
  guideLibrary library;
  if (!library.open())
    return kPartNoGenerator;
  partParameterTexts texts = parameterTexts();
  std::vector<unsigned char> flags = propertyFlags();
  kvzDatabase::Database* database = nullptr;
  if (int status = selectItem(table, database); status != kPartOk)
    return status;

  std::vector<std::string> extraKeys;
  if (const char* date = getValue("_QDATE")) {
    library.setPP2Date(date);
    extraKeys.emplace_back("_QDATE");
  }
  for (const char* key : {"_QPROD", "_SLOPE", "_BRANCH"})
    if (getValue(key))
      extraKeys.emplace_back(key);

  resbuf_16* geometry = nullptr;
  resbuf_16* xdata = nullptr;
  int answer = guideLibrary::callGetResbufEx(
      &library, database, variant_, &geometry, &xdata, flags.data() + 4, int(flags.size() - 4),
      texts.keys.c_str(), texts.values.c_str(), getValue("_QPROD"),
      getValue("_SLOPE"), getValue("_BRANCH"));
  library.setPP2Date(nullptr);
  if (answer != guide::kGenerated)
    return kPartGenerationFailed;
  takeGeneratedChains(geometry, xdata, table, extraKeys, curves);
  return kPartOk;
}

int partInsert::editInDialog(HWND parent, const Export2D* table) {
  releaseGeometry();
  if (!hasText(getItemId()))
    return kPartNoItemId;
  guideLibrary library;
  if (!library.open())
    return kPartNoGenerator;
  partParameterTexts texts = parameterTexts();
  std::vector<unsigned char> flags = propertyFlags();
  kvzDatabase::Database* database = nullptr;
  if (int status = selectItem(table, database); status != kPartOk)
    return status;

  std::vector<std::string> extraKeys;
  if (const char* date = getValue("_QDATE")) {
    library.setPP2Date(date);
    extraKeys.emplace_back("_QDATE");
  }
  for (const char* key : {"_QPROD", "_BRANCH", "_GROUP", "_QTYPE"})
    if (getValue(key))
      extraKeys.emplace_back(key);

  library.setPPData(texts.keys.c_str(), texts.values.c_str(), texts.flags.c_str());
  resbuf_16* geometry = nullptr;
  resbuf_16* xdata = nullptr;
  int answer = library.ppDlg(parent, database, variant_, &geometry, &xdata, flags.data() + 4,
                             int(flags.size() - 4), export2d::getDrawingUnits(table), 0, 0,
                             currentConnection_ + 1, getValue("_QPROD"),
                             getValue("_BRANCH"), getValue("_GROUP"),
                             getValue("_QTYPE"));
  library.setPP2Date(nullptr);
  library.setPPData(nullptr, nullptr, nullptr);
  if (answer == guide::kCancelled)
    return kPartCancelled;
  if (answer != guide::kGenerated)
    return kPartGenerationFailed;
  takeGeneratedChains(geometry, xdata, table, extraKeys, nullptr);
  return kPartOk;
}

void partInsert::mergeXData(const Export2D* table, const std::vector<std::string>& extraKeys) {
  resbuf_16* chain = rbCopy(xdata_.head());
  if (!chain)
    return;
  const char* id = getItemId();
  char letter = id ? id[0] : 0;
  std::vector<bool> propertyMet(std::size_t(propertyValues_.length()), false);
  std::vector<bool> userMet(std::size_t(userValues_.length()), false);

  for (resbuf_16* node = findKvzData(chain); isPair(node); node = node->rbnext->rbnext) {
    const char* key = node->resval.rstring;
    resbuf_16* valueNode = node->rbnext;
    const char* replacement = valueNode->resval.rstring;
    if (!containsNoCase(extraKeys, key)) {
      int property = key ? getPropertyIndex(table, letter, key) : -1;
      if (property >= 0) {
        if (property < propertyValues_.length() && !propertyMet[std::size_t(property)]) {
          propertyMet[std::size_t(property)] = true;
          if (hasText(propertyValues_[property].getValue()))
            replacement = propertyValues_[property].getValue();
        }
      } else if (int user = findUserValue(key); user >= 0) {
        userMet[std::size_t(user)] = true;
        replacement = userValues_[user].getValue();
      }
    }
    if (replacement != valueNode->resval.rstring || !replacement) {
      char* copy = dupString(replacement);
      if (copy) {
        std::free(valueNode->resval.rstring);
        valueNode->resval.rstring = copy;
      }
    }
  }

  for (int i = 0; i < propertyValues_.length(); ++i)
    if (!propertyMet[std::size_t(i)] && hasText(propertyValues_[i].getValue()))
      if (const char* name = getPropertyName(table, letter, i))
        setDataValue(name, propertyValues_[i].getValue(), chain);
  for (int i = 0; i < userValues_.length(); ++i) {
    const connectionParameter& value = userValues_[i];
    if (!userMet[std::size_t(i)] && hasText(value.getValue()) &&
        !containsExactly(extraKeys, value.getName()))
      setDataValue(value.getName(), value.getValue(), chain);
  }

  for (const T_rb_container& section : otherXData_) {
    const resbuf_16* app = section.head();
    if (!app || app->restype != kAppName)
      continue;
    bool present = false;
    for (const resbuf_16* node = chain; node && !present; node = node->rbnext)
      present = node->restype == kAppName && node->resval.rstring && app->resval.rstring &&
                std::strcmp(node->resval.rstring, app->resval.rstring) == 0;
    if (!present)
      *rbTail(&chain) = rbCopy(app);
  }
  xdata_.attach(chain);
}

void partInsert::refreshParameterValues() {
  const resbuf_16* pairs = findKvzData(xdata_.head());
  for (partParameter& parameter : parameters_)
    if (const char* value = getDataValue(parameter.getKey(), pairs))
      parameter.setValue(value);
}

int partInsert::buildBlock(const Export2D* table, bool collectOnly, GcGeCurve2dPtrArray* curves) {
  if (getBlockName())
    return kPartBlockDefined;
  char name[kPartBlockNameSize] = {};
  GcGePoint2dArray points;
  GcGeVector2dArray directions;
  if (!collectOnly) {
    // Without a mark there is no base point and no KVZ_INSPT base: the
    // block is not made (nothing reaches the builder).
    if (buildPartBlock(geometry_.head(), nullptr, currentConnection_, nullptr, &points, nullptr,
                       true, true, nullptr) != RTNORM ||
        points.isEmpty())
      return kPartLookupFailed;
    points.removeAll();
    uniqueBlockName(name, 0);
  }
  if (buildPartBlock(geometry_.head(), collectOnly ? nullptr : name, currentConnection_, table,
                     &points, &directions, true, collectOnly, curves) != RTNORM)
    return kPartLookupFailed;
  if (!collectOnly) {
    blockName_.set(name);
    int base = std::clamp(currentConnection_, 0, points.length() - 1);
    resbuf_16* inspt = makeConnectionPointsData(points, directions, variant_, points[base]);
    if (inspt) {
      *rbTail(&inspt) = rbCopy(xdata_.head());
      xdata_.attach(inspt);
    }
  }
  int count = std::min({points.length(), directions.length(), connections_.length()});
  for (int i = 0; i < count; ++i) {
    connections_[i].setPoint(points[i]);
    connections_[i].setDirection(directions[i]);
  }
  return kPartOk;
}
