// Events, and the machine-wide presence of named events.
//
// Within the process a name maps to one shared event state. Across
// processes only the name's presence is shared: each process that holds the
// name keeps a read lock on a marker file in the events folder; the name
// exists while any process holds such a lock. Signalling does not cross
// processes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "kernel_object.h"
#include "platform/system.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace vl::platform {

namespace {

// The folder of the marker files: $XDG_RUNTIME_DIR/varlek/events, else
// /tmp/varlek-<uid>/events.
fs::path eventsFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  fs::path base = runtime && *runtime ? fs::path(runtime) / "varlek"
                                      : fs::path("/tmp") / ("varlek-" + std::to_string(getuid()));
  return base / "events";
}

// A file name for an event name: safe characters kept, others as %XX of
// their UTF-8 bytes; very long names end in a hash of the whole name.
std::string markerName(std::u16string_view name) {
  std::string utf8 = text::toUtf8(name);
  std::string out;
  static const char hex[] = "0123456789ABCDEF";
  for (unsigned char c : utf8) {
    bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '_' || c == '-' || c == '.';
    if (safe && !(out.empty() && c == '.')) {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  if (out.size() > 200) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : utf8) hash = (hash ^ c) * 1099511628211ull;
    char tail[24];
    std::snprintf(tail, sizeof tail, "#%016llx", static_cast<unsigned long long>(hash));
    out = out.substr(0, 180) + tail;
  }
  return out + ".event";
}

bool setLock(int fd, short type) {
  struct flock lock = {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool lockedByOther(int fd) {
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  return fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// This process's hold on a name's marker file.
class NameMarker {
 public:
  // Holds the marker of `name`; `heldElsewhere` tells whether another
  // process held it already. Without a usable folder the name is local.
  NameMarker(std::u16string_view name, bool& heldElsewhere) {
    heldElsewhere = false;
    std::error_code ec;
    fs::path folder = eventsFolder();
    fs::create_directories(folder, ec);
    path_ = folder / markerName(name);
    for (int attempt = 0; attempt < 100; ++attempt) {
      int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (fd < 0) return;
      bool other = lockedByOther(fd);
      struct stat opened, current;
      if (setLock(fd, F_RDLCK) && fstat(fd, &opened) == 0 && stat(path_.c_str(), &current) == 0 &&
          opened.st_ino == current.st_ino && opened.st_dev == current.st_dev) {
        fd_ = fd;
        heldElsewhere = other;
        return;
      }
      close(fd);  // being removed by its last holder: take the new file
      usleep(1000);
    }
  }
  NameMarker(const NameMarker&) = delete;
  NameMarker& operator=(const NameMarker&) = delete;

  // The last holder removes the file; the write lock keeps newcomers off
  // the old file until it is gone.
  ~NameMarker() {
    if (fd_ < 0) return;
    if (setLock(fd_, F_WRLCK)) unlink(path_.c_str());
    close(fd_);
  }

  // Whether some process holds the marker of `name`.
  static bool held(std::u16string_view name) {
    int fd = open((eventsFolder() / markerName(name)).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool other = lockedByOther(fd);
    close(fd);
    return other;
  }

 private:
  fs::path path_;
  int fd_ = -1;
};

struct EventState {
  std::mutex mutex;
  std::condition_variable changed;
  bool manualReset = true;
  bool signalled = false;
  std::u16string name;
  std::unique_ptr<NameMarker> marker;
  IdleWaiters idle;
};

class EventObject : public KernelObject {
 public:
  explicit EventObject(std::shared_ptr<EventState> state) : state(std::move(state)) {}
  ~EventObject() override;
  DWORD wait(DWORD milliseconds) override;
  std::shared_ptr<EventState> state;
};

std::mutex g_namesMutex;
std::map<std::u16string, std::weak_ptr<EventState>> g_names;

EventObject::~EventObject() {
  std::lock_guard lock(g_namesMutex);
  if (!state->name.empty() && state.use_count() == 1) g_names.erase(state->name);
  state.reset();  // the last handle releases the marker here, under the lock
}

DWORD EventObject::wait(DWORD milliseconds) {
  std::unique_lock lock(state->mutex);
  auto ready = [&] { return state->signalled; };
  if (milliseconds == INFINITE) {
    while (!state->signalled) {
      bool counted = state->idle.enter();
      state->changed.wait(lock);
      if (counted) state->idle.leave();
    }
  } else if (!state->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ready)) {
    return WAIT_TIMEOUT;
  }
  if (!state->manualReset) state->signalled = false;
  return WAIT_OBJECT_0;
}

std::shared_ptr<EventState> newState(bool manualReset, bool initialState) {
  auto state = std::make_shared<EventState>();
  state->manualReset = manualReset;
  state->signalled = initialState;
  return state;
}

std::shared_ptr<EventState> stateOf(HANDLE handle) {
  std::shared_ptr<EventObject> event = lookupHandleAs<EventObject>(handle);
  return event ? event->state : nullptr;
}

}  // namespace

}  // namespace vl::platform

using namespace vl::platform;

HANDLE CreateEventW(LPVOID, BOOL manualReset, BOOL initialState, LPCWSTR name) {
  if (!name || !*name) {
    HANDLE handle = registerHandle(std::make_shared<EventObject>(newState(manualReset, initialState)));
    SetLastError(ERROR_SUCCESS);
    return handle;
  }
  std::lock_guard lock(g_namesMutex);
  if (std::shared_ptr<EventState> existing = g_names[name].lock()) {
    HANDLE handle = registerHandle(std::make_shared<EventObject>(existing));
    SetLastError(ERROR_ALREADY_EXISTS);
    return handle;
  }
  std::shared_ptr<EventState> state = newState(manualReset, initialState);
  state->name = name;
  bool heldElsewhere = false;
  state->marker = std::make_unique<NameMarker>(state->name, heldElsewhere);
  g_names[state->name] = state;
  HANDLE handle = registerHandle(std::make_shared<EventObject>(state));
  SetLastError(heldElsewhere ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

HANDLE OpenEventW(DWORD, BOOL, LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard lock(g_namesMutex);
  auto it = g_names.find(name);
  if (it != g_names.end())
    if (std::shared_ptr<EventState> existing = it->second.lock()) {
      SetLastError(ERROR_SUCCESS);
      return registerHandle(std::make_shared<EventObject>(existing));
    }
  if (!NameMarker::held(name)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  // Held by another process only: join the name with a local state.
  std::shared_ptr<EventState> state = newState(true, false);
  state->name = name;
  bool heldElsewhere = false;
  state->marker = std::make_unique<NameMarker>(state->name, heldElsewhere);
  g_names[state->name] = state;
  SetLastError(ERROR_SUCCESS);
  return registerHandle(std::make_shared<EventObject>(state));
}

BOOL SetEvent(HANDLE event) {
  std::shared_ptr<EventState> state = stateOf(event);
  if (!state) return FALSE;
  {
    std::lock_guard lock(state->mutex);
    // The waiters the signal will release are at work from now on.
    if (!state->signalled) state->idle.wake(state->manualReset ? INT_MAX : 1);
    state->signalled = true;
  }
  if (state->manualReset)
    state->changed.notify_all();
  else
    state->changed.notify_one();
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  std::shared_ptr<EventState> state = stateOf(event);
  if (!state) return FALSE;
  std::lock_guard lock(state->mutex);
  state->signalled = false;
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  std::shared_ptr<KernelObject> object = lookupHandle(handle);
  if (!object) return WAIT_FAILED;
  return object->wait(milliseconds);
}
