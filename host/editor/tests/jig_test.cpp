// A jig driven through its status table by scripted samples.
#include <cmath>

#include "editor_fixture.h"
#include "gcdb/GcDbEntities.h"
#include "gced/GcEdJig.h"

namespace {

using vl::editor::Input;

// Moves a line of length 10 by its start point, then turns it about that
// point, as the product's move-and-rotate jigs do.
class MoveTurnJig : public GcEdJig2 {
public:
  MoveTurnJig() : line(new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(10, 0, 0))) {}
  ~MoveTurnJig() override {
    if (!appended) delete line;
  }
  DragStatus sampler() override {
    setUserInputControls(phase == 0 ? kNullResponseAccepted : kNullResponseAccepted | kNoZeroResponseAccepted);
    if (phase == 0) {
      GcGePoint3d p;
      DragStatus st = acquirePoint(p);
      if (st == kNull) p = GcGePoint3d(0, 0, 0);
      else if (st != kNormal) return st;
      if (p == at) return kNoChange;
      at = p;
      return kNormal;
    }
    double a = 0;
    DragStatus st = acquireAngle(a, at);
    if (st == kNull) a = 0;
    else if (st != kNormal) return st;
    if (a == angle) return kNoChange;
    angle = a;
    return kNormal;
  }
  bool update() override {
    ++updates;
    line->setStartPoint(at);
    line->setEndPoint(GcGePoint3d(at.x + 10 * std::cos(angle), at.y + 10 * std::sin(angle), 0));
    return true;
  }
  GcDbEntity* entity() const override { return line; }

  GcDbLine* line;
  bool appended = false;
  int phase = 0;
  GcGePoint3d at{0, 0, 0};
  double angle = 0;
  int updates = 0;
};

Input sample(int status, double x = 0, double y = 0) {
  Input in;
  in.kind = Input::Sample;
  in.status = status;
  if (status == 0) in.points = {{x, y, 0}};
  return in;
}
Input text(const char16_t* t) {
  Input in;
  in.kind = *t ? Input::Text : Input::Enter;
  in.text = t;
  return in;
}
Input escape() {
  Input in;
  in.kind = Input::Escape;
  return in;
}

using Jig = EditorTest;

TEST_F(Jig, MovePhaseStatusTable) {
  struct Case {
    std::vector<Input> answers;
    IcEdJig::DragStatus status;
    double x;
    int updates;
  };
  const Case cases[] = {
      {{sample(0, 1, 1), sample(0, 1, 1), sample(0, 2, 2), text(u"5,5")}, IcEdJig::kNormal, 5, 3},
      {{sample(0, 3, 3), text(u"3,3")}, IcEdJig::kNormal, 3, 1},  // a click where it already is
      {{sample(0, 1, 1), escape()}, IcEdJig::kCancel, 1, 1},
      // Enter: the jig takes its base, and the drag gives the host's status
      // of Enter whatever the sampler answered; so does a sample of -1.
      {{text(u"")}, IcEdJig::kNull, 0, 0},
      {{sample(-1)}, IcEdJig::kNull, 0, 0},
      {{sample(0, 7, 0), text(u"Xf")}, IcEdJig::kKW2, 7, 1},
      {{text(u"b")}, IcEdJig::kKW1, 0, 0},
      {{text(u"nonsense")}, IcEdJig::kOther, 0, 0},
      {{sample(-10)}, static_cast<IcEdJig::DragStatus>(-10), 0, 0},
  };
  for (const Case& c : cases) {
    for (const Input& in : c.answers) vl::editor::session().queue(in);
    MoveTurnJig jig;
    jig.setKeywordList(u"Base Xform");
    jig.setDispPrompt(u"Place the line:");
    EXPECT_EQ(jig.drag(), c.status) << "case " << &c - cases;
    EXPECT_DOUBLE_EQ(jig.at.x, c.x) << "case " << &c - cases;
    EXPECT_EQ(jig.updates, c.updates) << "case " << &c - cases;
    vl::editor::session().clearInput();
  }
}

TEST_F(Jig, TurnPhaseAndAppend) {
  MoveTurnJig jig;
  vl::editor::session().queue(text(u"2,0"));
  ASSERT_EQ(jig.drag(), IcEdJig::kNormal);
  jig.phase = 1;
  // A motion to 45 degrees, then a click on (2,5): straight up from (2,0).
  Input turn = sample(0);
  turn.points.clear();
  turn.real = 45;
  turn.hasReal = true;
  vl::editor::session().queue(turn);
  vl::editor::session().queue(text(u"2,5"));
  ASSERT_EQ(jig.drag(), IcEdJig::kNormal);
  EXPECT_DOUBLE_EQ(jig.angle, M_PI / 2);
  GcDbObjectId id = jig.append();
  ASSERT_FALSE(id.isNull());
  jig.appended = true;
  gds_name last;
  ASSERT_EQ(gcdbEntLast(last), RTNORM);
  gds_resbuf* l = gcdbEntGet(last);
  double end[3] = {};
  for (gds_resbuf* r = l; r; r = r->rbnext)
    if (r->restype == 11) std::copy(r->resval.rpoint, r->resval.rpoint + 3, end);
  gcutRelRb(l);
  EXPECT_NEAR(end[0], 2, 1e-9);
  EXPECT_NEAR(end[1], 10, 1e-9);
  // Input that runs out cancels the drag.
  EXPECT_EQ(jig.drag(), IcEdJig::kCancel);
}

}  // namespace
