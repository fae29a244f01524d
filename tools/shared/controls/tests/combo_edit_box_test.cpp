// comboEditBox: the checks of each value kind, refused values, the history,
// its state in a settings section, and a dialog that keeps its values in a
// store through the box's self-storage.
#include <cfloat>
#include <climits>
#include <fstream>
#include <iterator>

#include "controls_fixture.h"
#include "platform/cp1250_literal.h"
#include "shared/controls/combo_edit_box.h"

using namespace vl::literals;

namespace {

struct readCase {
  int kind;
  const char* text;
  bool valid;
  double value;  // integer or real read (ignored for text)
};

// The box of a case: integers 0..100, reals -5..5, texts of 2 to 4 letters.
void configure(comboEditBox& box, int kind) {
  box.setValueKind(kind);
  if (kind == comboEditBox::kindInt) box.setIntRange(0, 100);
  if (kind == comboEditBox::kindReal) box.setDoubleRange(-5, 5);
  if (kind == comboEditBox::kindText) {
    box.setLengthRange(2, 4);
    box.setCharSet("abcdefghijklmnopqrstuvwxyz");
  }
}

TEST(ComboEditBoxValues, EachKindReadsOnlyWhatPassesItsChecks) {
  const readCase cases[] = {
      {1, "42", true, 42},     {1, " 7 ", true, 7},   {1, "100", true, 100}, {1, "101", false, 0},
      {1, "-1", false, 0},     {1, "4x", false, 0},   {1, "", false, 0},     {1, "2.5", false, 0},
      {2, "2,5", true, 2.5},   {2, "2.5", true, 2.5}, {2, "-5", true, -5},   {2, "5,001", false, 0},
      {2, "1e1", false, 0},    {2, "abc", false, 0},  {2, "", false, 0},     {2, "inf", false, 0},
      {0, "ab", true, 0},      {0, "abcd", true, 0},  {0, "a", false, 0},    {0, "abcde", false, 0},
      {0, "ab1", false, 0},
  };
  for (const readCase& c : cases) {
    SCOPED_TRACE(std::string("kind ") + std::to_string(c.kind) + " \"" + c.text + "\"");
    comboEditBox box(20);
    configure(box, c.kind);
    box.setText(c.text);
    EXPECT_EQ(box.shownText(), CString(c.text));  // setText shows the text unchecked
    int intValue = -99;
    double realValue = -99;
    CString text = "unchanged";
    EXPECT_EQ(box.getText(text), c.valid);
    EXPECT_EQ(text, c.valid ? CString(c.text) : CString("unchanged"));
    if (c.kind == comboEditBox::kindInt) {
      EXPECT_EQ(box.getInt(intValue), c.valid);
      EXPECT_EQ(intValue, c.valid ? int(c.value) : -99);
    }
    if (c.kind == comboEditBox::kindReal) {
      EXPECT_EQ(box.getDouble(realValue), c.valid);
      EXPECT_EQ(realValue, c.valid ? c.value : -99);
    }
    // A getter of another kind refuses.
    if (c.kind != comboEditBox::kindInt) {
      EXPECT_FALSE(box.getInt(intValue));
    }
    if (c.kind != comboEditBox::kindReal) {
      EXPECT_FALSE(box.getDouble(realValue));
    }
  }
}

TEST(ComboEditBoxValues, RefusedValuesLeaveTheBoxUnchanged) {
  comboEditBox ints(20);
  configure(ints, comboEditBox::kindInt);
  ASSERT_TRUE(ints.setInt(40));
  EXPECT_FALSE(ints.setInt(101));
  EXPECT_FALSE(ints.setInt(-1));
  EXPECT_FALSE(ints.setDouble(3));
  EXPECT_FALSE(ints.setString("50"));
  EXPECT_FALSE(ints.setValueText("12a"));
  EXPECT_EQ(ints.shownText(), CString("40"));

  comboEditBox reals(20);
  configure(reals, comboEditBox::kindReal);
  ASSERT_TRUE(reals.setDouble(1.25));
  EXPECT_FALSE(reals.setDouble(5.5));
  EXPECT_FALSE(reals.setDouble(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(reals.setInt(1));
  EXPECT_EQ(reals.shownText(), CString("1,25"));

  comboEditBox texts(20);
  configure(texts, comboEditBox::kindText);
  ASSERT_TRUE(texts.setString("abc"));
  EXPECT_FALSE(texts.setString("a"));
  EXPECT_FALSE(texts.setString("AB"));
  EXPECT_FALSE(texts.setInt(1));
  EXPECT_EQ(texts.shownText(), CString("abc"));
}

TEST(ComboEditBoxValues, RealsShowTheirDecimalsWithADecimalComma) {
  comboEditBox box(20);
  box.setValueKind(comboEditBox::kindReal);
  EXPECT_EQ(box.shownText(), CString("0"));  // the kind sets the value 0
  struct {
    int decimals;
    bool keepZeros;
    double value;
    const char* shown;
  } cases[] = {
      {3, false, 2.5, "2,5"},     {3, false, 1234.56789, "1234,568"}, {3, true, 2.5, "2,500"},
      {0, false, 2.5, "2"},       {2, false, -0.001, "0"},            {2, false, -1.5, "-1,5"},
      {3, false, 1e6, "1000000"},
  };
  for (const auto& c : cases) {
    box.setPrecision(c.decimals, c.keepZeros);
    ASSERT_TRUE(box.setDouble(c.value));
    EXPECT_EQ(box.shownText(), CString(c.shown)) << c.value;
  }
  // A new range clamps the value shown.
  box.setPrecision(3);
  ASSERT_TRUE(box.setDouble(12));
  box.setDoubleRange(0, 10);
  EXPECT_EQ(box.shownText(), CString("10"));
  box.clearDoubleRange();
  EXPECT_FALSE(box.setDouble(-1));
  EXPECT_TRUE(box.setDouble(DBL_MAX));
}

TEST(ComboEditBoxValues, ForbiddenCharactersAndTheIntegerRangeReset) {
  comboEditBox box(20);
  box.setCharSet("\\/:", true);
  EXPECT_TRUE(box.setString("Stěny"_cp1250));
  EXPECT_FALSE(box.setString("a/b"));
  box.setValueKind(comboEditBox::kindInt);
  box.clearIntRange();
  EXPECT_FALSE(box.setInt(-1));
  EXPECT_TRUE(box.setInt(INT_MAX));
}

CStringArray historyOf(comboEditBox& box) {
  CStringArray entries;
  box.collectHistory(entries);
  return entries;
}

std::vector<std::string> texts(const CStringArray& entries) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) out.emplace_back(entries.GetAt(i).GetString());
  return out;
}

TEST(ComboEditBoxHistory, KeepsOrderAndCapacityWithoutDuplicates) {
  comboEditBox newest(3);
  newest.setValueKind(comboEditBox::kindInt);
  for (int value : {1, 2, 3, 2, 4}) newest.setInt(value, true);
  EXPECT_EQ(texts(historyOf(newest)), (std::vector<std::string>{"4", "2", "3"}));

  comboEditBox appended(3);
  appended.setHistoryAppend();
  for (const char* text : {"a", "b", "c", "a", "d"}) appended.setString(text, true);
  EXPECT_EQ(texts(historyOf(appended)), (std::vector<std::string>{"c", "a", "d"}));

  comboEditBox sorted(5);
  sorted.setHistorySorted();
  for (const char* text : {"c", "a", "b"}) sorted.setString(text, true);
  EXPECT_EQ(texts(historyOf(sorted)), (std::vector<std::string>{"a", "b", "c"}));

  // A refused value does not join; setHistory keeps the capacity.
  newest.setInt(INT_MIN, false);
  CStringArray given;
  for (const char* text : {"9", "8", "9", "7", "6"}) given.Add(CString(text));
  newest.setHistory(given);
  EXPECT_EQ(texts(historyOf(newest)), (std::vector<std::string>{"9", "8", "7"}));
}

using ComboEditBoxState = vl::test::ControlsTest;

TEST_F(ComboEditBoxState, RoundTripsThroughASettingsFile) {
  std::string file = settingsFile();
  {
    prf_store2 store(file.c_str(), "ATTRIB_VALUE");
    comboEditBox box(20);
    box.setValueKind(comboEditBox::kindReal);
    box.setDouble(12.5, true);
    box.setDouble(2.75, true);
    EXPECT_EQ(box.saveState(store, "VYSKA", true), 0);
    comboEditBox words(20);
    words.setString("Stěny"_cp1250, true);
    words.setString("první; \"druhá\""_cp1250, true);
    EXPECT_EQ(words.saveState(store, "SLOVA", false), 0);
  }
  std::ifstream in(folder_ / "settings.ini");
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(content.find("[ATTRIB_VALUE]"), std::string::npos);
  EXPECT_NE(content.find("VYSKA=2.75"), std::string::npos) << content;
  EXPECT_NE(content.find("VYSKA_HST="), std::string::npos);
  EXPECT_EQ(content.find("SLOVA="), std::string::npos);  // saved without its value

  prf_store2 store(file.c_str(), "ATTRIB_VALUE");
  comboEditBox box(20);
  box.setValueKind(comboEditBox::kindReal);
  ASSERT_TRUE(box.loadState(store, "VYSKA", true));
  EXPECT_EQ(box.shownText(), CString("2,75"));
  EXPECT_EQ(texts(historyOf(box)), (std::vector<std::string>{"2,75", "12,5"}));
  comboEditBox words(20);
  ASSERT_TRUE(words.loadState(store, "SLOVA", true));
  EXPECT_EQ(texts(historyOf(words)), (std::vector<std::string>{"první; \"druhá\""_cp1250, "Stěny"_cp1250}));

  // A stored value the box refuses is dropped.
  comboEditBox narrow(20);
  narrow.setValueKind(comboEditBox::kindReal);
  narrow.setDoubleRange(0, 1);
  narrow.setDouble(0.5);
  narrow.loadState(store, "VYSKA", true);
  EXPECT_EQ(narrow.shownText(), CString("0,5"));

  // A key that is not stored leaves the box's own value.
  comboEditBox fresh(20);
  fresh.setValueKind(comboEditBox::kindReal);
  fresh.setDouble(0.4);
  EXPECT_FALSE(fresh.loadState(store, "SIRKA", true));
  EXPECT_EQ(fresh.shownText(), CString("0,4"));
}

// A dialog with two self-storing boxes: a real height (1285) and a text
// (1286) that keeps Enter for itself only when asked.
class heightDialog : public CDialog {
 public:
  heightDialog(std::string file, bool keepEnter) : CDialog(311), file_(std::move(file)), keepEnter_(keepEnter) {}

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    height_.setValueKind(comboEditBox::kindReal);
    height_.setDoubleRange(0, 10000);
    height_.setPrecision(2);
    height_.setStoreKey(file_.c_str(), "ATTRIB_VALUE", true);
    note_.setKeepEnter(keepEnter_);
    note_.setStoreKey(file_.c_str(), "ATTRIB_VALUE", true);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1285, height_);
    DDX_Control(dx, 1286, note_);
  }
  void OnOK() override {
    double value = 0;
    if (!height_.getDouble(value)) return;  // stays open
    CDialog::OnOK();
  }

  comboEditBox height_{20};
  comboEditBox note_{20};

 private:
  std::string file_;
  bool keepEnter_;
};

TEST_F(ComboEditBoxState, ScriptedDialogStoresOnOkAndNotOnCancel) {
  std::string file = settingsFile();
  answer(u"311: set 1285 \"2500,5\"; set 1286 \"Stěny\"; ok");
  {
    heightDialog dialog(file, true);
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
  prf_store2 store(file.c_str(), "ATTRIB_VALUE");
  double height = 0;
  EXPECT_EQ(store.getDouble("#1285", &height), 0);
  EXPECT_EQ(height, 2500.5);
  CString note;
  EXPECT_EQ(store.getString("#1286", &note), 0);
  EXPECT_EQ(note, CString("Stěny"_cp1250));

  std::ifstream in(folder_ / "settings.ini");
  std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();

  // The next showing loads both back; cancelled changes are not stored.
  answer(u"311: set 1285 \"12\"; set 1286 \"Okna\"; cancel");
  {
    heightDialog dialog(file, true);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  std::ifstream again(folder_ / "settings.ini");
  std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, before);

  // Loaded values show in normal form, the history holds the stored value.
  bool checked = false;
  vl::afx::DialogAnswer look;
  vl::afx::DialogAction call;
  call.kind = vl::afx::ActionKind::call;
  call.callback = [&](CWnd& shown) {
    auto& dialog = static_cast<heightDialog&>(shown);
    EXPECT_EQ(dialog.height_.shownText(), CString("2500,5"));
    EXPECT_EQ(dialog.GetDlgItem(1285)->windowText(), CString("2500,5"));
    EXPECT_EQ(static_cast<CComboBox*>(dialog.GetDlgItem(1285))->GetCount(), 1);
    EXPECT_EQ(dialog.note_.shownText(), CString("Stěny"_cp1250));
    checked = true;
  };
  look.actions.push_back(call);
  vl::afx::scriptedDriver().queue(311, look);
  {
    heightDialog dialog(file, true);
    dialog.DoModal();
  }
  EXPECT_TRUE(checked);
}

TEST_F(ComboEditBoxState, EnterIsKeptOrPassedOnAndBadTextKeepsTheDialogOpen) {
  std::string file = settingsFile();
  // A typed letter is filtered out as it is typed; "12" stays and is shown
  // as a real; Enter on the keeping box does not close the dialog.
  answer(u"311: set 1285 \"1x2\"; key 1286 enter; key 1285 enter; cancel");
  {
    heightDialog dialog(file, true);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  // Without keep-Enter the key presses OK.
  answer(u"311: set 1285 \"7\"; key 1286 enter");
  {
    heightDialog dialog(file, false);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(lastDialog().actionsRun, 2);
    EXPECT_FALSE(lastDialog().defaulted);
  }
  // A value out of range: Enter is kept, OK refuses, the defaults cancel.
  answer(u"311: set 1285 \"20000\"; key 1285 enter");
  {
    heightDialog dialog(file, false);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  prf_store2 store(file.c_str(), "ATTRIB_VALUE");
  double height = 0;
  EXPECT_EQ(store.getDouble("#1285", &height), 0);
  EXPECT_EQ(height, 7);
}

}  // namespace

namespace {

// The box bound to its store before it has a window.
class earlyBoundDialog : public CDialog {
 public:
  explicit earlyBoundDialog(const std::string& file) : CDialog(311) {
    height_.setValueKind(comboEditBox::kindReal);
    height_.setStoreKey(file.c_str(), "EARLY", true);
  }
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 1285, height_); }
  void OnOK() override {
    double value = 0;
    if (!height_.getDouble(value)) return;
    read = value;
    CDialog::OnOK();
  }
  comboEditBox height_{20};
  double read = -1;
};

TEST_F(ComboEditBoxState, ABoxBoundBeforeItsWindowLoadsOnFirstUseAndTypingWins) {
  std::string file = settingsFile();
  answer(u"311: set 1285 \"3,5\"; ok");
  {
    earlyBoundDialog dialog(file);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.read, 3.5);
  }
  answer(u"311: ok");
  {
    earlyBoundDialog dialog(file);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.read, 3.5);  // loaded from the store
  }
  answer(u"311: set 1285 \"7\"; ok");
  {
    earlyBoundDialog dialog(file);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.read, 7);  // the typed text, not the stored one
    CStringArray entries;
    dialog.height_.collectHistory(entries);
    ASSERT_EQ(entries.GetSize(), 2);  // the history was loaded under it
    EXPECT_EQ(entries.GetAt(0), CString("7"));
    EXPECT_EQ(entries.GetAt(1), CString("3,5"));
  }
}

}  // namespace
