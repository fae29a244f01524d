// The drag loop of jigs, fed from the session's input.
#include "gced/GcEdJig.h"

#include <cmath>

#include "editor_internal.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntity.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/HostSession.h"

using namespace vl::editor;

IcEdJig::DragStatus IcEdJig::drag() {
  if (!m_prompt.empty()) session().log(LogEntry::Prompt, m_prompt);
  m_dragging = true;
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{m_dragging};
  for (int motions = 0;; ++motions) {
    m_final = false;
    DragStatus status = sampler();
    if (!m_final) {
      // The sampler took a motion: the jig follows it.
      if (status == kNormal) update();
      if (status == kNormal || status == kNoChange) continue;
      return status;
    }
    if (status == kNormal) update();
    return m_hostStatus;
  }
}

IcEdJig::DragStatus IcEdJig::acquire(int kind, const GcGePoint3d* base, GcGePoint3d* point, double* value,
                                     GcString* text) {
  if (!m_dragging && !m_prompt.empty()) session().log(LogEntry::Prompt, m_prompt);
  Input in;
  if (!nextAnswer(in)) {
    session().log(LogEntry::Error, u"the input ran out while a jig dragged" + (m_prompt.empty() ? u"" : u": " + m_prompt));
    noteCancel();
    if (!m_final) m_hostStatus = kCancel;
    m_final = true;
    return kCancel;
  }
  bool ending = in.kind != Input::Sample || (in.status != kNormal && in.status != kNoChange);
  DragStatus status = [&]() -> DragStatus {
    double p[3];
    double b[3] = {0, 0, 0};
    if (base) { b[0] = base->x; b[1] = base->y; b[2] = base->z; }
    auto takePoint = [&](const double q[3]) -> DragStatus {
      if (kind == 0) {
        *point = GcGePoint3d(q[0], q[1], q[2]);
      } else {
        double dx = q[0] - b[0], dy = q[1] - b[1];
        *value = kind == 1 ? std::hypot(dx, dy) : std::atan2(dy, dx);
      }
      return kNormal;
    };
    switch (in.kind) {
      case Input::Sample: {
        if (in.status != kNormal && in.status != kNoChange) return static_cast<DragStatus>(in.status);
        if (!in.points.empty()) return (takePoint(in.points[0].data()), static_cast<DragStatus>(in.status));
        if (in.hasReal && kind != 0) {
          *value = kind == 2 ? in.real * M_PI / 180.0 : in.real;
          return static_cast<DragStatus>(in.status);
        }
        if (kind == 3 && text) {
          *text = in.text;
          return static_cast<DragStatus>(in.status);
        }
        return kNoChange;
      }
      case Input::Enter:
        return kNull;
      case Input::Escape:
        noteCancel();
        return kCancel;
      case Input::Pick:
        if (!in.points.empty() && kind != 3) return takePoint(in.points[0].data());
        return kOther;
      case Input::Text: {
        if (kind == 3) {
          if (text) *text = in.text;
          return kNormal;
        }
        double r;
        if (parsePoint(in.text, base ? b : nullptr, p)) return takePoint(p);
        if (kind != 0 && parseReal(in.text, r)) {
          *value = kind == 2 ? r * M_PI / 180.0 : r;
          return kNormal;
        }
        GetOptions options = parseKeywordList(m_keywords);
        std::u16string k = matchKeyword(options, in.text);
        m_keywordText = k.empty() ? in.text : k;
        vl::host::setInputText(m_keywordText);
        for (std::size_t i = 0; !k.empty() && i < options.global.size(); ++i)
          if (options.global[i] == k) return static_cast<DragStatus>(kKW1 + static_cast<int>(i));
        return kOther;
      }
      default:
        refuse(in, u"an answer a jig takes");
        return kOther;
    }
  }();
  // The first input of a sampler's round that ends the drag gives the
  // host's status; a further acquire in the same round does not change it.
  if (ending && !m_final) m_hostStatus = status;
  m_final = m_final || ending;
  return status;
}

IcEdJig::DragStatus IcEdJig::acquirePoint(GcGePoint3d& point) { return acquire(0, nullptr, &point, nullptr, nullptr); }
IcEdJig::DragStatus IcEdJig::acquirePoint(GcGePoint3d& point, const GcGePoint3d& base) {
  return acquire(0, &base, &point, nullptr, nullptr);
}
IcEdJig::DragStatus IcEdJig::acquireDist(double& d) {
  GcGePoint3d origin(0, 0, 0);
  return acquire(1, &origin, nullptr, &d, nullptr);
}
IcEdJig::DragStatus IcEdJig::acquireDist(double& d, const GcGePoint3d& base) { return acquire(1, &base, nullptr, &d, nullptr); }
IcEdJig::DragStatus IcEdJig::acquireAngle(double& a) {
  GcGePoint3d origin(0, 0, 0);
  return acquire(2, &origin, nullptr, &a, nullptr);
}
IcEdJig::DragStatus IcEdJig::acquireAngle(double& a, const GcGePoint3d& base) { return acquire(2, &base, nullptr, &a, nullptr); }
IcEdJig::DragStatus IcEdJig::acquireString(GcString& text) { return acquire(3, nullptr, nullptr, nullptr, &text); }

GcDbObjectId IcEdJig::append() {
  GcDbEntity* e = entity();
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  if (!e || !db) return GcDbObjectId::kNull;
  GcDbBlockTableRecord* space = nullptr;
  if (gcdbOpenObject(space, db->currentSpaceId(), GcDb::kForWrite) != Gcad::eOk) return GcDbObjectId::kNull;
  GcDbObjectId id;
  Gcad::ErrorStatus es = space->appendGcDbEntity(id, e);
  space->close();
  if (es != Gcad::eOk) return GcDbObjectId::kNull;
  e->close();
  return id;
}
