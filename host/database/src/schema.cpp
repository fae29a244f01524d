#include "schema.h"

#include <algorithm>
#include <string>
#include <map>
#include <unordered_map>

#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "text_util.h"

namespace vl::db {

namespace {

const std::vector<int> kTextCodes = {39, 10, 40, 1, 50, 41, 51, 7, 71, 72, 11, 210};
const std::vector<int> kInsertCodes = {66, 2, 10, 41, 42, 43, 50, 70, 71, 44, 45, 210};
const std::vector<int> kDimensionCodes = {2, 10, 11, 12, 70, 71, 72, 41, 42, 1, 53, 51, 210, 3};

}  // namespace

std::vector<SchemaSection> entitySections(std::string_view type, const GroupList& data) {
  if (type == "LINE") return {{"AcDbLine", {39, 10, 11, 210}}};
  if (type == "POINT") return {{"AcDbPoint", {10, 39, 210, 50}}};
  if (type == "CIRCLE") return {{"AcDbCircle", {39, 10, 40, 210}}};
  if (type == "ARC") return {{"AcDbCircle", {39, 10, 40, 210}}, {"AcDbArc", {50, 51}}};
  if (type == "ELLIPSE") return {{"AcDbEllipse", {10, 11, 210, 40, 41, 42}}};
  if (type == "TEXT") return {{"AcDbText", kTextCodes}, {"AcDbText", {73}}};
  if (type == "ATTDEF")
    return {{"AcDbText", kTextCodes}, {"AcDbAttributeDefinition", {280, 3, 2, 70, 73, 74}}};
  if (type == "ATTRIB") return {{"AcDbText", kTextCodes}, {"AcDbAttribute", {280, 2, 70, 73, 74}}};
  if (type == "MTEXT") return {{"AcDbMText", {}}};
  if (type == "INSERT") return {{"AcDbBlockReference", kInsertCodes}};
  if (type == "SEQEND") return {};
  if (type == "POLYLINE") {
    int flags = static_cast<int>(data.integer(70));
    const char* m = (flags & 8) ? "AcDb3dPolyline" : (flags & 16) ? "AcDbPolygonMesh"
                    : (flags & 64) ? "AcDbPolyFaceMesh" : "AcDb2dPolyline";
    return {{m, {}}};
  }
  if (type == "VERTEX") {
    int flags = static_cast<int>(data.integer(70));
    const char* m = (flags & 128) && !(flags & 64) ? "AcDbFaceRecord"
                    : (flags & 64) && (flags & 128) ? "AcDbPolyFaceMeshVertex"
                    : (flags & 64) ? "AcDbPolygonMeshVertex"
                    : (flags & 32) ? "AcDb3dPolylineVertex" : "AcDb2dVertex";
    return {{"AcDbVertex", {}}, {m, {10, 40, 41, 42, 70, 50, 71, 72, 73, 74, 91}}};
  }
  if (type == "LWPOLYLINE") return {{"AcDbPolyline", {}}};
  if (type == "SOLID" || type == "TRACE") return {{"AcDbTrace", {10, 11, 12, 13, 39, 210}}};
  if (type == "3DFACE") return {{"AcDbFace", {10, 11, 12, 13, 70}}};
  if (type == "HATCH") return {{"AcDbHatch", {}}};
  if (type == "SPLINE") return {{"AcDbSpline", {}}};
  if (type == "LEADER") return {{"AcDbLeader", {}}};
  if (type == "DIMENSION") {
    switch (data.integer(70) & 7) {
    // The rotation (50) belongs to the aligned subclass; the rotated one is a marker only.
    case 0: return {{"AcDbDimension", kDimensionCodes}, {"AcDbAlignedDimension", {12, 13, 14, 50, 52}}, {"AcDbRotatedDimension", {}}};
    case 1: return {{"AcDbDimension", kDimensionCodes}, {"AcDbAlignedDimension", {13, 14, 50}}};
    case 2: return {{"AcDbDimension", kDimensionCodes}, {"AcDb2LineAngularDimension", {13, 14, 15, 16}}};
    case 3: return {{"AcDbDimension", kDimensionCodes}, {"AcDbDiametricDimension", {15, 40}}};
    case 4: return {{"AcDbDimension", kDimensionCodes}, {"AcDbRadialDimension", {15, 40}}};
    case 5: return {{"AcDbDimension", kDimensionCodes}, {"AcDb3PointAngularDimension", {13, 14, 15}}};
    default: return {{"AcDbDimension", kDimensionCodes}, {"AcDbOrdinateDimension", {13, 14}}};
    }
  }
  if (type == "VIEWPORT") return {{"AcDbViewport", {}}};
  if (type == "XLINE") return {{"AcDbXline", {10, 11}}};
  if (type == "RAY") return {{"AcDbRay", {10, 11}}};
  if (type == "WIPEOUT") return {{"AcDbWipeout", {}}};
  if (type == "IMAGE") return {{"AcDbRasterImage", {}}};
  if (type == "MLINE") return {{"AcDbMline", {}}};
  if (type == "ACAD_TABLE") return {{"AcDbBlockReference", kInsertCodes}, {"AcDbTable", {}}};
  if (type == "MULTILEADER") return {{"AcDbMLeader", {}}};
  if (type == "BLOCK") return {{"AcDbBlockBegin", {2, 70, 10, 3, 1, 4}}};
  if (type == "ENDBLK") return {{"AcDbBlockEnd", {}}};
  return {};
}

GcRxClass* entityClass(std::string_view type) {
  static const std::unordered_map<std::string, GcRxClass*> classes = {
      {"LINE", GcDbLine::desc()},
      {"POINT", GcDbPoint::desc()},
      {"CIRCLE", GcDbCircle::desc()},
      {"ARC", GcDbArc::desc()},
      {"ELLIPSE", GcDbEllipse::desc()},
      {"TEXT", GcDbText::desc()},
      {"ATTDEF", GcDbAttributeDefinition::desc()},
      {"ATTRIB", GcDbAttribute::desc()},
      {"MTEXT", GcDbMText::desc()},
      {"INSERT", GcDbBlockReference::desc()},
      {"SEQEND", GcDbSequenceEnd::desc()},
      {"POLYLINE", GcDb2dPolyline::desc()},
      {"VERTEX", GcDb2dVertex::desc()},
      {"LWPOLYLINE", GcDbPolyline::desc()},
      {"SOLID", GcDbSolid::desc()},
      {"TRACE", GcDbTrace::desc()},
      {"3DFACE", GcDbFace::desc()},
      {"HATCH", GcDbHatch::desc()},
      {"SPLINE", GcDbSpline::desc()},
      {"LEADER", GcDbLeader::desc()},
      {"DIMENSION", GcDbDimension::desc()},
      {"VIEWPORT", GcDbViewport::desc()},
      {"XLINE", GcDbXline::desc()},
      {"RAY", GcDbRay::desc()},
      {"WIPEOUT", GcDbWipeout::desc()},
      {"IMAGE", GcDbRasterImage::desc()},
      {"MLINE", GcDbMline::desc()},
      {"ACAD_TABLE", GcDbTable::desc()},
      {"MULTILEADER", GcDbMLeader::desc()},
      {"BLOCK", GcDbBlockBegin::desc()},
      {"ENDBLK", GcDbBlockEnd::desc()},
  };
  auto it = classes.find(std::string(type));
  return it == classes.end() ? nullptr : it->second;
}

bool isKnownEntityType(std::string_view type) { return entityClass(type) != nullptr; }

GcRxClass* objectClass(std::string_view type) {
  if (type == "DICTIONARY") return GcDbDictionary::desc();
  if (type == "ACDBDICTIONARYWDFLT") return GcDbDictionaryWithDefault::desc();
  if (type == "XRECORD") return GcDbXrecord::desc();
  if (type == "LAYOUT") return GcDbLayout::desc();
  if (type == "PLOTSETTINGS") return GcDbPlotSettings::desc();
  if (type == "ACDBPLACEHOLDER") return GcDbPlaceHolder::desc();
  return nullptr;
}

namespace {
thread_local bool t_bare = false;
}

GcRxClass* genericClass(std::string_view type, GcRxClass* parent) {
  static auto* classes = new std::map<std::pair<std::string, GcRxClass*>, GcRxClass*>;
  auto key = std::make_pair(std::string(type), parent);
  auto it = classes->find(key);
  if (it != classes->end()) return it->second;
  std::u16string name = toWide(type);
  auto* cls = new GcRxClass(name.c_str(), parent, name.c_str(), nullptr);
  (*classes)[key] = cls;
  return cls;
}

bool bareConstruction() { return t_bare; }
BareConstruction::BareConstruction() : m_previous(t_bare) { t_bare = true; }
BareConstruction::~BareConstruction() { t_bare = m_previous; }

bool isCommonEntityCode(int code) {
  switch (code) {
  case 6: case 8: case 48: case 60: case 62: case 67: case 284: case 347: case 370:
  case 390: case 410: case 420: case 430: case 440:
    return true;
  default:
    return false;
  }
}

void arrangeSections(std::string_view type, GroupList& data) {
  bool hasMarkers = std::any_of(data.items.begin(), data.items.end(),
                                [](const Group& g) { return g.code() == 100; });
  if (hasMarkers && !data.empty() && data[0].code() == 100) return;
  std::vector<SchemaSection> sections = entitySections(type, data);
  if (sections.empty()) return;
  if (hasMarkers) {
    data.items.insert(data.items.begin(), Group::string(100, sections[0].marker));
    return;
  }
  int open = -1;  // the section claiming every other code
  for (int i = 0; i < static_cast<int>(sections.size()); ++i)
    if (sections[i].codes.empty()) open = i;
  std::vector<std::pair<int, int>> order;  // (section, position)
  order.reserve(data.size());
  int previous = 0;
  for (int i = 0; i < data.size(); ++i) {
    int code = data[i].code();
    int section = -1;
    for (int s = 0; s < static_cast<int>(sections.size()) && section < 0; ++s)
      for (int c : sections[s].codes)
        if (c == code) {
          section = s;
          break;
        }
    if (section < 0) section = open >= 0 ? open : previous;
    previous = section;
    order.emplace_back(section, i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  GroupList arranged;
  arranged.items.reserve(data.size() + sections.size());
  int current = -1;
  for (auto [section, index] : order) {
    while (current < section) {
      ++current;
      arranged.items.push_back(Group::string(100, sections[current].marker));
    }
    arranged.items.push_back(std::move(data.items[index]));
  }
  while (current + 1 < static_cast<int>(sections.size()))
    arranged.items.push_back(Group::string(100, sections[++current].marker));
  data = std::move(arranged);
}

GroupList initialSections(std::string_view type) {
  GroupList data;
  for (const SchemaSection& s : entitySections(type, data))
    data.items.push_back(Group::string(100, s.marker));
  return data;
}

}  // namespace vl::db
