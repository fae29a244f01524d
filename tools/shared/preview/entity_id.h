// The caller's id of a preview entity (-1 none; ids need not be unique).
// Pointer-wide, so that a caller can key the entities of a preview by the
// addresses of the objects they show.
#pragma once

#include <cstdint>

using previewEntityId = std::intptr_t;
