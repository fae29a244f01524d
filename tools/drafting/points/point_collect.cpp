// Reading drawn points back from the selection buffer.
//
// The buffer is walked once: each point entity's record is read, and the
// labels (texts with the point XData) are indexed by the id they name, in
// buffer order. Each point then takes the unclaimed labels of its id, as a
// search of the whole buffer from its start would find them.
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "drafting/points/point_drawing.h"
#include "drafting/points/point_numbers.h"
#include "resbuf/group_codes.h"
#include "shared/controls/message_box_res.h"
#include "shared/entities/ent_readers.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "app/host_caption.h"

namespace {

const char* textOf(const resbuf_16* rb) { return rb->resval.rstring ? rb->resval.rstring : ""; }

// The entries of the application's XData after its 1001 entry, up to the
// next application.
const resbuf_16* nextInApp(const resbuf_16* rb) {
  rb = rb ? rb->rbnext : nullptr;
  return rb && rb->restype != 1001 ? rb : nullptr;
}

// The first entry of the code in the application's XData that starts at
// its 1001 entry.
const resbuf_16* findInApp(const resbuf_16* app, int code) {
  for (const resbuf_16* rb = nextInApp(app); rb; rb = nextInApp(rb))
    if (rb->restype == code) return rb;
  return nullptr;
}

// The first entry of the code among the entity's own groups (before its
// XData), or null.
const resbuf_16* findGroup(const resbuf_16* entity, int code) {
  for (const resbuf_16* rb = entity ? entity->rbnext : nullptr; rb && rb->restype < 1000; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

double realOr(const resbuf_16* entity, int code, double fallback) {
  const resbuf_16* rb = findGroup(entity, code);
  return rb && groupCodeClass(rb->restype) == kClassReal ? rb->resval.rreal : fallback;
}

GcGePoint3d pointOf(const resbuf_16* rb) { return {rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]}; }

// A point entity as the buffer holds it.
struct candidate {
  int index = 0;
  bool complete = false;
  std::string id;
  pointData record;
};

// A text with the point XData.
struct labelText {
  int index = 0;
  int kind = -1;  // -1: no 1070 entry, or one of another kind
  std::string text;
  CString layer;
  double height = 0.0;
  double widthFactor = 1.0;
  GcGePoint3d at;     // group 10
  GcGePoint3d align;  // group 11, else group 10
  int hAlign = 0;
};

// The point of a candidate entity; incomplete when an XData entry, the
// layer or the position is missing or of another kind.
candidate readCandidate(const resbuf_16* entity, const resbuf_16* app, bool insert, double paperFactor, int index) {
  candidate c;
  c.index = index;
  const resbuf_16* id = nextInApp(app);
  const resbuf_16* number = nextInApp(id);
  const resbuf_16* code = nextInApp(number);
  const resbuf_16* stored = nextInApp(code);
  const resbuf_16* layer = findGroup(entity, 8);
  const resbuf_16* position = findGroup(entity, 10);
  auto isText = [](const resbuf_16* rb) { return rb && groupCodeClass(rb->restype) == kClassString; };
  auto isPoint = [](const resbuf_16* rb) { return rb && groupCodeClass(rb->restype) == kClassPoint; };
  c.complete = isText(id) && isText(number) && isText(code) && isPoint(stored) && isText(layer) && isPoint(position);
  if (!c.complete) return c;
  pointData& r = c.record;
  c.id = textOf(id);
  r.number = textOf(number);
  r.code = textOf(code);
  r.storedPoint = pointOf(stored);
  r.mainLayer = textOf(layer);
  r.position = pointOf(position);
  if (insert) {
    const resbuf_16* block = findGroup(entity, 2);
    if (block && groupCodeClass(block->restype) == kClassString) r.blockName = textOf(block);
    for (int i = 0; i < 3; ++i) {
      double factor = realOr(entity, 41 + i, 1.0);
      r.blockScale[i] = paperFactor != 0.0 ? factor / paperFactor : factor;
    }
    r.insertLayer = r.mainLayer;
  }
  return c;
}

labelText readLabel(const resbuf_16* entity, const resbuf_16* app, int index) {
  labelText l;
  l.index = index;
  const resbuf_16* kind = findInApp(app, 1070);
  if (kind && kind->resval.rint >= kPointLabelNumber && kind->resval.rint <= kPointLabelDescription)
    l.kind = kind->resval.rint;
  if (const resbuf_16* text = findGroup(entity, 1)) l.text = textOf(text);
  if (const resbuf_16* layer = findGroup(entity, 8)) l.layer = textOf(layer);
  l.height = realOr(entity, 40, 0.0);
  l.widthFactor = realOr(entity, 41, 1.0);
  if (const resbuf_16* at = findGroup(entity, 10)) l.at = pointOf(at);
  const resbuf_16* align = findGroup(entity, 11);
  l.align = align ? pointOf(align) : l.at;
  if (const resbuf_16* h = findGroup(entity, 72)) l.hAlign = h->resval.rint;
  return l;
}

// The label record of a label text: the estimated centre of its text.
void applyLabel(pointData& r, const labelText& l) {
  int chars = 0;
  if (l.kind == kPointLabelNumber) {
    numberFromLabel(l.text.c_str(), r.number);
    chars = r.number.GetLength();
  } else if (l.kind == kPointLabelCode) {
    r.code = l.text.c_str();
    chars = r.code.GetLength();
  } else {
    chars = int(l.text.size());
  }
  pointLabel& label = r.label(l.kind);
  label.present = true;
  label.layer = l.layer;
  label.height = l.height;
  label.widthFactor = l.widthFactor;
  label.position.y = l.at.y + l.height / 2.0;
  label.position.z = l.at.z;
  switch (l.hAlign) {
    case 1:
    case 3:
    case 4: label.position.x = l.align.x; break;
    case 2:
    case 5: label.position.x = (l.at.x + l.align.x) / 2.0; break;
    default: label.position.x = l.at.x + 0.5 * 0.68 * l.widthFactor * l.height * chars;
  }
}

}  // namespace

int collectPoints(pointTable& points, bool requeue, const Export2D* table) {
  if (!table) return 0;
  const double paperFactor =
      (table->GetDrawingScale ? table->GetDrawingScale() : 0.0) * export2d::getDrawingUnits(table) * 0.001;
  if (export2d::getBufferEntityCount(table) <= 0) return 0;

  std::vector<candidate> candidates;
  std::vector<labelText> labels;
  std::unordered_map<std::string, std::vector<int>> labelsById;  // indices into labels, buffer order
  int count = 0;
  for (const resbuf_16* entity = export2d::alt_entnext(table, 1); entity;
       entity = export2d::alt_entnext(table, 0), ++count) {
    const resbuf_16* app = findPointXData(entity);
    if (!app) continue;
    const char* type = entityType(entity);
    bool insert = std::strcmp(type, "INSERT") == 0;
    if (insert || std::strcmp(type, "POINT") == 0) {
      candidates.push_back(readCandidate(entity, app, insert, paperFactor, count));
    } else if (std::strcmp(type, "TEXT") == 0) {
      const resbuf_16* id = findInApp(app, 1000);
      if (!id) continue;
      labelsById[textOf(id)].push_back(int(labels.size()));
      labels.push_back(readLabel(entity, app, count));
    }
  }

  std::vector<char> claimed(std::size_t(count), 0);
  for (candidate& c : candidates) {
    if (!c.complete) {
      messageBoxRes(export2d::getMainWindow(table), MAKEINTRESOURCEA(kPointIncompleteMessageId),
                    MB_OK | MB_ICONERROR, hostCaption(table));
      return -1;
    }
    claimed[std::size_t(c.index)] = 1;
    auto found = labelsById.find(c.id);
    if (found != labelsById.end())
      for (int at : found->second) {
        const labelText& l = labels[std::size_t(at)];
        if (claimed[std::size_t(l.index)]) continue;
        claimed[std::size_t(l.index)] = 1;
        if (l.kind >= 0) applyLabel(c.record, l);
      }
    points.append(c.record);
  }

  if (requeue) {
    int index = 0;
    for (const resbuf_16* entity = export2d::alt_entnext(table, 1); entity;
         entity = export2d::alt_entnext(table, 0), ++index)
      if (index >= count || !claimed[std::size_t(index)]) export2d::alt_entmake_bin(table, entity->rbnext);
  }
  return 0;
}
