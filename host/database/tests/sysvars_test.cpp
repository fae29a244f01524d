// System variables, host environment values and coordinate conversion.
#include <cmath>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "gcdb/GcDbDatabaseReactor.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/HostSession.h"

namespace {

using Variables = DrawingTest;

gds_resbuf value(short type) {
  gds_resbuf rb{};
  rb.restype = type;
  return rb;
}

TEST_F(Variables, DrawingValuesByTypeAndAccessor) {
  gds_resbuf r1 = value(RTREAL);
  r1.resval.rreal = 1511.2002;
  ASSERT_EQ(gcedSetVar(u"userr1", &r1), RTNORM);
  EXPECT_EQ(db->userr1(), 1511.2002);
  gds_resbuf i1 = value(RTSHORT);
  i1.resval.rint = 50;
  ASSERT_EQ(gcedSetVar(u"USERI1", &i1), RTNORM);
  gds_resbuf out{};
  ASSERT_EQ(gcedGetVar(u"USERI1", &out), RTNORM);
  EXPECT_EQ(out.restype, RTSHORT);
  EXPECT_EQ(out.resval.rint, 50);
  // An integer where a real is wanted is taken; a real for an integer is not.
  gds_resbuf asShort = value(RTSHORT);
  asShort.resval.rint = 2;
  EXPECT_EQ(gcedSetVar(u"LTSCALE", &asShort), RTNORM);
  EXPECT_EQ(db->ltscale(), 2.0);
  EXPECT_EQ(gcedSetVar(u"OSMODE", &r1), RTERROR);
  gds_resbuf zero = value(RTREAL);
  EXPECT_EQ(gcedSetVar(u"LTSCALE", &zero), RTERROR);
}

TEST_F(Variables, UnknownAndReadOnlyVariablesFail) {
  gds_resbuf out{};
  EXPECT_EQ(gcedGetVar(u"NOSUCHVAR", &out), RTERROR);
  gds_resbuf p = value(RT3DPOINT);
  EXPECT_EQ(gcedSetVar(u"UCSORG", &p), RTERROR);
  ASSERT_EQ(gcedGetVar(u"UCSXDIR", &out), RTNORM);
  EXPECT_EQ(out.restype, RT3DPOINT);
  EXPECT_EQ(out.resval.rpoint[0], 1.0);
  // A leading underscore names the same variable.
  gds_resbuf s = value(RTSTR);
  s.resval.rstring = const_cast<GcChar*>(u"VARLEK MM");
  EXPECT_EQ(gcedSetVar(u"_CTABLESTYLE", &s), RTNORM);
  ASSERT_EQ(gcedGetVar(u"CTABLESTYLE", &out), RTNORM);
  EXPECT_EQ(std::u16string(out.resval.rstring), u"VARLEK MM");
  std::free(out.resval.rstring);
}

TEST_F(Variables, CurrentLayerColourAndSeparator) {
  gds_resbuf out{};
  ASSERT_EQ(gcedGetVar(u"CLAYER", &out), RTNORM);
  EXPECT_EQ(std::u16string(out.resval.rstring), u"0");
  std::free(out.resval.rstring);
  gds_resbuf s = value(RTSTR);
  s.resval.rstring = const_cast<GcChar*>(u"MISSING");
  EXPECT_EQ(gcedSetVar(u"CLAYER", &s), RTERROR);
  ASSERT_EQ(gcedGetVar(u"CECOLOR", &out), RTNORM);
  EXPECT_EQ(std::u16string(out.resval.rstring), u"BYLAYER");
  std::free(out.resval.rstring);
  s.resval.rstring = const_cast<GcChar*>(u"3");
  ASSERT_EQ(gcedSetVar(u"CECOLOR", &s), RTNORM);
  EXPECT_EQ(db->cecolor().colorIndex(), 3);
  // The decimal separator of dimensions is a 16-bit character code.
  ASSERT_EQ(gcedGetVar(u"dimdsep", &out), RTNORM);
  EXPECT_EQ(out.restype, RTSHORT);
  gds_resbuf sep = value(RTSHORT);
  sep.resval.rint = ';';
  ASSERT_EQ(gcedSetVar(u"DIMDSEP", &sep), RTNORM);
  ASSERT_EQ(gcedGetVar(u"DIMDSEP", &out), RTNORM);
  EXPECT_EQ(out.resval.rint, ';');
}

TEST_F(Variables, SessionValuesAreTheHosts) {
  gds_resbuf names = value(RTSTR);
  names.resval.rstring = const_cast<GcChar*>(u"LINE");
  EXPECT_EQ(gcedSetVar(u"CMDNAMES", &names), RTERROR);
  ASSERT_TRUE(vl::host::setHostVariable(u"CMDNAMES", names));
  gds_resbuf out{};
  ASSERT_EQ(gcedGetVar(u"CMDNAMES", &out), RTNORM);
  EXPECT_EQ(std::u16string(out.resval.rstring), u"LINE");
  std::free(out.resval.rstring);
  names.resval.rstring = const_cast<GcChar*>(u"");
  vl::host::setHostVariable(u"CMDNAMES", names);
}

TEST(Environment, ValuesByNameWithoutCase) {
  vl::host::clearEnvironment();
  GcChar buf[64];
  EXPECT_EQ(gcedGetEnv(u"LAST_INSERT", buf, 64), RTERROR);
  EXPECT_EQ(buf[0], 0);
  ASSERT_EQ(gcedSetEnv(u"LAST_INSERT", u"C:\\Bloky\\dveře.dwg"), RTNORM);
  ASSERT_EQ(gcedGetEnv(u"last_insert", buf, 64), RTNORM);
  EXPECT_EQ(std::u16string(buf), u"C:\\Bloky\\dveře.dwg");
  EXPECT_EQ(gcedGetEnv(u"LAST_INSERT", buf, 5), RTERROR);  // does not fit
  vl::host::clearEnvironment();
}

TEST_F(Variables, UcsConversionTurnsAndMoves) {
  ASSERT_EQ(db->setUcs(GcGePoint3d(10, 0, 0), GcGeVector3d(0, 1, 0), GcGeVector3d(-1, 0, 0)), Gcad::eOk);
  gds_point u = {1, 0, 0}, w, back;
  ASSERT_EQ(gcdbUcs2Wcs(u, w, 0), RTNORM);
  EXPECT_NEAR(w[0], 10, 1e-12);
  EXPECT_NEAR(w[1], 1, 1e-12);
  ASSERT_EQ(gcdbUcs2Wcs(u, w, 1), RTNORM);  // a direction
  EXPECT_NEAR(w[0], 0, 1e-12);
  EXPECT_NEAR(w[1], 1, 1e-12);
  gds_point p = {3, 7, 2};
  gcdbUcs2Wcs(p, w, 0);
  gcdbWcs2Ucs(w, back, 0);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], p[i], 1e-12);
}

struct HeaderListener : GcDbDatabaseReactor {
  std::vector<std::string> heard;
  void headerSysVarWillChange(const GcDbDatabase*, const GcChar* name) override {
    heard.push_back("will " + std::string(name, name + std::char_traits<char16_t>::length(name)));
  }
  void headerSysVarChanged(const GcDbDatabase*, const GcChar* name, bool ok) override {
    heard.push_back((ok ? "changed " : "failed ") + std::string(name, name + std::char_traits<char16_t>::length(name)));
  }
};

TEST_F(Variables, ReactorsHearOfDrawingVariablesOnly) {
  HeaderListener listener;
  db->addReactor(&listener);
  gds_resbuf r1 = value(RTREAL);
  r1.resval.rreal = 3;
  ASSERT_EQ(gcedSetVar(u"USERR1", &r1), RTNORM);
  gds_resbuf text = value(RTSTR);
  text.resval.rstring = const_cast<GcChar*>(u"NO SUCH LAYER");
  EXPECT_EQ(gcedSetVar(u"CLAYER", &text), RTERROR);
  gds_resbuf i = value(RTSHORT);
  i.resval.rint = 0;
  ASSERT_EQ(gcedSetVar(u"CMDECHO", &i), RTNORM);
  db->removeReactor(&listener);
  EXPECT_EQ(listener.heard,
            (std::vector<std::string>{"will USERR1", "changed USERR1", "will CLAYER", "failed CLAYER"}));
}

}  // namespace
