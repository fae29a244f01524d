// The document (file name, title, lock), the main window, database
// reactors hearing host commands, and the log of printed text.
#include "editor_fixture.h"
#include "gcdb/GcDbDatabaseReactor.h"
#include "gced/GcApDocument.h"
#include "gced/GcEditorReactor.h"
#include "platform/ui.h"

namespace {

using Document = EditorTest;

TEST_F(Document, NameTitleAndCountedLock) {
  GcApDocument* doc = curDoc();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->database(), db);
  doc->setFileName(u"C:\\Projekty\\byt.dwg");
  EXPECT_EQ(std::u16string(doc->docTitle()), u"byt.dwg");
  EXPECT_EQ(std::u16string(doc->fileName()), u"C:\\Projekty\\byt.dwg");
  // A new drawing: its file name (the template's) differs from its title.
  doc->setUntitled();
  EXPECT_EQ(std::u16string(doc->docTitle()), u"Drawing1.dwg");
  EXPECT_EQ(std::u16string(doc->fileName()), u"icad.dwt");

  EXPECT_EQ(doc->myLockMode(), GcAp::kNotLocked);
  EXPECT_EQ(gcDocManager->lockDocument(doc, GcAp::kWrite, nullptr, nullptr, true), Gcad::eOk);
  EXPECT_EQ(gcDocManager->lockDocument(doc, GcAp::kRead), Gcad::eOk);
  EXPECT_EQ(doc->myLockMode(), GcAp::kWrite);  // the first lock's mode holds
  EXPECT_EQ(gcDocManager->unlockDocument(doc), Gcad::eOk);
  EXPECT_EQ(doc->lockCount(), 1);
  EXPECT_EQ(gcDocManager->unlockDocument(doc), Gcad::eOk);
  EXPECT_EQ(gcDocManager->unlockDocument(doc), Gcad::eNotApplicable);
  EXPECT_EQ(gcDocManager->lockDocument(nullptr), Gcad::eInvalidInput);
}

TEST_F(Document, MainWindowIsOneAndTracksEnabling) {
  HWND w = gdsw_cadMainWnd();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(gdsw_cadMainWnd(), w);
  EnableWindow(w, FALSE);
  EXPECT_FALSE(IsWindowEnabled(w));
  EnableWindow(w, TRUE);
  EXPECT_TRUE(IsWindowEnabled(w));
}

struct Appended : GcDbDatabaseReactor {
  int count = 0;
  void objectAppended(const GcDbDatabase*, const GcDbObject*) override { ++count; }
};

TEST_F(Document, DatabaseReactorsHearWhatHostCommandsMake) {
  Appended reactor;
  db->addReactor(&reactor);
  answer({u"0,0", u"1,0", u"1,1", u""});
  EXPECT_EQ(run(u"_LINE"), RTNORM);
  db->removeReactor(&reactor);
  EXPECT_EQ(reactor.count, 2);
}

TEST_F(Document, PrintedTextAndDisplayCallsGoToTheLog) {
  gcutPrintf(u"%s: %d %.2f %c%%\n", u"délka", 12, 3.14159, u'x');
  gds_point a = {0, 0, 0}, b = {1, 2, 0};
  gcedGrDraw(a, b, -1, 1);
  gcedPrompt(u"Vyberte:");
  const auto& log = vl::editor::session().logEntries();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].text, u"délka: 12 3.14 x%\n");
  EXPECT_EQ(log[1].kind, vl::editor::LogEntry::GrDraw);
  EXPECT_EQ(log[2].kind, vl::editor::LogEntry::Prompt);
}

}  // namespace
