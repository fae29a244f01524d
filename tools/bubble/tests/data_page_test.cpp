// The data tab of the bubble dialog run in a property sheet by the dialog
// driver over a schema library of the kvzDBase stand-in: masks and
// descriptions typed and refused, the marker, the apply with its conflict,
// deleting in the open lists, the schema panel and its size row, the
// measurement written back on reopening, the automatic schema save (read
// back with sqlite3), the floor library of the recording VL_INSULSEG.VMX
// and the owner-drawn colour of the description list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "bubble/bubble_strings.h"
#include "bubble/data_page.h"
#include "library_fixture.h"
#include "platform/afx/dialog_driver.h"
#include "shared/rb/rb_chain.h"

namespace {

using bubbletest::cp1250;
using vl::afx::ActionKind;
using vl::afx::DialogAction;
using vl::afx::DialogAnswer;

class DataPage : public bubbletest::LibraryBrowser {
 protected:
  void SetUp() override {
    LibraryBrowser::SetUp();
    store_->profileIni = productPath("vl_bubble.ini").c_str();
    store_->kind = 1;
    store_->actionList.Add("A1");
    store_->maskList.Add("&N");
    store_->maskList.Add("&L");
    store_->content.action = "A1";
    store_->content.mask = "&N";
    store_->content.desc = "";
    // The library holds 11 under (A1, &N), with a size row.
    bubbleMaskData held;
    held.action = "A1";
    held.mask = "&N";
    held.enableData = true;
    held.names.Add(cp1250("Rozměr").c_str());
    held.values.Add("800 x 1970");
    CString text = "11";
    store_->libMasksSetData("A1", "&N", text, held, false);
    vl::platform::headlessUi().clear();
  }
  void TearDown() override {
    vl::platform::headlessUi().clear();
    LibraryBrowser::TearDown();
  }

  // Runs the page alone in a sheet: initContent, the body, then OK (or the
  // close box).
  INT_PTR run(bubbleDataPage& page, std::function<void(CWnd&)> body, bool ok = true) {
    DialogAnswer answer;
    DialogAction call;
    call.kind = ActionKind::call;
    call.callback = [&page, body](CWnd& dialog) {
      page.initContent();
      body(dialog);
    };
    answer.actions.push_back(call);
    DialogAction end;
    end.kind = ok ? ActionKind::click : ActionKind::close;
    end.control = IDOK;
    answer.actions.push_back(end);
    vl::afx::scriptedDriver().queue(bubbleDataPage::IDD, answer);
    CPropertySheet sheet(u"Bublina");
    sheet.AddPage(&page);
    store_->dataPage = &page;
    INT_PTR result = sheet.DoModal();
    store_->dataPage = nullptr;
    return result;
  }
  static void act(CWnd& dialog, const std::string& actions) {
    UINT id = 0;
    DialogAnswer answer;
    std::string error;
    ASSERT_TRUE(vl::afx::parseDialogAnswer(vl::text::fromUtf8("330: " + actions), id, answer, error)) << error;
    for (const DialogAction& action : answer.actions)
      EXPECT_TRUE(vl::afx::applyAction(dialog, action, error)) << error << " in " << actions;
  }
  static std::string text(CWnd& page, int id) {
    CString shown;
    page.GetDlgItem(id)->GetWindowText(shown);
    return vl::text::cp1250ToUtf8(shown.GetString());
  }
  static bool enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  static std::vector<std::string> boxes() {
    std::vector<std::string> out;
    for (const auto& box : vl::platform::headlessUi().boxes()) out.push_back(vl::text::toUtf8(box.text));
    return out;
  }
  static std::string resource(UINT id) { return vl::text::cp1250ToUtf8(bubbleStrings::load(id).GetString()); }
  static multilineList& list(CWnd& page) { return *static_cast<multilineList*>(page.GetDlgItem(bubbleDataPage::listId)); }
  // One line as the bubble's own geometry, 1.2 x 0.45 m.
  void ownGeometry() {
    T_rb_container line;
    line.attach(rbList(nullptr, 0, "LINE", 8, "0", 10, rbPoint2d(GcGePoint2d(0, 0)), 11,
                       rbPoint2d(GcGePoint2d(1.2, 0.45)), kRbEnd));
    store_->ownGeometry.append(line);
    store_->ownGeometryWidth = 1.2;
    store_->ownGeometryHeight = 0.45;
  }
};

TEST_F(DataPage, MasksRefusedOrTrimmed) {
  struct Case {
    const char* mask;
    bool valid;
  } cases[] = {{"&N&L", false}, {"D", false}, {"&N (door)", true}, {"D&L/&S", true}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(bubbleDataPage::maskValid(c.mask), c.valid) << c.mask;
  EXPECT_TRUE(bubbleDataPage::maskValid(bubbleStrings::load(bubbleStrings::kNoMask)));

  bubbleDataPage page(store_.get());
  run(page, [&](CWnd& dialog) {
    for (const char* refused : {"&N&L", "D"}) {
      act(dialog, std::string("set 1516 \"") + refused + "\"");
      EXPECT_EQ(text(page, 1516), "&N") << refused;
      EXPECT_EQ(page.content.mask, "&N");
    }
    EXPECT_EQ(boxes(), std::vector<std::string>(2, resource(bubbleDataPage::kBadMask)));
    act(dialog, "set 1516 \"&N (door)  \"");
    EXPECT_EQ(text(page, 1516), "&N (door)");
    EXPECT_EQ(page.content.mask, "&N (door)");
  });
  EXPECT_EQ(boxes().size(), 2u);
  EXPECT_EQ(store_->content.mask, "&N (door)");
}

TEST_F(DataPage, DescriptionsCheckedAgainstTheMask) {
  struct Case {
    const char* mask;
    const char* typed;
    bool valid;
  } cases[] = {{"&N", "12", true}, {"&N", "-1", false}, {"&N", "12a", false}, {"&N", "", false},
               {"&L", "AB", true}, {"&L", "ab", false}};
  const std::string refused = resource(bubbleDataPage::kBadDescription) + resource(bubbleDataPage::kBadDescriptionHint);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " " + c.typed);
    vl::platform::headlessUi().clear();
    store_->content.mask = c.mask;
    store_->content.desc = c.mask == std::string("&N") ? "7" : "C";
    store_->contentInitialised = false;
    bubbleDataPage page(store_.get());
    run(page, [&](CWnd& dialog) {
      ASSERT_EQ(page.content.desc, store_->content.desc);
      act(dialog, std::string("set 1517 \"") + c.typed + "\"");
      if (c.valid) {
        EXPECT_TRUE(boxes().empty());
        EXPECT_EQ(page.content.desc, c.typed);
        EXPECT_EQ(text(page, 1517), c.typed);
      } else {
        EXPECT_EQ(boxes(), std::vector<std::string>{refused});
        EXPECT_EQ(text(page, 1517), store_->content.desc.str()) << "the old text back";
      }
    }, false);
  }
}

TEST_F(DataPage, MarkerKeptInTheComboNotInTheContent) {
  bubbleDataPage page(store_.get());
  const std::string marker = resource(bubbleStrings::kMarker);
  run(page, [&](CWnd& dialog) {
    // A new bubble proposes the next number with the marker.
    EXPECT_EQ(text(page, 1517), "12" + marker);
    act(dialog, "set 1517 \"14" + marker + "\"");
    EXPECT_EQ(text(page, 1517), "14" + marker);
  });
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(store_->content.desc, "14");
  bubbleMaskData held;
  EXPECT_TRUE(store_->libMasksGetData("A1", "&N", "14", held));
}

TEST_F(DataPage, ApplyRefusesADescriptionHeldWithOtherData) {
  bubbleDataPage page(store_.get());
  INT_PTR result = run(page, [&](CWnd& dialog) {
    act(dialog, "set 1517 \"11\"; check 1530 off; press 1");
    EXPECT_EQ(boxes(), std::vector<std::string>{resource(bubbleDataPage::kOtherData)});
    EXPECT_TRUE(page.GetSafeHwnd() && page.IsWindowVisible()) << "the page stays";
    // Leaving the tab (action code 3) with an invalid description keeps it.
    store_->dialogAction = 3;
    page.GetDlgItem(bubbleDataPage::descriptionId)->SetWindowText("x1");
    EXPECT_FALSE(page.OnApply());
    EXPECT_EQ(text(page, bubbleDataPage::descriptionId), "11");
    store_->dialogAction = 0;
  }, false);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(store_->content.desc, "");
}

TEST_F(DataPage, DeleteInTheOpenLists) {
  bubbleDataPage page(store_.get());
  run(page, [&](CWnd& dialog) {
    auto* actions = static_cast<CComboBox*>(page.GetDlgItem(bubbleDataPage::actionId));
    ASSERT_EQ(actions->GetCount(), 1);
    actions->ShowDropDown(TRUE);
    act(dialog, "key 1446 delete");
    EXPECT_TRUE(boxes().empty()) << "a single action is not deleted";
    EXPECT_EQ(actions->GetCount(), 1);

    // Two actions, the last one chosen and deleted: the new last is chosen
    // and the change runs (its descriptions come in).
    actions->AddString("A2");
    actions->SetCurSel(1);
    vl::platform::headlessUi().queueAnswer(IDYES);
    act(dialog, "key 1446 delete");
    EXPECT_EQ(actions->GetCount(), 1);
    EXPECT_EQ(text(page, bubbleDataPage::actionId), "A1");
    EXPECT_EQ(page.content.action, "A1");
    EXPECT_EQ(boxes().size(), 1u);

    // The open description list: deleting the library's 11 (not the
    // proposal) chooses the new last entry.
    auto* descriptions = static_cast<CComboBox*>(page.GetDlgItem(bubbleDataPage::descriptionId));
    ASSERT_EQ(descriptions->GetCount(), 2);
    descriptions->SetCurSel(0);
    descriptions->ShowDropDown(TRUE);
    vl::platform::headlessUi().queueAnswer(IDYES);
    act(dialog, "key 1517 delete");
    EXPECT_EQ(descriptions->GetCount(), 1);
    EXPECT_EQ(descriptions->GetCurSel(), 0);
  }, false);
  bubbleMaskData held;
  EXPECT_FALSE(store_->libMasksGetData("A1", "&N", "11", held));
}

TEST_F(DataPage, SchemaPanelEnablesAndOwnGeometry) {
  ownGeometry();
  store_->content.enableSchema = true;
  store_->content.desc = "12";
  bubbleDataPage page(store_.get());
  run(page, [&](CWnd& dialog) {
    EXPECT_EQ(text(page, bubbleDataPage::schemaSizeId), "1200 x 450");
    EXPECT_EQ(text(page, bubbleDataPage::schemaNameId), "");
    EXPECT_TRUE(enabled(page, bubbleDataPage::saveSchemaId));
    EXPECT_TRUE(enabled(page, bubbleDataPage::pickId));
    EXPECT_FALSE(enabled(page, bubbleDataPage::insertSchemaId)) << "no schema id";
    auto& preview = *static_cast<previewBtn*>(page.GetDlgItem(bubbleDataPage::previewId));
    EXPECT_FALSE(preview.scene.entities().empty());

    act(dialog, "check 1518 off");
    for (int id : {1520, 1522, 1523, 1524, 1529, 1521, 1525, 1527, 1528})
      EXPECT_FALSE(enabled(page, id)) << id;
    EXPECT_TRUE(preview.scene.entities().empty());
  }, false);
}

TEST_F(DataPage, SizeRowGivesTheSchemaSize) {
  store_->content.enableSchema = true;
  store_->content.schemaScale = true;
  store_->content.schemaId = "IHR0123-4567";
  store_->content.enableData = true;
  store_->content.names.Add("Typ");
  store_->content.values.Add("A");
  store_->content.names.Add(cp1250("Rozměr").c_str());
  store_->content.values.Add("900 x 2100");
  store_->content.desc = "12";
  bubbleDataPage page(store_.get());
  run(page, [&](CWnd& dialog) {
    EXPECT_EQ(text(page, bubbleDataPage::schemaNameId), "Jednokřídlé");
    EXPECT_EQ(text(page, bubbleDataPage::schemaSizeId), "900 x 2100");
    EXPECT_TRUE(enabled(page, bubbleDataPage::schemaScaleId));
    EXPECT_TRUE(enabled(page, bubbleDataPage::insertSchemaId));
    (void)dialog;
  });
  EXPECT_EQ(store_->drawingSchemaId, "IHR0123-4567");
  EXPECT_EQ(store_->drawingSchemaWidth, 900);
  EXPECT_EQ(store_->drawingSchemaHeight, 2100);

  // Unscaled the item's own size shows; deleting the size row disables
  // 1529 at once.
  store_->content.schemaScale = false;
  store_->contentInitialised = false;
  bubbleDataPage again(store_.get());
  run(again, [&](CWnd& dialog) {
    EXPECT_EQ(text(again, bubbleDataPage::schemaSizeId), "1200 x 450");
    list(again).setCurrentRow(1);
    act(dialog, "key 1001 delete");
    EXPECT_FALSE(enabled(again, bubbleDataPage::schemaScaleId));
  }, false);
}

TEST_F(DataPage, ReopeningAfterAMeasurementShowsTheKeptContent) {
  // The first opening measures into row 1 (action 6)...
  store_->content.enableData = true;
  store_->content.names.Add("Typ");
  store_->content.values.Add("A");
  store_->content.names.Add(cp1250("Délka").c_str());
  store_->content.values.Add("old");
  store_->content.desc = "12";
  {
    bubbleDataPage page(store_.get());
    run(page, [&](CWnd&) {
      list(page).setCurrentRow(1);
      page.SendMessage(WM_COMMAND, bubbleDataPage::cmdMeasure6, 0);
    }, false);
  }
  EXPECT_EQ(store_->dialogAction, 6);
  EXPECT_EQ(store_->measuredRow, 1);
  EXPECT_EQ(store_->keptContent.values[1], "old");
  // ...the command stage measures and reopens: the drawing's content is
  // other now, the kept one is shown with the value.
  store_->keptContent.values[0] = "B";
  store_->content.values[1] = "from the drawing";
  store_->lastDialogAction = 6;
  store_->dialogAction = 0;
  store_->measureOk = true;
  store_->measuredValue = 3.14159;
  store_->measurePrecision = 2;
  bubbleDataPage page(store_.get());
  run(page, [&](CWnd&) {
    EXPECT_EQ(list(page).getCellText(1, 0), "B");
    EXPECT_EQ(list(page).getCellText(1, 1), "3.14");
  });
  EXPECT_EQ(store_->content.values[1], "3.14");
}

TEST_F(DataPage, OwnGeometrySavedAsSchemaOnApply) {
  const std::string folder = resource(bubbleDataPage::kSchemaFolder);
  for (int round = 0; round < 2; ++round) {
    ownGeometry();
    store_->content.enableSchema = true;
    store_->content.schemaId.Empty();
    store_->content.desc = round == 0 ? "12" : "13";
    store_->contentInitialised = false;
    bubbleDataPage page(store_.get());
    run(page, [&](CWnd&) {});
    EXPECT_FALSE(page.schemaQuestion);
    EXPECT_EQ(store_->ownGeometry.length(), 0);
  }
  EXPECT_EQ(sql("SELECT count(*), parent FROM entries WHERE text = '" + folder + "'"), "1|0\n")
      << "one folder under the root";
  std::string items = sql(
      "SELECT e.text, e.text_id, i.properties FROM entries e JOIN items i ON i.entry = e.id WHERE e.parent = "
      "(SELECT id FROM entries WHERE text = '" + folder + "') ORDER BY e.id");
  EXPECT_NE(items.find("A1_12|"), std::string::npos) << items;
  EXPECT_NE(items.find("A1_13|"), std::string::npos) << items;
  EXPECT_NE(items.find("1.2\n0.45\n\n"), std::string::npos) << items;
  EXPECT_EQ(sql("SELECT text_id FROM entries WHERE text = 'A1_13'"), store_->content.schemaId.str() + "\n");

  // Without a library to save into the bubble keeps no schema.
  ownGeometry();
  store_->content.schemaId.Empty();
  store_->content.desc = "14";
  kvzDatabase::Database* kept = store_->schemaDatabase;
  store_->schemaDatabase = nullptr;
  store_->contentInitialised = false;
  {
    bubbleDataPage page(store_.get());
    run(page, [&](CWnd&) {});
  }
  store_->schemaDatabase = kept;
  EXPECT_EQ(store_->content.schemaId, "");
  EXPECT_EQ(store_->ownGeometry.length(), 0);
}

TEST_F(DataPage, FloorLibraryFillsTheCurrentRow) {
  std::string log = path("siblings.log");
  setenv("VL_SIBLING_LOG", log.c_str(), 1);
  store_->content.enableData = true;
  store_->content.names.Add("Typ");
  store_->content.values.Add("");
  store_->content.names.Add("Podlaha");
  store_->content.values.Add("old");
  store_->content.desc = "12";
  auto floor = [&](const char* answer) {
    setenv("VL_SIBLING_ANSWER", answer, 1);
    store_->contentInitialised = false;
    bubbleDataPage page(store_.get());
    std::string value;
    run(page, [&](CWnd&) {
      list(page).setCurrentRow(1);
      page.SendMessage(WM_COMMAND, bubbleDataPage::cmdFloorLibrary, 0);
      value = page.rowValues[1].str();
    }, false);
    return value;
  };
  // Without the module nothing happens.
  EXPECT_EQ(floor("1"), "old");
  EXPECT_FALSE(std::filesystem::exists(log));

  std::filesystem::create_symlink(std::filesystem::path(VL_RUN_DIR) / "VL_INSULSEG.VMX",
                                  host_.folder() / "VL_INSULSEG.VMX");
  EXPECT_EQ(floor("0"), "old");
  EXPECT_EQ(floor("1"), "a\r\nb");
  std::vector<unsigned char> bytes = readBytes(log);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "VL_FLOOR_LIB_SELECT ptr ptr\nVL_FLOOR_LIB_DONE\nVL_FLOOR_LIB_SELECT ptr ptr\nVL_FLOOR_LIB_DONE\n");
  unsetenv("VL_SIBLING_LOG");
  unsetenv("VL_SIBLING_ANSWER");
}

TEST_F(DataPage, DescriptionDrawnRedWhenItsSizeDiffers) {
  store_->holeSize = "800 x 1970";
  bubbleMaskData other;
  other.action = "A1";
  other.mask = "&N";
  other.enableData = true;
  other.names.Add(cp1250("rozměr").c_str());
  other.values.Add("900 x 2100");
  CString text = "5";
  store_->libMasksSetData("A1", "&N", text, other, false);
  bubbleDataPage page(store_.get());
  run(page, [&](CWnd&) {
    auto* descriptions = static_cast<CComboBox*>(page.GetDlgItem(bubbleDataPage::descriptionId));
    HDC dc = CreateCompatibleDC(nullptr);
    auto drawn = [&](const char* entry) {
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_COMBOBOX;
      item.itemID = UINT(descriptions->FindStringExact(-1, entry));
      item.hDC = dc;
      item.rcItem = RECT{0, 0, 100, 16};
      static_cast<CColorComboBox*>(descriptions)->DrawItem(&item);
      return GetTextColor(dc);
    };
    const COLORREF normal = GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_EQ(drawn("5"), bubbleDataPage::kOtherSizeColor);
    EXPECT_EQ(drawn("11"), normal) << "the same size";
    store_->holeSize.Empty();
    EXPECT_EQ(drawn("5"), normal) << "no size to compare";
    DeleteDC(dc);
  }, false);
}

}  // namespace

namespace {

TEST_F(DataPage, ContextMenuOfTheRows) {
  store_->content.enableData = true;
  store_->content.names.Add("Typ");
  store_->content.values.Add("A");
  store_->content.desc = "12";
  bubbleDataPage page(store_.get());
  run(page, [&](CWnd& dialog) {
    // Measuring needs a current row: without one nothing happens and the
    // dialog stays; 40054 does nothing either.
    for (UINT command : {40066u, 40067u, 40069u, 40092u, 40054u}) {
      vl::afx::scriptedDriver().queueMenuChoice(command);
      act(dialog, "mouse 1001 20 60 right");
      EXPECT_EQ(store_->dialogAction, 0) << command;
    }
    // The rows become the mask's default rows.
    vl::afx::scriptedDriver().queueMenuChoice(40048);
    act(dialog, "mouse 1001 20 60 right");
  }, false);
  EXPECT_EQ(vl::afx::scriptedDriver().pendingMenuChoices(), 0u);
  CStringArray names, values;
  ASSERT_TRUE(store_->libTextsGetMaskColumns("&N", names, values));
  EXPECT_EQ(bubbletest::list(names), std::vector<std::string>{"Typ"});
  EXPECT_EQ(bubbletest::list(values), std::vector<std::string>{"A"});
}

}  // namespace

namespace {

TEST_F(DataPage, NewActionSavedGeometryAndATakenSchema) {
  ownGeometry();
  store_->content.enableSchema = true;
  store_->content.desc = "12";
  bubbleDataPage page(store_.get());
  run(page, [&](CWnd& dialog) {
    answer(u"351: set 1223 \"A9\"; ok");
    act(dialog, "press 1519");
    EXPECT_EQ(text(page, bubbleDataPage::actionId), "A9");
    EXPECT_EQ(page.content.action, "A9");

    // The own geometry as a new item of a folder chosen in the dialog.
    answer(u"350: set 1223 \"Okno\"; set 1291 \"Popis\"; set 1456 \"Dveře\"; ok");
    act(dialog, "press 1522");
    EXPECT_EQ(store_->ownGeometry.length(), 0);
    EXPECT_FALSE(page.schemaId.IsEmpty());
    EXPECT_EQ(text(page, bubbleDataPage::schemaNameId), "Okno");
    EXPECT_EQ(text(page, bubbleDataPage::schemaSizeId), "1200 x 450");
    EXPECT_FALSE(enabled(page, bubbleDataPage::saveSchemaId));

    // A schema taken on the library tab.
    act(dialog, "check 1518 off");
    page.selectSchema(single_);
    EXPECT_EQ(page.schemaId, "IHR0123-4567");
    EXPECT_EQ(static_cast<CButton*>(page.GetDlgItem(bubbleDataPage::schemaEnabledId))->GetCheck(), 1);
    EXPECT_EQ(text(page, bubbleDataPage::schemaNameId), "Jednokřídlé");
  }, false);
  EXPECT_EQ(sql("SELECT e.text, e.parent, i.status < 0 OR i.status >= 2147483648 FROM entries e JOIN items i ON "
                "i.entry = e.id WHERE e.text = 'Okno'"),
            "Okno|" + std::to_string(doors_) + "|1\n");
  EXPECT_NE(sql("SELECT properties FROM items JOIN entries ON id = entry WHERE text = 'Okno'").find("1.2\n0.45\nPopis\n"),
            std::string::npos);
}

}  // namespace
