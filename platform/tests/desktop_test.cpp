// The simulated desktop: registered messages, the window tree and its
// enumeration, sending, the focus, and programs that cannot start.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/desktop.h"
#include "platform/system.h"

namespace {

using vl::platform::createDesktopWindow;
using vl::platform::destroyDesktopWindow;

LRESULT echoProcessId(HWND, UINT message, WPARAM, LPARAM) { return message == 0x8001 ? 42 : 0; }

TEST(Desktop, RegisteredMessagesAreOnePerNameWithoutCase) {
  UINT a = RegisterWindowMessageA("VL_TEST_MESSAGE");
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageW(u"vl_test_message"), a);
  EXPECT_NE(RegisterWindowMessageA("VL_TEST_OTHER"), a);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}

TEST(Desktop, TreeIsEnumeratedDepthFirstAndDestroyedWithItsChildren) {
  HWND top = createDesktopWindow(nullptr, u"Frame", u"Title A", 7, echoProcessId);
  HWND child = createDesktopWindow(top, u"Child", u"", 7, nullptr);
  HWND grandchild = createDesktopWindow(child, u"Leaf", u"", 8, nullptr);
  HWND second = createDesktopWindow(top, u"Child", u"", 7, nullptr);
  HWND other = createDesktopWindow(GetDesktopWindow(), u"Frame", u"Title B", 9, nullptr);

  std::vector<HWND> seen;
  auto collect = [](HWND w, LPARAM p) -> BOOL {
    reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
    return TRUE;
  };
  EnumChildWindows(top, collect, reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(seen, (std::vector<HWND>{child, grandchild, second}));
  seen.clear();
  EnumWindows(collect, reinterpret_cast<LPARAM>(&seen));
  EXPECT_NE(std::find(seen.begin(), seen.end(), other), seen.end());
  EXPECT_EQ(std::find(seen.begin(), seen.end(), child), seen.end());

  EXPECT_EQ(FindWindowW(u"frame", u"title b"), other);
  EXPECT_EQ(FindWindowW(nullptr, u"Title A"), top);
  DWORD pid = 0;
  GetWindowThreadProcessId(grandchild, &pid);
  EXPECT_EQ(pid, 8u);
  EXPECT_EQ(GetAncestor(grandchild, GA_ROOT), top);
  EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(SendMessageW(top, 0x8001, 0, 0), 42);
  EXPECT_EQ(SendMessageW(child, 0x8001, 0, 0), 0);  // no procedure

  SetFocus(grandchild);
  EXPECT_EQ(GetFocus(), grandchild);
  EXPECT_EQ(GetForegroundWindow(), top);

  destroyDesktopWindow(top);
  EXPECT_EQ(SendMessageW(top, 0x8001, 0, 0), 0);
  EXPECT_EQ(GetAncestor(grandchild, GA_ROOT), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(FindWindowW(nullptr, u"Title A"), nullptr);
  destroyDesktopWindow(other);
}

TEST(Desktop, ProgramsThatCannotStart) {
  vl::platform::StartedProgram started;
  EXPECT_FALSE(vl::platform::startProgram({}, started));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(vl::platform::startProgram({u"/nonexistent/KVZMGR.EXE"}, started));
  EXPECT_EQ(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0x7FFFFFF0), nullptr);
  HANDLE self = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId());
  ASSERT_TRUE(self);
  WCHAR name[4];
  DWORD size = 4;
  EXPECT_FALSE(QueryFullProcessImageNameW(self, 0, name, &size));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_GT(size, 4u);
  CloseHandle(self);
}

}  // namespace
