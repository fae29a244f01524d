// What the product hands to the desktop shell: documents and web pages to
// open (ShellExecute) and help files (HTML Help).
//
// Nothing here has a screen, so nothing is opened: every request is
// recorded, in order, and answered as the shell would answer it. A web
// address ("scheme://...", "mailto:...") is taken; a document is taken when
// the file exists and refused with SE_ERR_FNF otherwise; a request without
// a file is refused with SE_ERR_FNF as well. The headless host lists the
// records at the end of its session log.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/messages.h"
#include "platform/win_types.h"

constexpr INT_PTR SE_ERR_FNF = 2;
constexpr INT_PTR SE_ERR_ACCESSDENIED = 5;

// Above 32 on success, as at home (the value means nothing else).
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        INT show);
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT show);

constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
constexpr UINT HH_HELP_CONTEXT = 0x000F;
// HTML Help on a help file ("file.chm::/topic.htm"): recorded, taken when
// the help file exists; answers the owner window then, else null.
HWND HtmlHelpW(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data);
HWND HtmlHelpA(HWND owner, LPCSTR file, UINT command, DWORD_PTR data);

namespace vl::platform {

struct ShellRequest {
  enum class Kind { execute, htmlHelp } kind = Kind::execute;
  HWND owner = nullptr;
  std::u16string verb;        // "open" when none was given; empty for HTML Help
  std::u16string file;        // document, address or help file
  std::u16string parameters;  // execute only
  std::u16string directory;   // execute only
  int show = 0;               // execute only
  UINT command = 0;           // HTML Help only
  DWORD_PTR data = 0;         // HTML Help only
  bool accepted = false;
};

// The requests so far, oldest first (a copy; safe from any thread).
std::vector<ShellRequest> shellRequests();
void clearShellRequests();
// One line for logs: "open https://..." or "htmlhelp 0 C:\x.chm::/a.htm";
// a refused request ends in " (refused)".
std::string describeShellRequest(const ShellRequest& request);

}  // namespace vl::platform
