// Laying an insulation band along polylines of 100 and 1000 pieces, lines
// and arcs by turns, 20 units long each, into a function table whose
// builder slots only count what they are given: the guide offsets, the
// units (whole ones as INSERTs of one block, the end units clipped) and the
// entity chains, without the drawing behind the builder.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "insulation/band.h"
#include "insulation/pattern.h"
#include "insulation/pattern_library.h"
#include "shared/entities/ent_props.h"
#include "shared/geometry/tol_scope.h"
#include "table/export2d.h"

namespace {

long g_inserts = 0;
long g_entities = 0;

int countEntity(const resbuf_16* entity, int) {
  ++g_entities;
  if (entity && entity->restype == 0 && std::strcmp(entity->resval.rstring, "INSERT") == 0) ++g_inserts;
  return 5100;
}
int countBlockPart(int, void*, int, double, double, double) { return 5100; }

const Export2D* countingTable() {
  static Export2D table{};
  table.alt_entmake_bin = countEntity;
  table.alt_blkmake_bin = countBlockPart;
  return &table;
}

// Unit length U = 2 (period 1, xScale 2): every piece is 40 long. Lines run
// along +x and +y by turns, joined by quarter arcs (radius 80 / pi, so
// that they are 40 long too) turning left and right by turns: a staircase
// that never meets itself.
std::unique_ptr<GcGeCompositeCurve2d> staircase(int pieces) {
  const double length = 40, r = 2 * length / M_PI, d = r / std::sqrt(2.0);
  auto path = std::make_unique<GcGeCompositeCurve2d>();
  GcGePoint2d at(0, 0);
  for (int i = 0; i < pieces; ++i) {
    switch (i % 4) {
      case 0:  // along +x
        path->append(new GcGeLineSeg2d(at, at + GcGeVector2d(length, 0)));
        at += GcGeVector2d(length, 0);
        break;
      case 1: {  // left, from +x to +y
        const GcGePoint2d centre = at + GcGeVector2d(0, r);
        path->append(new GcGeCircArc2d(at, centre + GcGeVector2d(d, -d), at + GcGeVector2d(r, r)));
        at += GcGeVector2d(r, r);
        break;
      }
      case 2:  // along +y
        path->append(new GcGeLineSeg2d(at, at + GcGeVector2d(0, length)));
        at += GcGeVector2d(0, length);
        break;
      default: {  // right, from +y to +x
        const GcGePoint2d centre = at + GcGeVector2d(r, 0);
        path->append(new GcGeCircArc2d(at, centre + GcGeVector2d(-d, d), at + GcGeVector2d(r, r)));
        at += GcGeVector2d(r, r);
        break;
      }
    }
  }
  return path;
}

void layBand(benchmark::State& state) {
  geTolScope millimetres(1000.0);
  insulation::pattern zigzag;
  const char* next = nullptr;
  insulation::parsePatternDefinition(zigzag,
                                     "*ZIG\nR:0,-0.5\nL:0.5,0.5\nL:1,-0.5\nT:0.2,0.2\nR:0.2,0\nL:0.4,0\n"
                                     "R:0.6,0\nA:0.7,0.1,0.8,0\n",
                                     &next);
  const int pieces = int(state.range(0));
  const auto path = staircase(pieces);
  entProps props;
  g_inserts = g_entities = 0;
  for (auto _ : state) {
    int result = zigzag.layBand(*path, true, GcGePoint2d(0, 1), props, props, props, props, 2.0, 2.0,
                                insulation::kBandFarBound | insulation::kBandEndClose, countingTable(), nullptr,
                                1.0, 0.0, 0.0, 0, nullptr);
    benchmark::DoNotOptimize(result);
  }
  const double runs = double(state.iterations());
  state.counters["whole_units"] = double(g_inserts) / runs;
  state.counters["entities"] = double(g_entities) / runs;
  state.counters["units_per_s"] = benchmark::Counter(double(pieces) * 20 * runs, benchmark::Counter::kIsRate);
}
BENCHMARK(layBand)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
