// The stores of the narrow (code page 1250) build.
#include "stores/basic_def_store_impl.h"
#include "stores/basic_default_store_impl.h"
#include "stores/basic_ini_store2_impl.h"
#include "stores/basic_ini_store_impl.h"
#include "stores/basic_prf_store2_impl.h"
#include "stores/basic_prf_store_impl.h"
#include "stores/basic_reg_store_impl.h"

namespace vl {

template class basic_ini_store<char>;
template class basic_prf_store<char>;
template class basic_reg_store<char>;
template class basic_ini_store2<char>;
template class basic_prf_store2<char>;
template class basic_def_store<char>;
template class basic_default_store<char>;

}  // namespace vl
