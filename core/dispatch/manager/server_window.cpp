#include "dispatch/manager/server_window.h"

#include "platform/paths.h"
#include "platform/system.h"
#include "platform/ui.h"

namespace {

bool answersAsServer(HWND window, const managerExchange& exchange) {
  return SendMessageW(window, RM_IS_SERVER_WINDOW, exchange.idWParam, exchange.idLParam) ==
         reinterpret_cast<LRESULT>(window);
}

void sendChain(HWND window, managerExchange& exchange) {
  for (managerRecord* r = exchange.first; r; r = r->next) {
    if (!SendMessageW(window, WM_COPYDATA, exchange.copyWParam, reinterpret_cast<LPARAM>(&r->copy)))
      return;
    ++r->delivered;
    if (r->copy.dwData == kRecordEnd) {
      HWND root = GetAncestor(window, GA_ROOT);
      if (root && GetForegroundWindow() != root) {
        SetForegroundWindow(root);
        SetFocus(root);
      }
    }
  }
}

const managerRecord* lastRecord(const managerExchange& exchange) {
  const managerRecord* r = exchange.first;
  while (r && r->next) r = r->next;
  return r;
}

struct search {
  managerExchange* exchange;
  const serverWindowFilter* accept;
  bool found = false;
};

BOOL visitWindow(HWND window, LPARAM lParam) {
  auto& s = *reinterpret_cast<search*>(lParam);
  if ((*s.accept)(window) && answersAsServer(window, *s.exchange)) {
    sendChain(window, *s.exchange);
    s.found = true;
    return FALSE;
  }
  return TRUE;
}

BOOL visitTopLevel(HWND window, LPARAM lParam) {
  if (!visitWindow(window, lParam)) return FALSE;
  EnumChildWindows(window, visitWindow, lParam);
  return reinterpret_cast<search*>(lParam)->found ? FALSE : TRUE;
}

struct processSearch {
  DWORD processId;
  const managerExchange* exchange;
  HWND found = nullptr;
};

BOOL visitForProcess(HWND window, LPARAM lParam) {
  auto& s = *reinterpret_cast<processSearch*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == s.processId && answersAsServer(window, *s.exchange)) {
    s.found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

bool isManagerWindow(HWND window) {
  DWORD processId = 0;
  if (!GetWindowThreadProcessId(window, &processId) && !processId) return false;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return false;
  WCHAR image[1024];
  DWORD size = 1024;
  BOOL ok = QueryFullProcessImageNameW(process, 0, image, &size);
  CloseHandle(process);
  if (!ok) return false;
  std::u16string_view path(image, size);
  std::size_t slash = path.find_last_of(u"\\/");
  return vl::platform::sameFileName(path.substr(slash == path.npos ? 0 : slash + 1), u"KVZMGR.EXE");
}

bool deliverToServer(HWND window, managerExchange& exchange) {
  if (!answersAsServer(window, exchange)) return false;
  sendChain(window, exchange);
  return true;
}

int findServerWindow(managerExchange& exchange, const serverWindowFilter& accept) {
  if (!exchange.first) return 0;
  for (managerRecord* r = exchange.first; r; r = r->next) r->delivered = 0;
  search s{&exchange, &accept};
  EnumWindows(visitTopLevel, reinterpret_cast<LPARAM>(&s));
  return lastRecord(exchange)->delivered;
}

HWND startServerProcess(managerExchange& exchange, const std::vector<std::u16string>& arguments,
                        DWORD timeout) {
  DWORD startTick = GetTickCount();
  vl::platform::StartedProgram started;
  if (!vl::platform::startProgram(arguments, started)) return nullptr;
  processSearch s{started.processId, &exchange};
  for (;;) {
    EnumChildWindows(GetDesktopWindow(), visitForProcess, reinterpret_cast<LPARAM>(&s));
    if (s.found || GetTickCount() - startTick >= timeout) break;
    Sleep(25);
  }
  CloseHandle(started.process);
  return s.found;
}

int deliverToStartedServer(HWND window, managerExchange& exchange) {
  if (!exchange.first || !window) return 0;
  for (managerRecord* r = exchange.first; r; r = r->next) r->delivered = 0;
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  deliverToServer(window, exchange);
  struct childSearch {
    managerExchange* exchange;
    DWORD processId;
  } c{&exchange, processId};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM lParam) -> BOOL {
        auto& cs = *reinterpret_cast<childSearch*>(lParam);
        DWORD owner = 0;
        GetWindowThreadProcessId(child, &owner);
        if (owner == cs.processId) deliverToServer(child, *cs.exchange);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&c));
  return lastRecord(exchange)->delivered;
}
