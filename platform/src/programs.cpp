// Programs started from a file: each runs its entry on a thread of its own
// under a process id of its own; the process object is signalled when the
// entry returns.
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "kernel_object.h"
#include "platform/desktop.h"
#include "platform/modules.h"
#include "platform/system.h"

namespace {

using ProgramMain = int (*)(int argc, const char16_t* const* argv);

struct ProgramState {
  std::mutex mutex;
  std::condition_variable ended;
  bool finished = false;
  std::u16string imagePath;
  DWORD processId = 0;
};

class ProcessObject : public vl::platform::KernelObject {
 public:
  explicit ProcessObject(std::shared_ptr<ProgramState> state) : state_(std::move(state)) {}
  DWORD wait(DWORD milliseconds) override {
    std::unique_lock lock(state_->mutex);
    auto done = [&] { return state_->finished; };
    if (milliseconds == 0xFFFFFFFFu) state_->ended.wait(lock, done);
    else if (!state_->ended.wait_for(lock, std::chrono::milliseconds(milliseconds), done))
      return WAIT_TIMEOUT;
    return WAIT_OBJECT_0;
  }
  const std::shared_ptr<ProgramState>& state() const { return state_; }

 private:
  std::shared_ptr<ProgramState> state_;
};

std::mutex g_programsMutex;
std::map<DWORD, std::shared_ptr<ProgramState>>& programs() {
  static auto* table = new std::map<DWORD, std::shared_ptr<ProgramState>>;
  return *table;
}
DWORD g_nextProcessId = 0x40000004;
thread_local DWORD t_programProcessId = 0;

std::u16string moduleFileName(HMODULE module) {
  std::u16string name(1024, u'\0');
  DWORD length = GetModuleFileNameW(module, name.data(), DWORD(name.size()));
  name.resize(length < name.size() ? length : 0);
  return name;
}

}  // namespace

HANDLE OpenProcess(DWORD access, BOOL, DWORD processId) {
  if (access & ~(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  std::shared_ptr<ProgramState> state;
  if (processId == GetCurrentProcessId()) {
    state = std::make_shared<ProgramState>();
    state->processId = processId;
    state->imagePath = moduleFileName(nullptr);
  } else {
    std::lock_guard lock(g_programsMutex);
    auto it = programs().find(processId);
    if (it != programs().end()) state = it->second;
  }
  if (!state) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return vl::platform::registerHandle(std::make_shared<ProcessObject>(state));
}

BOOL QueryFullProcessImageNameW(HANDLE process, DWORD, LPWSTR name, LPDWORD size) {
  auto object = vl::platform::lookupHandleAs<ProcessObject>(process);
  if (!object || !size) {
    if (object) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::u16string& path = object->state()->imagePath;
  if (!name || *size < path.size() + 1) {
    *size = DWORD(path.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::copy(path.begin(), path.end(), name);
  name[path.size()] = 0;
  *size = DWORD(path.size());
  return TRUE;
}

namespace vl::platform {

bool startProgram(const std::vector<std::u16string>& arguments, StartedProgram& started) {
  if (arguments.empty() || arguments[0].empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  HMODULE module = LoadLibraryW(arguments[0].c_str());
  if (!module) return false;
  auto entry = reinterpret_cast<ProgramMain>(reinterpret_cast<void*>(GetProcAddress(module, "vlProgramMain")));
  if (!entry) {
    FreeLibrary(module);
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return false;
  }
  auto state = std::make_shared<ProgramState>();
  state->imagePath = moduleFileName(module);
  {
    std::lock_guard lock(g_programsMutex);
    state->processId = g_nextProcessId;
    g_nextProcessId += 4;
    programs()[state->processId] = state;
  }
  HANDLE process = registerHandle(std::make_shared<ProcessObject>(state));
  std::thread([state, entry, module, arguments] {
    t_programProcessId = state->processId;
    std::vector<const char16_t*> argv;
    for (const std::u16string& a : arguments) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    entry(int(arguments.size()), argv.data());
    destroyWindowsOf(state->processId);
    (void)module;  // the program file stays loaded, as modules do here
    std::lock_guard lock(state->mutex);
    state->finished = true;
    state->ended.notify_all();
  }).detach();
  started.process = process;
  started.processId = state->processId;
  SetLastError(ERROR_SUCCESS);
  return true;
}

DWORD programProcessId() { return t_programProcessId ? t_programProcessId : GetCurrentProcessId(); }

}  // namespace vl::platform
