// Fibers: switching back and forth keeps each fiber's stack, and each its
// own framework module state, thread locale and last error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fibers.h"
#include "platform/mfc.h"
#include "platform/system.h"

namespace {

struct Shared {
  LPVOID main = nullptr;
  std::vector<std::string> steps;
  AFX_MODULE_STATE module;
  AFX_MODULE_STATE* seenByFiber = nullptr;
  LCID localeSeenByFiber = 0;
};

// Enters a module state and a locale, then waits on the main fiber twice
// with both still in force, as a command waits for input inside a scope.
void worker(LPVOID parameter) {
  auto* s = static_cast<Shared*>(parameter);
  {
    AFX_MANAGE_STATE(&s->module);
    SetThreadLocale(0x0409);
    SetLastError(77);
    int local = 5;  // lives on this fiber's stack across the switches
    s->steps.push_back("worker " + std::to_string(local));
    SwitchToFiber(s->main);
    s->seenByFiber = AfxGetModuleState();
    s->localeSeenByFiber = GetThreadLocale();
    s->steps.push_back("worker again " + std::to_string(local + GetLastError()));
    SwitchToFiber(s->main);
  }
  s->steps.push_back("worker left its scope");
  for (;;) SwitchToFiber(s->main);
}

TEST(Fibers, EachKeepsItsStackAndItsViewOfTheThread) {
  Shared s;
  bool wasFiber = IsThreadAFiber();
  s.main = wasFiber ? GetCurrentFiber() : ConvertThreadToFiber(nullptr);
  ASSERT_NE(s.main, nullptr);
  EXPECT_TRUE(IsThreadAFiber());
  AFX_MODULE_STATE* mainState = AfxGetModuleState();
  LCID mainLocale = GetThreadLocale();

  LPVOID fiber = CreateFiber(0, worker, &s);
  ASSERT_NE(fiber, nullptr);
  SwitchToFiber(fiber);
  // The worker's scope is still open on its fiber; the main fiber sees its own.
  EXPECT_EQ(AfxGetModuleState(), mainState);
  EXPECT_EQ(GetThreadLocale(), mainLocale);
  SetLastError(3);
  SwitchToFiber(fiber);
  EXPECT_EQ(s.seenByFiber, &s.module);
  EXPECT_EQ(s.localeSeenByFiber, 0x0409u);
  EXPECT_EQ(GetLastError(), 3u);
  SwitchToFiber(fiber);
  EXPECT_EQ(AfxGetModuleState(), mainState);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"worker 5", "worker again 82", "worker left its scope"}));
  DeleteFiber(fiber);
  if (!wasFiber) {
    EXPECT_TRUE(ConvertFiberToThread());
  }
}

TEST(Fibers, RefusalsAreOnTheirFace) {
  bool wasFiber = IsThreadAFiber();
  LPVOID self = wasFiber ? GetCurrentFiber() : ConvertThreadToFiber(nullptr);
  EXPECT_EQ(ConvertThreadToFiber(nullptr), nullptr);  // already one
  EXPECT_EQ(CreateFiber(0, nullptr, nullptr), nullptr);
  DeleteFiber(self);  // the running fiber is not deleted
  EXPECT_EQ(GetCurrentFiber(), self);
  if (!wasFiber) {
    EXPECT_TRUE(ConvertFiberToThread());
  }
}

}  // namespace
