// The headless host: for now the smallest end-to-end run of the foundation
// (modules, resources, text boundary, message boxes, settings, help).
//   vlhost <example folder> [settings folder]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "dispatch/text/text_conversion.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "shared/help/html_help.h"
#include "shared/stores/wide_stores.h"

namespace {

int fail(const char* what) {
  std::fprintf(stderr, "vlhost: %s\n", what);
  return 1;
}

std::string utf8(const std::u16string& s) { return vl::text::toUtf8(s); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return fail("usage: vlhost <example folder> [settings folder]");
  std::filesystem::path example = std::filesystem::absolute(argv[1]);
  std::filesystem::path settings =
      argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path() / "vlhost";
  std::filesystem::create_directories(settings);

  std::u16string resourcePath = vl::text::fromUtf8((example / "HELLO.RES").string());
  HMODULE resources = LoadLibraryW(resourcePath.c_str());
  if (!resources) return fail("cannot load the example's resource module HELLO.RES");

  const char16_t* text = nullptr;
  int length = LoadStringW(resources, 1, reinterpret_cast<LPWSTR>(&text), 0);
  char16_t caption[64];
  if (length <= 0 || LoadStringW(resources, 2, caption, 64) <= 0)
    return fail("the resource module lacks its strings");
  std::u16string greeting(text, static_cast<std::size_t>(length));

  // Through the wrapper layer's boundary: to code page 1250 and back.
  char* narrow = wideToNarrowDup(greeting.c_str());
  char16_t* wide = narrowToWideDup(narrow, false);
  bool same = wide && greeting == wide;
  std::printf("code page 1250: %zu bytes, round trip %s\n", narrow ? std::strlen(narrow) : 0,
              same ? "exact" : "CHANGED");
  std::free(narrow);
  std::free(wide);
  if (!same) return fail("the text did not survive the code page 1250 round trip");

  vl::platform::headlessUi().queueAnswer(IDOK);
  int answer = MessageBoxW(nullptr, greeting.c_str(), caption, MB_OK | MB_ICONINFORMATION);
  const auto& box = vl::platform::headlessUi().boxes().back();
  std::printf("message box \"%s\": %s -> %d\n", utf8(box.caption).c_str(), utf8(box.text).c_str(),
              answer);

  std::u16string ini = vl::text::fromUtf8((settings / "VLHOST.INI").string());
  prf_store store;
  if (!store.open(ini.c_str(), u"VLHOST")) return fail("cannot bind the settings store");
  int runs = 0;
  store.getInt(u"RUNS", &runs);
  if (!store.setInt(u"RUNS", runs + 1)) return fail("cannot write the settings store");
  std::printf("settings %s: run %d\n", (settings / "VLHOST.INI").c_str(), runs + 1);

  int help = callHtmlHelp(nullptr, u"C:\\VARLEK\\HELP\\varlek.chm", 0, 0);
  std::printf("help library answered %d\n", help);

  FreeLibrary(resources);
  std::printf("ok\n");
  return help != 0 ? 0 : fail("the help library is missing");
}
