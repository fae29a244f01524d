// The module loader: LoadLibrary and friends over the dynamic linker, with
// one process-wide list of what is loaded.
#include "platform/modules.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "module_registry.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace vl::platform {

namespace {

struct Registry {
  std::recursive_mutex lock;
  // The main program first; then modules in load order.
  std::vector<std::unique_ptr<ModuleRecord>> modules;
};

thread_local ModuleRecord* t_loading = nullptr;

void trace(const std::string& utf8) { OutputDebugStringW(text::fromUtf8(utf8 + "\n").c_str()); }

std::string linkerError() {
  const char* error = dlerror();
  return error ? error : "unknown error";
}

const void* linkMapOf(void* library) {
  link_map* map = nullptr;
  if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0) return nullptr;
  return map;
}

// An export of the module itself. dlsym also searches what the module
// depends on; the home system's lookup sees only the module's own exports.
void* ownSymbol(const ModuleRecord& record, const char* name) {
  if (!record.library) return nullptr;
  void* symbol = dlsym(record.library, name);
  if (!symbol) return nullptr;
  Dl_info info;
  link_map* map = nullptr;
  if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP)) return nullptr;
  return map == record.linkMap ? symbol : nullptr;
}

// Reads the resources an ELF module carries in its export
// `vlModuleResources`. False when they do not parse.
bool readEmbeddedResources(ModuleRecord& record) {
  auto text = static_cast<const char*>(ownSymbol(record, "vlModuleResources"));
  if (!text) return true;
  auto table = std::make_unique<ResourceTable>();
  std::string error;
  if (!parseResourceText(text, record.path.parent_path(), *table, error)) {
    trace("resources of " + record.path.string() + ": " + error);
    return false;
  }
  record.resources = std::move(table);
  return true;
}

Registry* makeRegistry() {
  auto* registry = new Registry;  // never destroyed: modules may be freed during exit
  auto main = std::make_unique<ModuleRecord>();
  std::error_code ec;
  main->path = fs::read_symlink("/proc/self/exe", ec);
  main->library = dlopen(nullptr, RTLD_NOW);
  main->linkMap = main->library ? linkMapOf(main->library) : nullptr;
  main->mainProgram = true;
  readEmbeddedResources(*main);
  registry->modules.push_back(std::move(main));
  return registry;
}

Registry& registry() {
  static Registry* instance = makeRegistry();
  return *instance;
}

bool hasFolder(std::u16string_view name) {
  return name.find_first_of(u"\\/") != std::u16string_view::npos ||
         (name.size() >= 2 && name[1] == u':');
}

bool isFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

fs::path absoluteNormal(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal();
}

std::u16string fileNameOf(const ModuleRecord& record) {
  return text::fromUtf8(record.path.filename().string());
}

// The folders a bare name is looked for in, in order.
std::vector<fs::path> searchFolders() {
  std::vector<fs::path> folders;
  folders.push_back(registry().modules.front()->path.parent_path());
  if (const char* list = std::getenv("VL_MODULE_PATH")) {
    std::string_view rest = list;
    while (!rest.empty()) {
      std::size_t colon = rest.find(':');
      std::string_view folder = rest.substr(0, colon);
      if (!folder.empty()) folders.emplace_back(std::string(folder));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  std::error_code ec;
  folders.push_back(fs::current_path(ec));
  return folders;
}

std::optional<fs::path> findFile(std::u16string_view name) {
  if (hasFolder(name)) {
    fs::path path = nativePath(name);
    if (isFile(path)) return absoluteNormal(path);
    return std::nullopt;
  }
  for (const fs::path& folder : searchFolders()) {
    if (folder.empty()) continue;
    std::u16string candidate = text::fromUtf8(folder.string());
    candidate += u'/';
    candidate += name;
    fs::path path = nativePath(candidate);
    if (isFile(path)) return absoluteNormal(path);
  }
  return std::nullopt;
}

ModuleRecord* loadedByFileName(std::u16string_view name) {
  for (auto& record : registry().modules)
    if (sameFileName(fileNameOf(*record), name)) return record.get();
  return nullptr;
}

ModuleRecord* loadedByPath(const fs::path& path) {
  for (auto& record : registry().modules) {
    std::error_code ec;
    if (record->path == path || fs::equivalent(record->path, path, ec)) return record.get();
  }
  return nullptr;
}

bool isElf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  in.read(magic, 4);
  return in.gcount() == 4 && magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

HMODULE addReference(ModuleRecord* record) {
  if (record->unloading) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (!record->mainProgram) ++record->references;
  return handleOf(record);
}

void removeRecord(ModuleRecord* record) {
  auto& modules = registry().modules;
  auto it = std::find_if(modules.begin(), modules.end(),
                         [&](const auto& owned) { return owned.get() == record; });
  if (it == modules.end()) return;
  std::unique_ptr<ModuleRecord> owned = std::move(*it);
  modules.erase(it);
  if (owned->library && dlclose(owned->library) != 0)
    trace("closing " + owned->path.string() + ": " + linkerError());
}

HMODULE loadResourceModule(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  auto record = std::make_unique<ModuleRecord>();
  record->path = path;
  record->resources = std::make_unique<ResourceTable>();
  std::string error;
  if (!parseResourceText(text, path.parent_path(), *record->resources, error)) {
    trace("resource module " + path.string() + ": " + error);
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  registry().modules.push_back(std::move(record));
  return handleOf(registry().modules.back().get());
}

// Runs the module's entry; an exception out of it counts as a refusal.
BOOL callEntry(ModuleRecord& record, DWORD reason) {
  try {
    return record.entry(handleOf(&record), reason, nullptr);
  } catch (...) {
    trace("DllMain of " + record.path.string() + " threw");
    return FALSE;
  }
}

HMODULE loadImage(const fs::path& path) {
  auto owned = std::make_unique<ModuleRecord>();
  ModuleRecord* record = owned.get();
  record->path = path;

  ModuleRecord* outer = t_loading;
  t_loading = record;
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  t_loading = outer;
  if (!library) {
    trace("loading " + path.string() + ": " + linkerError());
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // The same file under another name: the dynamic linker knows it already.
  for (auto& other : registry().modules) {
    if (other->library == library) {
      dlclose(library);
      return addReference(other.get());
    }
  }
  record->library = library;
  record->linkMap = linkMapOf(library);
  if (!readEmbeddedResources(*record)) {
    dlclose(library);
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  record->entry = reinterpret_cast<DllMainProc>(ownSymbol(*record, "DllMain"));
  registry().modules.push_back(std::move(owned));

  bool attached = !record->entry || callEntry(*record, DLL_PROCESS_ATTACH);
  // An application object that no framework entry took would never run:
  // the module lacks vl_module_main.
  bool appLeft = record->constructedApp != nullptr;
  if (appLeft) trace(path.string() + " has an application object but no framework entry");
  if (!attached || appLeft) {
    // As on the home system, a refused attach is followed by the detach.
    record->constructedApp = nullptr;
    record->unloading = true;
    if (record->entry) callEntry(*record, DLL_PROCESS_DETACH);
    removeRecord(record);
    SetLastError(ERROR_DLL_INIT_FAILED);
    return nullptr;
  }
  return handleOf(record);
}

HMODULE loadModule(LPCWSTR fileName, bool dataFile) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::u16string_view name = fileName;
  std::lock_guard lock(loaderLock());
  if (!hasFolder(name)) {
    if (ModuleRecord* loaded = loadedByFileName(name)) return addReference(loaded);
  }
  std::optional<fs::path> path = name.empty() ? std::nullopt : findFile(name);
  if (!path) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (ModuleRecord* loaded = loadedByPath(*path)) return addReference(loaded);
  if (!isElf(*path)) return loadResourceModule(*path);
  if (dataFile) {
    // Our modules' resources are only reachable once the module is loaded;
    // loading it as data would have to run it.
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  return loadImage(*path);
}

}  // namespace

std::recursive_mutex& loaderLock() { return registry().lock; }

HMODULE handleOf(ModuleRecord* record) { return reinterpret_cast<HMODULE>(record); }

ModuleRecord* findModule(HMODULE module) {
  auto& modules = registry().modules;
  if (!module) return modules.front().get();
  for (auto& record : modules)
    if (handleOf(record.get()) == module) return record.get();
  return nullptr;
}

ModuleRecord* moduleBeingLoaded() { return t_loading; }

HMODULE moduleFromAddress(const void* address) {
  Dl_info info;
  link_map* map = nullptr;
  if (!address || !dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP))
    return nullptr;
  std::lock_guard lock(loaderLock());
  for (auto& record : registry().modules)
    if (record->linkMap == map) return handleOf(record.get());
  return nullptr;
}

}  // namespace vl::platform

using namespace vl::platform;

HMODULE LoadLibraryW(LPCWSTR fileName) { return loadModule(fileName, false); }

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (!fileName) return LoadLibraryW(nullptr);
  return LoadLibraryW(vl::text::widen(fileName).c_str());
}

HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE reserved, DWORD flags) {
  if (reserved || (flags & ~LOAD_LIBRARY_AS_DATAFILE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return loadModule(fileName, (flags & LOAD_LIBRARY_AS_DATAFILE) != 0);
}

HMODULE LoadLibraryExA(LPCSTR fileName, HANDLE reserved, DWORD flags) {
  if (!fileName) return LoadLibraryExW(nullptr, reserved, flags);
  return LoadLibraryExW(vl::text::widen(fileName).c_str(), reserved, flags);
}

BOOL FreeLibrary(HMODULE module) {
  std::lock_guard lock(loaderLock());
  ModuleRecord* record = module ? findModule(module) : nullptr;
  if (!record || record->unloading) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (record->mainProgram || --record->references > 0) return TRUE;
  record->unloading = true;
  if (record->entry) callEntry(*record, DLL_PROCESS_DETACH);
  removeRecord(record);
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  std::lock_guard lock(loaderLock());
  ModuleRecord* record = module ? findModule(module) : nullptr;
  if (!record) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = procName && !IS_INTRESOURCE(procName) ? ownSymbol(*record, procName) : nullptr;
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  std::lock_guard lock(loaderLock());
  if (!moduleName) return handleOf(findModule(nullptr));
  std::u16string_view name = moduleName;
  ModuleRecord* record = nullptr;
  if (hasFolder(name))
    record = loadedByPath(absoluteNormal(nativePath(name)));
  else if (!name.empty())
    record = loadedByFileName(name);
  if (!record) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return handleOf(record);
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (!moduleName) return GetModuleHandleW(nullptr);
  return GetModuleHandleW(vl::text::widen(moduleName).c_str());
}

namespace {

template <typename Char>
DWORD copyTruncated(const std::basic_string<Char>& path, Char* buffer, DWORD size) {
  if (size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() < size) {
    std::copy(path.begin(), path.end(), buffer);
    buffer[path.size()] = 0;
    return DWORD(path.size());
  }
  std::copy(path.begin(), path.begin() + (size - 1), buffer);
  buffer[size - 1] = 0;
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

bool homePathOf(HMODULE module, std::u16string& path) {
  std::lock_guard lock(loaderLock());
  ModuleRecord* record = findModule(module);
  if (!record) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return false;
  }
  path = homePath(record->path);
  return true;
}

}  // namespace

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  std::u16string path;
  if (!homePathOf(module, path)) return 0;
  if (!fileName && size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return copyTruncated(path, fileName, size);
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  std::u16string path;
  if (!homePathOf(module, path)) return 0;
  if (!fileName && size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return copyTruncated(vl::text::narrow(path), fileName, size);
}
