#include "dispatch/menus/menu_hooks.h"

#include <cstdlib>

#include "dispatch/config/config_access.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "platform/afx/cfile.h"
#include "platform/paths.h"

namespace {

menuHooks& hooks() {
  static menuHooks h;
  return h;
}

template <typename F>
std::u16string fromConfig(F read) {
  try {
    return read();
  } catch (CFileException* e) {
    e->Delete();
    return {};
  }
}

void runHostCommand(const std::vector<std::u16string>& words) {
  std::vector<gds_resbuf> chain(words.size() + 1);
  for (std::size_t i = 0; i < words.size(); ++i) {
    chain[i].restype = RTSTR;
    chain[i].resval.rstring = const_cast<GcChar*>(words[i].c_str());
    chain[i].rbnext = &chain[i + 1];
  }
  chain[words.size()].restype = RTNONE;
  chain[words.size()].rbnext = nullptr;
  gcedCommandS(chain.data());
}

}  // namespace

void setMenuHooks(menuHooks h) {
  if (!h.dataFolder)
    h.dataFolder = [](int kind) { return fromConfig([kind] { return cfgProfileFolder(kind ? 1 : 0); }); };
  if (!h.toolbarProfile)
    h.toolbarProfile = [] { return fromConfig([] { return std::u16string(cfgProfileNameToolbar()); }); };
  if (!h.getVar) h.getVar = [](const char16_t* name, gds_resbuf* value) { return gcedGetVar(name, value) == RTNORM; };
  if (!h.setVar)
    h.setVar = [](const char16_t* name, const gds_resbuf* value) { return gcedSetVar(name, value) == RTNORM; };
  if (!h.runCommand) h.runCommand = runHostCommand;
  hooks() = std::move(h);
}

const menuHooks& theMenuHooks() {
  if (!hooks().getVar) setMenuHooks({});
  return hooks();
}

bool readStringVar(const char16_t* name, std::u16string& value) {
  gds_resbuf rb{};
  if (!theMenuHooks().getVar(name, &rb) || rb.restype != RTSTR) return false;
  value = rb.resval.rstring ? rb.resval.rstring : u"";
  std::free(rb.resval.rstring);
  return true;
}

bool isToolbarProfile() {
  std::u16string profile;
  if (!readStringVar(u"CPROFILE", profile)) return false;
  std::u16string toolbar = theMenuHooks().toolbarProfile();
  if (profile.size() < toolbar.size()) return false;
  return vl::platform::sameFileName(std::u16string_view(profile).substr(0, toolbar.size()), toolbar);
}
