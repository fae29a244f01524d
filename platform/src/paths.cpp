// Home-system path names on a Linux file system: drive roots, separators and
// case-insensitive lookup of existing entries.
#include "platform/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include "case_fold.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace vl::platform {

namespace {

std::mutex g_rootsMutex;
std::map<char16_t, fs::path> g_driveRoots;  // set by setDriveRoot, keyed by upper-case letter

char16_t upperDrive(char16_t drive) {
  if (drive >= u'a' && drive <= u'z') return char16_t(drive - u'a' + u'A');
  return drive;
}

bool isDriveLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

const char* nonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

fs::path homeFolder() {
  if (const char* home = nonEmptyEnv("HOME")) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

// The entry of `folder` that `name` refers to: the exact name when it exists,
// else the first (in name order) that matches without case; empty when none.
std::string findEntry(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  fs::path dir = folder.empty() ? fs::path(".") : folder;
  if (fs::symlink_status(dir / name, ec).type() != fs::file_type::not_found && !ec) return name;
  std::u16string wanted = text::fromUtf8(name);
  std::string best;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (sameFileName(text::fromUtf8(entry), wanted) && (best.empty() || entry < best)) best = entry;
  }
  return best;
}

// Whether `path` lies in or under `root` (both lexically normal, absolute).
bool isUnder(const fs::path& path, const fs::path& root, fs::path& rest) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // trailing separator of the root
    if (p == path.end() || *p != *r) return false;
  }
  rest.clear();
  for (; p != path.end(); ++p) rest /= *p;
  return true;
}

}  // namespace

void setDriveRoot(char16_t drive, const fs::path& root) {
  std::lock_guard lock(g_rootsMutex);
  if (root.empty())
    g_driveRoots.erase(upperDrive(drive));
  else
    g_driveRoots[upperDrive(drive)] = root;
}

fs::path driveRoot(char16_t drive) {
  char16_t letter = upperDrive(drive);
  if (letter < u'A' || letter > u'Z') return {};
  std::string envName = "VL_DRIVE_";
  envName += char(letter);
  if (const char* value = nonEmptyEnv(envName.c_str())) return value;
  {
    std::lock_guard lock(g_rootsMutex);
    auto it = g_driveRoots.find(letter);
    if (it != g_driveRoots.end()) return it->second;
  }
  std::string lower(1, char(letter - u'A' + 'a'));
  if (const char* all = nonEmptyEnv("VL_DRIVE_ROOT")) return fs::path(all) / lower;
  return homeFolder() / ".varlek" / "drives" / lower;
}

fs::path nativePath(std::u16string_view path) {
  if (path.empty()) return {};
  fs::path resolved;
  std::u16string_view rest = path;
  if (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == u':') {
    resolved = driveRoot(path[0]);
    rest = path.substr(2);
  } else if (isSeparator(path[0])) {
    resolved = "/";
  }
  bool trailingSeparator = isSeparator(path.back());

  // Match component by component while the folders exist.
  bool lookUp = true;
  std::size_t pos = 0;
  while (pos < rest.size()) {
    std::size_t end = pos;
    while (end < rest.size() && !isSeparator(rest[end])) ++end;
    std::u16string_view component = rest.substr(pos, end - pos);
    pos = end + 1;
    if (component.empty() || component == u".") continue;
    std::string name = text::toUtf8(component);
    if (lookUp && component != u"..") {
      std::string found = findEntry(resolved, name);
      if (found.empty())
        lookUp = false;
      else
        name = found;
    }
    resolved /= name;
  }
  if (trailingSeparator && !resolved.empty() && resolved.has_filename()) resolved /= "";
  return resolved;
}

fs::path nativePathA(std::string_view cp1250Path) { return nativePath(text::widen(cp1250Path)); }

std::u16string homePath(const fs::path& path) {
  if (path.empty()) return {};
  std::error_code ec;
  fs::path absolute = path.is_absolute() ? path : fs::absolute(path, ec);
  if (ec) absolute = path;
  absolute = absolute.lexically_normal();

  // The drive whose root holds the path; the deepest root wins.
  char16_t bestDrive = 0;
  std::size_t bestDepth = 0;
  fs::path bestRest;
  for (char16_t drive = u'A'; drive <= u'Z'; ++drive) {
    fs::path root = driveRoot(drive);
    if (root.empty()) continue;
    root = (root.is_absolute() ? root : fs::absolute(root, ec)).lexically_normal();
    fs::path rest;
    std::size_t depth = std::distance(root.begin(), root.end());
    if (isUnder(absolute, root, rest) && (bestDrive == 0 || depth > bestDepth)) {
      bestDrive = drive;
      bestDepth = depth;
      bestRest = rest;
    }
  }

  std::u16string out;
  if (bestDrive) {
    out = {bestDrive, u':', u'\\'};
    out += text::fromUtf8(bestRest.string());
  } else {
    out = text::fromUtf8(path.string());
  }
  for (char16_t& c : out)
    if (c == u'/') c = u'\\';
  return out;
}

bool sameFileName(std::u16string_view a, std::u16string_view b) { return equalNoCase(a, b); }

}  // namespace vl::platform
