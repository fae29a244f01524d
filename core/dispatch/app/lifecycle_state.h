// What the life cycle keeps between its callbacks (internal to the app).
#pragma once

#include "platform/win_types.h"

class cmdStack;

struct lifecycleState {
  cmdStack* commandTable = nullptr;  // owned
  HANDLE runningEvent = nullptr;     // owned
  bool initialised = false;          // initApp ran and no unload came since
  bool drawingLoaded = false;        // the first drawing load is done
};

lifecycleState& appState();
