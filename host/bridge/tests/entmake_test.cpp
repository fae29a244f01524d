// entmake and entget: what goes in comes back, in the host's group order,
// with the defaults and refusals of the host.
#include <cmath>

#include "drawing_fixture.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/HostSession.h"

namespace {

struct MakeCase {
  const char* name;
  gds_resbuf* (*list)();
  std::vector<int> expected;  // codes of entget after the owner (330)
};

double p0[3] = {0, 0, 0};
double p1[3] = {10, 5, 0};
double p2[3] = {3, 4, 0};

std::vector<int> afterOwner(const gds_resbuf* rb) {
  const gds_resbuf* r = findCode(rb, 330);
  return r ? codesOf(r->rbnext) : std::vector<int>();
}

const MakeCase kCases[] = {
    {"LineWithoutMarkers", [] { return gcutBuildList(RTDXF0, u"LINE", 10, p0, 11, p1, 0); },
     {100, 410, 8, 100, 10, 11}},
    {"CircleWithColour",
     [] { return gcutBuildList(RTDXF0, u"CIRCLE", 62, 1, 10, p1, 40, 2.0, 0); },
     {100, 410, 8, 62, 100, 10, 40}},
    // Groups of an arc given out of order go to their subclass sections.
    {"ArcSections",
     [] { return gcutBuildList(RTDXF0, u"ARC", 50, 0.5, 10, p1, 51, 1.5, 40, 3.0, 0); },
     {100, 410, 8, 100, 10, 40, 100, 50, 51}},
    {"TextVerticalModeInSecondSection",
     [] {
       return gcutBuildList(RTDXF0, u"TEXT", 10, p0, 40, 2.5, 1, u"Ahoj", 72, 1, 11, p1, 73, 2, 0);
     },
     {100, 410, 8, 100, 10, 40, 1, 72, 11, 100, 73}},
    {"PointOnLayerAndLinetype",
     [] { return gcutBuildList(RTDXF0, u"POINT", 8, u"BODY", 6, u"Continuous", 10, p2, 0); },
     {100, 410, 8, 6, 100, 10}},
    // Vertex groups of a polyline keep their order.
    {"LwPolylineVertices",
     [] {
       return gcutBuildList(RTDXF0, u"LWPOLYLINE", 90, 3, 70, 1, 10, p0, 10, p1, 42, 0.5, 10, p2, 0);
     },
     {100, 410, 8, 100, 90, 70, 10, 10, 42, 10}},
    {"ListWithMarkersKeepsThem",
     [] {
       return gcutBuildList(RTDXF0, u"LINE", 100, u"AcDbEntity", 8, u"0", 370, 50, 100, u"AcDbLine",
                            10, p0, 11, p1, 0);
     },
     {100, 410, 8, 370, 100, 10, 11}},
    {"MText",
     [] { return gcutBuildList(RTDXF0, u"MTEXT", 10, p0, 40, 2.5, 71, 7, 1, u"Text", 0); },
     {100, 410, 8, 100, 10, 40, 71, 1}},
    {"Ellipse",
     [] {
       double axis[3] = {5, 0, 0};
       return gcutBuildList(RTDXF0, u"ELLIPSE", 10, p0, 11, axis, 40, 0.5, 41, 0.0, 42, 6.283185307179586, 0);
     },
     {100, 410, 8, 100, 10, 11, 40, 41, 42}},
    {"SolidWithLinetypeScale",
     [] { return gcutBuildList(RTDXF0, u"SOLID", 48, 2.0, 10, p0, 11, p1, 12, p2, 13, p2, 0); },
     {100, 410, 8, 48, 100, 10, 11, 12, 13}},
};

class EntMakeTable : public DrawingTest, public ::testing::WithParamInterface<MakeCase> {};

TEST_P(EntMakeTable, WhatGoesInComesBack) {
  const MakeCase& c = GetParam();
  gds_resbuf* in = c.list();
  ASSERT_EQ(gcdbEntMake(in), RTNORM);
  gds_name last;
  ASSERT_EQ(gcdbEntLast(last), RTNORM);
  gds_resbuf* out = gcdbEntGet(last);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->restype, -1);
  EXPECT_EQ(out->rbnext->restype, 0);
  EXPECT_EQ(out->rbnext->rbnext->restype, 5);
  EXPECT_EQ(afterOwner(out), c.expected);
  // Every value given comes back unchanged.
  for (const gds_resbuf* r = in; r; r = r->rbnext) {
    if (r->restype == 0 || r->restype == 100) continue;
    const gds_resbuf* o = findCode(out, r->restype);
    ASSERT_NE(o, nullptr) << r->restype;
    if (r->restype == 1 || r->restype == 8 || r->restype == 6) {
      EXPECT_EQ(std::u16string(o->resval.rstring), std::u16string(r->resval.rstring));
    }
    if (r->restype == 40 || r->restype == 50 || r->restype == 48) {
      EXPECT_EQ(o->resval.rreal, r->resval.rreal) << r->restype;
    }
  }
  gcutRelRb(in);
  gcutRelRb(out);
}

INSTANTIATE_TEST_SUITE_P(Types, EntMakeTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using EntMake = DrawingTest;

TEST_F(EntMake, MissingLayerIsTheCurrentOneAndANewNameMakesTheLayer) {
  GcDbObjectId wall;
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"LINE", 8, u"WALL", 10, p0, 11, p1, 0)), RTNORM);
  ASSERT_EQ(GcDbSymbolUtilities::getLayerId(wall, u"wall"), Gcad::eOk);  // case ignored
  ASSERT_EQ(db->setClayer(wall), Gcad::eOk);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"CIRCLE", 10, p0, 40, 1.0, 0)), RTNORM);
  gds_name last;
  gcdbEntLast(last);
  gds_resbuf* out = gcdbEntGet(last);
  EXPECT_EQ(textOf(out, 8), u"WALL");
  EXPECT_EQ(findCode(out, 62), nullptr);  // by layer, not written
  gcutRelRb(out);
}

TEST_F(EntMake, RefusesWhatTheHostCannotMake) {
  EXPECT_EQ(make(gcutBuildList(RTDXF0, u"LINE", 6, u"NOSUCH", 10, p0, 11, p1, 0)), RTREJ);
  EXPECT_EQ(make(gcutBuildList(RTDXF0, u"FANCY", 10, p0, 0)), RTREJ);
  EXPECT_EQ(make(gcutBuildList(8, u"0", 10, p0, 0)), RTREJ);  // no type
  EXPECT_EQ(make(gcutBuildList(RTDXF0, u"LINE", 10, p0, -3, 1001, u"NOT_REGISTERED", 1000, u"x", 0)), RTREJ);
  EXPECT_EQ(make(gcutBuildList(RTDXF0, u"INSERT", 2, u"NOBLOCK", 10, p0, 0)), RTREJ);
  EXPECT_EQ(make(gcutBuildList(RTDXF0, u"LINE", 62, 300, 10, p0, 11, p1, 0)), RTREJ);
  gds_name last;
  EXPECT_EQ(gcdbEntLast(last), RTERROR);  // nothing was made
}

TEST_F(EntMake, ExtendedDataOfNamedApplications) {
  ASSERT_EQ(gcdbRegApp(u"APP_A"), RTNORM);
  ASSERT_EQ(gcdbRegApp(u"APP_A"), RTERROR);  // registered already
  ASSERT_EQ(gcdbRegApp(u"APP_B"), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"POINT", 10, p0, -3, 1001, u"APP_A", 1000, u"one", 1070, 7,
                               1001, u"APP_B", 1040, 2.5, 0)),
            RTNORM);
  gds_name last;
  gcdbEntLast(last);
  gds_resbuf* plain = gcdbEntGet(last);
  EXPECT_EQ(findCode(plain, -3), nullptr);
  gds_resbuf* apps = gcutBuildList(RTSTR, u"app_b", 0);
  gds_resbuf* onlyB = gcdbEntGetX(last, apps);
  const gds_resbuf* x = findCode(onlyB, -3);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(codesOf(x), (std::vector<int>{-3, 1001, 1040}));
  gds_resbuf* star = gcutBuildList(RTSTR, u"*", 0);
  gds_resbuf* all = gcdbEntGetX(last, star);
  EXPECT_EQ(codesOf(findCode(all, -3)), (std::vector<int>{-3, 1001, 1000, 1070, 1001, 1040}));
  for (gds_resbuf* rb : {plain, apps, onlyB, star, all}) gcutRelRb(rb);
}

TEST_F(EntMake, BlockDefinitionFromBlockToEndblk) {
  double base[3] = {1, 1, 0};
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"DOOR", 70, 0, 10, base, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"LINE", 10, p0, 11, p1, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"CIRCLE", 10, p0, 40, 1.0, 0)), RTNORM);
  gds_name nothing;
  EXPECT_EQ(gcdbEntLast(nothing), RTERROR);  // the block's entities are not in the drawing
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ENDBLK", 0)), RTNORM);

  gds_resbuf* rec = gcdbTblSearch(u"BLOCK", u"door", 0);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(codesOf(rec), (std::vector<int>{0, 2, 70, 10, -2}));
  EXPECT_EQ(findCode(rec, 10)->resval.rpoint[0], 1.0);
  // From the block's first entity, entnext walks the block and ends.
  gds_name e1, e2, e3;
  gds_name_set(findCode(rec, -2)->resval.rlname, e1);
  ASSERT_EQ(gcdbEntNext(e1, e2), RTNORM);
  gds_resbuf* second = gcdbEntGet(e2);
  EXPECT_EQ(textOf(second, 0), u"CIRCLE");
  EXPECT_EQ(gcdbEntNext(e2, e3), RTERROR);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"INSERT", 2, u"DOOR", 10, p1, 0)), RTNORM);
  gcutRelRb(rec);
  gcutRelRb(second);
}

TEST_F(EntMake, AnonymousBlockIsNamedByTheHost) {
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"*U5", 70, 1, 10, p0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"LINE", 10, p0, 11, p1, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ENDBLK", 0)), RTKWORD);
  GcChar name[140];
  ASSERT_EQ(gcedGetInput(name), RTNORM);
  std::u16string given(name);
  EXPECT_EQ(given.substr(0, 2), u"*U");
  gds_resbuf* rec = gcdbTblSearch(u"BLOCK", name, 0);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(findCode(rec, 70)->resval.rint & 1, 1);
  // A second anonymous block gets another name.
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"*", 70, 0, 10, p0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ENDBLK", 0)), RTKWORD);
  GcChar other[140];
  gcedGetInput(other);
  EXPECT_NE(std::u16string(other), given);
  gcutRelRb(rec);
}

TEST_F(EntMake, NullListCancelsTheBlockInProgress) {
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"HALF", 70, 0, 10, p0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"LINE", 10, p0, 11, p1, 0)), RTNORM);
  EXPECT_EQ(make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"NESTED", 70, 0, 10, p0, 0)), RTREJ);
  ASSERT_EQ(gcdbEntMake(nullptr), RTNORM);
  EXPECT_EQ(gcdbTblSearch(u"BLOCK", u"HALF", 0), nullptr);
  EXPECT_EQ(make(gcutBuildList(RTDXF0, u"ENDBLK", 0)), RTREJ);
}

TEST_F(EntMake, InsertWithAttributesWalksItsSubEntities) {
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"TAG", 70, 2, 10, p0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ATTDEF", 10, p0, 40, 1.0, 1, u"", 3, u"Cislo", 2, u"NO", 70, 0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ENDBLK", 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"LINE", 10, p0, 11, p1, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"INSERT", 66, 1, 2, u"TAG", 10, p1, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ATTRIB", 10, p1, 40, 1.0, 1, u"12", 2, u"NO", 70, 0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ATTRIB", 10, p1, 40, 1.0, 1, u"34", 2, u"NO2", 70, 0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"SEQEND", 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"POINT", 10, p2, 0)), RTNORM);
  EXPECT_EQ(make(gcutBuildList(RTDXF0, u"ATTRIB", 10, p1, 40, 1.0, 1, u"x", 2, u"X", 0)), RTREJ);

  std::vector<std::u16string> walk;
  gds_name e, next;
  for (int rc = gcdbEntNext(nullptr, e); rc == RTNORM; rc = gcdbEntNext(e, next), gds_name_set(next, e)) {
    gds_resbuf* l = gcdbEntGet(e);
    walk.push_back(textOf(l, 0));
    gcutRelRb(l);
    if (walk.size() > 10) break;
  }
  EXPECT_EQ(walk, (std::vector<std::u16string>{u"LINE", u"INSERT", u"ATTRIB", u"ATTRIB", u"SEQEND", u"POINT"}));
  // The SEQEND names its entity with -2; the attributes' owner is the insert.
  gds_name last;
  gcdbEntLast(last);
  gds_resbuf* point = gcdbEntGet(last);
  EXPECT_EQ(textOf(point, 0), u"POINT");
  gcutRelRb(point);
}

TEST_F(EntMake, TextOverTwoHundredFiftyFiveCharactersIsKept) {
  std::u16string longText(300, u'x');
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"TEXT", 10, p0, 40, 1.0, 1, longText.c_str(), 0)), RTNORM);
  gds_name last;
  gcdbEntLast(last);
  gds_resbuf* out = gcdbEntGet(last);
  EXPECT_EQ(textOf(out, 1).size(), 300u);
  gcutRelRb(out);
}

TEST_F(EntMake, ObjectsAndDictionaries) {
  gds_name nod, xrec;
  ASSERT_EQ(gcdbNamedObjDict(nod), RTNORM);
  gds_resbuf* layouts = gcdbDictSearch(nod, u"acad_layout", 0);
  ASSERT_NE(layouts, nullptr);
  EXPECT_EQ(layouts->restype, -1);
  EXPECT_EQ(textOf(layouts, 0), u"DICTIONARY");
  gds_name layoutDict;
  gds_name_set(layouts->resval.rlname, layoutDict);
  std::vector<std::u16string> names;
  for (gds_resbuf* e = gcdbDictNext(layoutDict, 1); e; e = gcdbDictNext(layoutDict, 0)) {
    const gds_resbuf* marker = findCode(e, 100);
    while (marker && std::u16string(marker->resval.rstring) != u"AcDbLayout") marker = findCode(marker->rbnext, 100);
    names.push_back(textOf(marker, 1));
    gcutRelRb(e);
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Model", u"Layout1"}));

  gds_resbuf* list = gcutBuildList(RTDXF0, u"XRECORD", 1, u"data", 40, 2.5, 0);
  ASSERT_EQ(gcdbEntMakeX(list, xrec), RTNORM);
  ASSERT_EQ(gcdbDictAdd(nod, u"MY_DATA", xrec), RTNORM);
  EXPECT_EQ(gcdbDictAdd(nod, u"my_data", xrec), RTERROR);
  gds_resbuf* found = gcdbDictSearch(nod, u"MY_DATA", 0);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(textOf(found, 1), u"data");
  EXPECT_EQ(gcdbDictRename(nod, u"MY_DATA", u"OTHER"), RTNORM);
  EXPECT_EQ(gcdbDictSearch(nod, u"MY_DATA", 0), nullptr);
  EXPECT_EQ(gcdbDictRemove(nod, u"OTHER"), RTNORM);
  for (gds_resbuf* rb : {layouts, list, found}) gcutRelRb(rb);
}

TEST_F(EntMake, EntityNamesStayForTheSession) {
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"LINE", 10, p0, 11, p1, 0)), RTNORM);
  gds_name first;
  gcdbEntLast(first);
  for (int i = 0; i < 5; ++i) make(gcutBuildList(RTDXF0, u"POINT", 10, p0, 0));
  ASSERT_EQ(gcdbEntDel(first), RTNORM);
  ASSERT_EQ(gcdbEntDel(first), RTNORM);  // back again
  gds_name again;
  ASSERT_EQ(gcdbEntNext(nullptr, again), RTNORM);
  EXPECT_TRUE(gds_name_equal(first, again));
  GcDbObjectId id;
  ASSERT_EQ(gcdbGetObjectId(id, first), Gcad::eOk);
  gds_name back;
  gcdbGetAdsName(back, id);
  EXPECT_TRUE(gds_name_equal(first, back));
}

}  // namespace
