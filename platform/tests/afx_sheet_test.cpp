// A property sheet with two pages: OK applies every page made, Cancel
// resets them, a page can refuse to be left or applied.
#include <string>
#include <vector>

#include "afx_fixture.h"
#include "platform/cp1250_literal.h"

using namespace vl::literals;

namespace {

struct Counts {
  int applied = 0, reset = 0, initialised = 0, activated = 0;
};

class NamePage : public CPropertyPage {
 public:
  NamePage() : CPropertyPage(370) {}
  CString name = "Původní"_cp1250;
  Counts counts;

  BOOL OnInitDialog() override {
    ++counts.initialised;
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    ++counts.activated;
    return CPropertyPage::OnSetActive();
  }
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 1201, name); }
  BOOL OnApply() override {
    ++counts.applied;
    return CPropertyPage::OnApply();
  }
  void OnReset() override { ++counts.reset; }
};

class SizePage : public CPropertyPage {
 public:
  SizePage() : CPropertyPage(371) {}
  int size = 10;
  int rounded = 0;
  Counts counts;

  BOOL OnInitDialog() override {
    ++counts.initialised;
    return CPropertyPage::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, 1301, size);
    DDX_Check(dx, 1302, rounded);
  }
  // Sizes above 100 are refused when applied.
  BOOL OnApply() override {
    ++counts.applied;
    return size <= 100;
  }
  void OnReset() override { ++counts.reset; }

 protected:
  void onRounded() { SetModified(TRUE); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SizePage, CPropertyPage)
  ON_BN_CLICKED(1302, &SizePage::onRounded)
END_MESSAGE_MAP()

using AfxSheet = vl::test::AfxTest;

TEST_F(AfxSheet, OkAppliesEveryPageMade) {
  answer(u"500: set 1201 \"Nový\"; select 0x3020 #1; set 1301 \"42\"; check 1302; press 1");
  NamePage first;
  SizePage second;
  CPropertySheet sheet(500u);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(first.name, CString("Nový"_cp1250));
  EXPECT_EQ(second.size, 42);
  EXPECT_EQ(second.rounded, 1);
  EXPECT_EQ(first.counts.initialised, 1);
  EXPECT_EQ(first.counts.applied, 1);
  EXPECT_EQ(second.counts.applied, 1);
  EXPECT_EQ(first.counts.reset + second.counts.reset, 0);
  vl::afx::DialogRecord record = lastDialog();
  EXPECT_EQ(record.id, 500u);
  EXPECT_EQ(record.caption, u"Vlastnosti");
  EXPECT_TRUE(record.errors.empty());
}

TEST_F(AfxSheet, CancelResetsThePagesMadeAndKeepsTheirData) {
  answer(u"500: set 1201 \"Jiný\"; cancel");
  NamePage first;
  SizePage second;
  CPropertySheet sheet(500u);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(first.name, CString("Původní"_cp1250));
  EXPECT_EQ(first.counts.reset, 1);
  EXPECT_EQ(second.counts.initialised, 0);  // never shown, never made
  EXPECT_EQ(second.counts.reset, 0);
}

TEST_F(AfxSheet, RefusalsKeepTheSheetOpen) {
  // A page with a bad number cannot be left; a refused apply keeps the sheet
  // open on that page, so the defaults cancel it in the end.
  answer(u"370: set 1301 \"x\"; select 0x3020 #0; set 1301 \"500\"; select 0x3020 #0; press 1");
  NamePage first;
  SizePage second;
  CPropertySheet sheet(u"Rozměry", nullptr, 1);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(second.size, 500);  // saved by leaving the page, then refused by its apply
  EXPECT_GE(second.counts.applied, 1);
  EXPECT_EQ(second.counts.reset, 1);
  EXPECT_EQ(first.counts.reset, 1);
  EXPECT_EQ(vl::platform::headlessUi().boxes().size(), 1u);  // "Zadejte celé číslo."
  vl::afx::DialogRecord record = lastDialog();
  EXPECT_EQ(record.id, 370u);  // a sheet without a caption id goes by its first page
  EXPECT_TRUE(record.defaulted);
}

TEST_F(AfxSheet, ApplyButtonFollowsTheModifiedPages) {
  NamePage first;
  SizePage second;
  CPropertySheet sheet(500u);
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  std::vector<int> applyEnabled;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd& window) { applyEnabled.push_back(window.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled()); };
  vl::afx::DialogAnswer script;
  std::string error;
  UINT id = 0;
  ASSERT_TRUE(vl::afx::parseDialogAnswer(u"500: select 0x3020 #1; check 1302; press 0x3021; cancel", id, script, error));
  script.actions.insert(script.actions.begin() + 3, look);
  script.actions.insert(script.actions.begin() + 2, look);
  script.actions.insert(script.actions.begin(), look);
  vl::afx::scriptedDriver().queue(500, std::move(script));
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(applyEnabled, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(first.counts.applied, 1);  // Apply reached every page made
  EXPECT_EQ(second.counts.applied, 1);
  EXPECT_EQ(second.rounded, 1);  // applied data stays after Cancel
}

}  // namespace
