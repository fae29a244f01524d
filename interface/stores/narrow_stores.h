// The settings stores under their names in the narrow (code page 1250)
// build of the tool modules. vlcore includes wide_stores.h instead; the two
// headers do not go together.
#pragma once

#include "stores/basic_def_store.h"
#include "stores/basic_default_store.h"
#include "stores/basic_ini_store.h"
#include "stores/basic_ini_store2.h"
#include "stores/basic_prf_store.h"
#include "stores/basic_prf_store2.h"
#include "stores/basic_reg_store.h"

using ini_store = vl::basic_ini_store<char>;
using prf_store = vl::basic_prf_store<char>;
using reg_store = vl::basic_reg_store<char>;
using ini_store2 = vl::basic_ini_store2<char>;
using prf_store2 = vl::basic_prf_store2<char>;
using def_store = vl::basic_def_store<char>;
using default_store = vl::basic_default_store<char>;
