// Database part inserts: their state, loading from the database and from a
// drawn insert, values, connections and the placement transform, against
// points worked out by hand.
#include "piping/partdb/part_insert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chain_text.h"
#include "part_fixture.h"
#include "platform/cp1250_literal.h"

using namespace vl::literals;
using partfixture::PartTest;

namespace {

constexpr double kTol = 1e-9;

void expectPoint(const GcGePoint2d& got, double x, double y, const char* what) {
  EXPECT_NEAR(got.x, x, kTol) << what;
  EXPECT_NEAR(got.y, y, kTol) << what;
}

GcGePoint2d mapped(const GcGeMatrix2d& matrix, GcGePoint2d point) {
  return point.transformBy(matrix);
}

GcGeVector2d mapped(const GcGeMatrix2d& matrix, GcGeVector2d vector) {
  return vector.transformBy(matrix);
}

// An insert of the pipe ZPP0000-0100: placed at (500, 200) by its
// connection B, which KVZ_INSPT puts at the origin (A 100 behind it).
const std::string kDrawnPipe =
    "0 INSERT | 2 *U3 | 8 ZTI | 62 3 | 10 500,200,0 | 41 -2 | 42 2 | 43 2 | 50 1.5707963267948966"
    " | 1001 KVZ_DATA | 1000 ZPP0000-0100 | 1000 _TYPE | 1000 387 | 1000 _material | 1000 PE"
    " | 1000 DN | 1000 25 | 1000 l | 1000 777 | 1000 _PTS | 1000 2 | 1000 ZP_A | 1000 1.5"
    " | 1000 _NOKEY | 1000"
    " | 1001 VL_OTHER | 1000 x | 1070 3"
    " | 1001 kvz_inspt | 1070 1 | 1010 -100,0,0 | 1010 -101,0,0 | 1010 0,0,0 | 1010 1,0,0";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  if (at != std::string::npos)
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(PartInsertState, FreshPartAndReset) {
  partInsert part;
  expectPoint(part.getPosition(), 0, 0, "position");
  EXPECT_EQ(part.getDirection().x, 1.0);
  EXPECT_EQ(part.getDirection().y, 0.0);
  EXPECT_EQ(part.getScale(), 1.0);
  EXPECT_FALSE(part.isMirrored());
  EXPECT_FALSE(part.isFromEntity());
  EXPECT_EQ(part.getConnectionIndex(), 0);
  EXPECT_EQ(part.getConnectionLetter(), 0);
  EXPECT_EQ(part.getLengthParameter(), nullptr);
  EXPECT_EQ(part.getAngleParameter(), nullptr);
  EXPECT_EQ(part.getItemId(), nullptr);
  EXPECT_FALSE(part.hasGeometry());
  entProps props;
  part.getEntityProps(props);
  EXPECT_STREQ(props.layer, "0");
  EXPECT_STREQ(props.linetype, "BYLAYER");
  EXPECT_EQ(props.color, 256);
  EXPECT_EQ(props.lineweight, -1);
  EXPECT_EQ(props.linetypeScale, 1.0);
}

TEST_F(PartTest, TransformAndPlacementWorkedByHand) {
  partInsert part;
  ASSERT_EQ(part.loadFromDatabase("ZPP0000-0100", 0, table()), kPartOk);
  EXPECT_EQ(part.getScale(), 1.0);  // a millimetre drawing
  ASSERT_EQ(part.getConnectionCount(), 2);
  part.getConnection(0)->setPoint({0, 0});
  part.getConnection(0)->setDirection({-1, 0});
  part.getConnection(1)->setPoint({100, 0});
  part.getConnection(1)->setDirection({1, 0});
  ASSERT_EQ(part.selectConnection('B'), kPartOk);
  EXPECT_EQ(part.getConnectionLetter(), 'B');
  part.setPosition({50, 50});
  part.setDirection({0, 2});
  expectPoint(GcGePoint2d::kOrigin + part.getDirection(), 0, 1, "stored normalised");

  GcGeMatrix2d matrix;
  part.getTransform(matrix);
  expectPoint(mapped(matrix, GcGePoint2d(0, 0)), 50, -50, "block origin");
  expectPoint(mapped(matrix, GcGePoint2d(100, 0)), 50, 50, "B on the position");
  part.setMirrored(true);
  part.getTransform(matrix);
  expectPoint(mapped(matrix, GcGePoint2d(0, 0)), 50, 150, "mirrored");
  // Without keeping the rotation, a mirrored part turns its mirrored
  // connection onto the direction, as its insert does.
  part.getTransform(matrix, 0);
  expectPoint(mapped(matrix, GcGePoint2d(0, 0)), 50, -50, "mirrored, turned");
  expectPoint(GcGePoint2d::kOrigin + mapped(matrix, GcGeVector2d(1, 0)), 0, 1, "B along +Y");
  part.setMirrored(false);

  // Placed by the current connection: B lands on the point, against the
  // vector.
  part.placeAtConnection({10, 20}, {1, 1}, 'B');
  part.getTransform(matrix);
  expectPoint(mapped(matrix, GcGePoint2d(100, 0)), 10, 20, "B placed");
  GcGeVector2d b = mapped(matrix, GcGeVector2d(1, 0));
  expectPoint(GcGePoint2d::kOrigin + b, -std::sqrt(0.5), -std::sqrt(0.5), "B against (1, 1)");
  // By another connection: A points against the vector, the position is
  // still where the current connection B lands.
  part.placeAtConnection({7, 7}, {0, -3}, 'A');
  part.getTransform(matrix);
  expectPoint(GcGePoint2d::kOrigin + mapped(matrix, GcGeVector2d(-1, 0)), 0, 1, "A up");
  expectPoint(mapped(matrix, GcGePoint2d(100, 0)), 7, 7, "B on the point");
  // A letter the part lacks changes nothing.
  part.placeAtConnection({1, 1}, {1, 0}, 'Q');
  expectPoint(part.getPosition(), 7, 7, "unchanged");
}

TEST_F(PartTest, LoadFromEntity) {
  partInsert part;
  chaintext::owned drawn(kDrawnPipe);
  ASSERT_EQ(part.loadFromEntity(drawn, table()), kPartOk);
  EXPECT_TRUE(part.isFromEntity());
  EXPECT_STREQ(part.getItemId(), "ZPP0000-0100");
  EXPECT_EQ(part.getScale(), 2.0);
  EXPECT_TRUE(part.isMirrored());
  EXPECT_EQ(part.getVariant(), 1);
  EXPECT_EQ(part.getConnectionIndex(), 1);  // B lies at the origin
  expectPoint(part.getPosition(), 500, 200, "position");
  expectPoint(GcGePoint2d::kOrigin + part.getDirection(), 0, 1, "direction");
  expectPoint(part.getConnection(0)->getPoint(), -100, 0, "A from KVZ_INSPT");
  EXPECT_EQ(part.getLoadedConnections().length(), 2);
  entProps props;
  part.getEntityProps(props);
  EXPECT_STREQ(props.layer, "ZTI");
  EXPECT_EQ(props.color, 3);

  // "_material" is the property _MATERIAL; "DN" the parameter; "l" differs
  // from the parameter L in case: a user value, as "ZP_A"; "_TYPE", "_PTS"
  // and a pair without a value are not kept.
  EXPECT_STREQ(part.getPropertyValue(0), "PE");
  EXPECT_STREQ(part.findParameter("dn")->getValue(), "25");
  EXPECT_EQ(part.findParameter("L")->getValue(), nullptr);
  EXPECT_EQ(part.getUserValueCount(), 2);
  EXPECT_STREQ(part.getValue("L"), "777");
  EXPECT_STREQ(part.getValue("zp_a"), "1.5");
  EXPECT_EQ(part.getValue("_TYPE"), nullptr);
  EXPECT_EQ(part.getValue("_NOKEY"), nullptr);
  EXPECT_EQ(part.getOtherXDataCount(), 1);  // VL_OTHER; kvz_inspt is no other XData

  EXPECT_EQ(part.selectConnection('a'), kPartNoConnection);
  EXPECT_EQ(part.getConnectionIndex(), 1);
  EXPECT_EQ(part.findConnection('b'), nullptr);
  EXPECT_EQ(part.setConnectionIndex(2), kPartNoConnection);
  EXPECT_EQ(part.setConnectionIndex(0), kPartOk);

  struct Case {
    const char* what;
    std::string from, to;
    int status;
    double scale;
    bool mirrored;
  } cases[] = {
      {"no group 41", " | 41 -2", "", kPartOk, 1.0, false},
      {"a positive scale", " | 41 -2", " | 41 0.5", kPartOk, 0.5, false},
      // The XData are complete, but the database no longer has the item.
      {"an item the database lacks", "ZPP0000-0100", "ZPP0000-0999", kPartLookupFailed, 1.0,
       false},
      {"no KVZ_INSPT", "1001 kvz_inspt", "1001 OTHER", kPartLookupFailed, 1.0, false},
      {"no KVZ_DATA", "1001 KVZ_DATA", "1001 OTHER", kPartLookupFailed, 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chaintext::owned chain(replaced(kDrawnPipe, c.from, c.to));
    ASSERT_EQ(part.loadFromEntity(chain, table()), c.status);
    EXPECT_EQ(part.getScale(), c.scale);
    EXPECT_EQ(part.isMirrored(), c.mirrored);
    if (c.status != kPartOk) {  // reset
      EXPECT_FALSE(part.isFromEntity());
      EXPECT_EQ(part.getItemId(), nullptr);
      EXPECT_EQ(part.getParameterCount(), 0);
      EXPECT_EQ(part.getUserValueCount(), 0);
    }
  }
}

TEST_F(PartTest, LoadFromDatabase) {
  partInsert part;
  ASSERT_EQ(part.loadFromDatabase("ZPP0000-0100", 0, table()), kPartOk);
  EXPECT_FALSE(part.isFromEntity());
  EXPECT_EQ(part.getParameterCount(), 5);
  ASSERT_NE(part.getLengthParameter(), nullptr);
  EXPECT_STREQ(part.getLengthParameter()->getKey(), "L");
  EXPECT_EQ(part.getAngleParameter(), nullptr);
  entProps props;
  part.getEntityProps(props);
  EXPECT_EQ(std::string(props.layer), "ZTI_POTRUBÍ"_cp1250);
  EXPECT_EQ(part.getLoadedConnections().length(), 2);

  // Drawing units per metre x 0.001; the variant is kept when the load
  // fails, and the part is reset.
  partfixture::g_units = 1;
  ASSERT_EQ(part.loadFromDatabase("ZKO0000-0101", 0, table()), kPartOk);
  EXPECT_DOUBLE_EQ(part.getScale(), 0.001);
  ASSERT_NE(part.getAngleParameter(), nullptr);
  EXPECT_STREQ(part.getAngleParameter()->getKey(), "U");
  EXPECT_EQ(part.loadFromDatabase("ZXX0000-0999", 3, table()), kPartLookupFailed);
  EXPECT_EQ(part.getVariant(), 3);
  EXPECT_EQ(part.getItemId(), nullptr);
  EXPECT_EQ(part.getParameterCount(), 0);
  EXPECT_EQ(part.getScale(), 1.0);
  EXPECT_EQ(part.getLoadedConnections().length(), 2);  // a reset leaves them
  // Without a table the open database still serves; the scale is 0.
  EXPECT_EQ(part.loadFromDatabase("ZPP0000-0100", 0, nullptr), kPartOk);
  EXPECT_EQ(part.getScale(), 0.0);
}

TEST_F(PartTest, ValuesPropertiesAndParameters) {
  partInsert part;
  ASSERT_EQ(part.loadFromDatabase("ZPP0000-0100", 0, table()), kPartOk);
  part.setValue("_QPROD", "0.25");
  part.setValue("_qprod", "0.5");  // the same key
  part.setValue("ZP_A", nullptr);
  EXPECT_EQ(part.getUserValueCount(), 2);
  EXPECT_STREQ(part.getValue("_QProd"), "0.5");
  EXPECT_STREQ(part.getValue(0), "0.5");
  EXPECT_EQ(part.getValue(1), nullptr);
  EXPECT_EQ(part.getValue(2), nullptr);
  part.setValue(1, "x");
  part.setValue(5, "ignored");
  EXPECT_STREQ(part.getValue("zp_a"), "x");
  EXPECT_EQ(part.getUserValueCount(), 2);

  part.setProperty(3, "DN20");
  EXPECT_EQ(part.getPropertyCount(), 4);
  EXPECT_EQ(part.getPropertyValue(0), nullptr);
  EXPECT_STREQ(part.getPropertyValue(3), "DN20");
  EXPECT_EQ(part.getPropertyValue(4), nullptr);
  part.setProperty(3, nullptr);
  EXPECT_EQ(part.getPropertyValue(3), nullptr);

  EXPECT_EQ(part.findParameter("c"), part.getParameter(4));
  EXPECT_EQ(part.findParameter("Q"), nullptr);
  EXPECT_EQ(part.getParameter(5), nullptr);
  EXPECT_EQ(part.getParameter(-1), nullptr);
}

TEST_F(PartTest, RefreshFromDatabaseKeepsValuesAndResetsThePlacement) {
  partInsert part;
  chaintext::owned drawn(kDrawnPipe);
  ASSERT_EQ(part.refreshFromDatabase(drawn, 0, table()), kPartOk);
  EXPECT_FALSE(part.isFromEntity());
  EXPECT_STREQ(part.getItemId(), "ZPP0000-0100");
  expectPoint(part.getPosition(), 0, 0, "position");
  expectPoint(GcGePoint2d::kOrigin + part.getDirection(), 1, 0, "direction");
  EXPECT_EQ(part.getConnectionIndex(), 0);
  EXPECT_EQ(part.getVariant(), 0);
  EXPECT_FALSE(part.isMirrored());
  EXPECT_EQ(part.getScale(), 1.0);
  EXPECT_STREQ(part.getPropertyValue(0), "PE");
  EXPECT_STREQ(part.findParameter("DN")->getValue(), "25");
  EXPECT_STREQ(part.getValue("zp_a"), "1.5");
  EXPECT_STREQ(part.getValue("l"), "777");
  entProps props;
  part.getEntityProps(props);
  EXPECT_STREQ(props.layer, "ZTI");

  chaintext::owned gone(replaced(kDrawnPipe, "ZPP0000-0100", "ZPP0000-0999"));
  EXPECT_EQ(part.refreshFromDatabase(gone, 0, table()), kPartLookupFailed);
}
