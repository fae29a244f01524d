// Finding a server window of the external manager and delivering a chain of
// records to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dispatch/manager/manager_records.h"

// Which answering windows may receive the chain.
using serverWindowFilter = std::function<bool(HWND window)>;

// Whether the window belongs to a process whose program file is named
// KVZMGR.EXE (without case).
bool isManagerWindow(HWND window);

// Delivers the chain to one window when it answers the identification
// message with its own handle: each record in order as WM_COPYDATA until
// one is not accepted; after the closing record the window's top-level
// window is brought to the foreground and given the focus. False when the
// window did not answer as a server.
bool deliverToServer(HWND window, managerExchange& exchange);

// Searches the desktop's windows and their descendants for a server window
// that passes the filter (default: a window of the manager program),
// delivers the chain to the first one and stops. The delivery count of the
// chain's last record; 0 for an empty chain or when nothing answered.
int findServerWindow(managerExchange& exchange, const serverWindowFilter& accept = isManagerWindow);

// Starts the program with the argument vector and waits up to `timeout` ms
// for a window of the new process that answers as a server. The window, or
// null when the program does not start or no window answers in time.
HWND startServerProcess(managerExchange& exchange, const std::vector<std::u16string>& arguments,
                        DWORD timeout = 10000);
// Delivers the chain to the window and to each of its descendants of the
// same process that answers as a server; the last record's count.
int deliverToStartedServer(HWND window, managerExchange& exchange);
