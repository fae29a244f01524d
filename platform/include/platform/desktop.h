// The desktop: top-level windows of every program on the machine, their
// child windows, registered window messages, messages sent between
// programs, and programs started from a file.
//
// There is one simulated desktop per process. A window has a class name, a
// title, the id of the process that made it and a procedure that answers
// the messages sent to it; SendMessage calls that procedure on the calling
// thread and returns its answer, so a procedure must be safe to call from
// any thread. The desktop's own handle (GetDesktopWindow) is the parent of
// every top-level window. Windows here are separate from the message boxes
// of ui.h and the framework's windows of afx/.
//
// Programs: a program file is a module of this layer that exports
//   int vlProgramMain(int argc, const char16_t* const* argv)
// (the product's sibling programs, such as KVZMGR.EXE, are built so). It is
// started with an argument vector, never a command line, runs on a thread
// of its own under a process id of its own (programProcessId() inside it),
// and ends when its main returns. Its process handle is signalled then.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/afx/messages.h"  // WM_COPYDATA, WM_CLOSE
#include "platform/win_types.h"

using PVOID = void*;
using WNDENUMPROC = BOOL (*)(HWND window, LPARAM lParam);

// The WM_COPYDATA argument.
struct COPYDATASTRUCT {
  ULONG_PTR dwData;
  DWORD cbData;
  PVOID lpData;
};
using PCOPYDATASTRUCT = COPYDATASTRUCT*;

constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;

// The same name (without case) gives the same id, in 0xC000..0xFFFF; 0 for
// an empty name or a full table.
UINT RegisterWindowMessageW(LPCWSTR name);
UINT RegisterWindowMessageA(LPCSTR name);

HWND GetDesktopWindow();
// Top-level windows in the order they were made; stops when the callback
// answers FALSE (and then returns FALSE).
BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam);
// Every descendant of `parent` (children before their own children, as at
// home); the desktop's handle or null lists the top-level windows and all
// their descendants.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam);
// The first top-level window of that class and title; a null argument
// matches any. Classes and titles compare without case.
HWND FindWindowW(LPCWSTR className, LPCWSTR title);
// The thread id (the program's) and the process id of a window; 0 for a
// window that is not on the desktop.
DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId);
// The window's answer; 0 for a window that is not on the desktop.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// GA_PARENT: the parent (the desktop for a top-level window); GA_ROOT: the
// top-level window of the chain. Null for a window not on the desktop.
HWND GetAncestor(HWND window, UINT flags);
// The desktop's foreground window and the focus: SetFocus makes the window
// the focus and its top-level window the foreground window, and returns the
// previous focus.
HWND GetForegroundWindow();
HWND SetFocus(HWND window);
HWND GetFocus();

// Processes of started programs. PROCESS_QUERY_LIMITED_INFORMATION is the
// only access offered; the handle is waited on with WaitForSingleObject.
constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000;
// A handle to the process of a started program or to the calling process;
// null with ERROR_INVALID_PARAMETER for another id.
HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
// The full path of the program file (home form); FALSE with
// ERROR_INSUFFICIENT_BUFFER when it does not fit (size then holds the
// needed count with the terminator).
BOOL QueryFullProcessImageNameW(HANDLE process, DWORD flags, LPWSTR name, LPDWORD size);

namespace vl::platform {

using WindowProcedure = std::function<LRESULT(HWND window, UINT message, WPARAM wParam, LPARAM lParam)>;

// Makes a window of the desktop: top-level when `parent` is null or the
// desktop. Null when the parent is not on the desktop.
HWND createDesktopWindow(HWND parent, std::u16string className, std::u16string title,
                         DWORD processId, WindowProcedure procedure);
// Removes the window and its descendants.
void destroyDesktopWindow(HWND window);
// Removes every window the process id made.
void destroyWindowsOf(DWORD processId);

struct StartedProgram {
  HANDLE process = nullptr;  // the caller closes it
  DWORD processId = 0;
};
// Starts the program file `arguments[0]` (a home or native path) with the
// whole vector as its arguments. False with the last error set when the
// vector is empty, the file does not load (its loader's error) or it has
// no program entry (ERROR_BAD_EXE_FORMAT).
bool startProgram(const std::vector<std::u16string>& arguments, StartedProgram& started);
// The process id of the started program whose thread calls this, else
// GetCurrentProcessId().
DWORD programProcessId();

}  // namespace vl::platform
