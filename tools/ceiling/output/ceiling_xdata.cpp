// The VL_CEILING records of the ceiling's entities: the whole record of a
// position (output identity, library class and catalogue values) and the
// short record of a description dimension.
#include <cstdio>
#include <cstring>

#include "ceiling/library/beam_items.h"
#include "ceiling/library/panel_items.h"
#include "ceiling/model/ceiling_data.h"
#include "shared/rb/rb_chain.h"
#include "shared/rb/rb_container.h"

namespace {

constexpr char kApplication[] = "VL_CEILING";
constexpr char kScaledBubble[] = "VL_SCALED_BUBBLE";

bool isClass(const dbItem* item, const char* name) {
  return item && std::strcmp(item->typeName(), name) == 0;
}

// Appends (1070 code, value group) pairs to a chain under construction.
class recordWriter {
 public:
  explicit recordWriter(const char* application) { head_ = rbList(nullptr, 1001, application, kRbEnd); }
  ~recordWriter() { rbFree(head_); }
  void integer(int code, std::int32_t value) { add(rbList(nullptr, 1070, code, 1071, value, kRbEnd)); }
  void real(int code, double value) { add(rbList(nullptr, 1070, code, 1040, value, kRbEnd)); }
  void text(int code, const std::string& value) {
    add(rbList(nullptr, 1070, code, 1000, value.c_str(), kRbEnd));
  }
  // The chain, handed over.
  resbuf_16* take() {
    resbuf_16* chain = failed_ ? nullptr : head_;
    if (failed_)
      rbFree(head_);
    head_ = nullptr;
    return chain;
  }

 private:
  void add(resbuf_16* pair) {
    if (!pair || !head_) {
      failed_ = true;
      rbFree(pair);
      return;
    }
    rbTail(head_)->rbnext = pair;
  }
  resbuf_16* head_ = nullptr;
  bool failed_ = false;
};

std::string groupName(const dbItem* item, const char* groupClass) {
  const dbItem* parent = item ? item->parent() : nullptr;
  if (!isClass(parent, groupClass))
    return {};
  return static_cast<const ceilingLibItem*>(parent)->name();
}

}  // namespace

T_rb_container& ceilingPosItem::makeCeilingXData(T_rb_container& out, int role,
                                                 const ceilingData& data) const {
  out.release();
  const bool scaled = role == 3;
  if (scaled)
    role = 2;
  // The two end points are the position's own; only the kind can refuse.
  if (kind != posBeam && kind != posFilling && kind != posPanel)
    return out;

  recordWriter w(kApplication);
  w.integer(1, std::int32_t(outputId[0]));
  w.integer(2, std::int32_t(outputId[1]));
  w.integer(3, std::int32_t(outputId[2]));
  const double upm = data.unitsPerMm;
  if (kind == posBeam) {
    const dbItem* type = beamType();
    if (isClass(type ? type->parent() : nullptr, steelTypeBeam::className))
      w.text(5, groupName(type, steelTypeBeam::className));
    else if (isClass(type ? type->parent() : nullptr, prefaTypeBeam::className))
      w.text(5, groupName(type, prefaTypeBeam::className));
    const double L = upm != 0 ? endPoint.distanceTo(startPoint) / upm : 0;
    if (isClass(type, steelBeam::className)) {
      const auto* s = static_cast<const steelBeam*>(type);
      w.integer(4, 1);
      w.integer(15, role);
      w.text(6, s->name());
      w.real(7, s->width());
      w.real(8, s->height());
      w.real(10, L);
      w.real(11, s->weightPerMetre() * L * 0.001);
      w.real(12, s->bearingLength());
    } else if (isClass(type, prefaBeam::className)) {
      const auto* p = static_cast<const prefaBeam*>(type);
      w.integer(4, 0);
      w.integer(15, role);
      w.text(6, p->name());
      w.real(7, p->width());
      w.real(8, p->height());
      w.real(9, p->length());
      w.real(10, L);
      w.real(11, p->weightPerMetre() * L * 0.001);
      w.real(12, p->bearingLength());
    }
  } else if (kind == posFilling) {
    const dbItem* type = fillingType();
    if (isClass(type ? type->parent() : nullptr, fillingTypeItem::className))
      w.text(5, groupName(type, fillingTypeItem::className));
    if (isClass(type, fillingItem::className)) {
      const auto* f = static_cast<const fillingItem*>(type);
      w.integer(4, 2);
      w.integer(15, role);
      w.text(6, f->name());
      w.real(7, f->width());
      w.real(8, f->height());
      w.real(9, f->length());
      w.real(10, f->length());
      w.real(11, f->weightPerPiece());
      w.real(12, f->bearingWidth());
    }
  } else if (const panelsItem* own = ownPanel(); isClass(own, panelsItem::className)) {
    w.integer(4, 3);
    w.integer(15, role);
    w.text(5, own->panelTypeName());
    w.text(14, own->mark());
    w.text(6, own->name());
    w.real(7, own->width());
    w.real(8, own->thickness());
    w.real(9, libraryPanel() ? libraryPanel()->length() : own->length());
    if (own->shape().length() > 0)
      w.real(13, own->area());
    w.real(10, own->length());
    w.real(11, own->weight());
  }
  resbuf_16* chain = w.take();
  if (chain && scaled) {
    char ids[40];
    std::snprintf(ids, sizeof ids, "%X/%X/%X", outputId[0], outputId[1], outputId[2]);
    resbuf_16* copy = rbCopy(chain);
    rbFree(chain);
    chain = copy;
    if (chain) {
      resbuf_16* bubble = rbList(nullptr, 1001, kScaledBubble, 1000, ids, kRbEnd);
      if (bubble)
        rbTail(chain)->rbnext = bubble;
    }
  }
  out.attach(chain);
  return out;
}

T_rb_container& ceilingData::makeDescriptionXData(T_rb_container& out, int kind, int role) const {
  out.release();
  recordWriter w(kApplication);
  w.integer(1, std::int32_t(outputRun.stamp));
  w.integer(4, kind);
  w.integer(15, role);
  out.attach(w.take());
  return out;
}
