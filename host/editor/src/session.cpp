// The session: input queue, log and the small text helpers of the editor.
#include "gced/session.h"

#include <cstdio>
#include <cstdlib>

#include "editor_internal.h"
#include "gcdb/HostSession.h"
#include "gcdb/gcads.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"

namespace vl::editor {

std::u16string upper(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return out;
}

std::string utf8(std::u16string_view s) { return vl::text::toUtf8(s); }

std::u16string wide(std::string_view s) { return vl::text::fromUtf8(s); }

bool parseReal(std::u16string_view text, double& out) {
  std::string s = utf8(text);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return false;
  s = s.substr(b);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == 0 && end != s.c_str();
}

bool parsePoint(std::u16string_view text, const double* base, double out[3]) {
  bool relative = !text.empty() && text[0] == u'@';
  if (relative) text.remove_prefix(1);
  double v[3] = {0, 0, 0};
  int n = 0;
  while (n < 3) {
    std::size_t comma = text.find(u',');
    if (!parseReal(text.substr(0, comma), v[n++])) return false;
    if (comma == std::u16string_view::npos) break;
    text.remove_prefix(comma + 1);
    if (n == 3) return false;
  }
  if (n < 2) return false;
  for (int i = 0; i < 3; ++i) out[i] = v[i] + (relative && base ? base[i] : 0.0);
  return true;
}

void Session::queue(Input input) { m_queue.push_back(std::move(input)); }

void Session::queueText(std::u16string text) {
  Input in;
  in.kind = text.empty() ? Input::Enter : Input::Text;
  in.text = std::move(text);
  queue(std::move(in));
}

void Session::clearInput() {
  m_queue.clear();
  m_queueHead = 0;
}

bool Session::takeInput(Input& input) {
  if (m_queueHead < m_queue.size()) {
    input = m_queue[m_queueHead++];
    if (m_queueHead == m_queue.size()) clearInput();
  } else if (!m_source || !m_source->next(input)) {
    return false;
  }
  if (input.line) m_lastLine = input.line;
  return true;
}

static const char* kindName(LogEntry::Kind kind) {
  switch (kind) {
    case LogEntry::Prompt: return "prompt";
    case LogEntry::Print: return "print";
    case LogEntry::Command: return "command";
    case LogEntry::Error: return "error";
    case LogEntry::Redraw: return "redraw";
    case LogEntry::Highlight: return "highlight";
    case LogEntry::GrDraw: return "grdraw";
    case LogEntry::Note: return "note";
  }
  return "?";
}

static std::string logLine(const LogEntry& e) {
  std::string text = utf8(e.text);
  for (char& c : text)
    if (c == '\n') c = ' ';
  return std::string(kindName(e.kind)) + ": " + text + "\n";
}

void Session::log(LogEntry::Kind kind, std::u16string text) {
  if (kind == LogEntry::Error) ++m_errors;
  m_log.push_back({kind, std::move(text)});
  if (m_logFile) {
    std::string line = logLine(m_log.back());
    DWORD written = 0;
    WriteFile(m_logFile, line.data(), DWORD(line.size()), &written, nullptr);
  }
}

std::string Session::logText() const {
  std::string out;
  for (const LogEntry& e : m_log) out += logLine(e);
  return out;
}

void Session::setLogFile(const std::string& path) {
  if (m_logFile) CloseHandle(m_logFile);
  m_logFile = nullptr;
  if (path.empty()) return;
  HANDLE file = CreateFileW(vl::text::fromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            CREATE_ALWAYS, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) m_logFile = file;
}

int Session::takeErrorCount() {
  int n = m_errors;
  m_errors = 0;
  return n;
}

void Session::setLastPoint(const double p[3]) {
  gds_resbuf rb{};
  rb.restype = RT3DPOINT;
  for (int i = 0; i < 3; ++i) rb.resval.rpoint[i] = p[i];
  gcedSetVar(u"LASTPOINT", &rb);
}

void Session::reset() {
  clearInput();
  m_source = nullptr;
  m_lastLine = 0;
  m_log.clear();
  m_errors = 0;
  resetSets();
  resetLisp();
  resetCommands();
}

Session& session() {
  static Session* s = new Session;
  return *s;
}

}  // namespace vl::editor
