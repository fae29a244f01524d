// Process services: handles, environment, time, debug trace, thread locale,
// named events and critical sections.
#pragma once

#include <functional>
#include <string_view>

#include "platform/win_types.h"

// Closes a file, event or other handle of this layer.
BOOL CloseHandle(HANDLE handle);

// Environment of the process (shared with getenv/setenv, converted to and
// from UTF-8). GetEnvironmentVariable returns the length without the
// terminator, or the size needed with the terminator when the buffer is too
// small, or 0 with ERROR_ENVVAR_NOT_FOUND. A null value deletes.
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size);
BOOL SetEnvironmentVariableW(LPCWSTR name, LPCWSTR value);
BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value);

// Milliseconds since an arbitrary start, wrapping at 2^32 (the test clock's
// while one is installed, threads.h).
DWORD GetTickCount();
void Sleep(DWORD milliseconds);
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();

// The machine's and the user's names (code page 1250): the host name and
// the login name (USER, else LOGNAME, else the account) unless set below.
// *size is the buffer's size in characters; on success the length without
// the terminator, too small a buffer fails with ERROR_BUFFER_OVERFLOW
// (computer) or ERROR_INSUFFICIENT_BUFFER (user) and the size needed (with
// the terminator) in *size.
BOOL GetComputerNameA(LPSTR buffer, DWORD* size);
BOOL GetUserNameA(LPSTR buffer, DWORD* size);

namespace vl::platform {
// Names the two calls answer in place of the machine's (tests); null goes
// back to the machine's.
void setMachineNames(const char* computer, const char* user);
}  // namespace vl::platform

// Debug trace: every text goes to the trace sink (stderr when VL_TRACE is
// set, nowhere otherwise; tests may install their own).
void OutputDebugStringW(LPCWSTR text);
void OutputDebugStringA(LPCSTR text);

// Thread locale: a per-thread locale id, 0x0405 (Czech) for new threads.
// The product saves it, sets it and restores it around host callbacks.
// SetThreadLocale refuses 0 and ids without a language part.
constexpr LCID LOCALE_CZECH = 0x0405;
LCID GetThreadLocale();
BOOL SetThreadLocale(LCID locale);

// Events. Within a process the same name gives the same event (CreateEvent
// on an existing name succeeds, keeps the first settings and sets
// ERROR_ALREADY_EXISTS). Across processes only the name's existence is
// shared: a process that holds a handle keeps a lock on a marker file in
// $XDG_RUNTIME_DIR/varlek/events (else /tmp/varlek-<uid>/events), and the
// name exists while any live process holds one, which is what the product
// uses to see a running instance. Setting, resetting and waiting do not
// cross processes: OpenEventW of a name held only by another process gives
// a handle to a local, non-signalled manual-reset event. Names are
// case-sensitive; OpenEventW of an unknown name fails with
// ERROR_FILE_NOT_FOUND.
HANDLE CreateEventW(LPVOID securityAttributes, BOOL manualReset, BOOL initialState,
                    LPCWSTR name);
HANDLE OpenEventW(DWORD access, BOOL inheritHandle, LPCWSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD EVENT_ALL_ACCESS = 0x1F0003;
constexpr DWORD SYNCHRONIZE = 0x00100000;
// Waits for an event (an auto-reset event is reset by the wait it ends), a
// thread (threads.h) or a started program;
// WAIT_FAILED with ERROR_INVALID_HANDLE for a handle that cannot be waited on.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// Critical sections: recursive locks owned by one thread.
struct CRITICAL_SECTION {
  alignas(std::max_align_t) unsigned char storage[64];
};
void InitializeCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);

namespace vl::platform {

// Where OutputDebugString goes; an empty function restores the default.
using TraceSink = std::function<void(std::u16string_view)>;
void setTraceSink(TraceSink sink);

}  // namespace vl::platform
