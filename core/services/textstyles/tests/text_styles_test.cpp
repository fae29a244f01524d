// The text styles the tool modules see: the list and its font cache, the
// superscript forms by font and host version, and the host's style dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/session.h"
#include "services/textstyles/text_styles.h"
#include "table/export2d.h"

namespace {

int gVersion = 2010;
int version() { return gVersion; }

class TextStyles : public ::testing::Test {
 protected:
  void SetUp() override {
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
    vl::editor::session().reset();
    setTextStyleVersionSource(version);
  }
  void TearDown() override {
    freeFontListCache();
    setTextStyleVersionSource(nullptr);
    vl::editor::session().reset();
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
  GcDbObjectId addStyle(const char16_t* name, const char16_t* font, const char16_t* bigFont) {
    GcDbTextStyleTable* table = nullptr;
    EXPECT_EQ(db->getTextStyleTable(table, GcDb::kForWrite), Gcad::eOk);
    auto* style = new GcDbTextStyleTableRecord;
    style->setName(name);
    style->setFileName(font);
    style->setBigFontFileName(bigFont);
    GcDbObjectId id;
    EXPECT_EQ(table->add(id, style), Gcad::eOk);
    style->close();
    table->close();
    return id;
  }
  std::vector<std::string> listed() {
    int count = -1;
    char** names = GetTextStyles(&count);
    std::vector<std::string> result;
    for (char** p = names; *p; ++p) result.push_back(*p);
    EXPECT_EQ(count, int(result.size()));
    return result;
  }
  GcDbDatabase* db = nullptr;
};

TEST_F(TextStyles, ListSkipsDependentAndConvertsNames) {
  std::vector<std::string> before = listed();  // the drawing's own styles
  addStyle(u"Písmo", u"arial.ttf", u"");
  addStyle(u"XREF|Other", u"romans.shx", u"");
  std::vector<std::string> after = listed();
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(after.back(), "P\xEDsmo");  // code page 1250
}

TEST_F(TextStyles, SuperscriptFormsByFontBigFontAndVersion) {
  addStyle(u"TT", u"arial.ttf", u"");
  addStyle(u"ROM", u"C:\\Fonts\\romans.shx", u"");
  addStyle(u"ROMBIG", u"romans.shx", u"other.shx");
  addStyle(u"ROM13", u"romans.shx", u"cad13.shx");
  addStyle(u"TXT13", u"txt.shx", u"CAD13.SHX");
  addStyle(u"TXT", u"txt.shx", u"bigfont.shx");
  addStyle(u"SIMPLEX", u"simplex.shx", u"");
  addStyle(u"NOFONT", u"", u"");
  struct Case {
    int version;
    const char* style;
    unsigned which;
    const char* expected;
  } cases[] = {
      {2005, "TT", 0, "\\U+00B2"},      {2010, "tt", 1, "\\U+00B3"},
      {2004, "TT", 0, "2"},             {2004, "TXT13", 1, "|[3|]"},
      {2007, "ROM", 1, "\\U+00B3"},     {2006, "ROM", 1, "\\U+00B3"},
      {2006, "ROMBIG", 0, "\\U+00B2"},  {2006, "ROM13", 0, "|[2|]"},
      {2007, "ROM13", 0, "\\U+00B2"},   {2010, "TXT13", 0, "|[2|]"},
      {2010, "TXT", 0, "2"},            {2010, "SIMPLEX", 0, "\\U+00B2"},
      {2010, "SIMPLEX", 1, "\\U+00B3"},  // a substring test: ic-simplex.shx holds it
      {2010, "NOFONT", 0, "2"},
      {2010, "MISSING", 0, "2"},        {2010, "TT", 2, ""},
  };
  listed();
  for (const Case& c : cases) {
    gVersion = c.version;
    EXPECT_STREQ(GetSuperscriptText(c.style, c.which), c.expected)
        << c.style << " " << c.which << " on " << c.version;
  }
  freeFontListCache();
  EXPECT_STREQ(GetSuperscriptText("TT", 0), "2") << "no cache: the plain form";
}

TEST_F(TextStyles, ChoiceIsReturnedWhileTheCurrentStyleStays) {
  GcDbObjectId standard = db->textstyle();
  addStyle(u"Výkres", u"arial.ttf", u"");
  vl::editor::session().queueText(u"Výkres");
  EXPECT_STREQ(ChooseTextStyle(), "V\xFDkres");
  EXPECT_EQ(db->textstyle(), standard);

  vl::editor::Input cancel;
  cancel.kind = vl::editor::Input::Escape;
  vl::editor::session().queue(cancel);
  std::string current = ChooseTextStyle();
  EXPECT_FALSE(current.empty());
  EXPECT_EQ(db->textstyle(), standard);
}

TEST_F(TextStyles, SlotsAreFilled) {
  Export2D table{};
  fillTextStyleSlots(table);
  EXPECT_EQ(table.GetTextStyles, &GetTextStyles);
  EXPECT_EQ(table.ChooseTextStyle, &ChooseTextStyle);
  EXPECT_EQ(table.GetSuperscriptText, &GetSuperscriptText);
}

}  // namespace
