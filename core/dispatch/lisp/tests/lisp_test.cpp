// The LISP functions through the host's invoke path: a module registers
// them, the host calls them by name and the dispatch answers by code.
#include <gtest/gtest.h>

#include "dispatch/lisp/lisp_functions.h"
#include "gced/GcRxModule.h"
#include "gced/gced.h"
#include "gced/host.h"
#include "gced/session.h"
#include "resbuf/resbuf16.h"

namespace {

int lastAnswer = 0;

void initialise() {
  registerLispFunctions();
  gcedDefun(u"VL_PROBE115", 115);
}
int invoke() {
  lastAnswer = dispatchLispFunction();
  return lastAnswer;
}

class LispTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vl::editor::session().reset();
    module = static_cast<GcRxModule*>(
        getRxModule(nullptr, initialise, nullptr, nullptr, nullptr, invoke, nullptr, nullptr));
    vl::editor::sendModuleMessage(module, vl::editor::ModuleMessage::Initialise);
  }
  void TearDown() override {
    setLispHandlerHooks({});
    vl::editor::session().reset();
    delete module;  // the test is its host
  }
  GcRxModule* module = nullptr;
};

TEST_F(LispTest, UnknownCodeAnswersNormallyAndNegativeCodeAnError) {
  gds_resbuf* result = nullptr;
  ASSERT_EQ(vl::editor::invokeLispFunction(u"VL_PROBE115", nullptr, &result), RTNORM);
  EXPECT_EQ(lastAnswer, RTNORM);
  gcutRelRb(result);
  // Outside a call the host has no code: a negative one.
  EXPECT_EQ(dispatchLispFunction(), RTERROR);
}

TEST_F(LispTest, TableNamesReachTheirHandlers) {
  int calls = 0;
  setLispHandlerHooks({[&] {
                         ++calls;
                         return gcedRetStr(u"C:/profil/");
                       },
                       nullptr});
  gds_resbuf* result = nullptr;
  ASSERT_EQ(vl::editor::invokeLispFunction(u"getvl2dpath", nullptr, &result), RTNORM);
  EXPECT_EQ(calls, 1);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->restype, RTSTR);
  gcutRelRb(result);
  // Without its hook VL_TOOLBAR answers normally and does nothing.
  ASSERT_EQ(vl::editor::invokeLispFunction(u"VL_TOOLBAR", nullptr, &result), RTNORM);
  gcutRelRb(result);
  int count = 0;
  const lispFunction* functions = lispFunctions(count);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(functions[9].code, 120);
}

}  // namespace
