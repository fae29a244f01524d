// The descriptions of a ceiling in the drawing: beam and filling
// dimensions named after their types (with their style overrides and the
// collision shifts of the beam texts) and the panel marks, one anonymous
// block per top-level item with an insert, attribute and trimmed diagonal
// per panel. Nothing is made for a preview.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <array>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "app/ucs_matrices.h"
#include "app/unique_block_name.h"
#include "ceiling/library/beam_items.h"
#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_data.h"
#include "ceiling/output/descriptions.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "platform/afx/afx.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_props.h"
#include "shared/geometry/regions.h"
#include "shared/rb/rb_chain.h"
#include "shared/rb/rb_container.h"
#include "table/export2d_calls.h"

namespace {

bool isClass(const dbItem* item, const char* name) {
  return item && std::strcmp(item->typeName(), name) == 0;
}

std::string resourceString(UINT id) {
  CStringA text;
  text.LoadString(id);
  return text.GetString();
}

using records = std::vector<ceilingDescRecord>;

GcGePoint2d middle(const GcGePoint2d& a, const GcGePoint2d& b) {
  return GcGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// The corners of the records in the frame turned by the angle of the first
// record's c3 - c1: lower-left, lower-right, upper-left and upper-right in
// drawing coordinates.
struct frameBox {
  GcGePoint2d ll, lr, ul, ur;
};

frameBox boxOf(const std::vector<const ceilingDescRecord*>& list) {
  frameBox out;
  if (list.empty())
    return out;
  const double angle = (list.front()->c3 - list.front()->c1).angle();
  const GcGeMatrix2d toFrame = GcGeMatrix2d::rotation(-angle);
  const GcGeMatrix2d back = GcGeMatrix2d::rotation(angle);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool first = true;
  for (const ceilingDescRecord* r : list)
    for (GcGePoint2d p : {r->c1, r->c2, r->c3, r->c4}) {
      p.transformBy(toFrame);
      x0 = first ? p.x : std::min(x0, p.x);
      y0 = first ? p.y : std::min(y0, p.y);
      x1 = first ? p.x : std::max(x1, p.x);
      y1 = first ? p.y : std::max(y1, p.y);
      first = false;
    }
  out.ll = GcGePoint2d(x0, y0).transformBy(back);
  out.lr = GcGePoint2d(x1, y0).transformBy(back);
  out.ul = GcGePoint2d(x0, y1).transformBy(back);
  out.ur = GcGePoint2d(x1, y1).transformBy(back);
  return out;
}

// The parameter on the line p + d t where it crosses the line a + e s;
// false for parallel lines.
bool crossing(const GcGePoint2d& p, const GcGeVector2d& d, const GcGePoint2d& a,
              const GcGeVector2d& e, double& t) {
  const double denominator = d.crossProduct(e);
  if (std::abs(denominator) < 1e-12 * std::max(1.0, d.length() * e.length()))
    return false;
  t = (a - p).crossProduct(e) / denominator;
  return true;
}

bool segmentsCross(const GcGePoint2d& a, const GcGePoint2d& b, const GcGePoint2d& c,
                   const GcGePoint2d& d) {
  GcGeLineSeg2d s(a, b), u(c, d);
  GcGePoint2d at;
  return s.intersectWith(u, at);
}

// A placed text box: corner, along and across.
struct textBox {
  GcGePoint2d corner;
  GcGeVector2d along, across;
  std::array<GcGePoint2d, 4> points() const {
    return {corner, corner + along, corner + along + across, corner + across};
  }
};

bool boxesMeet(const textBox& a, const textBox& b) {
  const auto p = a.points(), q = b.points();
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k)
      if (segmentsCross(p[std::size_t(i)], p[std::size_t((i + 1) % 4)], q[std::size_t(k)],
                        q[std::size_t((k + 1) % 4)]))
        return true;
  return false;
}

void setPoint(resbuf_16* chain, int code, const GcGePoint2d& p) {
  for (resbuf_16* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == code) {
      rb->resval.rpoint[0] = p.x;
      rb->resval.rpoint[1] = p.y;
      return;
    }
}

void setText(resbuf_16* chain, int code, const char* text) {
  for (resbuf_16* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == code) {
      std::free(rb->resval.rstring);
      rb->resval.rstring = strdup(text);
      return;
    }
}

// The writer of one description pass.
class describer {
 public:
  describer(ceilingData& data, const Export2D* table) : data_(data), table_(table) {
    paperToDrawing_ = data.drawingScale * data.drawingUnits / 1000.0;
    const resbuf_16* value = table && table->GetVarRb ? table->GetVarRb("DIMSCALE", 5001) : nullptr;
    dimScale_ = value && value->restype == 5001 ? value->resval.rreal : data.drawingScale;
  }

  // One dimension with its overrides and record; the chain is queued and,
  // when asked, a copy kept for the arrow-only dimensions.
  resbuf_16* dimension(const char* layer, int colour, const GcGePoint2d& first,
                       const GcGePoint2d& second, const GcGePoint2d& linePoint, double rotation,
                       const std::string& text, const char* style, double arrowSize,
                       double textHeight, int flags, const std::string& arrowBlock, int kind,
                       bool keep) {
    entProps props;
    props.layer = layer;
    props.color = colour;
    // The builder refuses coincident definition points, which a single
    // beam's description has: it is built apart and given its points.
    const bool single = first.isEqualTo(second);
    GcGeVector2d unit(std::cos(rotation), std::sin(rotation));
    resbuf_16* chain = entBuilder2D::dimension(props, first, single ? first + unit : second,
                                               single ? first + unit : linePoint, style, rotation,
                                               0.0, text.c_str(), true, 1.0, ucsToWcsMatrix());
    if (!chain)
      return nullptr;
    if (single) {
      setPoint(chain, 14, second);
      setPoint(chain, 10, linePoint);
    }
    resbuf_16* overrides = entBuilder2D::dimOverrides(
        dimScale_, 0, 0, arrowSize, textHeight, ((flags >> 4) & 0xF) == 0 ? 1 : 0,
        (flags & 0xF) == 1 ? 1 : 0, arrowBlock.c_str(), arrowBlock.c_str(), 0, -1);
    if (overrides)
      rbTail(chain)->rbnext = overrides;
    T_rb_container record;
    data_.makeDescriptionXData(record, kind, 2);
    if (resbuf_16* copy = rbCopy(record.head()))
      rbTail(chain)->rbnext = copy;
    export2d::alt_entmake_bin(table_, chain);
    if (keep)
      return chain;
    rbFree(chain);
    return nullptr;
  }

  void beams(std::vector<records>& groups);
  void fillings(std::vector<records>& groups);
  void panels(const records& panels, const records& work);

  double paperToDrawing_ = 0;
  double dimScale_ = 1;

 private:
  ceilingData& data_;
  const Export2D* table_;
};

void describer::beams(std::vector<records>& groups) {
  const beamDescSettings& s = data_.beamDesc;
  std::vector<textBox> placed;
  for (;;) {
    std::vector<ceilingDescRecord> taken;
    for (records& group : groups) {
      if (taken.empty()) {
        if (group.empty())
          continue;
        taken.push_back(group.front());
        group.erase(group.begin());
        continue;
      }
      auto same = std::find_if(group.begin(), group.end(), [&](const ceilingDescRecord& r) {
        return r.text == taken.front().text;
      });
      if (same == group.end())
        break;
      taken.push_back(*same);
      group.erase(same);
    }
    if (taken.empty())
      return;
    std::vector<const ceilingDescRecord*> list;
    for (const auto& r : taken)
      list.push_back(&r);
    const frameBox box = boxOf(list);
    const GcGePoint2d through = box.ll + (box.ul - box.ll) * (2.0 / 3.0);
    const GcGeVector2d direction = box.lr - box.ll;
    std::vector<double> params;
    for (const auto& r : taken) {
      double t = 0;
      if (crossing(through, direction, r.axisStart, r.axisEnd - r.axisStart, t))
        params.push_back(t);
    }
    if (params.empty())
      continue;
    std::sort(params.begin(), params.end());
    GcGePoint2d p1 = through + direction * params.front();
    GcGePoint2d p2 = through + direction * params.back();
    GcGePoint2d textPoint = middle(p1, p2);
    std::string text = taken.front().text;
    if (taken.size() >= 2) {
      char buffer[512];
      std::snprintf(buffer, sizeof buffer, "%ux %s", unsigned(taken.size()), text.c_str());
      text = buffer;
    }
    const GcGeVector2d unit = direction.isZeroLength() ? GcGeVector2d(1, 0) : direction.normal();
    const double height = s.textHeight * paperToDrawing_;
    GcGeVector2d along, across, shift;
    if ((s.textFlags & 0xF) == 1) {
      along = GcGeVector2d(1, 0);
      across = GcGeVector2d(0, 1);
    } else {
      along = unit;
      across = unit.perpVector();
    }
    shift = unit.perpVector() * height;
    along = along * (height * double(text.size()) * 0.9);
    across = across * height;
    textBox candidate{textPoint, along, across};
    GcGeVector2d moved(0, 0);
    for (int k = 1; k < 200; ++k) {
      bool meets = false;
      for (const textBox& other : placed)
        if (boxesMeet(candidate, other)) {
          meets = true;
          break;
        }
      if (!meets)
        break;
      const double step = (k % 2 == 1) ? double(k) : -double(k);
      const GcGeVector2d move = shift * (2 * step);
      moved += move;
      candidate.corner += move;
    }
    p1 += moved;
    p2 += moved;
    placed.push_back(candidate);
    resbuf_16* main = dimension(s.layer.c_str(), s.colour, p1, p2, p2, direction.angle(), text,
                                s.dimStyle.c_str(), s.arrowSize, s.textHeight, s.textFlags,
                                s.arrowBlock, 4, params.size() > 2);
    if (main) {
      for (std::size_t i = 1; i + 1 < params.size(); ++i) {
        const GcGePoint2d at = through + direction * params[i] + moved;
        resbuf_16* arrow = rbCopy(main);
        if (!arrow)
          continue;
        setPoint(arrow, 10, at);
        setPoint(arrow, 13, at);
        setPoint(arrow, 14, at);
        setText(arrow, 1, " ");
        export2d::alt_entmake_bin(table_, arrow);
        rbFree(arrow);
      }
      rbFree(main);
    }
  }
}

void describer::fillings(std::vector<records>& groups) {
  const fillingDescSettings& s = data_.fillingDesc;
  auto describe = [&](const std::vector<const ceilingDescRecord*>& list, const std::string& text) {
    if (list.empty())
      return;
    const frameBox box = boxOf(list);
    const GcGePoint2d first = s.llToUr ? box.ll : box.lr;
    const GcGePoint2d second = s.llToUr ? box.ur : box.ul;
    dimension(s.layer.c_str(), s.colour, first, second, second, (second - first).angle(), text,
              s.dimStyle.c_str(), s.arrowSize, s.textHeight, s.textFlags, s.arrowBlock, 2, false);
  };
  // The most frequent text of each group.
  std::vector<std::string> frequent(groups.size());
  std::string current;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    std::vector<std::pair<std::string, int>> counts;
    for (const auto& r : groups[g]) {
      auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == r.text; });
      if (it == counts.end())
        counts.emplace_back(r.text, 1);
      else
        ++it->second;
    }
    int best = -1;
    for (const auto& [text, count] : counts)
      if (count > best || (count == best && text == current)) {
        best = count;
        frequent[g] = text;
      }
    current = frequent[g];
  }
  auto strips = [&](records& group) {
    std::size_t i = 0;
    while (i < group.size()) {
      if (group[i].text.empty()) {
        ++i;
        continue;
      }
      std::vector<const ceilingDescRecord*> strip{&group[i]};
      std::size_t k = i + 1;
      for (; k < group.size(); ++k) {
        const ceilingDescRecord& last = *strip.back();
        const ceilingDescRecord& next = group[k];
        // Both ways round, and only a record of the strip's text joins it.
        const bool touches = next.c1.isEqualTo(last.c2) || next.c2.isEqualTo(last.c1);
        if (!touches || next.text != last.text)
          break;
        strip.push_back(&next);
      }
      describe(strip, strip.front()->text);
      i = k;
    }
  };
  std::size_t runStart = 0;
  for (std::size_t g = 0; g <= groups.size(); ++g) {
    if (g < groups.size() && g > runStart && frequent[g] == frequent[runStart])
      continue;
    if (g > runStart) {
      // The run runStart .. g - 1.
      if (g - runStart > 1 && !frequent[runStart].empty()) {
        records moved;
        for (std::size_t r = runStart; r < g; ++r)
          for (auto& record : groups[r])
            if (record.text == frequent[runStart]) {
              moved.push_back(record);
              record.text.clear();
            }
        std::vector<const ceilingDescRecord*> list;
        for (const auto& r : moved)
          list.push_back(&r);
        describe(list, frequent[runStart]);
      }
      for (std::size_t r = runStart; r < g; ++r)
        strips(groups[r]);
    }
    runStart = g;
  }
}

void describer::panels(const records& panelRecords, const records& work) {
  const panelDescSettings& s = data_.panelDesc;
  std::vector<const ceilingDescRecord*> list;
  for (const auto& r : work)
    list.push_back(&r);
  const frameBox box = boxOf(list);
  const GcGePoint2d centreThrough = box.ll + (box.ul - box.ll) * 0.5;
  const GcGeVector2d centreDirection = box.lr - box.ll;
  char blockName[64] = {};
  uniqueBlockName(blockName);
  entProps textProps, markProps, content(true);
  textProps.layer = s.textLayer.c_str();
  textProps.color = s.textColour;
  markProps.layer = s.markLayer.c_str();
  markProps.color = s.markColour;
  const std::string tag = resourceString(270);
  const GcGeVector2d userX = GcGeVector2d(1, 0).transformBy(ucsToWcsMatrix());
  bool defined = false;
  for (const ceilingDescRecord& r : panelRecords) {
    const double radius = s.circleDiameter * paperToDrawing_ * 0.5;
    const double height = s.textHeight * paperToDrawing_;
    GcGeVector2d textDirection;
    if (s.rotMode) {
      textDirection = centreDirection.isZeroLength() ? userX : centreDirection.normal();
      if (textDirection.angleTo(userX) > std::numbers::pi / 2 + 1e-12)
        textDirection = -textDirection;
    } else {
      textDirection = userX;
      textDirection.rotateBy(s.rotAngle);
    }
    const GcGePoint2d from = s.llToUr ? r.c1 : r.c3;
    const GcGePoint2d to = s.llToUr ? r.c4 : r.c2;
    GcGePoint2d centre = middle(from, to);
    if (s.txtAlign) {
      double t = 0;
      if (crossing(from, to - from, centreThrough, centreDirection, t)) {
        const GcGePoint2d at = from + (to - from) * t;
        if (t >= 0 && t <= 1 && at.distanceTo(from) >= radius && at.distanceTo(to) >= radius)
          centre = at;
      }
    }
    std::unique_ptr<GcGeCurve2d> mark;
    if (s.circleSides > 2) {
      auto polygon = std::make_unique<GcGeCompositeCurve2d>();
      GcGeVector2d first = textDirection;
      first.rotateBy(std::numbers::pi / 2);
      std::vector<GcGePoint2d> samples;
      for (int k = 0; k <= s.circleSides; ++k) {
        GcGeVector2d v = first;
        v.rotateBy(2 * std::numbers::pi * k / s.circleSides);
        samples.push_back(centre + v * radius);
      }
      for (std::size_t k = 0; k + 1 < samples.size(); ++k)
        polygon->append(new GcGeLineSeg2d(samples[k], samples[k + 1]));
      if (!samples.back().isEqualTo(samples.front()))
        polygon->append(new GcGeLineSeg2d(samples.back(), samples.front()));
      mark = std::move(polygon);
    } else {
      mark = std::make_unique<GcGeCircArc2d>(centre, radius);
    }
    if (!defined) {
      defined = true;
      if (export2d::blkmakeBinBegin(table_, blockName, 1, centre.x, centre.y, 0.0) != -1) {
        if (resbuf_16* chain = entBuilder2D::curve(content, *mark)) {
          export2d::blkmakeBinEntity(table_, chain);
          rbFree(chain);
        }
        export2d::blkmakeBinEnd(table_, blockName);
      }
    }
    T_rb_container record;
    if (r.source)
      r.source->makeCeilingXData(record, 3, data_);
    entProps insertProps = markProps;
    insertProps.extra = record.head();
    const double scale[3] = {1, 1, 1};
    const double rotation = 0;
    if (resbuf_16* insert =
            entBuilder2D::insertEx(insertProps, &centre, blockName, scale, &rotation, 0, 0, nullptr, true)) {
      export2d::alt_entmake_bin(table_, insert);
      rbFree(insert);
    }
    const double angle = textDirection.angle();
    const double oblique = 0;
    const double widthFactor = s.widthFactor;
    if (resbuf_16* attrib = entBuilder2D::attrib(textProps, &centre, &height, tag.c_str(),
                                                 r.text.c_str(), &angle, &widthFactor, &oblique,
                                                 s.textStyle.c_str(), 0, 1, &centre, 2, 8)) {
      export2d::alt_entmake_bin(table_, attrib);
      rbFree(attrib);
    }
    if (resbuf_16* end = entBuilder2D::seqend()) {
      export2d::alt_entmake_bin(table_, end);
      rbFree(end);
    }
    GcGeLineSeg2d diagonal(from, to);
    GcGeCurve2dPtrArray pieces;
    trimCurveByBoundary(diagonal, *mark, pieces, 0);
    entProps diagonalProps = markProps;
    diagonalProps.extra = record.head();
    for (int i = 0; i < pieces.length(); ++i) {
      if (resbuf_16* chain = entBuilder2D::curve(diagonalProps, *pieces[i])) {
        export2d::alt_entmake_bin(table_, chain);
        rbFree(chain);
      }
      delete pieces[i];
    }
  }
}

}  // namespace

int ceilingPosItem::collectDescriptions(const ceilingData& data,
                                        std::vector<ceilingDescRecord>& out) const {
  std::string text;
  bool described = false;
  if (kind == posBeam) {
    const dbItem* type = beamType();
    if (isClass(type, prefaBeam::className) || isClass(type, steelBeam::className)) {
      text = static_cast<const ceilingLibItem*>(type)->name();
      if (data.beamDesc.type == 1) {
        CStringA format;
        format.LoadString(263);
        CStringA formatted;
        formatted.Format(format.GetString(), text.c_str(), axisLength(data.unitsPerMm));
        text = formatted.GetString();
      }
      described = true;
    }
  } else if (kind == posFilling) {
    if (isClass(fillingType(), fillingItem::className)) {
      text = fillingType()->name();
      described = true;
    }
  } else if (kind == posPanel) {
    if (const panelsItem* own = ownPanel(); isClass(own, panelsItem::className)) {
      text = own->mark();
      described = true;
    }
  } else {
    int result = 0;
    for (const ceilingPosItem* child = firstChildPos(); child; child = child->nextPos())
      result = child->collectDescriptions(data, out);
    return result;
  }
  if (!described)
    return 0;
  GcGePoint2d start, end;
  if (axisEnds(start, end) != 0)
    return 0;
  GcGePoint2d next;
  GcGeVector2d direction;
  nextStart(next, direction);
  const GcGeVector2d h = (next - basePoint) * 0.5;
  ceilingDescRecord r;
  r.c1 = start - h;
  r.c2 = end - h;
  r.c3 = start + h;
  r.c4 = end + h;
  r.axisStart = start;
  r.axisEnd = end;
  r.source = this;
  // The corner order in the user coordinate system.
  const GcGeMatrix2d& toUser = wcsToUcsMatrix();
  GcGePoint2d u1 = r.c1, u2 = r.c2, u3 = r.c3, u4 = r.c4;
  u1.transformBy(toUser);
  u2.transformBy(toUser);
  u3.transformBy(toUser);
  u4.transformBy(toUser);
  if (u3.x < u1.x) {
    std::swap(u1, u3);
    std::swap(u2, u4);
  }
  if (u2.y < u1.y) {
    std::swap(u1, u2);
    std::swap(u3, u4);
  }
  const GcGeMatrix2d& toWorld = ucsToWcsMatrix();
  r.c1 = u1.transformBy(toWorld);
  r.c2 = u2.transformBy(toWorld);
  r.c3 = u3.transformBy(toWorld);
  r.c4 = u4.transformBy(toWorld);
  r.text = text;
  out.push_back(std::move(r));
  return 0;
}

void ceilingData::outputDescriptions(previewScene* scene, const Export2D* table) {
  if (scene)
    return;
  updateUcsMatrices(table);
  describer writer(*this, table);
  for (const ceilingPosItem* item = positions.firstChildPos(); item; item = item->nextPos()) {
    std::vector<records> beamGroups, fillingGroups;
    records panelRecords, work;
    bool anyBeam = false, lastIsPanels = false;
    for (const ceilingPosItem* child = item->firstChildPos(); child; child = child->nextPos()) {
      work.clear();
      child->collectDescriptions(*this, work);
      lastIsPanels = child->kind == posPanelRow;
      if (child->kind == posBeamRow) {
        anyBeam = anyBeam || !work.empty();
        beamGroups.push_back(work);
      } else if (child->kind == posFillingRow) {
        fillingGroups.push_back(work);
      } else if (child->kind == posPanelRow) {
        panelRecords.insert(panelRecords.end(), work.begin(), work.end());
      }
    }
    if (beamDesc.enable && anyBeam)
      writer.beams(beamGroups);
    if (fillingDesc.enable && !fillingGroups.empty())
      writer.fillings(fillingGroups);
    if (!panelRecords.empty() && lastIsPanels && !work.empty())
      writer.panels(panelRecords, work);
  }
}
