// resizeLayout's anchors, splitters and window size; the combo histories;
// message boxes with resource texts; wildcards; the help requests.
#include <cstdlib>

#include "controls_fixture.h"
#include "platform/cp1250_literal.h"
#include "platform/resources.h"
#include "shared/controls/combo_history.h"
#include "shared/controls/message_box_res.h"
#include "shared/controls/resize_layout.h"
#include "shared/controls/show_help.h"
#include "shared/controls/wildcard_match.h"

using namespace vl::literals;

namespace {

bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ResizeLayoutAnchors, EachAnchorSetMovesTheEdgesItSays) {
  const RECT original{10, 20, 110, 70};
  const int dx = 30, dy = 12;
  struct {
    int anchors;
    RECT expected;
  } table[] = {
      {0, {40, 32, 140, 82}},   // moves with the bottom right corner
      {1, {40, 20, 140, 70}},   // top stays: moves right only
      {2, {10, 32, 110, 82}},   // left stays: moves down only
      {3, {10, 20, 110, 70}},   // stays
      {5, {40, 20, 140, 82}},   // top stays, bottom follows: taller, moved right
      {6, {10, 32, 110, 82}},   // left stays, moves down
      {9, {40, 20, 140, 70}},   // top stays, moves right
      {10, {10, 32, 140, 82}},  // left stays, right follows: wider, moved down
      {12, {40, 32, 140, 82}},  // moves with the right and bottom edges
      {15, {10, 20, 140, 82}},  // follows all four sides
  };
  for (const auto& row : table) {
    RECT got = resizeLayout::anchoredRect(original, row.anchors, dx, dy);
    EXPECT_TRUE(sameRect(got, row.expected))
        << "anchors " << row.anchors << ": " << got.left << "," << got.top << "," << got.right << "," << got.bottom;
  }
}

// Dialog 320 with its layout made from the list as the pivot.
class listDialog : public CDialog {
 public:
  listDialog() : CDialog(320) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    layout.captureInitialSize(this);
    layout.addChildWindows(this, GetDlgItem(1300));
    return TRUE;
  }
  void OnSize(UINT, int width, int height) { layout.onSize(this, width, height); }
  void OnGetMinMaxInfo(MINMAXINFO* info) { layout.applyMinTrackSize(info); }
  resizeLayout layout;

 protected:
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(listDialog, CDialog)
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

using ResizeLayoutDialog = vl::test::ControlsTest;

TEST_F(ResizeLayoutDialog, ChildWindowsFollowTheDialogAndTheSizeIsKept) {
  std::string file = settingsFile();
  bool ran = false;
  vl::afx::DialogAction call;
  call.kind = vl::afx::ActionKind::call;
  call.callback = [&](CWnd& shown) {
    auto& dialog = static_cast<listDialog&>(shown);
    EXPECT_EQ(dialog.layout.recordCount(), 4);
    auto rectOf = [&](int id) {
      RECT rect{};
      dialog.GetDlgItem(id)->GetWindowRect(&rect);
      return rect;
    };
    RECT list = rectOf(1300), label = rectOf(1301), ok = rectOf(IDOK);
    RECT whole{};
    dialog.GetWindowRect(&whole);
    dialog.MoveWindow(whole.left, whole.top, whole.right - whole.left + 40, whole.bottom - whole.top + 25);
    // The pivot stretches; the label below it on the left moves down; OK
    // below it on the right moves with the corner.
    EXPECT_TRUE(sameRect(rectOf(1300), resizeLayout::anchoredRect(list, 15, 40, 25)));
    EXPECT_TRUE(sameRect(rectOf(1301), resizeLayout::anchoredRect(label, 6, 40, 25)));
    EXPECT_TRUE(sameRect(rectOf(IDOK), resizeLayout::anchoredRect(ok, 12, 40, 25)));
    MINMAXINFO info{};
    dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, whole.right - whole.left);
    EXPECT_EQ(info.ptMinTrackSize.y, whole.bottom - whole.top);

    prf_store store;
    ASSERT_TRUE(store.open(file.c_str(), "LIST"));
    EXPECT_TRUE(dialog.layout.saveWindowSize(&dialog, store, "RESIZE"));
    dialog.MoveWindow(&whole);  // back to the captured size
    EXPECT_TRUE(sameRect(rectOf(1300), list));
    EXPECT_TRUE(dialog.layout.restoreWindowSize(&dialog, store, "RESIZE", 1));
    EXPECT_TRUE(sameRect(rectOf(1300), resizeLayout::anchoredRect(list, 15, 40, 25)));
    // A stored size below the minimum is not applied.
    store.setString("RESIZE", "0,0,10,10");
    EXPECT_FALSE(dialog.layout.restoreWindowSize(&dialog, store, "RESIZE", 1));
    ran = true;
  };
  vl::afx::DialogAnswer answerWithCall;
  answerWithCall.actions.push_back(call);
  vl::afx::scriptedDriver().queue(320, answerWithCall);
  listDialog dialog;
  dialog.DoModal();
  EXPECT_TRUE(ran);
}

TEST_F(ResizeLayoutDialog, ASplitterDragMovesItsLinkedEdgeAndTheLayoutKeepsIt) {
  bool ran = false;
  vl::afx::DialogAction call;
  call.kind = vl::afx::ActionKind::call;
  call.callback = [&](CWnd& shown) {
    auto& dialog = static_cast<listDialog&>(shown);
    CWnd* bar = dialog.GetDlgItem(1301);  // the label acts as a horizontal bar under the list
    CWnd* list = dialog.GetDlgItem(1300);
    dialog.layout.addSplitter(bar, 3, list);
    RECT barRect{}, listRect{};
    bar->GetWindowRect(&barRect);
    list->GetWindowRect(&listRect);
    CPoint inside(barRect.left + 1, barRect.top + 1);
    EXPECT_TRUE(dialog.layout.onSetCursor(bar));
    EXPECT_FALSE(dialog.layout.onSetCursor(list));
    EXPECT_FALSE(dialog.layout.drag(&dialog, inside));  // not dragging yet
    ASSERT_TRUE(dialog.layout.beginDrag(&dialog, inside));
    EXPECT_TRUE(dialog.layout.endDrag(&dialog, CPoint(inside.x, inside.y - 10)));
    RECT listNow{}, barNow{};
    list->GetWindowRect(&listNow);
    bar->GetWindowRect(&barNow);
    EXPECT_EQ(listNow.bottom, listRect.bottom - 10);
    EXPECT_EQ(barNow.top, barRect.top - 10);
    // A later resize starts from the dragged places.
    RECT whole{};
    dialog.GetWindowRect(&whole);
    dialog.MoveWindow(whole.left, whole.top, whole.right - whole.left, whole.bottom - whole.top + 20);
    list->GetWindowRect(&listNow);
    EXPECT_EQ(listNow.bottom, listRect.bottom - 10 + 20);
    ran = true;
  };
  vl::afx::DialogAnswer answerWithCall;
  answerWithCall.actions.push_back(call);
  vl::afx::scriptedDriver().queue(320, answerWithCall);
  listDialog dialog;
  dialog.DoModal();
  EXPECT_TRUE(ran);
}

// Dialog 311 with a layer combo (1285) and a history combo (1286).
class layerDialog : public CDialog {
 public:
  layerDialog() : CDialog(311) {}
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1285, layers);
    DDX_Control(dx, 1286, history);
  }
  comboLayerKeys layers{3, 602, 601};
  comboHistory history{2};
};

using ComboHistoryDialog = vl::test::ControlsTest;

TEST_F(ComboHistoryDialog, HistoriesRoundTripAndTheLayerSelectionIsChecked) {
  std::string file = settingsFile();
  vl::afx::DialogAction call;
  call.kind = vl::afx::ActionKind::call;
  bool ran = false;
  call.callback = [&](CWnd& shown) {
    auto& dialog = static_cast<layerDialog&>(shown);
    comboLayerKeys& layers = dialog.layers;
    layers.addCurrentLayerEntry();
    for (const char* name : {"A", "B", "C", "b", "D"}) layers.addHistoryItem(name);
    // Capacity 3, newest first after the special entry; "b" moved "B" up.
    ASSERT_EQ(layers.GetCount(), 4);
    EXPECT_EQ(layers.GetItemData(0), DWORD_PTR(currentLayerKey));
    CString text;
    layers.GetLBText(1, text);
    EXPECT_EQ(text, CString("D"));
    layers.GetLBText(2, text);
    EXPECT_EQ(text, CString("b"));
    EXPECT_EQ(layers.findItemData(currentLayerKey), 0);
    EXPECT_EQ(layers.findItemData(0x8000), -1);

    CString layer;
    short key = 0;
    ASSERT_TRUE(layers.selectDefaultItem());
    ASSERT_TRUE(layers.getSelection(&layer, &key));
    EXPECT_EQ(WORD(key), currentLayerKey);
    EXPECT_EQ(layer, CString("Výpočet"_cp1250));  // string 602

    prf_store store;
    ASSERT_TRUE(store.open(file.c_str(), "LAYERS"));
    EXPECT_TRUE(layers.saveHistory(store, "POINT_LAYERS"));
    char* active = nullptr;
    ASSERT_TRUE(store.getString("POINT_LAYERS_CB_ACT", &active, nullptr));
    EXPECT_STREQ(active, "*");
    std::free(active);

    layers.SetCurSel(-1);
    layers.SetWindowText("a|b");
    EXPECT_FALSE(layers.getSelection(&layer, &key));
    ASSERT_EQ(vl::platform::headlessUi().boxes().size(), 1u);
    EXPECT_EQ(vl::platform::headlessUi().boxes()[0].text, u"Smazat vybrané položky?");
    layers.SetWindowText("Stěny"_cp1250);
    ASSERT_TRUE(layers.getSelection(&layer, &key));
    EXPECT_EQ(key, 0);
    EXPECT_EQ(layer, CString("Stěny"_cp1250));

    // A second box reads the same history back, the active entry selected.
    layers.ResetContent();
    layers.addCurrentLayerEntry();
    ASSERT_TRUE(layers.loadHistory(store, "POINT_LAYERS"));
    EXPECT_EQ(layers.GetCount(), 4);
    EXPECT_EQ(layers.GetCurSel(), 0);

    // A null key is "#" and the control id; the active entry as its text.
    dialog.history.addHistoryItem("x");
    dialog.history.addHistoryItem("y");
    EXPECT_TRUE(dialog.history.saveHistory(store));
    CStringArray entries;
    ASSERT_TRUE(store.getStringList("#1286_CB_HST", entries));
    ASSERT_EQ(entries.GetSize(), 2);
    EXPECT_EQ(entries.GetAt(0), CString("y"));
    ran = true;
  };
  vl::afx::DialogAnswer answerWithCall;
  answerWithCall.actions.push_back(call);
  vl::afx::scriptedDriver().queue(311, answerWithCall);
  layerDialog dialog;
  dialog.DoModal();
  EXPECT_TRUE(ran);
}

using MessageBoxRes = vl::test::ControlsTest;

TEST_F(MessageBoxRes, TextsComeFromTheResourcesAndTheCaptionFromTheOwner) {
  CWnd owner;
  ASSERT_TRUE(owner.Create("Static", "Varlek", 0, RECT{0, 0, 100, 100}, nullptr, 0));
  vl::platform::headlessUi().queueAnswer(IDNO);
  EXPECT_EQ(messageBoxRes(owner.m_hWnd, 601u, MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(messageBoxRes(owner.m_hWnd, "Hotovo", MB_OK, MAKEINTRESOURCEA(602)), IDOK);
  EXPECT_EQ(messageBoxRes(owner.m_hWnd, MAKEINTRESOURCEA(600), MB_YESNO), IDYES);  // the default button
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, u"Smazat vybrané položky?");
  EXPECT_EQ(boxes[0].caption, u"Varlek");
  EXPECT_EQ(boxes[0].style, UINT(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(boxes[1].caption, u"Výpočet");
  EXPECT_EQ(boxes[2].text, u"Čekejte prosím...");
  owner.DestroyWindow();
}

TEST(WildcardMatch, StarsAndQuestionMarksWithoutCase) {
  struct {
    const char* pattern;
    const char* text;
    int result;
  } cases[] = {
      {"*", "", 0},          {"*", "Stěny", 0},     {"ST?NY", "stěny", 0}, {"S*Y", "Stěny", 0},
      {"S*Y", "Stěnyx", 1},  {"a*b*c", "axxbyyc", 0}, {"a*b*c", "axxbyy", 1}, {"", "", 0},
      {"", "a", 1},          {"?", "", 1},          {"*.dwg", "byt.DWG", 0}, {"**a", "ba", 0},
  };
  for (const auto& c : cases) {
    std::string pattern = vl::text::utf8ToCp1250(c.pattern), text = vl::text::utf8ToCp1250(c.text);
    EXPECT_EQ(wildcardMatch(pattern.c_str(), text.c_str()), c.result) << c.pattern << " " << c.text;
  }
  EXPECT_EQ(wildcardMatch(nullptr, "a"), 1);
}

TEST(ShowHelp, RecordsTheTopicWithTheHelpFile) {
  clearHelpRequests();
  setHelpFile("C:\\VARLEK\\vltools.chm");
  showHelp("::/zdroje\\potrubi-trasa.htm", 0);
  std::vector<helpRequest> requests = helpRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].file, "C:\\VARLEK\\vltools.chm");
  EXPECT_EQ(requests[0].topic, "::/zdroje\\potrubi-trasa.htm");
  setHelpFile(nullptr);
  clearHelpRequests();
}

// Layer names the host could take; a line break or tab would end a host
// command's answer early.
TEST(LayerNames, AValidNameHoldsNoForbiddenOrControlCharacter) {
  for (const char* name : {"A", "Stěny 1"_cp1250, "A-B_C.D", "  x"})
    EXPECT_TRUE(comboLayerKeys::isValidLayerName(name)) << name;
  for (const char* name : {"", "   ", "A\nB", "A\tB", "A\rB", "A;B", "A\\n", "A*", "A,B"})
    EXPECT_FALSE(comboLayerKeys::isValidLayerName(name)) << name;
  EXPECT_FALSE(comboLayerKeys::isValidLayerName(CString('x', 256)));
}

}  // namespace
