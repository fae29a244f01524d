// Shell requests: recorded and answered, never carried out.
#include "platform/shell.h"

#include <filesystem>
#include <mutex>

#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

std::mutex g_shellMutex;
std::vector<vl::platform::ShellRequest>& requests() {
  static auto* list = new std::vector<vl::platform::ShellRequest>;
  return *list;
}

void record(vl::platform::ShellRequest request) {
  std::lock_guard lock(g_shellMutex);
  requests().push_back(std::move(request));
}

// "http://...", "https://...", "ftp://...", "mailto:...": a scheme of two or
// more letters (a drive letter is one).
bool isAddress(std::u16string_view file) {
  std::size_t colon = file.find(u':');
  if (colon == std::u16string_view::npos || colon < 2) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    char16_t c = file[i];
    bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    bool other = i > 0 && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.');
    if (!letter && !other) return false;
  }
  return true;
}

std::u16string orEmpty(LPCWSTR text) { return text ? std::u16string(text) : std::u16string(); }
std::u16string widenOrEmpty(LPCSTR text) { return text ? vl::text::widen(text) : std::u16string(); }

}  // namespace

HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        INT show) {
  vl::platform::ShellRequest request;
  request.owner = owner;
  request.verb = verb && *verb ? std::u16string(verb) : u"open";
  request.file = orEmpty(file);
  request.parameters = orEmpty(parameters);
  request.directory = orEmpty(directory);
  request.show = show;
  if (isAddress(request.file)) {
    request.accepted = true;
  } else if (!request.file.empty()) {
    std::u16string path = request.file;
    if (!request.directory.empty() && !(path.size() > 1 && path[1] == u':') && path[0] != u'\\' && path[0] != u'/')
      path = request.directory + u"\\" + path;
    std::error_code ec;
    request.accepted = std::filesystem::exists(vl::platform::nativePath(path), ec);
  }
  INT_PTR answer = request.accepted ? 42 : SE_ERR_FNF;
  SetLastError(request.accepted ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
  record(std::move(request));
  return reinterpret_cast<HINSTANCE>(answer);
}

HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT show) {
  std::u16string v = widenOrEmpty(verb), f = widenOrEmpty(file), p = widenOrEmpty(parameters),
                 d = widenOrEmpty(directory);
  return ShellExecuteW(owner, verb ? v.c_str() : nullptr, file ? f.c_str() : nullptr,
                       parameters ? p.c_str() : nullptr, directory ? d.c_str() : nullptr, show);
}

HWND HtmlHelpW(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data) {
  vl::platform::ShellRequest request;
  request.kind = vl::platform::ShellRequest::Kind::htmlHelp;
  request.owner = owner;
  request.file = orEmpty(file);
  request.command = command;
  request.data = data;
  std::u16string helpFile = request.file.substr(0, request.file.find(u"::"));
  std::error_code ec;
  request.accepted = !helpFile.empty() && std::filesystem::exists(vl::platform::nativePath(helpFile), ec);
  bool accepted = request.accepted;
  record(std::move(request));
  return accepted ? owner : nullptr;
}

HWND HtmlHelpA(HWND owner, LPCSTR file, UINT command, DWORD_PTR data) {
  std::u16string f = widenOrEmpty(file);
  return HtmlHelpW(owner, file ? f.c_str() : nullptr, command, data);
}

namespace vl::platform {

std::vector<ShellRequest> shellRequests() {
  std::lock_guard lock(g_shellMutex);
  return requests();
}

void clearShellRequests() {
  std::lock_guard lock(g_shellMutex);
  requests().clear();
}

std::string describeShellRequest(const ShellRequest& request) {
  std::string line;
  if (request.kind == ShellRequest::Kind::htmlHelp) {
    line = "htmlhelp " + std::to_string(request.command) + " " + text::toUtf8(request.file);
  } else {
    line = text::toUtf8(request.verb) + " " + text::toUtf8(request.file);
    if (!request.parameters.empty()) {
      line += ' ';
      line += text::toUtf8(request.parameters);
    }
  }
  if (!request.accepted) line += " (refused)";
  return line;
}

}  // namespace vl::platform
