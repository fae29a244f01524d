// Fibers over the C library's user contexts, with the address sanitizer
// told of every switch so that it knows which stack runs.
#include "platform/fibers.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdlib>

#include "framework_state.h"
#include "platform/system.h"

#if defined(__SANITIZE_ADDRESS__)
#define VL_FIBERS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VL_FIBERS_ASAN 1
#endif
#endif

#ifdef VL_FIBERS_ASAN
extern "C" {
void __sanitizer_start_switch_fiber(void** fakeStackSave, const void* bottom, std::size_t size);
void __sanitizer_finish_switch_fiber(void* fakeStackSave, const void** bottomOld, std::size_t* sizeOld);
}
#endif

namespace {

constexpr DWORD ERROR_ALREADY_FIBER = 1280;
constexpr DWORD ERROR_ALREADY_THREAD = 1281;
constexpr SIZE_T kDefaultStack = 8u << 20;

struct Fiber {
  ucontext_t context{};
  LPFIBER_START_ROUTINE start = nullptr;
  LPVOID parameter = nullptr;
  // The stack of a made fiber (null for the thread's own), its guard page
  // below it.
  void* mapping = nullptr;
  std::size_t mappingSize = 0;
  const void* stackBottom = nullptr;
  std::size_t stackSize = 0;
  // What the fiber's code sees as the thread's, kept while it is switched away.
  AFX_MODULE_STATE* moduleState = nullptr;
  LCID locale = 0;
  DWORD lastError = 0;
  void* fakeStack = nullptr;
};

thread_local Fiber* t_current = nullptr;
thread_local Fiber* t_previous = nullptr;  // the fiber a switch came from

// Takes the thread's view of the switched-away fiber and gives it the view
// of the one switched to.
void leave(Fiber* from) {
  from->lastError = GetLastError();
  from->locale = GetThreadLocale();
  from->moduleState = vl::platform::exchangeCurrentModuleState(nullptr);
}

void enter(Fiber* to) {
  vl::platform::exchangeCurrentModuleState(to->moduleState);
  if (to->locale) SetThreadLocale(to->locale);
  SetLastError(to->lastError);
}

void arrived() {
#ifdef VL_FIBERS_ASAN
  const void* bottom = nullptr;
  std::size_t size = 0;
  __sanitizer_finish_switch_fiber(t_current->fakeStack, &bottom, &size);
  // The thread's own stack is known only once something switched from it.
  if (t_previous && !t_previous->mapping) {
    t_previous->stackBottom = bottom;
    t_previous->stackSize = size;
  }
#endif
}

void fiberEntry() {
  arrived();
  Fiber* self = t_current;
  self->start(self->parameter);
  std::abort();  // a fiber's routine switches away for good instead of returning
}

}  // namespace

LPVOID ConvertThreadToFiber(LPVOID parameter) {
  if (t_current) {
    SetLastError(ERROR_ALREADY_FIBER);
    return nullptr;
  }
  auto* fiber = new Fiber;
  fiber->parameter = parameter;
  t_current = fiber;
  return fiber;
}

BOOL ConvertFiberToThread() {
  if (!t_current || t_current->mapping) {
    SetLastError(ERROR_ALREADY_THREAD);
    return FALSE;
  }
  delete t_current;
  t_current = nullptr;
  return TRUE;
}

BOOL IsThreadAFiber() { return t_current != nullptr; }

LPVOID CreateFiber(SIZE_T stackSize, LPFIBER_START_ROUTINE start, LPVOID parameter) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
  std::size_t size = stackSize ? stackSize : kDefaultStack;
  size = (size + page - 1) / page * page;
  void* mapping = mmap(nullptr, size + page, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (mapping == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  mprotect(mapping, page, PROT_NONE);  // the guard page below the stack
  auto* fiber = new Fiber;
  fiber->start = start;
  fiber->parameter = parameter;
  fiber->mapping = mapping;
  fiber->mappingSize = size + page;
  fiber->stackBottom = static_cast<char*>(mapping) + page;
  fiber->stackSize = size;
  fiber->locale = GetThreadLocale();
  getcontext(&fiber->context);
  fiber->context.uc_stack.ss_sp = const_cast<void*>(fiber->stackBottom);
  fiber->context.uc_stack.ss_size = size;
  fiber->context.uc_link = nullptr;
  makecontext(&fiber->context, fiberEntry, 0);
  return fiber;
}

void SwitchToFiber(LPVOID target) {
  auto* to = static_cast<Fiber*>(target);
  Fiber* from = t_current;
  if (!to || !from || to == from) return;
  leave(from);
  enter(to);
  t_previous = from;
  t_current = to;
#ifdef VL_FIBERS_ASAN
  __sanitizer_start_switch_fiber(&from->fakeStack, to->stackBottom, to->stackSize);
#endif
  swapcontext(&from->context, &to->context);
  arrived();
}

void DeleteFiber(LPVOID target) {
  auto* fiber = static_cast<Fiber*>(target);
  if (!fiber || fiber == t_current) return;
  if (fiber->mapping) munmap(fiber->mapping, fiber->mappingSize);
  delete fiber;
}

LPVOID GetCurrentFiber() { return t_current; }

LPVOID GetFiberData() { return t_current ? t_current->parameter : nullptr; }
