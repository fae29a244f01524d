#include "dispatch/dispatcher/text_defaults.h"

#include <cstdlib>
#include <string>

#include "dispatch/dispatcher/command_values.h"
#include "dispatch/dispatcher/dispatcher_hooks.h"
#include "text/text_conversion.h"
#include "platform/profile.h"

namespace {

constexpr std::size_t kTextSizesBytes = 50;
constexpr DWORD kLayerValueUnits = 255;
constexpr char16_t kCurrentLayerWord[] = u"Aktuální";


// The settings file; the folder gets a "\" unless it ends in one. Without a
// profile folder there is no file (and every layer is the current one).
std::u16string textSettingsFile() {
  std::u16string folder = theDispatcherHooks().profileFolder();
  if (folder.empty()) return {};
  if (folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder + u"DAT\\LTTEXT.DAT";
}

std::string defaultTextLayer(const std::u16string& file, const char16_t* key) {
  if (file.empty()) return cachedLayerName();
  char16_t value[kLayerValueUnits] = {};
  GetPrivateProfileStringW(u"TEXT_LAYERS", key, kCurrentLayerWord, value, kLayerValueUnits,
                           file.c_str());
  if (std::u16string_view(value) == kCurrentLayerWord) return cachedLayerName();
  return narrowText(value);
}

}  // namespace

void refreshTextDefaults() {
  const dispatcherHooks& hooks = theDispatcherHooks();
  if (hooks.readHostEnv("VLLTTEXTS", kTextSizesBytes).empty())
    hooks.writeHostEnv("VLLTTEXTS", kDefaultTextSizes);

  std::u16string file = textSettingsFile();
  std::string layers = defaultTextLayer(file, u"DEFAULT1") + "," +
                       defaultTextLayer(file, u"DEFAULT2") + "," +
                       defaultTextLayer(file, u"DEFAULT3");
  hooks.writeHostEnv("VLLTTXT_LAYERS", layers.c_str());
}
