// Process services: time, identity, debug trace, thread locale and
// critical sections.
#include "platform/system.h"

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <new>
#include <string>

#include "platform/text.h"
#include "platform/threads.h"

namespace {

std::mutex g_traceMutex;
vl::platform::TraceSink g_traceSink;

thread_local LCID t_threadLocale = LOCALE_CZECH;

void trace(std::u16string_view text) {
  vl::platform::TraceSink sink;
  {
    std::lock_guard lock(g_traceMutex);
    sink = g_traceSink;
  }
  if (sink) {
    sink(text);
    return;
  }
  const char* enabled = std::getenv("VL_TRACE");
  if (!enabled || !*enabled) return;
  std::string utf8 = vl::text::toUtf8(text);
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

using SectionLock = std::recursive_mutex;
static_assert(sizeof(SectionLock) <= sizeof(CRITICAL_SECTION::storage));
static_assert(alignof(SectionLock) <= alignof(CRITICAL_SECTION));

SectionLock& lockOf(CRITICAL_SECTION* section) {
  return *std::launder(reinterpret_cast<SectionLock*>(section->storage));
}

}  // namespace

namespace vl::platform {

void setTraceSink(TraceSink sink) {
  std::lock_guard lock(g_traceMutex);
  g_traceSink = std::move(sink);
}

}  // namespace vl::platform

DWORD GetTickCount() {
  DWORD ticks = 0;
  if (vl::platform::testTickCount(ticks)) return ticks;
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  std::uint64_t ms = std::uint64_t(ts.tv_sec) * 1000u + std::uint64_t(ts.tv_nsec) / 1'000'000u;
  return DWORD(ms & 0xFFFFFFFFu);
}

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) {
    sched_yield();
    return;
  }
  timespec rest = {time_t(milliseconds / 1000), long(milliseconds % 1000) * 1'000'000L};
  while (nanosleep(&rest, &rest) != 0) {
  }
}

DWORD GetCurrentProcessId() { return DWORD(getpid()); }
DWORD GetCurrentThreadId() { return DWORD(gettid()); }

void OutputDebugStringW(LPCWSTR text) { trace(text ? std::u16string_view(text) : u""); }

void OutputDebugStringA(LPCSTR text) { trace(vl::text::widen(text ? text : "")); }

LCID GetThreadLocale() { return t_threadLocale; }

BOOL SetThreadLocale(LCID locale) {
  if (locale == 0 || (locale & 0xFFFF) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  t_threadLocale = locale;
  return TRUE;
}

void InitializeCriticalSection(CRITICAL_SECTION* section) {
  new (section->storage) SectionLock();
}

void DeleteCriticalSection(CRITICAL_SECTION* section) { lockOf(section).~SectionLock(); }

void EnterCriticalSection(CRITICAL_SECTION* section) { lockOf(section).lock(); }

BOOL TryEnterCriticalSection(CRITICAL_SECTION* section) {
  return lockOf(section).try_lock() ? TRUE : FALSE;
}

void LeaveCriticalSection(CRITICAL_SECTION* section) { lockOf(section).unlock(); }

// ---- machine and user names ----

namespace {

constexpr DWORD kBufferOverflow = 111;  // ERROR_BUFFER_OVERFLOW

std::mutex g_namesLock;
bool g_namesSet = false;
std::string g_computer, g_user;

BOOL copyName(const std::string& name, LPSTR buffer, DWORD* size, DWORD tooSmall) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!buffer || *size < name.size() + 1) {
    *size = DWORD(name.size() + 1);
    SetLastError(tooSmall);
    return FALSE;
  }
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = DWORD(name.size());
  return TRUE;
}

std::string machineComputer() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return "LOCALHOST";
  return vl::text::utf8ToCp1250(host);
}

std::string machineUser() {
  for (const char* variable : {"USER", "LOGNAME"})
    if (const char* value = std::getenv(variable); value && *value) return vl::text::utf8ToCp1250(value);
  if (const char* login = getlogin()) return vl::text::utf8ToCp1250(login);
  return "user";
}

}  // namespace

BOOL GetComputerNameA(LPSTR buffer, DWORD* size) {
  std::string name;
  {
    std::lock_guard lock(g_namesLock);
    name = g_namesSet ? g_computer : machineComputer();
  }
  return copyName(name, buffer, size, kBufferOverflow);
}

BOOL GetUserNameA(LPSTR buffer, DWORD* size) {
  std::string name;
  {
    std::lock_guard lock(g_namesLock);
    name = g_namesSet ? g_user : machineUser();
  }
  return copyName(name, buffer, size, ERROR_INSUFFICIENT_BUFFER);
}

namespace vl::platform {

void setMachineNames(const char* computer, const char* user) {
  std::lock_guard lock(g_namesLock);
  g_namesSet = computer && user;
  g_computer = computer ? computer : "";
  g_user = user ? user : "";
}

}  // namespace vl::platform
