// The bridge's character type: one UTF-16 unit.
#pragma once

using GcChar = char16_t;
