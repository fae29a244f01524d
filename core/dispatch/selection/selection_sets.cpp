#include <cstring>

#include "gced/gced.h"
#include "resbuf/chain.h"
#include "resbuf/host_chain.h"
#include "dispatch/selection/selection_wrappers.h"
#include "text/boundary_text.h"
#include "dispatch/wrappers/host_context.h"
#include "dispatch/wrappers/scope_guards.h"

namespace {

// A narrow chain copied and widened for one host call, released with the
// object. Null for a null chain; failed() when the copy could not be made.
class WideChainArgument {
 public:
  explicit WideChainArgument(const resbuf_16* chain) {
    if (!chain) return;
    resbuf_16* copy = copyResbufA(chain, true, false);
    if (!copy) {
      failed_ = true;
      return;
    }
    wide_ = widenChainStrings(copy, false);
    if (!wide_) {
      freeResbufA(copy, true);
      failed_ = true;
    }
  }
  ~WideChainArgument() { freeResbufA(wide_, true); }
  WideChainArgument(const WideChainArgument&) = delete;
  WideChainArgument& operator=(const WideChainArgument&) = delete;

  const gds_resbuf* get() const { return wide_; }
  bool failed() const { return failed_; }

 private:
  gds_resbuf* wide_ = nullptr;
  bool failed_ = false;
};

bool isPointListMode(const char* mode) {
  return !std::strcmp(mode, "F") || !std::strcmp(mode, "_F") || !std::strcmp(mode, "CP") ||
         !std::strcmp(mode, "_CP");
}

int hostSelection(const char* mode, const void* point1, const void* point2,
                  const gds_resbuf* filter, gds_name set) {
  if (!mode) return gcedSSGet(nullptr, point1, point2, filter, set);
  if (!std::strcmp(mode, ":$") && point1) {
    const auto* prompts = static_cast<const selectionPrompts*>(point1);
    WideArgument select(prompts->select);
    WideArgument remove(prompts->remove);
    const WCHAR* pair[2] = {select.get(), remove.get()};
    return util_ssGetGuarded(u":$", pair, point2, filter, set);
  }
  WideArgument wideMode(mode);
  if (isPointListMode(mode) && point1) {
    WideChainArgument points(static_cast<const resbuf_16*>(point1));
    if (points.failed()) return RTERROR;
    return gcedSSGet(wideMode, points.get(), point2, filter, set);
  }
  return gcedSSGet(wideMode, point1, point2, filter, set);
}

}  // namespace

int util_acedSSGet(const char* mode, const void* point1, const void* point2,
                   const resbuf_16* filter, gds_name set) {
  HostCallGuard guard;
  dynModeGuard dyn(currentDynModeValue());
  WideChainArgument wideFilter(filter);
  if (wideFilter.failed()) return RTERROR;
  gcedInitGet(RSG_NONULL, nullptr);
  int rc = hostSelection(mode, point1, point2, wideFilter.get(), set);
  return rc == RTNONE ? RTERROR : rc;
}

int util_ssGetGuarded(const WCHAR* mode, const void* point1, const void* point2,
                      const gds_resbuf* filter, gds_name set) {
  dynModeGuard dyn(currentDynModeValue());
  return gcedSSGet(mode, point1, point2, filter, set);
}

int util_acedSSLength(const gds_name set, std::int32_t* length) { return gcedSSLength(set, length); }

int util_acedSSName(const gds_name set, std::int32_t index, gds_name entity) {
  return gcedSSName(set, index, entity);
}

int util_acedSSAdd(const gds_name entity, const gds_name set, gds_name result) {
  HostCallGuard guard;
  return gcedSSAdd(entity, set, result);
}

int util_acedSSFree(const gds_name set) {
  HostCallGuard guard;
  return gcedSSFree(set);
}

int util_acedSSMemb(const gds_name entity, const gds_name set) {
  HostCallGuard guard;
  return gcedSSMemb(entity, set);
}

int util_acedEntSel(const char* prompt, gds_name entity, gds_point point) {
  HostCallGuard guard;
  WideArgument widePrompt(prompt);
  return gcedEntSel(widePrompt, entity, point);
}
