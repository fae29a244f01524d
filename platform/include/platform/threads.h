// Threads, the processor count and the high-resolution counter.
//
// A thread handle is a waitable handle of this layer: WaitForSingleObject
// on it returns WAIT_OBJECT_0 once the thread's routine has returned, and
// GetExitCodeThread then gives the routine's result (STILL_ACTIVE before).
// Closing the handle does not stop the thread. A thread made with
// CREATE_SUSPENDED runs its routine only after ResumeThread.
//
// TerminateThread cannot take a thread out of a Linux process safely: the
// handle is signalled at once with the given exit code, as the caller
// expects, and the thread is abandoned (it keeps running until its routine
// returns, and its result is then dropped). GetExitCodeThread answers the
// given code from then on.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win_types.h"

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

constexpr DWORD CREATE_SUSPENDED = 0x00000004;
constexpr DWORD STILL_ACTIVE = 259;

// The thread's id (as GetCurrentThreadId answers inside it) goes to
// `threadId` when given. Null with the last error set when no thread can be
// made.
HANDLE CreateThread(LPVOID securityAttributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId);
// The C runtime's form: the handle as a number, 0 on failure.
std::uintptr_t _beginthreadex(void* security, unsigned stackSize, unsigned (*start)(void*), void* argument,
                              unsigned initFlags, unsigned* threadId);
// The previous suspend count (1 for a thread made suspended, 0 for a
// running one), (DWORD)-1 for a handle that is no thread.
DWORD ResumeThread(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
BOOL TerminateThread(HANDLE thread, DWORD exitCode);

// The machine. Only the fields the product reads carry values of this
// machine: the processor count, the page size and the allocation
// granularity.
struct SYSTEM_INFO {
  WORD wProcessorArchitecture;
  WORD wReserved;
  DWORD dwPageSize;
  LPVOID lpMinimumApplicationAddress;
  LPVOID lpMaximumApplicationAddress;
  DWORD_PTR dwActiveProcessorMask;
  DWORD dwNumberOfProcessors;
  DWORD dwProcessorType;
  DWORD dwAllocationGranularity;
  WORD wProcessorLevel;
  WORD wProcessorRevision;
};
constexpr WORD PROCESSOR_ARCHITECTURE_AMD64 = 9;
// The processors the process may run on (at least 1).
void GetSystemInfo(SYSTEM_INFO* info);

// The high-resolution counter: ticks of a steady clock and their frequency
// per second (10 MHz, as on current systems at home). Under a test clock
// both read the test clock; a test clock of frequency 0 has no counter, so
// QueryPerformanceFrequency answers FALSE with a frequency of 0.
union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  LONGLONG QuadPart;
};
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

namespace vl::platform {

// A clock tests set in place of the machine's: the performance counter and
// GetTickCount read it, and nothing moves it but advanceTestClock and, when
// advancePerRead is set, each reading of the counter (after the reading),
// so that code which measures its own time slices sees time pass.
struct TestClock {
  LONGLONG counter = 0;
  LONGLONG frequency = 10'000'000;  // 0: the machine has no counter
  DWORD tickCount = 0;
  LONGLONG advancePerRead = 0;  // microseconds
};
// Installs the clock (a copy); null restores the machine's clock.
void setTestClock(const TestClock* clock);
// Moves an installed test clock on by the microseconds: the counter by the
// frequency's share, the tick count by whole milliseconds (the remainder is
// carried to the next step). Nothing happens without a test clock.
void advanceTestClock(LONGLONG microseconds);
bool testClockInstalled();
// The tick count under a test clock (system.cpp reads it).
bool testTickCount(DWORD& ticks);

// The background work of the process: the threads started with
// CreateThread or _beginthreadex. It is idle when every such thread has
// ended, is suspended, or waits without a time limit (WaitForSingleObject
// with INFINITE) for an event that is not set or a thread that has not
// ended. A thread that runs, sleeps, waits with a time limit or for a lock
// is at work; a signal counts the thread it wakes as at work at once. What
// the headless dialog driver's `wait` action waits for.
bool backgroundIdle();
// Waits until the background is idle, at most the milliseconds; whether it is.
bool waitForBackgroundIdle(DWORD milliseconds);

}  // namespace vl::platform
