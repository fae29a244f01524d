// The stores of the narrow (code page 1250) build.
#include "shared/stores/basic_ini_store_impl.h"
#include "shared/stores/basic_prf_store_impl.h"
#include "shared/stores/basic_reg_store_impl.h"

namespace vl {

template class basic_ini_store<char>;
template class basic_prf_store<char>;
template class basic_reg_store<char>;

}  // namespace vl
