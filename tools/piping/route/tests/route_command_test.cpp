// The route commands' driver against a stand-in table: the selection
// protocol of each profession, the centring chain, the output on OK and the
// selection made again on any other answer, and the heating dialog's pick
// loop.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "piping/dialogs/pipe_zv_draw_dlg.h"
#include "piping/route/route_command.h"
#include "piping/route/route_piece.h"
#include "platform/afx/dialog_driver.h"
#include "platform/cp1250_literal.h"
#include "platform/ui.h"
#include "route_fixture.h"

namespace {

using namespace vl::literals;

using piece = pipeDrawData::piece;

struct selectCall {
  std::string prompt;
  int mode, action;
};

// The stand-in's selection: the answers of SelectEntities in turn (RTNORM
// when they run out), the calls, the buffer it leaves.
std::vector<int> g_answers;
std::vector<selectCall> g_calls;
std::vector<resbuf_16*> g_buffer;
std::size_t g_bufferAt = 0;
bool g_centre = true;
std::vector<std::string> g_transforms;

class RouteCommand : public routefixture::RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    writeDat("KVZ_LIN.DAT", "[MODULE_Z]\r\n0=ZAA0000-0001;PPR20;ZTI_A;;20\r\n"
                            "[MODULE_E]\r\n0=EAA0000-0001;CYKY;E_A;;3x1.5\r\n"
                            "[MODULE_T]\r\n0=TAA0000-0001;Cu15;UT_A;;15\r\n");
    g_answers.clear();
    g_calls.clear();
    g_centre = true;
    g_transforms.clear();
    Export2D* t = host.table();
    t->SelectEntities = [](const void* prompt, int mode, int action, double*) {
      g_calls.push_back({prompt ? static_cast<const char*>(prompt) : "", mode, action});
      if (g_answers.empty())
        return int(RTNORM);
      int answer = g_answers.front();
      g_answers.erase(g_answers.begin());
      return answer;
    };
    t->alt_entnext = [](int first) -> resbuf_16* {
      if (first)
        g_bufferAt = 0;
      return g_bufferAt < g_buffer.size() ? g_buffer[g_bufferAt++] : nullptr;
    };
    t->GetBufferCenter = [](double* centre) {
      if (!g_centre)
        return false;
      centre[0] = 5000.0;
      centre[1] = 3000.0;
      centre[2] = 0.0;
      return true;
    };
    t->TransformBuffer = [](const double* point, int mode) {
      g_transforms.push_back(std::to_string(int(point[0])) + "," + std::to_string(int(point[1])) +
                             " " + std::to_string(mode));
      return true;
    };
    t->DXF_HEADER_BIN = [] { routefixture::g_drawing->queued.push_back("HEADER"); };
    t->DXF_EOF_BIN = [](int mode) { routefixture::g_drawing->queued.push_back("EOF " + std::to_string(mode)); };
  }
  void TearDown() override {
    for (resbuf_16* chain : g_buffer)
      rbFree(chain);
    g_buffer.clear();
    RouteTest::TearDown();
  }
  void buffer(const std::vector<std::string>& chains) {
    for (const std::string& c : chains)
      g_buffer.push_back(chaintext::make(c));
  }
  std::string types() const {
    std::string out;
    for (const std::string& q : drawing.queued)
      out += q.substr(0, q.find(" |")) + "; ";
    return out;
  }
};

// What the dialog's opening does with the buffer, then the answers in turn;
// on its draw answer a bundle of the first row is built.
class fakeDialog : public routeCommandDialog {
 public:
  fakeDialog(pipeDrawData& data, const Export2D* table, std::vector<int> answers)
      : data_(data), table_(table), answers_(std::move(answers)) {}
  int DoModal() override {
    seen.push_back(std::to_string(pickState) + "/" + std::string(pickedRiserNumber));
    branchDescSeen = data_.branchDescDraw;
    riserPositionSeen = data_.riserPosition;
    piece defaults(data_.profession);
    if (data_.readSelection(table_, defaults, nullptr) != kRouteOk)
      return 3;
    data_.eraseSource = erase;
    int answer = answers_.empty() ? IDCANCEL : answers_.front();
    if (!answers_.empty())
      answers_.erase(answers_.begin());
    if (answer == IDOK) {
      data_.addUsedType(0);
      data_.buildPipes(nullptr);
    }
    if (answer == kRoutePickResult) {
      pickState = kRoutePickResult;
      pickedRiserNumber.Empty();
    }
    return answer;
  }
  std::vector<std::string> seen;
  bool branchDescSeen = true;
  int riserPositionSeen = -1;
  bool erase = false;

 private:
  pipeDrawData& data_;
  const Export2D* table_;
  std::vector<int> answers_;
};

struct dialogProbe {
  std::vector<int> answers;
  bool erase = false;
  fakeDialog* made = nullptr;
  std::vector<std::string> seen;
  bool branchDescSeen = true;
  int riserPositionSeen = -1;
};

// The maker hands the dialog out and keeps what it saw when it goes.
routeDialogMaker makerFor(dialogProbe& probe, const Export2D* table) {
  return [&probe, table](pipeDrawData& data, HWND) {
    struct recording : fakeDialog {
      recording(pipeDrawData& d, const Export2D* t, dialogProbe& p)
          : fakeDialog(d, t, p.answers), probe(p) {
        erase = p.erase;
      }
      ~recording() override {
        probe.seen = seen;
        probe.branchDescSeen = branchDescSeen;
        probe.riserPositionSeen = riserPositionSeen;
      }
      dialogProbe& probe;
    };
    return std::unique_ptr<routeCommandDialog>(new recording(data, table, probe));
  };
}

const char kAxis[] = "0 LINE | 5 2A | 8 OSY | 10 0,0,0 | 11 1000,0,0";
const char kNote[] = "0 TEXT | 5 2B | 8 POPIS | 10 0,0,0 | 40 2.5 | 1 X";

TEST_F(RouteCommand, ACancelledRouteMakesTheSelectionAgainAfterTheCentring) {
  buffer({kAxis, kNote});
  dialogProbe probe;
  probe.answers = {IDCANCEL};
  EXPECT_EQ(runRouteCommand('Z', table(), makerFor(probe, table())), 0);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].prompt, "Vyberte osu trasy: ");
  EXPECT_EQ(g_calls[0].mode * 10 + g_calls[0].action, 20);
  EXPECT_EQ(g_calls[1].mode * 10 + g_calls[1].action, 4);
  EXPECT_EQ(g_transforms, (std::vector<std::string>{"5000,3000 0"}));
  EXPECT_EQ(types(), "HEADER; 0 TRANSFORM; 0 LINE; 0 TEXT; EOF 1; ");
  EXPECT_NE(drawing.queued[1].find("15 5000,3000,0"), std::string::npos) << drawing.queued[1];
  EXPECT_NE(drawing.queued[2].find("8 OSY"), std::string::npos);  // as it was
}

// The plumbing dialog whose route takes long to build: its refresh waits
// (at most 20 s) for the wait window of string 327 to show.
class slowRouteDlg : public pipeZVdrawDlg {
 public:
  using pipeZVdrawDlg::pipeZVdrawDlg;
  static constexpr const char16_t* kWaitText = u"Prob\u00EDh\u00E1 v\u00FDpo\u010Det trasy...";
  static inline int refreshes = 0, waitsSeen = 0;

 protected:
  void afterSelectionCleared() override {
    ++refreshes;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!CWnd::FindWindow(nullptr, kWaitText) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (CWnd::FindWindow(nullptr, kWaitText))
      ++waitsSeen;
  }
};

// A refresh of the real dialog that outlasts half a second shows the wait
// window, and the window is gone when the refresh is done.
TEST_F(RouteCommand, ALongRefreshShowsTheWaitWindow) {
  buffer({kAxis});
  vl::afx::DialogAnswer answer;
  vl::afx::DialogAction cancel;
  cancel.kind = vl::afx::ActionKind::click;
  cancel.control = IDCANCEL;
  answer.actions = {cancel};
  vl::afx::scriptedDriver().queue(pipeZVdrawDlg::IDD, answer);
  runRouteCommand('Z', table(), routeDialogMakerOf<slowRouteDlg>());
  EXPECT_EQ(slowRouteDlg::refreshes, 1);
  EXPECT_EQ(slowRouteDlg::waitsSeen, 1);
  EXPECT_EQ(CWnd::FindWindow(nullptr, slowRouteDlg::kWaitText), nullptr);
}

TEST_F(RouteCommand, OkWritesTheRouteAndErasesOrMovesItsSources) {
  for (bool erase : {true, false}) {
    SCOPED_TRACE(erase);
    drawing.queued.clear();
    for (resbuf_16* chain : g_buffer)
      rbFree(chain);
    g_buffer.clear();
    buffer({kAxis, kNote});
    g_centre = false;  // no TRANSFORM chain then
    dialogProbe probe;
    probe.answers = {IDOK};
    probe.erase = erase;
    runRouteCommand('Z', table(), makerFor(probe, table()));
    EXPECT_EQ(types(), erase ? "HEADER; 0 TEXT; 0 LWPOLYLINE; EOF 1; "
                             : "HEADER; 0 LINE; 0 TEXT; 0 LWPOLYLINE; EOF 1; ");
    if (!erase) {
      EXPECT_NE(drawing.queued[1].find("8 TRASA_ZTI"), std::string::npos) << drawing.queued[1];
    }
    EXPECT_NE(drawing.queued.end()[-2].find("8 ZTI_A"), std::string::npos);
  }
}

TEST_F(RouteCommand, ElectricalRoutesDrawNoBranchDescriptions) {
  buffer({kAxis});
  dialogProbe probe;
  probe.answers = {IDOK};
  runRouteCommand('E', table(), makerFor(probe, table()));
  EXPECT_FALSE(probe.branchDescSeen);
  EXPECT_EQ(types(), "HEADER; 0 TRANSFORM; 0 LINE; 0 LWPOLYLINE; EOF 1; ");
  // The option is written back as off when the route data goes.
  EXPECT_EQ(python("import configparser, os, sys\n"
                   "ini = configparser.ConfigParser(interpolation=None)\n"
                   "ini.optionxform = str\n"
                   "ini.read(os.path.join(sys.argv[1], 'pipe_draw.ini'), encoding='cp1250')\n"
                   "print(ini['pipeDrawData_E']['BRANCH_DESC_DRAW'])\n"),
            "0\n");
}

TEST_F(RouteCommand, AFailedSelectionStartsNothing) {
  buffer({kAxis});
  g_answers = {RTNORM, RTERROR};
  dialogProbe probe;
  runRouteCommand('V', table(), makerFor(probe, table()));
  EXPECT_TRUE(drawing.queued.empty());
  EXPECT_TRUE(probe.seen.empty());
}

// The heating selection: the pick first; Esc empties the kept selection
// and ends; Enter lets the window selection replace it; a pick is kept
// before what the window adds. _POS_RISER of the first entity is read.
TEST_F(RouteCommand, HeatingSelectsItsStartFirst) {
  struct {
    int pick;
    std::vector<std::string> calls;
    bool shown;
  } cases[] = {
      {RTCAN, {"1/0", "0/0"}, false},
      {RTNONE, {"1/0", "2/0", "0/4"}, true},
      {RTNORM, {"1/0", "2/2", "0/4"}, true},
  };
  buffer({"0 INSERT | 8 STOUP | 2 R | 10 0,0,0 | 1001 KVZ_DATA | 1000 TST0000-0001 | 1000 _TYPE | "
          "1000 1 | 1000 _POS_RISER | 1000 2",
          kAxis});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pick);
    g_calls.clear();
    drawing.queued.clear();
    g_answers = {c.pick};
    dialogProbe probe;
    probe.answers = {IDCANCEL};
    runRouteCommand('T', table(), makerFor(probe, table()));
    std::vector<std::string> calls;
    for (const selectCall& call : g_calls)
      calls.push_back(std::to_string(call.mode) + "/" + std::to_string(call.action));
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(g_calls[0].prompt.rfind("Vyberte stoupačku"_cp1250, 0), 0u) << g_calls[0].prompt;
    EXPECT_EQ(!probe.seen.empty(), c.shown);
    if (c.shown) {
      EXPECT_EQ(probe.riserPositionSeen, 2);
    } else {
      EXPECT_TRUE(drawing.queued.empty());
    }
  }
}

// The pick loop: a picked riser's number goes to the dialog, a failed
// pick gives -1000, and an answer that is neither a draw nor a pick ends
// the run as a cancel (the dialog is not shown again).
TEST_F(RouteCommand, TheHeatingDialogIsShownAgainOnlyAfterAPick) {
  buffer({kAxis, "0 INSERT | 8 STOUP | 2 R | 10 0,0,0 | 1001 KVZ_DATA | 1000 TST0000-0001 | "
                 "1000 _NUM_RISER | 1000 12"});
  // The opening selection: pick (Enter), window, load; then the first pick
  // and its load, then a cancelled pick.
  g_answers = {RTNONE, RTNORM, RTNORM, RTNORM, RTNORM, RTCAN};
  dialogProbe probe;
  probe.answers = {kRoutePickResult, kRoutePickResult, -1};
  runRouteCommand('T', table(), makerFor(probe, table()));
  // The buffer's first entity is the axis: the first pick finds no riser
  // number.
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"0/", "-1000/", "-1000/"}));
  ASSERT_GE(g_calls.size(), 6u);
  EXPECT_EQ(g_calls[4].mode * 10 + g_calls[4].action, 3);  // the picked object stays
  EXPECT_EQ(types(), "HEADER; 0 TRANSFORM; 0 LINE; 0 INSERT; EOF 1; ");

  // A pick that finds a riser number hands it over.
  for (resbuf_16* chain : g_buffer)
    rbFree(chain);
  g_buffer.clear();
  buffer({"0 INSERT | 8 STOUP | 2 R | 10 0,0,0 | 1001 KVZ_DATA | 1000 TST0000-0001 | "
          "1000 _NUM_RISER | 1000 12",
          kAxis});
  g_answers = {RTNONE};
  dialogProbe second;
  second.answers = {kRoutePickResult, IDCANCEL};
  runRouteCommand('T', table(), makerFor(second, table()));
  EXPECT_EQ(second.seen, (std::vector<std::string>{"0/", "1000/12"}));
}

}  // namespace
