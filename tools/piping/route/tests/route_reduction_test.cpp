// Reductions of a route: the reduction part of the profession loaded from
// its database (made by Python's sqlite3 module), drawn by GUIDE.DLL's
// stand-in and placed by the route data into a recording builder, one
// block definition per builder run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "part_fixture.h"
#include <memory>

#include "gcge/GcGeLineSeg2d.h"
#include "piping/route/route_data.h"
#include "piping/route/route_piece.h"

namespace {

std::string g_root;

class RouteReductions : public partfixture::PartTest {
 protected:
  void SetUp() override {
    PartTest::SetUp();
    std::filesystem::create_directories(folder / "DAT");
    g_root = vl::text::utf8ToCp1250(folder.string());
    host.table()->GetProfilePath = [](int, char* buffer, int size) {
      std::snprintf(buffer, std::size_t(size), "%s", g_root.c_str());
      return buffer;
    };
    host.table()->GetDrawingScale = [] { return 50.0; };
  }

  int definitions() const {
    int count = 0;
    for (const partfixture::blockCall& call : partfixture::g_blocks)
      count += call.part == 0;
    return count;
  }
};

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(RouteReductions, OneBlockServesTheReductionsOfABuilderRun) {
  pipeDrawData data('Z');
  data.reductionPaint = true;
  EXPECT_FALSE(data.reductionReady());
  ASSERT_TRUE(data.prepareReduction(table()));
  EXPECT_TRUE(data.reductionReady());
  EXPECT_EQ(definitions(), 0);  // the block waits for the first placement

  // Connection A lands on the point; the part runs on along the direction.
  EXPECT_EQ(data.placeReduction(GcGePoint2d(100, 0), GcGeVector2d(1, 0), "20/25", table()), 0);
  EXPECT_EQ(data.placeReduction(GcGePoint2d(0, 200), GcGeVector2d(0, 1), "25/32", table()), 0);
  EXPECT_EQ(definitions(), 1);
  ASSERT_EQ(partfixture::g_queued.size(), 2u);
  const std::string& first = partfixture::g_queued[0];
  const std::string& second = partfixture::g_queued[1];
  EXPECT_TRUE(contains(first, "0 INSERT | 8 ZTI_REDUKCE")) << first;
  EXPECT_TRUE(contains(first, "2 *U7 | 10 100,0,0")) << first;
  EXPECT_TRUE(contains(first, "| 50 0 |")) << first;
  EXPECT_TRUE(contains(first, "1000 ZAV0000-0010")) << first;
  EXPECT_TRUE(contains(first, "1000 _DIM | 1000 20/25")) << first;
  EXPECT_TRUE(contains(second, "2 *U7 | 10 0,200,0")) << second;
  EXPECT_TRUE(contains(second, "| 50 1.5708 |")) << second;
  EXPECT_TRUE(contains(second, "1000 _DIM | 1000 25/32")) << second;

  // The next builder run prepares the part again and defines its block
  // again, as the block of the run before has been renamed.
  partfixture::g_queued.clear();
  ASSERT_TRUE(data.prepareReduction(table()));
  EXPECT_EQ(data.placeReduction(GcGePoint2d(5, 5), GcGeVector2d(-1, 0), "32/40", table()), 0);
  EXPECT_EQ(definitions(), 2);
  ASSERT_EQ(partfixture::g_queued.size(), 1u);
  EXPECT_TRUE(contains(partfixture::g_queued[0], "| 50 3.14159 |")) << partfixture::g_queued[0];

  // Without reductions drawn the part is ready but reductions are not.
  data.reductionPaint = false;
  EXPECT_FALSE(data.reductionReady());
  EXPECT_TRUE(data.isReductionPartReady());
}

TEST_F(RouteReductions, ProfessionsWithoutAReductionPart) {
  pipeDrawData electrical('E');
  electrical.reductionPaint = true;
  EXPECT_EQ(pipeDrawData::reductionItemId('E'), nullptr);
  EXPECT_FALSE(electrical.prepareReduction(table()));
  EXPECT_FALSE(electrical.reductionReady());
  // Heating has a part but no database here: not ready, nothing placed.
  pipeDrawData heating('T');
  heating.reductionPaint = true;
  EXPECT_STREQ(pipeDrawData::reductionItemId('t'), "TAP0000-0014");
  EXPECT_FALSE(heating.prepareReduction(table()));
  EXPECT_FALSE(heating.reductionReady());
  EXPECT_EQ(heating.placeReduction(GcGePoint2d(0, 0), GcGeVector2d(1, 0), "15/18", table()), 3);
  EXPECT_TRUE(partfixture::g_queued.empty());
}

}  // namespace

namespace {

// A plumbing pipe of one straight run along X.
pipeDrawData::piece* straightPipe(double length, const char* dimension) {
  auto* p = new pipeDrawData::piece('Z');
  p->dimension = dimension;
  p->layer = "ZTI";
  p->curves.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(length, 0)));
  return p;
}

// REDUCTION_OFFSET 10 mm on paper at 1:50 in millimetres is 500 units from
// the end, but never past the middle of the run.
TEST_F(RouteReductions, AReductionSitsTheOffsetFromItsEndOrAtTheMiddle) {
  pipeDrawData data('Z');
  data.reductionPaint = true;
  data.reductionOffset = 10.0;
  ASSERT_TRUE(data.prepareReduction(table()));
  struct { double length; const char* start; const char* end; } cases[] = {
      {600, "10 300,0,0", "10 300,0,0"}, {2000, "10 500,0,0", "10 1500,0,0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    partfixture::g_queued.clear();
    std::unique_ptr<pipeDrawData::piece> pipe(straightPipe(c.length, "40"));
    pipe->reductionAtStart = pipe->reductionAtEnd = true;
    pipe->reductionText[0] = "40/50";
    pipe->reductionText[1] = "32/40";
    pipe->write(data, table());
    ASSERT_EQ(partfixture::g_queued.size(), 3u);
    EXPECT_TRUE(contains(partfixture::g_queued[0], "0 LWPOLYLINE | 8 ZTI")) << partfixture::g_queued[0];
    const std::string& start = partfixture::g_queued[1];
    const std::string& end = partfixture::g_queued[2];
    EXPECT_TRUE(contains(start, c.start)) << start;
    EXPECT_TRUE(contains(start, "| 50 0 |")) << start;
    EXPECT_TRUE(contains(start, "1000 _DIM | 1000 40/50")) << start;
    EXPECT_TRUE(contains(end, c.end)) << end;
    EXPECT_TRUE(contains(end, "| 50 3.14159 |")) << end;  // facing back along the run
    EXPECT_TRUE(contains(end, "1000 _DIM | 1000 32/40")) << end;
  }
  // Reductions not drawn: the pipe alone.
  partfixture::g_queued.clear();
  data.reductionPaint = false;
  std::unique_ptr<pipeDrawData::piece> pipe(straightPipe(600, "40"));
  pipe->reductionAtStart = true;
  pipe->write(data, table());
  EXPECT_EQ(partfixture::g_queued.size(), 1u);
}

// The route's drawing prepares the reduction part of its profession: the
// plumbing one lands at the junction of two dimensions.
TEST_F(RouteReductions, DrawingARoutePlacesItsReductions) {
  pipeDrawData data('Z');
  data.reductionPaint = true;
  data.reductionOffset = 0.0;
  data.pipes.append(straightPipe(1000, "40"));
  auto* smaller = new pipeDrawData::piece('Z');
  smaller->dimension = "32";
  smaller->layer = "ZTI";
  smaller->curves.append(new GcGeLineSeg2d(GcGePoint2d(1000, 0), GcGePoint2d(2000, 0)));
  data.pipes.append(smaller);
  data.markReductions();
  data.draw(nullptr, table(), 0);
  EXPECT_TRUE(data.isReductionPartReady());
  ASSERT_EQ(partfixture::g_queued.size(), 3u);
  // The smaller pipe carries the reduction at its start.
  EXPECT_TRUE(contains(partfixture::g_queued[0], "1000 _DIM | 1000 40")) << partfixture::g_queued[0];
  EXPECT_TRUE(contains(partfixture::g_queued[1], "1000 _DIM | 1000 32")) << partfixture::g_queued[1];
  const std::string& reduction = partfixture::g_queued[2];
  EXPECT_TRUE(contains(reduction, "1000 ZAV0000-0010")) << reduction;
  EXPECT_TRUE(contains(reduction, "10 1000,0,0")) << reduction;
}

}  // namespace
