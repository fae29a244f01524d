// The settings stores under their names in the wide (UTF-16) build of
// vlcore. The tool modules include narrow_stores.h instead; the two headers
// do not go together.
#pragma once

#include "stores/basic_ini_store.h"
#include "stores/basic_prf_store.h"
#include "stores/basic_reg_store.h"

using ini_store = vl::basic_ini_store<char16_t>;
using prf_store = vl::basic_prf_store<char16_t>;
using reg_store = vl::basic_reg_store<char16_t>;
