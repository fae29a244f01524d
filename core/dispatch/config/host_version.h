// The small computations of the configuration: packed product versions,
// registry views, the host kind from its product name and the host version
// year from the version component of its registry path.
#pragma once

#include <string>

#include "platform/win_types.h"

// Host kinds.
constexpr int HOST_ACAD_LT = 0;
constexpr int HOST_ACAD = 1;
constexpr int HOST_ACAD_VERTICAL = 2;
constexpr int HOST_TORVANE = 3;

// major << 16 plus the fraction to the nearest thousandth cut to two
// decimals: 3.25 packs as (3 << 16) + 25, 3.2 as (3 << 16) + 20. A value
// outside the 32-bit integer range packs as 0.
DWORD packVersion(double version);

// The flag or-ed into the access mask: 0 gives the 32-bit view, 1 the 64-bit
// view, anything else the default view (0).
REGSAM registryView(int configured);

// The kind of a host of the AutoCAD family named by its ProductName value.
int hostKindOfProduct(const std::u16string& productName);

// The version component of a host registry path (the next-to-last
// component, e.g. "R18.2" of "Software\Autodesk\AutoCAD\R18.2\ACAD-A001:405"),
// without one leading 'R', read as major[.minor].
void hostVersionOfPath(const std::u16string& regPath, int* major, int* minor);

// The host version year for a host kind and version; 2012 when no table
// names the pair.
int hostVersionYear(int kind, int major, int minor);
