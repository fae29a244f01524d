// The list of tool modules (and other sibling libraries) the dispatcher has
// loaded on demand. They stay loaded for the rest of the process and are
// freed together at its end. Callers remember a module by its position,
// holding -1 while it is not loaded.
#pragma once

#include <vector>

#include "platform/win_types.h"

class moduleTable {
 public:
  // Adds the module at the end; its position, or -1 for a null handle or
  // when the list cannot grow.
  static int append(HMODULE handle);
  // The module at a position; null past the end or for a negative one.
  static HMODULE get(int position);
  // Unlinks and frees the module at a position. 1 when a node other than
  // the first was removed, 0 otherwise (first node, empty list, no such
  // position). Positions after it move down by one.
  static int remove(int position);
  // Frees every module in order and empties the list; 0.
  static int freeAll();

  // The window that owns the "Cannot unload" box: the main window the
  // dispatcher caches before every command.
  static void setOwnerWindow(HWND owner);

 private:
  static std::vector<HMODULE>& modules();
  static void freeModule(HMODULE handle);
};
