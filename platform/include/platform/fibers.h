// Fibers: stacks of their own that one thread switches between, as the
// home system has them. The host runs a command that waits for input on a
// fiber of its own, so that the call that started it can return while the
// command waits, and a later call can answer it.
//
// A thread first becomes a fiber (ConvertThreadToFiber); CreateFiber makes
// another, which runs its routine from the first SwitchToFiber to it. A
// routine must not return: it switches to another fiber for good, and that
// one deletes it. Each fiber keeps its own application-framework module
// state, thread locale and last error, so that code suspended on one never
// changes what the code of another sees (a scope that entered a module's
// state on one fiber leaves it again on the same fiber). Fibers belong to
// the thread that made them.
#pragma once

#include "platform/win_types.h"

using LPFIBER_START_ROUTINE = void (*)(LPVOID parameter);

// The thread's first fiber; null (ERROR_ALREADY_FIBER) when it is one.
LPVOID ConvertThreadToFiber(LPVOID parameter);
BOOL ConvertFiberToThread();
BOOL IsThreadAFiber();
// A fiber with a stack of `stackSize` bytes (0: the default, 8 MiB, of
// which only what is used takes memory); null when no stack can be had.
LPVOID CreateFiber(SIZE_T stackSize, LPFIBER_START_ROUTINE start, LPVOID parameter);
// Runs `fiber` from where it last switched away (or from its routine);
// returns when some fiber switches back to the caller's.
void SwitchToFiber(LPVOID fiber);
// Frees a fiber that is not running; deleting the running one is an error
// that is refused.
void DeleteFiber(LPVOID fiber);
LPVOID GetCurrentFiber();
LPVOID GetFiberData();
