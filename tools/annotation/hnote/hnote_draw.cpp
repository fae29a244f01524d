// hnoteData::draw, the symbol of kind 0 and the note's line.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "annotation/hnote/hnote_data.h"
#include "annotation/hnote/hnote_format.h"
#include "annotation/hnote/hnote_strings.h"
#include "app/ucs_matrices.h"
#include "app/unique_block_name.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeScale2d.h"
#include "platform/system.h"
#include "shared/controls/arrow_block_handle.h"
#include "shared/controls/text_codes.h"
#include "shared/entities/ent_builders.h"
#include "shared/preview/preview_scene.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

constexpr double kQuarter = std::numbers::pi / 2.0;
constexpr COLORREF kPreviewColor = 0xFF00;
constexpr int kBlockNameSize = 256;
constexpr int kBlockTextSize = 32;
constexpr int kSlotDone = 5100;
constexpr double kNoOblique = 0.0;

// The id of the note drawn last; a line drawn alone carries it.
char g_lastId[64] = {};

void send(const Export2D* table, resbuf_16* chain) {
  if (!chain) return;
  export2d::alt_entmake_bin(table, chain);
  rbFree(chain);
}
void sendToBlock(const Export2D* table, resbuf_16* chain) {
  if (!chain) return;
  export2d::blkmakeBinEntity(table, chain);
  rbFree(chain);
}

// A composite of the segments between consecutive points.
GcGeCompositeCurve2d* path(const GcGePoint2dArray& points) {
  auto* composite = new GcGeCompositeCurve2d();
  for (int i = 1; i < points.length(); ++i) composite->append(new GcGeLineSeg2d(points[i - 1], points[i]));
  return composite;
}

resbuf_16* longMark() { return rbList(nullptr, 1001, hnoteFormat::kLongApp, 1000, hnoteFormat::kLongMark, kRbEnd); }

// The association XData of a line: the note's id, or the mark of a line
// without a note.
resbuf_16* lineXData(const char* id) {
  if (id && *id) return rbList(nullptr, 1001, hnoteFormat::kAssocApp, 1000, id, kRbEnd);
  return rbList(nullptr, 1001, hnoteFormat::kLineApp, 1000, hnoteFormat::kLineMark, kRbEnd);
}

void append(resbuf_16*& head, resbuf_16* more) {
  if (more) *rbTail(&head) = more;
}

// The layer of a note: "*" is the current layer ("0" when unknown).
CString resolveLayer(const Export2D* table, const CString& layer) {
  if (layer != "*") return layer;
  const char* current = export2d::getVarString(table, "CLAYER");
  return current && *current ? CString(current) : CString("0");
}

// A SEQEND carrying the given XData.
resbuf_16* seqendWith(resbuf_16* xdata) {
  resbuf_16* chain = entBuilder2D::seqend();
  if (chain && xdata) *rbTail(&chain) = rbCopy(xdata);
  return chain;
}

// Everything of one drawing of a note: the frame of block space in the
// world, the properties and the XData.
struct drawContext {
  const hnoteData& note;
  double f;
  GcGeVector2d xAxis;  // the note's x axis in the world
  CString layer, textLayer;
  entProps insertProps, attribProps, contentProps, markProps;
  CString markLayer;
  CString valueTag, labelTag, markTag;

  drawContext(const hnoteData& d, const Export2D* table, bool longForm)
      : note(d), f(hnoteSizeFactor(table)), xAxis(std::cos(d.angle), std::sin(d.angle)),
        attribProps(!longForm), contentProps(!longForm) {
    layer = resolveLayer(table, d.layer);
    textLayer = resolveLayer(table, d.textLayer);
    insertProps.layer = layer.GetString();
    insertProps.color = d.entColor;
    insertProps.lineweight = d.entLineweight;
    insertProps.linetype = d.entLinetype.GetString();
    insertProps.linetypeScale = d.entLinetypeScale;
    if (longForm) {
      attribProps.layer = textLayer.GetString();
    } else {
      attribProps.color = d.colorText;
      contentProps.color = d.colorDim;
    }
    markLayer = hnoteStrings::load(hnoteStrings::kMarkLayer);
    markProps.layer = markLayer.GetString();
    valueTag = hnoteStrings::load(hnoteStrings::kValueTag);
    labelTag = hnoteStrings::load(hnoteStrings::kLabelTag);
    markTag = hnoteStrings::load(hnoteStrings::kMarkTag);
  }

  GcGePoint2d world(const GcGePoint2d& block) const {
    const GcGeVector2d y = xAxis.perpVector();
    return note.point + xAxis * (block.x * f) + y * (block.y * f);
  }

  resbuf_16* attribute(entProps props, const GcGePoint2d& at, const CString& tag, const CString& value, int hAlign,
                       int vAlign, resbuf_16* extra) const {
    props.extra = extra;
    const double height = f * note.textHeight;
    return entBuilder2D::attrib(props, &at, &height, tag.GetString(), value.GetString(), &note.angle,
                                &note.textWidth, &kNoOblique, note.textStyle.GetString(), 0, hAlign, &at, vAlign, 8);
  }

  // The rounding mark behind the value text.
  resbuf_16* mark(const GcGePoint2d& valueAt, double sideSign) const {
    CStringA expanded;
    expandTextCodes(expanded, note.valueText.GetString());
    const double along = expanded.GetLength() * note.textHeight * sideSign * f * 0.8;
    const CString text = note.roundingMark && note.rounded ? "!" : "";
    const int hAlign = note.type == 0 && note.lHorzLen < 0.0 ? 2 : 0;
    return attribute(markProps, valueAt + xAxis * along, markTag, text, hAlign, 0, nullptr);
  }
};

// The XData of the block reference.
resbuf_16* noteXData(const hnoteData& d, const char* id, bool longForm) {
  if (d.type == 3)
    return rbList(nullptr, 1001, hnoteFormat::kNoteApp, 1070, 3, 1001, hnoteFormat::kAssocApp, 1000, id, kRbEnd);
  if (!longForm)
    return rbList(nullptr, 1001, hnoteFormat::kNoteApp, 1070, d.type, 1040, d.numAlign, 1070, d.positivePlus ? 1 : 0,
                  1070, d.plusMinusZero ? 1 : 0, 1070, d.roundingMark ? 1 : 0, 1001, hnoteFormat::kAssocApp, 1000, id,
                  kRbEnd);
  return rbList(nullptr, 1001, hnoteFormat::kNoteApp, 1070, d.type, 1040, d.numAlign, 1070, d.positivePlus ? 1 : 0,
                1070, d.plusMinusZero ? 1 : 0, 1070, d.roundingMark ? 1 : 0, 1040, d.lVertLen, 1040,
                std::fabs(d.lHorzLen), 1070, d.arrowIndex, 1040, d.hxLen, 1040, d.hyLen, 1000, d.delim.GetString(),
                1040, d.textDistX, 1001, hnoteFormat::kAssocApp, 1000, id, 1001, hnoteFormat::kLongApp, 1000,
                hnoteFormat::kLongMark, kRbEnd);
}

// The handle of the arrow block of a leader, made as one LINE when the
// drawing lacks it; empty for no arrow override.
CString leaderArrow(const Export2D* table, const CString& arrowName) {
  CString name = arrowName, handle;
  if (name.IsEmpty() || arrowBlockHandle(name, handle, table)) return handle;
  char block[kBlockNameSize] = {};
  std::strncpy(block, arrowName.GetString(), kBlockNameSize - 1);
  if (export2d::makeUniqueBlockBegin(table, block, 0, 0.0, 0.0, 0.0) != kSlotDone) return {};
  if (resbuf_16* line = entBuilder2D::line(entProps(), GcGePoint2d(0.0, 0.0), GcGePoint2d(0.0, 1000.0))) {
    export2d::makeUniqueBlockAdd(table, line);
    rbFree(line);
  }
  char reference[kBlockTextSize] = {};
  if (export2d::makeUniqueBlockEnd(table, block, reference) != kSlotDone) return {};
  name = block;
  if (!arrowBlockHandle(name, handle, table)) return {};
  return handle;
}

// Curves of the preview, in block space, into block 1000.
void previewCurves(previewScene& scene, GcGeCurve2dPtrArray& outlines, GcGeCurve2dPtrArray& fills) {
  for (GcGeCurve2d* curve : outlines)
    if (!scene.addCurve(curve, -1, kPreviewColor, 1, nullptr, nullptr, hnoteFormat::kPreviewBlock, true, false))
      delete curve;
  for (GcGeCurve2d* fill : fills) {
    GcGeCurve2dPtrArray boundary;
    boundary.append(fill);
    GcGeIntArray taken;
    taken.append(1);
    if (!scene.addSolid(boundary, taken, -1, kPreviewColor, hnoteFormat::kPreviewBlock, true)) delete fill;
  }
  outlines.setLogicalLength(0);
  fills.setLogicalLength(0);
}

// The symbol curves of a drawn note into the open block definition.
void blockCurves(const Export2D* table, const entProps& props, GcGeCurve2dPtrArray& outlines,
                 GcGeCurve2dPtrArray& fills) {
  for (GcGeCurve2d* curve : outlines) {
    sendToBlock(table, entBuilder2D::curve(props, *curve));
    delete curve;
  }
  for (GcGeCurve2d* fill : fills) {
    if (fill->isKindOf(GcGe::kCompositeCrv2d))
      sendToBlock(table, entBuilder2D::solid(props, *static_cast<GcGeCompositeCurve2d*>(fill)));
    delete fill;
  }
  outlines.setLogicalLength(0);
  fills.setLogicalLength(0);
}

}  // namespace

bool hnoteData::draw(const Export2D* table, bool* lineHitsPoint, previewScene* scene, bool lineOnly, bool longForm) {
  if (type < 0 || type > 3) return false;
  if (!lineOnly) {
    if (scene) {
      scene->removeBlock(hnoteFormat::kPreviewBlock);
      scene->clearEntities();
    }
    const drawContext c(*this, table, longForm);
    char blockName[kBlockNameSize] = {};
    if (!scene) uniqueBlockName(blockName, blockSeed);
    std::snprintf(g_lastId, sizeof g_lastId, hnoteFormat::kIdFormat, unsigned(type), unsigned(GetTickCount()),
                  unsigned(std::rand()));
    resbuf_16* xdata = noteXData(*this, g_lastId, longForm);
    resbuf_16* longXData = longForm ? longMark() : nullptr;
    const GcGePoint2d origin(0.0, 0.0);
    const double f = c.f;
    const double previewHeight = f * textHeight * 1.1;
    GcGeCurve2dPtrArray outlines, fills;

    auto beginBlock = [&] {
      if (scene)
        scene->addBlock(origin, hnoteFormat::kPreviewBlock);
      else
        export2d::blkmakeBinBegin(table, blockName, 1, 0.0, 0.0, 0.0);
    };
    auto endBlock = [&] {
      if (scene)
        previewCurves(*scene, outlines, fills);
      else {
        blockCurves(table, c.contentProps, outlines, fills);
        export2d::blkmakeBinEnd(table, blockName);
      }
    };
    auto insert = [&](double xScale) {
      if (scene) {
        scene->addInsert(hnoteFormat::kPreviewBlock, point, GcGeScale2d(xScale, f), c.xAxis, -1, false, false);
        return;
      }
      entProps props = c.insertProps;
      resbuf_16* extra = rbCopy(xdata);
      if (type != 3) append(extra, rbCopy(longXData));
      props.extra = extra;
      const double scale[3] = {xScale, f, f};
      send(table, entBuilder2D::insertEx(props, &point, blockName, scale, &angle, 0, 0, nullptr, true));
      rbFree(extra);
    };
    auto previewText = [&](const GcGePoint2d& at, const CString& text, int vAlign, int hAlign) {
      scene->addText(at, c.xAxis, text.GetString(), -1, kPreviewColor, &previewHeight, vAlign, hAlign, -1, false,
                     &textWidth);
    };

    if (type == 0) {
      const double side = lHorzLen < 0.0 ? -1.0 : 1.0;
      const int hAlign = lHorzLen < 0.0 ? 2 : 0;
      beginBlock();
      buildSymbolCurves(arrowIndex, outlines, fills);
      endBlock();
      const GcGePoint2d p3(0.0, flipped ? -lVertLen : lVertLen);
      const GcGePoint2d t1 = c.world(p3 + GcGeVector2d(side * textDistX, textDistY));
      const GcGePoint2d t2 = c.world(p3 + GcGeVector2d(side * textDistX, -textDistY));
      insert(side * f);
      if (scene) {
        previewText(t1, valueText, 0, hAlign);
      } else {
        send(table, c.attribute(c.attribProps, t1, c.valueTag, valueText, hAlign, 0, longXData));
        if (!longForm) {
          send(table, c.attribute(c.attribProps, t2, c.labelTag, labelText, hAlign, 3, nullptr));
          send(table, c.mark(t1, side));
        }
        send(table, seqendWith(longXData));
      }
      if (underlineDraw) {
        // The underline is made from its length; the note's own line keeps
        // its points (and the measuring direction) for the level line.
        bool ownHit = false;
        GcArray<resbuf_16*> lines;
        const GcGePoint2d levelStart = lineStart, levelEnd = lineEnd;
        const int levelMode = measureMode;
        buildLine(table, lines, g_lastId, &ownHit, true, longForm);
        if (hasLine) {
          lineStart = levelStart;
          lineEnd = levelEnd;
          measureMode = levelMode;
        }
        for (resbuf_16* line : lines) {
          if (!scene) {
            send(table, line);
            continue;
          }
          GcGeLineSeg2d* segment = nullptr;
          const resbuf_16* from = rbFind(line, 10);
          const resbuf_16* to = rbFind(line, 11);
          if (from && to) {
            segment = new GcGeLineSeg2d(GcGePoint2d(from->resval.rpoint[0], from->resval.rpoint[1]),
                                        GcGePoint2d(to->resval.rpoint[0], to->resval.rpoint[1]));
            segment->rotateBy(angle + kQuarter, origin);
            if (!scene->addCurve(segment, -1, kPreviewColor, 1, nullptr, nullptr, -1, false, false)) delete segment;
          }
          rbFree(line);
        }
      }
    } else if (type == 1 || type == 2) {
      const double ySign = flipped ? -1.0 : 1.0;
      const GcGePoint2d a(-hxLen / 2.0, 0.0), b(hxLen / 2.0, 0.0);
      const GcGePoint2d cc(-hxLen / 2.0, ySign * hyLen), d(hxLen / 2.0, ySign * hyLen);
      beginBlock();
      GcGePoint2dArray outline;
      for (const GcGePoint2d& p : {a, origin, cc, d, origin, b}) outline.append(p);
      outlines.append(path(outline));
      if (type == 2) {
        GcGePoint2dArray filled;
        for (const GcGePoint2d& p : {origin, cc, d, origin}) filled.append(p);
        fills.append(path(filled));
      }
      endBlock();
      insert(f);
      const GcGePoint2d t = c.world(cc + GcGeVector2d(textDistX, flipped ? -textDistY : textDistY));
      const int vAlign = flipped ? 3 : 0;
      if (scene) {
        previewText(t, valueText, vAlign, 0);
      } else {
        send(table, c.attribute(c.attribProps, t, c.valueTag, valueText, 0, vAlign, longXData));
        send(table, c.mark(t, 1.0));
        send(table, seqendWith(longXData));
      }
    } else {
      const double hx = cxSize / 2.0, hy = cySize / 2.0;
      // The corner leader names its arrow block by handle: found (or made)
      // before the note's block is begun.
      const CString arrow = scene ? CString() : leaderArrow(table, arrowName);
      beginBlock();
      GcGePoint2dArray frame;
      for (const GcGePoint2d& p : {GcGePoint2d(-hx, -hy), GcGePoint2d(hx, -hy), GcGePoint2d(hx, hy),
                                   GcGePoint2d(-hx, hy), GcGePoint2d(-hx, -hy)})
        frame.append(p);
      outlines.append(path(frame));
      if (scene) {
        const GcGePoint2d u(hx, -hy);
        const GcGePoint2d t = u - GcGeVector2d(1.8, 5.0);
        buildArrowPreview(t, u, f != 0.0 ? hSize / f : 0.0, outlines, fills, arrowName);
      } else {
        // The frame, then the corner leader: in the block, where its
        // coordinates belong.
        blockCurves(table, c.contentProps, outlines, fills);
        GcGePoint2dArray vertices;
        vertices.append(GcGePoint2d(-hx, -hy));
        vertices.append(GcGePoint2d(0.0, -cySize));
        entProps props = c.contentProps;
        props.extra = xdata;
        sendToBlock(table, entBuilder2D::leader(props, vertices, arrow.IsEmpty() ? nullptr : arrow.GetString(),
                                                nullptr, hSize));
      }
      endBlock();
      insert(f);
      if (scene) {
        previewText(point, valueText, 2, 1);
      } else {
        send(table, c.attribute(c.attribProps, point, c.valueTag, valueText, 1, 2, nullptr));
        send(table, seqendWith(nullptr));
      }
    }
    rbFree(xdata);
    rbFree(longXData);
  }
  if (!scene && hasLine) {
    GcArray<resbuf_16*> lines;
    buildLine(table, lines, g_lastId[0] ? g_lastId : nullptr, lineHitsPoint, false, false);
    for (resbuf_16* line : lines) send(table, line);
  }
  return true;
}

void hnoteData::buildSymbolCurves(int variant, GcGeCurve2dPtrArray& outlines, GcGeCurve2dPtrArray& fills) const {
  const double ySign = flipped ? -1.0 : 1.0;
  const GcGePoint2d o(0.0, 0.0);
  const GcGePoint2d b(hxLen / 2.0, ySign * hyLen), c(-hxLen / 2.0, ySign * hyLen), m(0.0, ySign * hyLen);
  const GcGePoint2d p3(0.0, ySign * lVertLen);
  const GcGePoint2d p4 = p3 + GcGeVector2d(std::fabs(lHorzLen), 0.0);
  const bool noStem = p3.isEqualTo(m);
  const bool noShelf = p4.isEqualTo(p3);

  auto outline = [&](std::initializer_list<GcGePoint2d> head, bool stemFromM) {
    GcGePoint2dArray points;
    for (const GcGePoint2d& p : head) points.append(p);
    if (!(stemFromM && noStem)) points.append(p3);
    if (!noShelf) points.append(p4);
    outlines.append(path(points));
  };
  auto fill = [&](std::initializer_list<GcGePoint2d> corners) {
    GcGePoint2dArray points;
    for (const GcGePoint2d& p : corners) points.append(p);
    points.append(*corners.begin());
    fills.append(path(points));
  };
  switch (variant) {
    case 1:
      outline({b, c, o, m}, true);
      break;
    case 2:
      outline({b, c, o, m}, true);
      fill({o, c, m});
      break;
    case 3:
      outline({o, c, b, o, m}, true);
      break;
    case 4:
      outline({o, c, b, o, m}, true);
      fill({o, b, m});
      break;
    case 5:
      outline({m, c, o, b, m}, true);
      break;
    default:
      outline({c, o, b, o}, false);
      break;
  }
}

void hnoteData::buildLine(const Export2D* table, GcArray<resbuf_16*>& out, const char* id, bool* lineHitsPoint,
                          bool fromLength, bool turned) {
  const double f = hnoteSizeFactor(table);
  entProps props;
  props.layer = nullptr;
  const CString layerName = resolveLayer(table, layer);
  props.layer = layerName.GetString();
  props.lineweight = entLineweight;
  props.linetype = entLinetype.GetString();
  props.linetypeScale = entLinetypeScale;

  if (type == 3) {
    const GcGeVector2d x(std::cos(angle), std::sin(angle));
    const GcGeVector2d hx = x * (cxSize * f / 2.0);
    const GcGeVector2d hy = x.perpVector() * (cySize * f / 2.0);
    const GcGePoint2d corners[4] = {point + hx + hy, point + hx - hy, point - hx + hy, point - hx - hy};
    lineEnd = corners[0];
    double nearest = lineStart.distanceTo(corners[0]);
    for (int i = 1; i < 4; ++i) {
      const double distance = lineStart.distanceTo(corners[i]);
      if (distance < nearest) {
        nearest = distance;
        lineEnd = corners[i];
      }
    }
    if (lineHitsPoint) *lineHitsPoint = false;
    const CString arrow = leaderArrow(table, arrowName);
    props.color = entColor;
    resbuf_16* xdata = lineXData(id);
    props.extra = xdata;
    GcGePoint2dArray vertices;
    vertices.append(lineStart);
    vertices.append(lineEnd);
    if (resbuf_16* leader =
            entBuilder2D::leader(props, vertices, arrow.IsEmpty() ? nullptr : arrow.GetString(), nullptr, hSize))
      out.append(leader);
    rbFree(xdata);
    return;
  }

  GcGeVector2d dir(1.0, 0.0);
  dir.transformBy(ucsToWcsMatrix());
  if (turned) {
    dir.set(std::cos(angle + kQuarter), std::sin(angle + kQuarter));
    measureMode = 1;
  }
  if (fromLength) {
    const double g = f * underlineLength / 2.0;
    const GcGeVector2d e = measureMode == 1 ? dir.perpVector() : dir;
    lineStart = point + e * g;
    lineEnd = point - e * g;
  }
  GcGeVector2d along;
  if (measureMode == 1)
    along = dir.perpVector();
  else if (measureMode == 2)
    along = dir;
  else
    return;
  const GcGeLine2d level(point, along);
  lineStart = level.closestPointTo(lineStart);
  lineEnd = level.closestPointTo(lineEnd);
  if (lineHitsPoint) {
    *lineHitsPoint = lineStart.isEqualTo(lineEnd) ? point.isEqualTo(lineStart)
                                                  : GcGeLineSeg2d(lineStart, lineEnd).isOn(point);
  }
  if (lineStart.isEqualTo(lineEnd)) return;
  props.color = turned ? 256 : entColor;
  resbuf_16* xdata = lineXData(id);
  if (turned) append(xdata, longMark());
  props.extra = xdata;
  if (resbuf_16* line = entBuilder2D::line(props, lineStart, lineEnd)) out.append(line);
  rbFree(xdata);
}
