// Intersections and offsets of polylines checked against Shapely (GEOS),
// an independent geometry library run through Python. The polylines lie
// on a small grid, so that collinear overlaps, T-junctions and touching
// corners are frequent.
#include "gcge/gcge.h"

#include "test_support.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Points = std::vector<P2>;

std::string tempFolder() {
  std::string pattern = ::testing::TempDir() + "gcge_shapely_XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const char* made = mkdtemp(buffer.data());
  return made ? std::string(made) : std::string();
}

// Runs the Shapely script over the questions; one answer line each.
std::vector<std::string> askShapely(const std::vector<std::string>& questions) {
  std::string folder = tempFolder();
  EXPECT_FALSE(folder.empty());
  std::string in = folder + "/questions.txt", out = folder + "/answers.txt";
  {
    std::ofstream file(in);
    for (const std::string& q : questions)
      file << q << "\n";
  }
  std::string command = "/usr/bin/python3 " VL_SOURCE_DIR "/host/geometry/tests/shapely_check.py " + in +
                        " " + out;
  int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << "the check needs /usr/bin/python3 with python3-shapely";
  std::vector<std::string> answers;
  std::ifstream file(out);
  for (std::string line; std::getline(file, line);)
    answers.push_back(line);
  std::remove(in.c_str());
  std::remove(out.c_str());
  rmdir(folder.c_str());
  return answers;
}

std::string describe(const Points& pts) {
  std::ostringstream s;
  s.precision(17);
  s << pts.size();
  for (const P2& p : pts)
    s << " " << p.x << " " << p.y;
  return s.str();
}

GcGeCompositeCurve2d chain(const Points& pts) {
  GcGeCurve2dPtrArray pieces;
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    pieces.append(new GcGeLineSeg2d(pts[i], pts[i + 1]));
  return GcGeCompositeCurve2d(pieces);
}

// Simple polylines on the grid: rising in x, rising in y, or a rectangle.
Points randomPolyline(std::mt19937& rng) {
  std::uniform_int_distribution<int> cell(0, 6), count(2, 5), kind(0, 2);
  Points pts;
  int k = kind(rng);
  if (k == 2) {
    int x0 = cell(rng) % 4, y0 = cell(rng) % 4;
    int x1 = x0 + 1 + cell(rng) % 3, y1 = y0 + 1 + cell(rng) % 3;
    return {P2(x0, y0), P2(x1, y0), P2(x1, y1), P2(x0, y1), P2(x0, y0)};
  }
  int n = count(rng), along = cell(rng) % 2;
  for (int i = 0; i < n; ++i) {
    along += 1 + cell(rng) % 2;
    double across = cell(rng);
    pts.push_back(k == 0 ? P2(along, across) : P2(across, along));
  }
  return pts;
}

TEST(ShapelyCrossCheck, PolylineIntersections) {
  std::mt19937 rng(99);
  std::vector<std::pair<Points, Points>> pairs;
  std::vector<std::string> questions;
  for (int i = 0; i < 400; ++i) {
    pairs.push_back({randomPolyline(rng), randomPolyline(rng)});
    questions.push_back("intersect " + describe(pairs.back().first) + " " + describe(pairs.back().second));
  }
  std::vector<std::string> answers = askShapely(questions);
  ASSERT_EQ(answers.size(), pairs.size());
  int withOverlap = 0, withPoints = 0;
  for (size_t i = 0; i < pairs.size(); ++i) {
    SCOPED_TRACE(questions[i]);
    GcGeCompositeCurve2d a = chain(pairs[i].first), b = chain(pairs[i].second);
    GcGeCurveCurveInt2d hits(a, b);
    std::istringstream answer(answers[i]);
    int count;
    answer >> count;
    Points expected(count);
    for (P2& p : expected)
      answer >> p.x >> p.y;
    double overlap;
    answer >> overlap;
    ASSERT_EQ(hits.numIntPoints(), count);
    for (const P2& e : expected) {
      bool found = false;
      for (int k = 0; k < hits.numIntPoints() && !found; ++k)
        found = hits.intPoint(k).distanceTo(e) < 1e-9;
      EXPECT_TRUE(found) << "missing " << e.x << " " << e.y;
    }
    double ours = 0;
    for (int k = 0; k < hits.overlapCount(); ++k) {
      GcGeInterval r1, r2;
      hits.getOverlapRanges(k, r1, r2);
      ours += a.length(r1.lowerBound(), r1.upperBound());
    }
    EXPECT_NEAR(ours, overlap, 1e-9);
    withOverlap += overlap > 0;
    withPoints += count > 0;
  }
  // The sample does hold both kinds of contact.
  EXPECT_GT(withOverlap, 20);
  EXPECT_GT(withPoints, 100);
}

// Gently bent polylines with long pieces: their offsets neither lose a
// piece nor cross themselves, where Shapely and the trimmed offset agree.
Points gentlePolyline(std::mt19937& rng) {
  std::uniform_real_distribution<double> rise(-8, 8);
  Points pts;
  double y = 0;
  for (int i = 0; i < 5; ++i) {
    pts.push_back(P2(10.0 * i, y));
    y += rise(rng);
  }
  return pts;
}

TEST(ShapelyCrossCheck, MitreOffsetsAreExtendedOffsets) {
  std::mt19937 rng(5);
  std::vector<Points> lines;
  std::vector<double> distances;
  std::vector<std::string> questions;
  for (int i = 0; i < 50; ++i) {
    lines.push_back(gentlePolyline(rng));
    distances.push_back(i % 2 ? 0.75 : -1.25);
    std::ostringstream q;
    q << "offset " << distances.back() << " mitre " << describe(lines.back());
    questions.push_back(q.str());
  }
  std::vector<std::string> answers = askShapely(questions);
  ASSERT_EQ(answers.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(questions[i]);
    GcGeCompositeCurve2d c = chain(lines[i]);
    GcGeCurve2dPtrArray pieces;
    GcGeIntArray sources;
    ASSERT_TRUE(c.getTrimmedOffsetPieces(distances[i], pieces, sources, GcGe::kExtend));
    Points ours;
    for (GcGeCurve2d* p : pieces) {
      ours.push_back(static_cast<GcGeLineSeg2d*>(p)->startPoint());
      if (p == pieces.last())
        ours.push_back(static_cast<GcGeLineSeg2d*>(p)->endPoint());
    }
    std::istringstream answer(answers[i]);
    int count;
    answer >> count;
    ASSERT_EQ(count, static_cast<int>(ours.size()));
    for (const P2& p : ours) {
      P2 e;
      answer >> e.x >> e.y;
      EXPECT_LT(p.distanceTo(e), 1e-9);
    }
    for (GcGeCurve2d* p : pieces)
      delete p;
  }
}

TEST(ShapelyCrossCheck, RoundOffsetsAreFilletedOffsets) {
  std::mt19937 rng(8);
  std::vector<Points> lines;
  std::vector<std::string> questions;
  for (int i = 0; i < 30; ++i) {
    lines.push_back(gentlePolyline(rng));
    questions.push_back("offset -1.5 round " + describe(lines.back()));
  }
  std::vector<std::string> answers = askShapely(questions);
  ASSERT_EQ(answers.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(questions[i]);
    GcGeCompositeCurve2d c = chain(lines[i]);
    GcGeCurve2dPtrArray out;
    c.getTrimmedOffset(-1.5, out, GcGe::kFillet);
    ASSERT_EQ(out.length(), 1);
    // Shapely's vertices lie on our curve (its arcs are polygons of 64
    // sides a quarter, within 1.5 (1 - cos(pi / 256)) of the true arc).
    std::istringstream answer(answers[i]);
    int count;
    answer >> count;
    for (int k = 0; k < count; ++k) {
      P2 e;
      answer >> e.x >> e.y;
      EXPECT_LT(out[0]->distanceTo(e), 1e-4);
    }
    delete out[0];
  }
}

} // namespace
