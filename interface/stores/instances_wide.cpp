// The stores of the wide (UTF-16) build.
#include "stores/basic_ini_store_impl.h"
#include "stores/basic_prf_store_impl.h"
#include "stores/basic_reg_store_impl.h"

namespace vl {

template class basic_ini_store<char16_t>;
template class basic_prf_store<char16_t>;
template class basic_reg_store<char16_t>;

}  // namespace vl
