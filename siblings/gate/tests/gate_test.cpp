// The GATE.VMX stand-in, called as the product calls a GATE function: with
// the name of an empty selection set, answering a code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gate_functions.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/gcads.h"
#include "gcdb/gds.h"
#include "gced/gced.h"
#include "platform/modules.h"
#include "platform/system.h"

namespace {

using gateFunction = int (*)(gds_namep set);

#define VL_GATE_NAME(name) #name,
const char* const kGateNames[] = {VL_GATE_FUNCTIONS(VL_GATE_NAME)};
#undef VL_GATE_NAME

class Gate : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string path = std::string(VL_RUN_DIR) + "/GATE.VMX";
    gate = LoadLibraryW(std::u16string(path.begin(), path.end()).c_str());
    ASSERT_NE(gate, nullptr);
    call<void (*)()>("vl_gate_clear")();
    db = new GcDbDatabase;
    gcdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override {
    SetEnvironmentVariableW(u"VL_GATE_ANSWER", nullptr);
    call<void (*)()>("vl_gate_clear")();
    gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
    FreeLibrary(gate);
  }
  template <typename F>
  F call(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(gate, name)));
  }
  // Runs the function on a new empty set: its answer and the set's size.
  std::pair<int, std::int32_t> runGate(const char* name) {
    gds_name set;
    EXPECT_EQ(gcedSSAdd(nullptr, nullptr, set), RTNORM);
    gateFunction function = call<gateFunction>(name);
    EXPECT_NE(function, nullptr) << name;
    int answer = function ? function(set) : -99;
    std::int32_t length = -1;
    gcedSSLength(set, &length);
    gcedSSFree(set);
    return {answer, length};
  }
  void addLine() {
    double from[3] = {0, 0, 0}, to[3] = {10, 0, 0};
    gds_resbuf* list = gcutBuildList(RTDXF0, u"LINE", 10, from, 11, to, 0);
    ASSERT_EQ(gcdbEntMake(list), RTNORM);
    gcutRelRb(list);
  }
  std::string log() { return call<const char* (*)()>("vl_gate_log")(); }

  HMODULE gate = nullptr;
  GcDbDatabase* db = nullptr;
};

TEST_F(Gate, EveryFunctionIsExportedAndLogged) {
  std::string expected;
  for (const char* name : kGateNames) {
    EXPECT_EQ(runGate(name), (std::pair<int, std::int32_t>{0, 0})) << name;
    expected += std::string(name) + "\n";
  }
  EXPECT_EQ(log(), expected);
  EXPECT_EQ(std::size(kGateNames), 128u);
}

TEST_F(Gate, AnswersByNameThenForAllThenFromTheEnvironment) {
  addLine();
  auto setAnswer = call<void (*)(const char*, int)>("vl_gate_set_answer");
  SetEnvironmentVariableW(u"VL_GATE_ANSWER", u"-1");
  EXPECT_EQ(runGate("Room"), (std::pair<int, std::int32_t>{-1, 0}));
  setAnswer(nullptr, 2);
  setAnswer("KVZ_LIN", 1);
  setAnswer("Popis", 7);
  // 1 and 2 put the drawing's last entity in the set; other answers nothing.
  EXPECT_EQ(runGate("KVZ_LIN"), (std::pair<int, std::int32_t>{1, 1}));
  EXPECT_EQ(runGate("Room"), (std::pair<int, std::int32_t>{2, 1}));
  EXPECT_EQ(runGate("Popis"), (std::pair<int, std::int32_t>{7, 0}));
  // An empty drawing gives an empty set with the same answer.
  gcdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  db = new GcDbDatabase;
  gcdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_EQ(runGate("KVZ_LIN"), (std::pair<int, std::int32_t>{1, 0}));
  EXPECT_EQ(log(), "Room\nKVZ_LIN\nRoom\nPopis\nKVZ_LIN\n");
}

}  // namespace
