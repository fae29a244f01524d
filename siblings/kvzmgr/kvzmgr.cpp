// KVZMGR.EXE stand-in: the external manager program. It opens one server
// window that answers "RM_IS_SERVER_WINDOW" with its own handle and takes
// WM_COPYDATA records, and ends when the window is closed (WM_CLOSE).
//
// Settings of the environment:
//   VL_KVZMGR_LOG        a file (Linux path) that gets one line per event:
//                        "start <argument>", "data <id> <size> <payload>"
//                        (texts without their terminator, bytes in hex),
//                        "refused <id>"
//   VL_KVZMGR_REFUSE     a record id in hex that the window does not accept
//   VL_KVZMGR_NO_WINDOW  "1": the program ends at once without a window
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>

#include "platform/desktop.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

std::string environment(const char16_t* name) {
  char16_t buffer[1024];
  DWORD length = GetEnvironmentVariableW(name, buffer, 1024);
  if (length == 0 || length >= 1024) return {};
  return vl::text::toUtf8(std::u16string_view(buffer, length));
}

struct managerState {
  std::mutex mutex;
  std::condition_variable closed;
  bool done = false;
  std::string logFile = environment(u"VL_KVZMGR_LOG");
  unsigned long refused = std::strtoul(environment(u"VL_KVZMGR_REFUSE").c_str(), nullptr, 16);

  void log(const std::string& line) {
    if (logFile.empty()) return;
    std::lock_guard lock(mutex);
    std::ofstream(logFile, std::ios::app) << line << '\n';
  }
};

std::string hexId(ULONG_PTR id) {
  char text[32];
  std::snprintf(text, sizeof text, "%lX", static_cast<unsigned long>(id));
  return text;
}

std::string payload(const COPYDATASTRUCT& copy) {
  const auto* bytes = static_cast<const unsigned char*>(copy.lpData);
  if (!bytes || copy.cbData == 0) return {};
  if (copy.dwData == 0x7E3C5001 || copy.dwData == 0x7E3C5002)
    return vl::text::toUtf8(vl::text::widen(std::string(reinterpret_cast<const char*>(bytes), copy.cbData - 1)));
  std::string hex;
  for (DWORD i = 0; i < copy.cbData; ++i) {
    char two[3];
    std::snprintf(two, sizeof two, "%02X", bytes[i]);
    hex += two;
  }
  return hex;
}

}  // namespace

VL_EXPORT int vlProgramMain(int argc, const char16_t* const* argv) {
  managerState state;
  state.log("start " + (argc > 1 ? vl::text::toUtf8(argv[1]) : std::string()));
  if (environment(u"VL_KVZMGR_NO_WINDOW") == "1") return 0;

  const UINT identify = RegisterWindowMessageA("RM_IS_SERVER_WINDOW");
  HWND window = vl::platform::createDesktopWindow(
      nullptr, u"KvzManagerFrame", u"KVZ Manager", vl::platform::programProcessId(),
      [&state, identify](HWND self, UINT message, WPARAM, LPARAM lParam) -> LRESULT {
        if (message == identify) return reinterpret_cast<LRESULT>(self);
        if (message == WM_COPYDATA) {
          const auto& copy = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
          if (state.refused && copy.dwData == state.refused) {
            state.log("refused " + hexId(copy.dwData));
            return 0;
          }
          state.log("data " + hexId(copy.dwData) + " " + std::to_string(copy.cbData) + " " + payload(copy));
          return 1;
        }
        if (message == WM_CLOSE) {
          std::lock_guard lock(state.mutex);
          state.done = true;
          state.closed.notify_all();
        }
        return 0;
      });
  // A view inside the frame that is no server window.
  vl::platform::createDesktopWindow(window, u"Static", u"", vl::platform::programProcessId(),
                                    [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  std::unique_lock lock(state.mutex);
  state.closed.wait(lock, [&] { return state.done; });
  lock.unlock();
  vl::platform::destroyDesktopWindow(window);
  return 0;
}
