// Threads, the machine's processor count and the high-resolution counter.
#include "platform/threads.h"

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "kernel_object.h"
#include "platform/system.h"

namespace {

// The background's activity: how many started threads are at work.
struct Activity {
  std::mutex mutex;
  std::condition_variable changed;
  long busy = 0;
};

Activity& activity() {
  static Activity* state = new Activity;  // outlives threads still running at exit
  return *state;
}

void addBusy(long delta) {
  Activity& a = activity();
  std::lock_guard lock(a.mutex);
  a.busy += delta;
  if (a.busy == 0) a.changed.notify_all();
}

thread_local bool t_startedThread = false;

struct ThreadState {
  std::mutex mutex;
  std::condition_variable changed;
  DWORD id = 0;
  bool idKnown = false;
  bool resumed = true;
  bool finished = false;
  bool abandoned = false;
  bool counted = false;  // counted busy (resumed and its routine not ended)
  DWORD exitCode = STILL_ACTIVE;
  vl::platform::IdleWaiters idle;
};

class ThreadObject : public vl::platform::KernelObject {
 public:
  explicit ThreadObject(std::shared_ptr<ThreadState> state) : state_(std::move(state)) {}
  DWORD wait(DWORD milliseconds) override {
    std::unique_lock lock(state_->mutex);
    auto done = [&] { return state_->finished; };
    if (milliseconds == INFINITE) {
      while (!state_->finished) {
        bool counted = state_->idle.enter();
        state_->changed.wait(lock);
        if (counted) state_->idle.leave();
      }
    } else if (!state_->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), done)) {
      return WAIT_TIMEOUT;
    }
    return WAIT_OBJECT_0;
  }
  ThreadState& state() { return *state_; }

 private:
  std::shared_ptr<ThreadState> state_;
};

HANDLE startThread(std::function<DWORD()> routine, DWORD flags, DWORD* threadId) {
  auto state = std::make_shared<ThreadState>();
  state->resumed = (flags & CREATE_SUSPENDED) == 0;
  // Busy from here, so the background never looks idle before it runs.
  state->counted = state->resumed;
  if (state->counted) addBusy(1);
  try {
    std::thread([state, routine = std::move(routine)] {
      t_startedThread = true;
      {
        std::unique_lock lock(state->mutex);
        state->id = GetCurrentThreadId();
        state->idKnown = true;
        state->changed.notify_all();
        state->changed.wait(lock, [&] { return state->resumed; });
        if (state->abandoned) {  // terminated before it ran
          if (state->counted) addBusy(-1);
          return;
        }
      }
      DWORD code = routine();
      std::lock_guard lock(state->mutex);
      if (!state->abandoned) {
        state->exitCode = code;
        state->finished = true;
        state->idle.wake(INT_MAX);
      }
      // Idle before anyone waiting for the thread's end can look: a
      // thread that has ended is no background work.
      if (state->counted) addBusy(-1);
      state->changed.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    if (state->counted) addBusy(-1);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  {
    std::unique_lock lock(state->mutex);
    state->changed.wait(lock, [&] { return state->idKnown; });
    if (threadId) *threadId = state->id;
  }
  return vl::platform::registerHandle(std::make_shared<ThreadObject>(state));
}

struct ClockState {
  std::mutex mutex;
  bool installed = false;
  vl::platform::TestClock clock;
  LONGLONG counterRemainder = 0;  // in millionths of a counter tick
  LONGLONG tickRemainder = 0;     // microseconds not yet a whole millisecond
};

ClockState& clockState() {
  static ClockState* state = new ClockState;
  return *state;
}

// Moves the installed clock on; the caller holds the state's lock.
void advanceLocked(ClockState& state, LONGLONG microseconds) {
  if (!state.installed || microseconds <= 0) return;
  __int128 scaled = __int128(microseconds) * state.clock.frequency + state.counterRemainder;
  state.clock.counter += LONGLONG(scaled / 1'000'000);
  state.counterRemainder = LONGLONG(scaled % 1'000'000);
  LONGLONG micros = microseconds + state.tickRemainder;
  state.clock.tickCount += DWORD(std::uint64_t(micros / 1000) & 0xFFFFFFFFu);
  state.tickRemainder = micros % 1000;
}

}  // namespace

HANDLE CreateThread(LPVOID, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD creationFlags,
                    LPDWORD threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return startThread([start, parameter] { return start(parameter); }, creationFlags, threadId);
}

std::uintptr_t _beginthreadex(void*, unsigned, unsigned (*start)(void*), void* argument, unsigned initFlags,
                              unsigned* threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  DWORD id = 0;
  HANDLE thread = startThread([start, argument] { return DWORD(start(argument)); }, initFlags, &id);
  if (threadId) *threadId = id;
  return reinterpret_cast<std::uintptr_t>(thread);
}

DWORD ResumeThread(HANDLE thread) {
  auto object = vl::platform::lookupHandleAs<ThreadObject>(thread);
  if (!object) return DWORD(-1);
  std::lock_guard lock(object->state().mutex);
  if (object->state().resumed) return 0;
  object->state().resumed = true;
  object->state().counted = true;
  addBusy(1);
  object->state().changed.notify_all();
  return 1;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  auto object = vl::platform::lookupHandleAs<ThreadObject>(thread);
  if (!object) return FALSE;
  if (!exitCode) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lock(object->state().mutex);
  *exitCode = object->state().exitCode;
  return TRUE;
}

BOOL TerminateThread(HANDLE thread, DWORD exitCode) {
  auto object = vl::platform::lookupHandleAs<ThreadObject>(thread);
  if (!object) return FALSE;
  ThreadState& state = object->state();
  std::lock_guard lock(state.mutex);
  if (state.finished) return TRUE;
  state.abandoned = true;
  state.finished = true;
  state.idle.wake(INT_MAX);
  state.exitCode = exitCode;
  state.resumed = true;  // a suspended thread leaves its wait without running
  state.changed.notify_all();
  return TRUE;
}

void GetSystemInfo(SYSTEM_INFO* info) {
  if (!info) return;
  *info = SYSTEM_INFO{};
  cpu_set_t set;
  CPU_ZERO(&set);
  long processors = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
  if (processors <= 0) processors = long(std::thread::hardware_concurrency());
  if (processors <= 0) processors = 1;
  long page = sysconf(_SC_PAGESIZE);
  info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
  info->dwPageSize = page > 0 ? DWORD(page) : 4096;
  info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(std::uintptr_t(0x10000));
  info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(std::uintptr_t(0x7FFFFFFEFFFFull));
  info->dwNumberOfProcessors = DWORD(processors);
  info->dwActiveProcessorMask = processors >= 64 ? ~DWORD_PTR(0) : (DWORD_PTR(1) << processors) - 1;
  info->dwProcessorType = 8664;  // PROCESSOR_AMD_X8664
  info->dwAllocationGranularity = 0x10000;
  info->wProcessorLevel = 6;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ClockState& state = clockState();
  {
    std::lock_guard lock(state.mutex);
    if (state.installed) {
      count->QuadPart = state.clock.counter;
      advanceLocked(state, state.clock.advancePerRead);
      return state.clock.frequency != 0 ? TRUE : FALSE;
    }
  }
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  count->QuadPart = LONGLONG(now.tv_sec) * 10'000'000 + LONGLONG(now.tv_nsec) / 100;
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ClockState& state = clockState();
  std::lock_guard lock(state.mutex);
  frequency->QuadPart = state.installed ? state.clock.frequency : 10'000'000;
  return frequency->QuadPart != 0 ? TRUE : FALSE;
}

namespace vl::platform {

void setTestClock(const TestClock* clock) {
  ClockState& state = clockState();
  std::lock_guard lock(state.mutex);
  state.installed = clock != nullptr;
  state.clock = clock ? *clock : TestClock{};
  state.counterRemainder = 0;
  state.tickRemainder = 0;
}

void advanceTestClock(LONGLONG microseconds) {
  ClockState& state = clockState();
  std::lock_guard lock(state.mutex);
  advanceLocked(state, microseconds);
}

bool testClockInstalled() {
  ClockState& state = clockState();
  std::lock_guard lock(state.mutex);
  return state.installed;
}

bool testTickCount(DWORD& ticks) {
  ClockState& state = clockState();
  std::lock_guard lock(state.mutex);
  if (!state.installed) return false;
  ticks = state.clock.tickCount;
  return true;
}

}  // namespace vl::platform

namespace vl::platform {

bool IdleWaiters::enter() {
  if (!t_startedThread) return false;
  ++idle_;
  addBusy(-1);
  return true;
}

void IdleWaiters::leave() {
  if (credited_ > 0) {
    --credited_;
    return;
  }
  --idle_;
  addBusy(1);
}

void IdleWaiters::wake(int count) {
  int woken = count < idle_ ? count : idle_;
  if (woken <= 0) return;
  idle_ -= woken;
  credited_ += woken;
  addBusy(woken);
}

bool backgroundIdle() {
  Activity& a = activity();
  std::lock_guard lock(a.mutex);
  return a.busy == 0;
}

bool waitForBackgroundIdle(DWORD milliseconds) {
  Activity& a = activity();
  std::unique_lock lock(a.mutex);
  return a.changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return a.busy == 0; });
}

}  // namespace vl::platform
