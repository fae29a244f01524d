// Reading bad files: a clear error naming the line, the database left as
// it was; unknown content kept; missing sections filled in.
#include <fstream>

#include "drawing_fixture.h"
#include "gcdb/GcDbEntities.h"
#include "platform/files.h"
#include "platform/system.h"
#include "rich_drawing.h"

namespace {

std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string narrow(const GcString& s) {
  std::string out;
  for (char16_t c : s.str()) out.push_back(c < 128 ? static_cast<char>(c) : '?');
  return out;
}

std::string write(const std::string& name, const std::string& content) {
  std::string path = tempFolder() + "/" + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

const std::string kLine =
    "  0\nLINE\n  5\n2A\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
    " 11\n1.0\n 21\n1.0\n 31\n0.0\n";

std::string entities(const std::string& body) {
  return "  0\nSECTION\n  2\nENTITIES\n" + body + "  0\nENDSEC\n  0\nEOF\n";
}

struct BadFile {
  const char* name;
  std::string content;
  const char* message;  // part of the error text, the line included
};

const BadFile kBadFiles[] = {
    {"Empty", "", "line 0: not a drawing file"},
    {"Truncated", "  0\nSECTION\n  2\nENTITIES\n" + kLine.substr(0, 60), "the file ends inside"},
    {"CodeNotANumber", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  X\n0\n", "line 7: the group code is not a number"},
    {"ValueDoesNotParse", entities("  0\nLINE\n  8\n0\n 10\nabc\n"), "line 10: \"abc\" is not a coordinate"},
    {"IntegerDoesNotParse", entities("  0\nCIRCLE\n 62\nred\n"), "line 8: \"red\" is not an integer"},
    {"BadHandle", entities("  0\nLINE\n  5\nXYZ\n"), "line 8: \"XYZ\" is not a handle"},
    {"NoSectionName", "  0\nSECTION\n  9\nX\n", "line 3: a section without its name"},
    {"BlockWithoutEnd",
     "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n 70\n0\n 10\n0\n 20\n0\n  0\nENDSEC\n  0\nEOF\n",
     "a block without its ENDBLK"},
    {"GroupOutsideSection", "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  8\nX\n", "line 7: a group where a section"},
    {"NotDxf", "Hello, this is not a drawing.\n", "line 1: not an ASCII drawing file"},
    {"CodeOutOfRange", entities("  0\nLINE\n47980\nx\n"), "line 7: group code 47980 is out of range"},
    {"BlockEndAmongEntities", entities("  0\nENDBLK\n  5\n10\n"),
     "a block's own entity outside the BLOCKS section"},
};

class BadFiles : public DrawingTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, FailWithTheLineAndLeaveTheDatabase) {
  const BadFile& f = GetParam();
  double p0[3] = {0, 0, 0};
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"POINT", 10, p0, 0)), RTNORM);
  std::string path = write(std::string(f.name) + ".dxf", f.content);
  EXPECT_NE(db->readDwgFile(wide(path).c_str()), Gcad::eOk);
  EXPECT_NE(narrow(db->fileErrorText()).find(f.message), std::string::npos) << narrow(db->fileErrorText());
  gds_name last;
  ASSERT_EQ(gcdbEntLast(last), RTNORM);  // the point is still there
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFiles, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

using ReadFiles = DrawingTest;

TEST_F(ReadFiles, UnknownTypesAreKeptAndWrittenBack) {
  std::string body = kLine +
                     "  0\nFANCYTHING\n  5\n2B\n100\nAcDbEntity\n  8\nX\n100\nAcDbFancy\n 10\n1.5\n 20\n2.5\n"
                     "  1\nkept\n 50\n90.0\n";
  std::string path = write("unknown.dxf", entities(body));
  GcDbDatabase loaded(false);
  ASSERT_EQ(loaded.readDwgFile(wide(path).c_str()), Gcad::eOk) << narrow(loaded.fileErrorText());
  std::string out = tempFolder() + "/out.dxf";
  ASSERT_EQ(loaded.saveAs(wide(out).c_str()), Gcad::eOk);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = text.find("FANCYTHING");
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(text.find("100\nAcDbFancy\n 10\n1.5\n 20\n2.5\n  1\nkept\n 50\n90.0\n", at), std::string::npos);
  gcdbHostApplicationServices()->setWorkingDatabase(&loaded);
  gds_name e, n;
  ASSERT_EQ(gcdbEntNext(nullptr, e), RTNORM);
  ASSERT_EQ(gcdbEntNext(e, n), RTNORM);
  gds_resbuf* list = gcdbEntGet(n);
  EXPECT_EQ(textOf(list, 0), u"FANCYTHING");
  EXPECT_EQ(textOf(list, 8), u"X");  // its layer was made
  // Its class tells its type, and it copies like any entity.
  GcDbObjectId id;
  gcdbGetObjectId(id, n);
  GcDbEntity* fancy = nullptr;
  ASSERT_EQ(gcdbOpenObject(fancy, id, GcDb::kForRead), Gcad::eOk);
  EXPECT_EQ(std::u16string(fancy->isA()->dxfName()), u"FANCYTHING");
  EXPECT_TRUE(fancy->isKindOf(GcDbGenericEntity::desc()));
  auto* copy = GcDbGenericEntity::cast(fancy->gcClone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->dxfTypeName(), "FANCYTHING");
  delete copy;
  fancy->close();
  gcutRelRb(list);
  gcdbHostApplicationServices()->setWorkingDatabase(db);
}

TEST_F(ReadFiles, MissingSectionsAreFilledIn) {
  // Only entities, without handles, as old writers make them.
  std::string path = write("bare.dxf", entities("  0\nLINE\n  8\nOLD\n 10\n0\n 20\n0\n 11\n5\n 21\n5\n"));
  GcDbDatabase loaded(false);
  ASSERT_EQ(loaded.readDwgFile(wide(path).c_str()), Gcad::eOk) << narrow(loaded.fileErrorText());
  gcdbHostApplicationServices()->setWorkingDatabase(&loaded);
  gds_name e;
  ASSERT_EQ(gcdbEntNext(nullptr, e), RTNORM);
  GcDbObjectId id;
  gcdbGetObjectId(id, e);
  GcDbLine* line = nullptr;
  ASSERT_EQ(gcdbOpenObject(line, id, GcDb::kForRead), Gcad::eOk);
  EXPECT_EQ(line->endPoint(), GcGePoint3d(5, 5, 0));
  line->close();
  EXPECT_FALSE(loaded.layoutDictionaryId().isNull());
  gds_resbuf* old = gcdbTblSearch(u"LAYER", u"OLD", 0);
  EXPECT_NE(old, nullptr);
  gcutRelRb(old);
  gcdbHostApplicationServices()->setWorkingDatabase(db);
}

TEST_F(ReadFiles, TablesAfterTheEntitiesStillNameTheirLayersAndLinetypes) {
  std::string body = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nLATE\n  6\nDOTS\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"
                     "  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n 70\n1\n"
                     "  0\nLTYPE\n  2\nDOTS\n 70\n0\n  3\n. . .\n 72\n65\n 73\n1\n 40\n0.25\n 49\n0.0\n"
                     "  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
  std::string path = write("late.dxf", body);
  GcDbDatabase loaded(false);
  ASSERT_EQ(loaded.readDwgFile(wide(path).c_str()), Gcad::eOk) << narrow(loaded.fileErrorText());
  gcdbHostApplicationServices()->setWorkingDatabase(&loaded);
  gds_name e;
  ASSERT_EQ(gcdbEntNext(nullptr, e), RTNORM);
  gds_resbuf* list = gcdbEntGet(e);
  EXPECT_EQ(textOf(list, 8), u"LATE");
  EXPECT_EQ(textOf(list, 6), u"DOTS");
  gcutRelRb(list);
  gcdbHostApplicationServices()->setWorkingDatabase(db);
}

TEST_F(ReadFiles, FileOpenForWritingByAnotherIsNotRead) {
  std::string path = tempFolder() + "/held.dxf";
  ASSERT_EQ(db->saveAs(wide(path).c_str()), Gcad::eOk);
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  GcDbDatabase other(false);
  EXPECT_NE(other.readDwgFile(wide(path).c_str(), _SH_DENYWR), Gcad::eOk);
  CloseHandle(h);
  EXPECT_EQ(other.readDwgFile(wide(path).c_str(), _SH_DENYWR), Gcad::eOk);
}

}  // namespace
