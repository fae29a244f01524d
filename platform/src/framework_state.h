// The thread's current application-framework module state, for the parts of
// this layer that keep one per fiber.
#pragma once

struct AFX_MODULE_STATE;

namespace vl::platform {

// Makes `state` the thread's current module state (null: the main
// program's) and gives the one it replaced (null for the main program's).
AFX_MODULE_STATE* exchangeCurrentModuleState(AFX_MODULE_STATE* state);

}  // namespace vl::platform
