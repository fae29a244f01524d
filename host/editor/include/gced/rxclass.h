// Runtime classes made by plug-ins at run time: a class is created under a
// name with the name of its parent, and the class tree links it to that
// parent when it is rebuilt.
#pragma once

#include "gcdb/GcRxObject.h"

// Creates and registers a class whose parent is named (found now when it is
// registered, else linked by gcrxBuildClassHierarchy). A name that is taken
// gives the class registered under it.
GcRxClass* newGcRxClass(const GcChar* className, const GcChar* parentClassName,
                        int proxyFlags = 0, GcRxCreateFn create = nullptr,
                        const GcChar* dxfName = nullptr, const GcChar* appName = nullptr);
// Links every class made by newGcRxClass to its parent by name. A parent
// that is not registered leaves the class under GcRxObject.
void gcrxBuildClassHierarchy();
// Removes the class from the class dictionary and deletes it (only classes
// made by newGcRxClass; others are left alone).
void deleteGcRxClass(GcRxClass* cls);
// Raises the runtime abort (the message is logged and the program ends).
[[noreturn]] void gcrx_abort(const GcChar* format, ...);
