// The library tab of the bubble dialog in a property sheet, and the library
// import: exchange streams written by a Python struct script, the copy from
// another library with its questions; rows checked with sqlite3.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "bubble/library_page.h"
#include "bubble/new_item_dialogs.h"
#include "bubble/page_links.h"
#include "library_fixture.h"
#include "platform/afx/dialog_driver.h"
#include "platform/text.h"
#include "testsupport/python_script.h"

namespace {

using bubbletest::LibraryBrowser;
using kvzDatabase::Database;
using vl::afx::DialogAction;
using namespace vl::literals;

// Writes the stream described by the records: ("F", a, b) a folder record,
// ("I", a, b, [(x1, y1, x2, y2, ltype)], w, h) an item, ("C", count) an
// item whose count claims more segments than follow.
constexpr char kStreamWriter[] = R"(
import struct, sys
def text(s, n):
    b = s.encode('cp1250')[:n]
    return b + b'\0' * (n - len(b))
out = open(sys.argv[1], 'wb')
for record in eval(sys.argv[2]):
    if record[0] == 'F':
        out.write(struct.pack('<i', 64) + text(record[1], 32) + text(record[2], 32))
    elif record[0] == 'I':
        out.write(struct.pack('<i', 1) + text(record[1], 32) + text(record[2], 32))
        out.write(struct.pack('<I', len(record[3])))
        for x1, y1, x2, y2, lt in record[3]:
            out.write(struct.pack('<4f', x1, y1, x2, y2) + text(lt, 52))
        out.write(struct.pack('<3d', record[4], record[5], 0.0))
    else:
        out.write(struct.pack('<i', 1) + text('X', 32) + text('', 32) + struct.pack('<I', record[1]))
        out.write(b'\0' * 100)
out.close()
)";

// The page's dialog side in modes 1 and 2.
struct fakeDialog : bubbleLibraryDialogSide {
  int mode = 0;
  CString chosen;
  bool okEnabled = true;
  int closed = 0;
  CPropertySheet* sheet = nullptr;
  int dialogMode() const override { return mode; }
  CString& chosenSchema() override { return chosen; }
  void enableOk(bool enable) override { okEnabled = enable; }
  void closeWithOk() override {
    ++closed;
    if (sheet) sheet->EndDialog(IDOK);
  }
};

class LibraryPage : public LibraryBrowser {
 protected:
  std::string writeStream(const char* name, const std::string& records) {
    std::string file = path(name);
    auto run = vl::testing::runPython(path(""), kStreamWriter, {file, records});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return file;
  }
  int importStream(const std::string& file) {
    CFile stream;
    EXPECT_TRUE(stream.Open(file.c_str(), CFile::modeRead | CFile::typeBinary));
    return bubbleExchangeStream::import(*db_, stream);
  }
  static DialogAction call(std::function<void(bubbleLibraryPage&)> body) {
    DialogAction action;
    action.kind = vl::afx::ActionKind::call;
    action.callback = [body](CWnd& shown) {
      auto* page = dynamic_cast<bubbleLibraryPage*>(static_cast<CPropertySheet&>(shown).GetActivePage());
      ASSERT_NE(page, nullptr);
      body(*page);
    };
    return action;
  }
  static std::vector<DialogAction> script(const std::u16string& text) {
    UINT id = 0;
    vl::afx::DialogAnswer answer;
    std::string error;
    EXPECT_TRUE(vl::afx::parseDialogAnswer(u"331: " + text, id, answer, error)) << error;
    return answer.actions;
  }
  // Shows the page in a sheet through the steps, then closes it; the
  // failures of the sheet's run.
  std::vector<std::string> run(std::vector<std::vector<DialogAction>> steps, fakeDialog* dialog = nullptr,
                               bool closeAtEnd = true) {
    vl::afx::DialogAnswer answer;
    for (auto& step : steps) answer.actions.insert(answer.actions.end(), step.begin(), step.end());
    if (closeAtEnd)
      for (auto& action : script(u"close")) answer.actions.push_back(action);
    vl::afx::scriptedDriver().queue(bubbleLibraryPage::IDD, answer);
    bubbleLibraryPage page(db_, store_.get());
    page.setDialog(dialog);
    CPropertySheet sheet(u"Bublina");
    if (dialog) dialog->sheet = &sheet;
    sheet.AddPage(&page);
    sheet.DoModal();
    std::vector<std::string> errors;
    for (const auto& record : vl::afx::dialogLog())
      for (const std::string& error : record.errors) errors.push_back(error);
    return errors;
  }
};

TEST_F(LibraryPage, StreamsBuildFoldersAndItemsAndASecondRunOnlyUpdates) {
  std::string file = writeStream(
      "a.str",
      "[(\"F\",\"A\",\"\"),(\"F\",\"\",\"B\"),(\"I\",\"C\",\"popis\",[],1.5,2.0),"
      " (\"F\",\"D\",\"\"),(\"I\",\"E\",\"\",[(0,0,1,0.5,\"\")],0.9,1.2),(\"F\",\"\",\"\"),(\"I\",\"G\",\"\",[(0,0,1,1,\"DASHED\")],1,1)]");
  std::string before = sql("SELECT count(*) FROM entries");
  ASSERT_EQ(importStream(file), 0);
  std::string tree = "SELECT c.text || '<' || coalesce(p.text, '') FROM entries c LEFT JOIN entries p ON p.id = c.parent "
                     "WHERE c.text IN ('A','B','C','D','E','G') ORDER BY c.text";
  EXPECT_EQ(sql(tree), "A<\nB<A\nC<B\nD<\nE<D\nG<D\n");
  std::string rows = sql("SELECT count(*) FROM entries");
  ASSERT_EQ(importStream(file), 0);
  EXPECT_EQ(sql("SELECT count(*) FROM entries"), rows) << "a second run adds no row";
  EXPECT_NE(rows, before);

  // C: no segments, status 0, no drawing; E one LINE on layer 0, BYBLOCK.
  unsigned e = 0;
  ASSERT_EQ(db_->seekNamedChild("C"), Database::eOk);
  unsigned status = 1;
  db_->GetItemsStatus(status);
  EXPECT_EQ(status, 0u);
  kvzDatabase::resultResbuf none;
  EXPECT_TRUE(db_->GetItemsDxfA(none) != Database::eOk || none.empty());
  kvzDatabase::vlString properties;
  db_->GetItemsProperties(properties);
  EXPECT_STREQ(properties.c_str(), "1.5\n2\npopis\n");
  ASSERT_EQ(db_->seekNamedChild("E"), Database::eOk);
  db_->GetIndexIDI(e);
  db_->GetItemsStatus(status);
  EXPECT_EQ(status, 0x80000000u);
  kvzDatabase::resultResbuf drawing;
  ASSERT_EQ(db_->GetItemsDxfA(drawing), Database::eOk);
  int entities = 0;
  std::string layer, linetype;
  double endX = 0;
  for (resbuf_16* rb = drawing.chain(); rb; rb = rb->rbnext) {
    if (rb->restype == 0) {
      ++entities;
      EXPECT_STREQ(rb->resval.rstring, "LINE");
    }
    if (rb->restype == 8) layer = rb->resval.rstring;
    if (rb->restype == 6) linetype = rb->resval.rstring;
    if (rb->restype == 11) endX = rb->resval.rpoint[0];
  }
  EXPECT_EQ(entities, 1);
  EXPECT_EQ(layer, "0");
  EXPECT_EQ(linetype, "BYBLOCK");
  EXPECT_DOUBLE_EQ(endX, 1.0);
}

TEST_F(LibraryPage, CutStreamsEndCleanlyWithWhatWasRead) {
  struct {
    const char* records;
    int result;
    const char* caption;  // an entry that must be there afterwards, or ""
  } cases[] = {
      {"[]", 0, ""},
      {"[(\"F\",\"P\",\"\"),(\"C\",0x7FFFFFFF)]", 0, "P"},
      {"[(\"F\",\"Q\",\"\"),(\"C\",3)]", 0, "Q"},
      {"[(\"I\",\"Z\",\"\",[],1,1)]", 6, ""},
      {"[(\"F\",\"\",\"S\")]", 6, ""},
  };
  for (const auto& c : cases) {
    std::string file = writeStream("cut.str", c.records);
    EXPECT_EQ(importStream(file), c.result) << c.records;
    if (*c.caption) {
      EXPECT_EQ(sql(std::string("SELECT count(*) FROM entries WHERE text='") + c.caption + "'"), "1\n");
    }
    EXPECT_EQ(sql("SELECT count(*) FROM entries WHERE text IN ('X','Z','S')"), "0\n") << c.records;
  }
}

TEST_F(LibraryPage, QuestionsRememberYesAndNoToAllForOneCodeOnly) {
  bubbleLibraryPage page(db_, store_.get());
  auto ask = [&page](int code) {
    kvzDatabase::TItemInfo info{"Dveře", "Knihovna", &page, 0, code};
    return bubbleLibraryPage::importQuestion(info);
  };
  vl::afx::clearDialogLog();
  answer(u"349: click 1");  // yes to all for code 17
  answer(u"349: click 7");  // no for code 18
  answer(u"349: click 2");  // no to all for code 18
  EXPECT_EQ(ask(17), 1);
  EXPECT_EQ(ask(17), 1);
  EXPECT_EQ(ask(18), 0);
  EXPECT_EQ(ask(18), 0);
  EXPECT_EQ(ask(18), 0);
  EXPECT_EQ(ask(17), 1);
  EXPECT_EQ(vl::afx::dialogLog().size(), 3u) << "one question for 17, two for 18";
  for (int code = 19; code <= 23; ++code) EXPECT_EQ(ask(code), 0);
  EXPECT_EQ(ask(24), 1);
  EXPECT_EQ(ask(1), 1);
  EXPECT_EQ(vl::afx::dialogLog().size(), 3u);
  EXPECT_EQ(page.rememberedAnswers[0], 1);
  EXPECT_EQ(page.rememberedAnswers[1], 2);
}

TEST_F(LibraryPage, TheImportButtonReadsStreamsAndCopiesLibraries) {
  // An empty file is an empty stream: IDOK, no fallback, no message.
  std::string empty = path("empty.str");
  std::ofstream(empty).close();
  vl::afx::scriptedDriver().queueFileChoice(vl::text::fromUtf8(empty));
  vl::afx::clearDialogLog();
  EXPECT_TRUE(run({script(u"click 1457")}).empty());
  auto shown = [] {
    std::vector<std::pair<UINT, INT_PTR>> ids;
    for (const auto& record : vl::afx::dialogLog()) ids.emplace_back(record.id, record.result);
    vl::afx::clearDialogLog();
    return ids;
  };
  // The file dialog (0), the import window and the sheet: no message box.
  EXPECT_EQ(shown(), (std::vector<std::pair<UINT, INT_PTR>>{{0, IDOK}, {348, IDOK}, {331, IDCANCEL}}));

  // Another library: its entries are copied (ExportItem), folders merged.
  std::string other = path("other.dat");
  Database* second = Database::createDatabase(vl::text::utf8ToCp1250(other).c_str(), false);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->Open(), Database::eOk);
  ASSERT_EQ(second->Append(0, 1), Database::eOk);
  second->SetIndexText("Cizi");
  second->SetIndexStatus(Database::kFolderStatus);
  second->Update(1);
  second->Close();
  Database::deleteDatabase(second);
  vl::afx::scriptedDriver().queueFileChoice(vl::text::fromUtf8(other));
  EXPECT_TRUE(run({script(u"click 1457")}).empty());
  // The stream import refuses it (6), the copy runs in a second window.
  EXPECT_EQ(shown(), (std::vector<std::pair<UINT, INT_PTR>>{{0, IDOK}, {348, IDCANCEL}, {348, IDOK}, {331, IDCANCEL}}));
  EXPECT_EQ(sql("SELECT count(*) FROM entries WHERE text='Cizi'"), "1\n");
}

TEST_F(LibraryPage, ARightClickOnEmptyTreeSpaceOffersNoEntryCommands) {
  for (UINT command : {40042u, 40040u, 40046u, 40071u, 40087u, 40088u}) {
    vl::afx::clearDialogLog();
    vl::afx::scriptedDriver().queueMenuChoice(command);
    auto errors = run({script(u"mouse 1509 60 200 right")});
    ASSERT_EQ(errors.size(), 1u) << command;
    EXPECT_NE(errors[0].find("not offered"), std::string::npos) << errors[0];
  }
  // On an item the new folder command is offered and made after it.
  vl::afx::clearDialogLog();
  vl::afx::scriptedDriver().queueMenuChoice(40041);
  answer(u"350: set 1223 \"Nova\"; ok");
  EXPECT_TRUE(run({script(u"mouse 1509 60 4 right")}).empty());
  EXPECT_EQ(sql("SELECT count(*) FROM entries WHERE text='Nova'"), "1\n");
}

TEST_F(LibraryPage, TheInfoPaneShowsOnlyTheLinesAnItemHas) {
  int bare = add(0, "Holé", false, "AAA0000-0003", "0\n0\n\n\n");
  int described = add(0, "Popsané", false, "AAA0000-0004", "0\n1.5\nJen popis\n\n");
  std::vector<std::string> texts;
  auto infoOf = [&texts](int id) {
    return call([&texts, id](bubbleLibraryPage& page) {
      page.shared().selectItem(false, id);
      CString text;
      page.GetDlgItem(bubbleLibraryPage::infoId)->GetWindowText(text);
      texts.push_back(text.GetString());
    });
  };
  EXPECT_TRUE(run({{infoOf(bare), infoOf(described), infoOf(single_), infoOf(doors_)}}).empty());
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "");
  EXPECT_EQ(texts[1], "Popis: Jen popis");
  EXPECT_EQ(texts[2], "Rozměr: 1200 x 450 mm\nPopis: Popis"_cp1250);
  EXPECT_EQ(texts[3], "") << "a folder";
}

TEST_F(LibraryPage, ViewSwitchesKeepTheColumnWidthsAndLongFiltersAreRefused) {
  std::vector<int> widths;
  auto readWidths = call([&widths](bubbleLibraryPage& page) {
    auto* list = static_cast<CListCtrl*>(page.GetDlgItem(bubbleLibraryPage::listId));
    for (int column = 0; column < 6; ++column) widths.push_back(list->GetColumnWidth(column));
  });
  vl::afx::scriptedDriver().queueMenuChoice(40045);
  vl::afx::scriptedDriver().queueMenuChoice(40043);
  EXPECT_TRUE(run({script(u"click 1466; click 1466"), {readWidths}}).empty());
  EXPECT_EQ(widths, (std::vector<int>{100, 40, 40, 120, 110, 90}));
  EXPECT_EQ(store_->listViewMode, 1);

  std::u16string tooLong(51, u'a');
  int rows = -1;
  auto typeLong = call([&tooLong](bubbleLibraryPage& page) {
    // Typing stops at 50 characters; a longer text comes from elsewhere.
    page.GetDlgItem(bubbleLibraryPage::filterId)->SetWindowText(tooLong);
  });
  EXPECT_TRUE(run({script(u"check 1507 0"), {typeLong}, script(u"check 1507 1; expect 1507 check 0"),
                   {call([&rows](bubbleLibraryPage& page) {
                     rows = static_cast<CListCtrl*>(page.GetDlgItem(bubbleLibraryPage::listId))->GetItemCount();
                     EXPECT_TRUE(page.shared().filterText.IsEmpty());
                   })}})
                  .empty());
  EXPECT_EQ(rows, 2) << "the root's folder and item, unfiltered";
  EXPECT_FALSE(store_->enableFilter);
}

TEST_F(LibraryPage, ChoosingASchemaOpensFoldersAndClosesOnAnItem) {
  fakeDialog dialog;
  dialog.mode = 1;
  // The list shows the root: the folder "Dveře" in row 0, "Posuvné" in row 1.
  auto errors = run({script(u"mouse 1001 5 24 dblclick"),
                     {call([this](bubbleLibraryPage& page) {
                       EXPECT_EQ(page.shared().listFolder(), doors_);
                     })},
                     script(u"mouse 1001 5 24 dblclick")},
                    &dialog, false);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(dialog.closed, 1);
  EXPECT_EQ(dialog.chosen, "IHR0123-4567");
  EXPECT_TRUE(dialog.okEnabled);
}

TEST_F(LibraryPage, ANewItemTakesTheIdTextOfTheDialog) {
  answer(u"350: set 1223 \"Posuvna stena\"; set 1292 \"QQQ0000-1234\"; set 1291 \"Stena\"; ok");
  EXPECT_TRUE(run({script(u"select 1509 path 1; click 1460")}).empty());
  EXPECT_EQ(sql("SELECT e.text || '|' || e.parent || '|' || i.properties FROM entries e JOIN items i ON i.entry = e.id "
                "WHERE e.text_id='QQQ0000-1234'").substr(0, 24),
            "Posuvna stena|0|\n\nStena\n");
}

// Both tabs in one sheet: an item used on the library tab becomes the data
// tab's schema, and the data tab is shown.
TEST_F(LibraryPage, AnItemUsedOnTheLibraryTabBecomesTheDataTabsSchema) {
  store_->profileIni = productPath("vl_bubble.ini").c_str();
  store_->kind = 1;
  bubbleDataPage data(store_.get());
  bubbleLibraryPage library(db_, store_.get());
  bubblePageLinks links(data, library);
  store_->dataPage = &data;
  CPropertySheet sheet(u"Bublina");
  sheet.AddPage(&data);
  sheet.AddPage(&library);
  int active = -1;
  vl::afx::DialogAnswer answer;
  DialogAction init;
  init.kind = vl::afx::ActionKind::call;
  init.callback = [&data, &sheet](CWnd&) {
    data.initContent();
    sheet.SetActivePage(1);
  };
  answer.actions.push_back(init);
  // The second line of the tree: the root item "Posuvné".
  std::u16string line = vl::text::fromUtf8("mouse 1509 60 " + std::to_string(CTreeCtrl::kItemHeight + 4) + " right");
  for (auto& action : script(line)) answer.actions.push_back(action);
  DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&sheet, &active](CWnd&) { active = sheet.GetActiveIndex(); };
  answer.actions.push_back(look);
  for (auto& action : script(u"close")) answer.actions.push_back(action);
  vl::afx::scriptedDriver().queue(bubbleDataPage::IDD, answer);
  vl::afx::scriptedDriver().queueMenuChoice(bubbleLibraryPage::cmdUse);
  vl::afx::clearDialogLog();
  sheet.DoModal();
  store_->dataPage = nullptr;
  for (const auto& record : vl::afx::dialogLog())
    for (const std::string& error : record.errors) ADD_FAILURE() << error;
  EXPECT_EQ(data.schemaId, "IHR0123-9999");
  EXPECT_EQ(active, 0) << "the data tab is shown";
}

}  // namespace
