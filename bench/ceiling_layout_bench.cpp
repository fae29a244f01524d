// The ceiling layout where a user waits: the strip intervals of the
// automatic panel fill (10,000 strips 1 mm apart) against one boundary of
// segments and arcs, for growing numbers of edges, and laying 300 rows of
// beams and fillings again after the frame moved.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "ceiling/library/beam_items.h"
#include "ceiling/model/ceiling_data.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"

namespace {

dbValue real(double value) {
  dbValue v;
  v.setReal(value);
  return v;
}

// A closed outline round a circle of radius 5000 mm: `edges` pieces, every
// other one a shallow arc.
std::unique_ptr<ceilingBoundary> roundOutline(int edges) {
  auto record = std::make_unique<ceilingBoundary>();
  const double radius = 5000;
  for (int i = 0; i < edges; ++i) {
    double a0 = 2 * std::numbers::pi * i / edges, a1 = 2 * std::numbers::pi * (i + 1) / edges;
    GcGePoint2d p0(radius * std::cos(a0), radius * std::sin(a0));
    GcGePoint2d p1(radius * std::cos(a1), radius * std::sin(a1));
    if (i % 2 == 0)
      record->outline.append(new GcGeLineSeg2d(p0, p1));
    else
      record->outline.append(new GcGeCircArc2d(p0, p1, 0.05));
  }
  return record;
}

void BM_StripIntervals(benchmark::State& state) {
  ceilingData data(false, false);
  data.boundaries.push_back(roundOutline(int(state.range(0))));
  std::vector<GcGePoint2d> points;
  const int strips = 10000;
  for (auto _ : state) {
    for (int i = 0; i < strips; ++i) {
      data.stripIntervals(GcGePoint2d(-5000 + i, -6000), GcGeVector2d(1, 0), 1.0, points, false,
                          false);
      benchmark::DoNotOptimize(points.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * strips);
}
BENCHMARK(BM_StripIntervals)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_RelayoutRows(benchmark::State& state) {
  const int rows = int(state.range(0));
  ceilingData data(false, false);
  data.drawingUnits = 1000;
  data.unitsPerMm = 1;
  auto outline = std::make_unique<ceilingBoundary>();
  const double width = 700.0 * rows;
  outline->outline.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(width, 0)));
  outline->outline.append(new GcGeLineSeg2d(GcGePoint2d(width, 0), GcGePoint2d(width, 3600)));
  outline->outline.append(new GcGeLineSeg2d(GcGePoint2d(width, 3600), GcGePoint2d(0, 3600)));
  outline->outline.append(new GcGeLineSeg2d(GcGePoint2d(0, 3600), GcGePoint2d(0, 0)));
  data.boundaries.push_back(std::move(outline));

  prefaTypeBeam group;
  for (double length : {3500.0, 4000.0, 4500.0}) {
    auto* beam = new prefaBeam;
    beam->setProperty(2, real(160));
    beam->setProperty(3, real(length));
    beam->setProperty(6, real(125));
    group.appendChildren(beam);
  }
  fillingTypeItem fillings;
  auto* filling = new fillingItem;
  filling->setProperty(2, real(500));
  filling->setProperty(3, real(250));
  filling->setProperty(6, real(50));
  fillings.appendChildren(filling);

  data.origin = GcGePoint2d(100, 0);
  ceilingPosItem* first = nullptr;
  for (int i = 0; i < rows; ++i) {
    ceilingPosItem* predecessor = nullptr;
    GcGePoint2d point;
    GcGeVector2d direction;
    data.rowInsertPoint(nullptr, predecessor, point, direction);
    auto* row = new ceilingPosItem;
    int code = i % 2 == 0 ? row->layBeamRow(data, predecessor, point, direction, group.firstChild(), false)
                          : row->layFillingRow(data, predecessor, point, direction, filling, 0);
    if (code != 0 || data.insertRow(row, nullptr, false) != 0) {
      state.SkipWithError("layout failed");
      delete row;
      return;
    }
    if (!first)
      first = row;
  }
  ceilingPosItem* frame = first->parentPos();
  double shift = 1;
  for (auto _ : state) {
    frame->basePoint += GcGeVector2d(shift, 0);
    shift = -shift;
    if (first->relayoutFrom(data) != 0)
      state.SkipWithError("relayout failed");
  }
  state.SetItemsProcessed(state.iterations() * rows);
  data.positions.clear();
}
BENCHMARK(BM_RelayoutRows)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
