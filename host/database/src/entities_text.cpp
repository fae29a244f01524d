// Single-line texts, attribute definitions, attributes and multiline texts.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "database_impl.h"
#include "entity_util.h"
#include "gcdb/GcDbSymbolTables.h"
#include "schema.h"
#include "text_util.h"

using namespace vl::db;

namespace {

constexpr const char* kText = "AcDbText";
constexpr const char* kMText = "AcDbMText";

GcGeVector3d unitNormal(const GcGeVector3d& n, const GcGeMatrix3d& xform) {
  GcGeVector3d m = n;
  m.transformBy(xform);
  double len = m.length();
  return len > 0 ? m / len : n;
}

// The style record of a 7 group's name, or of "Standard".
GcDbObjectId styleOf(const GcDbEntity* e, std::string_view name) {
  DatabaseImpl* db = e->stub() && e->stub()->db ? e->stub()->db : implOf(nullptr);
  if (!db) return GcDbObjectId();
  Stub* s = db->findRecord(db->textStyleTable, name.empty() ? std::string_view("Standard") : name);
  return GcDbObjectId::fromStub(s);
}

// The buffer the ...Const accessors hand out.
const GcChar* constText(std::string_view utf8) {
  thread_local std::u16string buffer;
  buffer = toWide(utf8);
  return buffer.c_str();
}

std::string styleName(GcDbObjectId style) {
  auto* rec = style.stub() ? GcDbTextStyleTableRecord::cast(style.stub()->object) : nullptr;
  return rec ? std::string(rec->nameUtf8()) : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbText, GcDbEntity, u"TEXT", &make<GcDbText>)

GcDbText::GcDbText() { if (!bareConstruction()) m_data = initialSections("TEXT"); }

GcDbText::GcDbText(const GcGePoint3d& position, const GcChar* text, GcDbObjectId style,
                   double height, double rotation)
    : GcDbText() {
  setPointIn(m_data, kText, 10, position);
  setRealIn(m_data, kText, 40, height);
  setStringIn(m_data, kText, 1, toUtf8(text));
  if (rotation != 0) setRealIn(m_data, kText, 50, rotation);
  if (!style.isNull()) setTextStyle(style);
}

GcGePoint3d GcDbText::position() const { return ocsToWorld(normal()) * pointIn(m_data, kText, 10); }
GcGePoint3d GcDbText::alignmentPoint() const {
  return ocsToWorld(normal()) * pointIn(m_data, kText, 11);
}

GcChar* GcDbText::textString() const { return newWide(stringIn(m_data, kText, 1)); }

const GcChar* GcDbText::textStringConst() const {
  return constText(stringIn(m_data, kText, 1));
}

double GcDbText::height() const { return realIn(m_data, kText, 40); }
double GcDbText::rotation() const { return realIn(m_data, kText, 50); }
double GcDbText::widthFactor() const { return realIn(m_data, kText, 41, 1.0); }
double GcDbText::oblique() const { return realIn(m_data, kText, 51); }
GcDbObjectId GcDbText::textStyle() const { return styleOf(this, stringIn(m_data, kText, 7)); }
GcDb::TextHorzMode GcDbText::horizontalMode() const {
  return static_cast<GcDb::TextHorzMode>(intIn(m_data, kText, 72));
}
GcDb::TextVertMode GcDbText::verticalMode() const {
  // The vertical mode sits in the second AcDbText section of a text, in the
  // attribute's own section otherwise.
  int code = verticalModeCode();
  std::string_view marker = verticalModeMarker();
  if (marker.empty()) {
    int first = m_data.markerIndex(kText);
    for (int i = first + 1; i < m_data.size(); ++i)
      if (m_data[i].code() == code) return static_cast<GcDb::TextVertMode>(m_data[i].asInt());
    return GcDb::kTextBase;
  }
  return static_cast<GcDb::TextVertMode>(intIn(m_data, marker, code));
}
GcGeVector3d GcDbText::normal() const { return normalIn(m_data, kText); }
double GcDbText::thickness() const { return realIn(m_data, kText, 39); }

Gcad::ErrorStatus GcDbText::setPosition(const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, kText, 10, worldToOcs(normal()) * p);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbText::setAlignmentPoint(const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, kText, 11, worldToOcs(normal()) * p);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbText::setTextString(const GcChar* text) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setStringIn(m_data, kText, 1, toUtf8(text));
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbText::setHeight(double h) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (h < 0) return Gcad::eInvalidInput;
  setRealIn(m_data, kText, 40, h);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbText::setRotation(double a) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, kText, 50, a);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbText::setWidthFactor(double f) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!(f > 0)) return Gcad::eInvalidInput;
  setRealIn(m_data, kText, 41, f);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbText::setOblique(double a) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, kText, 51, a);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbText::setTextStyle(GcDbObjectId style) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  std::string name = styleName(style);
  if (name.empty()) return Gcad::eWrongObjectType;
  setStringIn(m_data, kText, 7, name);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbText::setHorizontalMode(GcDb::TextHorzMode mode) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setInt16In(m_data, kText, 72, mode);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbText::setVerticalMode(GcDb::TextVertMode mode) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  std::string_view marker = verticalModeMarker();
  if (marker.empty()) {
    // The second AcDbText section of a text.
    int first = m_data.markerIndex(kText);
    int second = -1;
    for (int i = first + 1; i < m_data.size(); ++i)
      if (m_data[i].code() == 100 && m_data[i].asString() == kText) second = i;
    if (second < 0) {
      m_data.items.push_back(Group::string(100, kText));
      second = m_data.size() - 1;
    }
    int at = m_data.find(73, second);
    if (at >= 0) m_data[at].setInt(mode);
    else m_data.items.insert(m_data.items.begin() + second + 1, Group::int16(73, mode));
  } else {
    setInt16In(m_data, marker, verticalModeCode(), mode);
  }
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbText::setNormal(const GcGeVector3d& n) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGePoint3d p = position(), a = alignmentPoint();
  bool hasAlign = m_data.findIn(kText, 11) >= 0;
  setNormalIn(m_data, kText, n.normal());
  setPosition(p);
  if (hasAlign) setAlignmentPoint(a);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbText::setThickness(double t) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, kText, 39, t);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbText::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGeVector3d n = normal();
  // A scale that differs along and across the text goes into its width
  // factor, as a text of a block inserted with unequal scales takes it.
  double along = 0, across = 0;
  if (!axisScales(n, rotation(), xform, along, across)) return Gcad::eCannotScaleNonUniformly;
  GcGeVector3d n2 = unitNormal(n, xform);
  GcGePoint3d p = xform * position();
  bool hasAlign = m_data.findIn(kText, 11) >= 0;
  GcGePoint3d a = xform * alignmentPoint();
  double rot = transformAngle(rotation(), n, xform, n2);
  setNormalIn(m_data, kText, n2);
  setPointIn(m_data, kText, 10, worldToOcs(n2) * p);
  if (hasAlign) setPointIn(m_data, kText, 11, worldToOcs(n2) * a);
  if (m_data.findIn(kText, 50) >= 0 || std::abs(rot) > 1e-14) setRealIn(m_data, kText, 50, rot);
  setRealIn(m_data, kText, 40, height() * across);
  if (std::abs(along - across) > 1e-9 * std::max(along, across))
    setRealIn(m_data, kText, 41, widthFactor() * along / across);
  markModified();
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbAttributeDefinition, GcDbText, u"ATTDEF", &make<GcDbAttributeDefinition>)

namespace {
constexpr const char* kAttdef = "AcDbAttributeDefinition";
constexpr const char* kAttrib = "AcDbAttribute";
}  // namespace

GcDbAttributeDefinition::GcDbAttributeDefinition() { if (!bareConstruction()) m_data = initialSections("ATTDEF"); }

GcDbAttributeDefinition::GcDbAttributeDefinition(const GcGePoint3d& position, const GcChar* text,
                                                 const GcChar* tag, const GcChar* prompt,
                                                 GcDbObjectId style)
    : GcDbAttributeDefinition() {
  setPointIn(m_data, kText, 10, position);
  setRealIn(m_data, kText, 40, 0.0);
  setStringIn(m_data, kText, 1, toUtf8(text));
  if (!style.isNull()) setTextStyle(style);
  setStringIn(m_data, kAttdef, 3, toUtf8(prompt));
  setStringIn(m_data, kAttdef, 2, toUtf8(tag));
  setInt16In(m_data, kAttdef, 70, 0);
}

GcChar* GcDbAttributeDefinition::tag() const { return newWide(stringIn(m_data, kAttdef, 2)); }
const GcChar* GcDbAttributeDefinition::tagConst() const {
  return constText(stringIn(m_data, kAttdef, 2));
}
GcChar* GcDbAttributeDefinition::prompt() const { return newWide(stringIn(m_data, kAttdef, 3)); }
bool GcDbAttributeDefinition::isInvisible() const { return intIn(m_data, kAttdef, 70) & 1; }
bool GcDbAttributeDefinition::isConstant() const { return intIn(m_data, kAttdef, 70) & 2; }
bool GcDbAttributeDefinition::isVerifiable() const { return intIn(m_data, kAttdef, 70) & 4; }
bool GcDbAttributeDefinition::isPreset() const { return intIn(m_data, kAttdef, 70) & 8; }
int GcDbAttributeDefinition::fieldLength() const { return static_cast<int>(intIn(m_data, kAttdef, 73)); }

Gcad::ErrorStatus GcDbAttributeDefinition::setTag(const GcChar* tag) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setStringIn(m_data, kAttdef, 2, toUtf8(tag));
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbAttributeDefinition::setPrompt(const GcChar* prompt) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setStringIn(m_data, kAttdef, 3, toUtf8(prompt));
  markModified();
  return Gcad::eOk;
}

namespace {
Gcad::ErrorStatus setFlag(GcDbObject* o, GroupList& data, const char* marker, int bit, bool on) {
  int flags = static_cast<int>(intIn(data, marker, 70));
  flags = on ? (flags | bit) : (flags & ~bit);
  setInt16In(data, marker, 70, flags);
  o->markModified();
  return Gcad::eOk;
}
}  // namespace

Gcad::ErrorStatus GcDbAttributeDefinition::setInvisible(bool on) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  return setFlag(this, m_data, kAttdef, 1, on);
}

Gcad::ErrorStatus GcDbAttributeDefinition::setConstant(bool on) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  return setFlag(this, m_data, kAttdef, 2, on);
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbAttribute, GcDbText, u"ATTRIB", &make<GcDbAttribute>)

GcDbAttribute::GcDbAttribute() { if (!bareConstruction()) m_data = initialSections("ATTRIB"); }

GcDbAttribute::GcDbAttribute(const GcGePoint3d& position, const GcChar* text, const GcChar* tag,
                             GcDbObjectId style)
    : GcDbAttribute() {
  setPointIn(m_data, kText, 10, position);
  setRealIn(m_data, kText, 40, 0.0);
  setStringIn(m_data, kText, 1, toUtf8(text));
  if (!style.isNull()) setTextStyle(style);
  setStringIn(m_data, kAttrib, 2, toUtf8(tag));
  setInt16In(m_data, kAttrib, 70, 0);
}

GcChar* GcDbAttribute::tag() const { return newWide(stringIn(m_data, kAttrib, 2)); }
const GcChar* GcDbAttribute::tagConst() const {
  return constText(stringIn(m_data, kAttrib, 2));
}
bool GcDbAttribute::isInvisible() const { return intIn(m_data, kAttrib, 70) & 1; }
bool GcDbAttribute::isConstant() const { return intIn(m_data, kAttrib, 70) & 2; }
bool GcDbAttribute::isVerifiable() const { return intIn(m_data, kAttrib, 70) & 4; }
bool GcDbAttribute::isPreset() const { return intIn(m_data, kAttrib, 70) & 8; }
int GcDbAttribute::fieldLength() const { return static_cast<int>(intIn(m_data, kAttrib, 73)); }

Gcad::ErrorStatus GcDbAttribute::setTag(const GcChar* tag) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setStringIn(m_data, kAttrib, 2, toUtf8(tag));
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbAttribute::setInvisible(bool on) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  return setFlag(this, m_data, kAttrib, 1, on);
}

Gcad::ErrorStatus GcDbAttribute::setAttributeFromBlock(const GcDbAttributeDefinition* definition,
                                                       const GcGeMatrix3d& blockTransform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!definition) return Gcad::eNullObjectPointer;
  const GroupList& src = definition->groups();
  GroupList data;
  // The text section as the definition has it; the attribute's own section
  // from the definition's tag, flags, field length and vertical mode.
  int attdefAt = src.markerIndex(kAttdef);
  for (int i = 0; i < (attdefAt < 0 ? src.size() : attdefAt); ++i) data.items.push_back(src[i]);
  data.items.push_back(Group::string(100, kAttrib));
  data.items.push_back(Group::string(2, stringIn(src, kAttdef, 2)));
  data.items.push_back(Group::int16(70, static_cast<int>(intIn(src, kAttdef, 70))));
  if (src.findIn(kAttdef, 73) >= 0) data.items.push_back(Group::int16(73, static_cast<int>(intIn(src, kAttdef, 73))));
  if (src.findIn(kAttdef, 74) >= 0) data.items.push_back(Group::int16(74, static_cast<int>(intIn(src, kAttdef, 74))));
  m_data = std::move(data);
  m_layer = definition->layerStub();
  m_linetype = definition->linetypeStub();
  m_color = static_cast<std::int16_t>(definition->colorIndex());
  m_lineWeight = static_cast<std::int16_t>(definition->lineWeight());
  m_ltscale = definition->linetypeScale();
  m_invisible = definition->visibility() == GcDb::kInvisible;
  m_propsSet = kAllSet;
  markModified();
  return transformBy(blockTransform);
}

// ---------------------------------------------------------------------------

GCRX_DEFINE_MEMBERS(GcDbMText, GcDbEntity, u"MTEXT", &make<GcDbMText>)

GcDbMText::GcDbMText() {
  if (bareConstruction()) return;
  m_data = initialSections("MTEXT");
  setPointIn(m_data, kMText, 10, GcGePoint3d());
  setRealIn(m_data, kMText, 40, 0.0);
  setRealIn(m_data, kMText, 41, 0.0);
  setInt16In(m_data, kMText, 71, kTopLeft);
  setInt16In(m_data, kMText, 72, 5);
  setStringIn(m_data, kMText, 1, "");
}

GcGePoint3d GcDbMText::location() const { return pointIn(m_data, kMText, 10); }
double GcDbMText::textHeight() const { return realIn(m_data, kMText, 40); }
double GcDbMText::width() const { return realIn(m_data, kMText, 41); }
GcDbMText::AttachmentPoint GcDbMText::attachment() const {
  return static_cast<AttachmentPoint>(intIn(m_data, kMText, 71, kTopLeft));
}
GcDbObjectId GcDbMText::textStyle() const { return styleOf(this, stringIn(m_data, kMText, 7)); }
GcGeVector3d GcDbMText::normal() const { return normalIn(m_data, kMText); }

GcChar* GcDbMText::contents() const {
  // The text is split into 3 groups of 250 characters ending with a 1.
  std::string text;
  for (const Group& g : m_data.items)
    if (g.code() == 3) text += g.asString();
  text += stringIn(m_data, kMText, 1);
  return newWide(text);
}

Gcad::ErrorStatus GcDbMText::setContents(const GcChar* text) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  std::string utf8 = toUtf8(text);
  m_data.removeAll(3);
  // Chunks of at most 250 bytes, cut between characters.
  std::vector<std::string> chunks;
  std::size_t pos = 0;
  while (utf8.size() - pos > 250) {
    std::size_t cut = pos + 250;
    while (cut > pos && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
    chunks.push_back(utf8.substr(pos, cut - pos));
    pos = cut;
  }
  Group& last = m_data.set(kMText, Group::string(1, std::string_view(utf8).substr(pos)));
  int at = static_cast<int>(&last - m_data.items.data());
  for (std::size_t i = 0; i < chunks.size(); ++i)
    m_data.items.insert(m_data.items.begin() + at + static_cast<int>(i), Group::string(3, chunks[i]));
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbMText::setLocation(const GcGePoint3d& p) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setPointIn(m_data, kMText, 10, p);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbMText::setTextHeight(double h) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (h < 0) return Gcad::eInvalidInput;
  setRealIn(m_data, kMText, 40, h);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbMText::setWidth(double w) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, kMText, 41, w);
  markModified();
  return Gcad::eOk;
}

double GcDbMText::rotation() const {
  int i = m_data.findIn(kMText, 11);
  if (i >= 0) {
    GcGeVector3d d = vectorIn(m_data, kMText, 11, GcGeVector3d(1, 0, 0));
    d.transformBy(worldToOcs(normal()));
    return std::atan2(d.y, d.x);
  }
  return realIn(m_data, kMText, 50);
}

Gcad::ErrorStatus GcDbMText::setRotation(double a) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGeVector3d d(std::cos(a), std::sin(a), 0);
  d.transformBy(ocsToWorld(normal()));
  if (m_data.findIn(kMText, 11) >= 0 || m_data.findIn(kMText, 50) < 0) {
    setVectorIn(m_data, kMText, 11, d);
    m_data.removeAll(50);
  } else {
    setRealIn(m_data, kMText, 50, a);
  }
  markModified();
  return Gcad::eOk;
}

GcGeVector3d GcDbMText::direction() const {
  if (m_data.findIn(kMText, 11) >= 0) return vectorIn(m_data, kMText, 11, GcGeVector3d(1, 0, 0));
  double a = realIn(m_data, kMText, 50);
  GcGeVector3d d(std::cos(a), std::sin(a), 0);
  d.transformBy(ocsToWorld(normal()));
  return d;
}

Gcad::ErrorStatus GcDbMText::setDirection(const GcGeVector3d& d) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (d.length() == 0) return Gcad::eInvalidInput;
  setVectorIn(m_data, kMText, 11, d.normal());
  m_data.removeAll(50);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbMText::setAttachment(AttachmentPoint a) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (a < kTopLeft || a > kBottomRight) return Gcad::eInvalidInput;
  setInt16In(m_data, kMText, 71, a);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbMText::setTextStyle(GcDbObjectId style) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  std::string name = styleName(style);
  if (name.empty()) return Gcad::eWrongObjectType;
  setStringIn(m_data, kMText, 7, name);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbMText::setNormal(const GcGeVector3d& n) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setNormalIn(m_data, kMText, n.normal());
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbMText::transformBy(const GcGeMatrix3d& xform) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  GcGeVector3d n = normal();
  double s = planeScale(n, xform);
  if (s < 0) return Gcad::eCannotScaleNonUniformly;
  GcGeVector3d d = direction();
  d.transformBy(xform);
  GcGeVector3d n2 = unitNormal(n, xform);
  setPointIn(m_data, kMText, 10, xform * location());
  setRealIn(m_data, kMText, 40, textHeight() * s);
  setRealIn(m_data, kMText, 41, width() * s);
  setNormalIn(m_data, kMText, n2);
  if (d.length() > 0) {
    setVectorIn(m_data, kMText, 11, d.normal());
    m_data.removeAll(50);
  }
  markModified();
  return Gcad::eOk;
}
